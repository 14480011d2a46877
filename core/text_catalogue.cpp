// The catalogue of text tables and the checks run on them at start-up.
#include "core/text_catalogue.hpp"

#include <array>
#include <set>

#include "engine/assets.hpp"
#include "engine/text/text_table.hpp"

namespace core {
namespace {

// Lists the text tables with their expected row counts and checks the loaded files against them.
// `check_text_tables` loads each table in turn and passes it to `check_table` for its shape and
// empty texts, then gives the quiz and its term cards to `check_quiz`, which compares the two.
// Problems are gathered as messages in one vector and no check stops at the first, so a single run
// reports them together.
constexpr std::array kTables{
    TextTableInfo{"loading_tips", 20},
    TextTableInfo{"minigame_instructions", 12},
    TextTableInfo{"loading_texts", 2},
    TextTableInfo{"random_events", 23},
    TextTableInfo{"policy_names", 33},
    TextTableInfo{"documents", 33},
    TextTableInfo{"guard_actions", 8},
    TextTableInfo{"secretary_actions", 9},
    TextTableInfo{"event_labels", 28},
    TextTableInfo{"knowledge_guard", kQuizTerms},
    TextTableInfo{"knowledge_secretary", kQuizFacts},
    TextTableInfo{"quiz", kQuizTerms + kQuizFacts},
    TextTableInfo{"downfall", 12},
    TextTableInfo{"hearing_questions", 40},
    TextTableInfo{"hearing_objects", 36},
    TextTableInfo{"hearing_leader_lines", 6},
    TextTableInfo{"hearing_labels", 9},
    TextTableInfo{"leader_descriptions", 12},
    TextTableInfo{"leader_traits", 12},
    TextTableInfo{"select_labels", 4},
    TextTableInfo{"prologue", 6},
    TextTableInfo{"inauguration_speeches", 10},
    TextTableInfo{"ending_texts", 15},
    TextTableInfo{"tutorial", 14},
    TextTableInfo{"labels", 49},
    TextTableInfo{"minigame_quests", 10},
    TextTableInfo{"achievements", 29},
};

std::string where(const engine::TextTable& table, std::size_t row, std::string_view field) {
  return "text table " + table.name() + ": entry " + std::to_string(row) + " \"" + std::string(field) + "\"";
}

void check_table(const engine::TextTable& table, std::size_t expected, std::vector<std::string>& problems) {
  if (table.size() != expected) {
    problems.push_back("text table " + table.name() + ": " + std::to_string(table.size()) + " rows, expected " +
                       std::to_string(expected));
  }
  // The expected fields are the union over all rows, so a text present in just one row is reported
  // as missing from each of the others. An empty table has no fields and yields only the row count
  // message.
  std::set<std::string, std::less<>> fields;
  for (std::size_t i = 0; i < table.size(); ++i) {
    for (const auto& [field, text] : table.texts(i)) fields.insert(field);
  }
  for (std::size_t i = 0; i < table.size(); ++i) {
    for (const std::string& field : fields) {
      if (!table.has_text(i, field)) {
        problems.push_back(where(table, i, field) + ": missing (other entries have it)");
        continue;
      }
      const engine::LocalText& text = table.text(i, field);
      if (text.ko.empty()) problems.push_back(where(table, i, field) + ": empty Korean text");
      if (text.en.empty()) problems.push_back(where(table, i, field) + ": empty English text");
    }
  }
}

bool ends_with(std::string_view s, std::string_view tail) {
  // The size test comes first because the unsigned subtraction would wrap for a tail longer than
  // the text.
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Answers, the 67/67 split, and the pairing of each definition with the term of its card.
void check_quiz(const engine::TextTable& quiz, const engine::TextTable& terms, std::vector<std::string>& problems) {
  std::size_t right = 0, wrong = 0;
  for (std::size_t i = 0; i < quiz.size(); ++i) {
    const auto& row = quiz.row(i);
    const auto answer = row.find("answer");
    if (answer == row.end() || !answer->is_number_integer() || (*answer != 0 && *answer != 1)) {
      problems.push_back("text table quiz: entry " + std::to_string(i) + ": \"answer\" must be 0 (O) or 1 (X)");
      // A row with a bad answer counts on neither side, so the sum below falls short of the table
      // size: 67 O, 66 X and one bad row give both messages.
      continue;
    }
    (*answer == 0 ? right : wrong) += 1;
  }
  if (right != wrong || right + wrong != quiz.size()) {
    problems.push_back("text table quiz: " + std::to_string(right) + " statements answered O and " +
                       std::to_string(wrong) + " answered X, expected as many of each");
  }
  // Stops at the shortest of the three, as a table with too few rows has already been reported by
  // `check_table`.
  for (std::size_t i = 0; i < kQuizTerms && i < quiz.size() && i < terms.size(); ++i) {
    if (!quiz.has_text(i) || !terms.has_text(i, "title")) continue;
    const engine::LocalText& statement = quiz.text(i);
    const engine::LocalText& term = terms.text(i, "title");
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // "begins with" test.
    if (statement.en.rfind(term.en + ":", 0) != 0) {
      problems.push_back("text table quiz: entry " + std::to_string(i) + ": the English definition must begin with \"" +
                         term.en + ":\", the term of knowledge card " + std::to_string(i));
    }
    // The Korean sentence names its term last, just before the closing "입니다", so here the end is
    // compared instead of the beginning.
    if (!ends_with(statement.ko, term.ko + "입니다")) {
      problems.push_back("text table quiz: entry " + std::to_string(i) +
                         ": the Korean definition must end with \"" + term.ko +
                         "입니다\", the term of knowledge card " + std::to_string(i));
    }
  }
}

}  // namespace

std::span<const TextTableInfo> text_tables() { return kTables; }

std::vector<std::string> check_text_tables() {
  std::vector<std::string> problems;
  std::vector<engine::TextTable> loaded;
  const engine::TextTable* quiz = nullptr;
  const engine::TextTable* terms = nullptr;
  // `quiz` and `terms` point into this vector. Room for every table up front keeps later additions
  // from moving the elements and leaving those pointers dangling.
  loaded.reserve(kTables.size());
  for (const TextTableInfo& info : kTables) {
    try {
      loaded.push_back(engine::TextTable::load(info.name));
    } catch (const engine::AssetError& error) {
      problems.emplace_back(error.what());
      // A table that fails to load leaves its pointer null, and the comparison of quiz and terms
      // is then skipped.
      continue;
    }
    check_table(loaded.back(), info.rows, problems);
    if (info.name == "quiz") quiz = &loaded.back();
    if (info.name == "knowledge_guard") terms = &loaded.back();
  }
  if (quiz != nullptr && terms != nullptr) check_quiz(*quiz, *terms, problems);
  return problems;
}

}  // namespace core
