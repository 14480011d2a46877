// The witnesses' truthful answers of the hearings: 36 hidden objects x 40 property questions, read from
// "Csv/hearings".
#pragma once

#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace events {

inline constexpr int kHearingObjects = 36;
inline constexpr int kHearingQuestions = 40;

// The truthful answer of a witness to one property question.
inline constexpr int kAnswerYes = 0;
inline constexpr int kAnswerNo = 1;
inline constexpr int kAnswerUnknown = 2;  // "I can't remember"

// Text format: one line per hidden object (split at line feeds; lines after the 36th are never read),
// fields split at commas; fields 0..39 are 32-bit integers, white space around them allowed, further
// fields ignored. A missing line, a missing field or a field that is not an integer answers
// "I can't remember" and is reported with the file and the line; values other than 0..2 are kept
// as written (the witness then repeats the previous answer).
class HearingsTable final {
 public:
  using Line = std::array<int, kHearingQuestions>;

  // Loads "Csv/hearings" from the asset folder. A missing file is reported like a table of empty lines.
  static HearingsTable load(std::ostream& log);
  // Parses the text of a table; `file_label` names it in the reports written to `log`.
  static HearingsTable parse(std::string_view text, std::string_view file_label, std::ostream& log);

  const Line& line(int object) const { return lines_.at(static_cast<std::size_t>(object)); }
  int answer(int object, int question) const { return line(object).at(static_cast<std::size_t>(question)); }
  // One message per problem found while parsing (the same lines that went to the log).
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  std::array<Line, kHearingObjects> lines_{};
  std::vector<std::string> problems_;
};

// Loads "Csv/hearings" and returns one clear message per problem (as the start-up check of the text
// tables does): the parse problems and every answer other than 0, 1 or 2. Empty when all is well.
std::vector<std::string> check_hearings_table();

}  // namespace events
