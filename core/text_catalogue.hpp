// Every displayed text table of the game with its expected row count, and the start-up check of them all.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core {

struct TextTableInfo {
  std::string_view name;  // assets/text/<name>.json
  std::size_t rows;
};

// The tables in the order of the game: loading screens, events, quiz, downfall, hearings, front end.
std::span<const TextTableInfo> text_tables();

// The quiz: 49 definitions of political terms (bodyguard cards), then 85 trivia statements (secretary cards).
inline constexpr std::size_t kQuizTerms = 49;
inline constexpr std::size_t kQuizFacts = 85;

// Loads every table and returns one clear message per problem: a file missing or malformed, a row
// count that differs, an empty text, a row lacking a text the others have, a quiz answer other than
// 0 (O) or 1 (X) or not 67 of each, a quiz definition that does not name the term of its knowledge
// card. Empty when all is well. (The hearings answers have their own check beside their reader,
// events::check_hearings_table; start-up runs both.)
std::vector<std::string> check_text_tables();

}  // namespace core
