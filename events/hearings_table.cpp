// Parses the hearings answers table, falling back to "I can't remember" for anything short or malformed.
#include "events/hearings_table.hpp"

#include <charconv>
#include <sstream>

#include "engine/assets.hpp"
#include "engine/text/text_resource.hpp"

namespace events {
namespace {

// Builds the 36 x 40 grid of answers from text, keeping whatever can be used. parse walks a fixed
// number of objects, presets each row to kAnswerUnknown and overwrites only the fields that
// convert. load finds and reads the resource and hands it to parse, or returns a grid full of
// kAnswerUnknown when that raises an AssetError. check_hearings_table runs load and adds the range
// check that parse leaves out.
constexpr std::string_view kResource = "Csv/hearings";

std::string_view trim(std::string_view s) {
  constexpr std::string_view kBlank = " \t\r\n\v\f";
  const auto first = s.find_first_not_of(kBlank);
  // An all-blank field ends here, since substr throws when it is given npos as its start.
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kBlank) - first + 1);
}

// A whole field as a 32-bit integer, an optional sign included; false for anything else.
bool to_int(std::string_view field, int& value) {
  field = trim(field);
  // std::from_chars accepts a minus sign but not a plus, so the plus is removed by hand.
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  if (field.empty()) return false;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // The whole field must be used up: "1x" stops at the x and fails, and a number too large for an
  // int comes back with an error code.
  return error == std::errc{} && end == field.data() + field.size();
}

}  // namespace

HearingsTable HearingsTable::parse(std::string_view text, std::string_view file_label, std::ostream& log) {
  HearingsTable table;
  const auto report = [&](std::size_t line_number, const std::string& what) {
    std::string message = std::string(file_label) + ":" + std::to_string(line_number) + ": " + what;
    log << message << '\n';
    table.problems_.push_back(std::move(message));
  };

  std::size_t line_start = 0;
  for (int object = 0; object < kHearingObjects; ++object) {
    const std::size_t line_number = static_cast<std::size_t>(object) + 1;
    Line& answers = table.lines_[static_cast<std::size_t>(object)];
    answers.fill(kAnswerUnknown);
    // After a last line without a line feed, line_start is size + 1 and the remaining objects
    // count as missing. After a final line feed it equals size, so the next object first gets an
    // empty line: with "0,1" and a line feed, object 1 is empty and object 2 is missing.
    if (line_start > text.size()) {
      report(line_number, "missing line (object " + std::to_string(object) + "); every answer is \"I can't remember\"");
      continue;
    }
    std::size_t line_end = text.find('\n', line_start);
    if (line_end == std::string_view::npos) line_end = text.size();
    const std::string_view line = text.substr(line_start, line_end - line_start);
    line_start = line_end + 1;
    if (trim(line).empty()) {
      report(line_number, "empty line (object " + std::to_string(object) + "); every answer is \"I can't remember\"");
      continue;
    }

    std::size_t field_start = 0;
    int fields = 0;
    std::string bad;
    // The <= makes a trailing comma count as one more, empty field: "0,1," gives three fields, and
    // the third is reported as not an integer.
    for (; fields < kHearingQuestions && field_start <= line.size(); ++fields) {
      std::size_t field_end = line.find(',', field_start);
      if (field_end == std::string_view::npos) field_end = line.size();
      int value = 0;
      if (to_int(line.substr(field_start, field_end - field_start), value)) {
        answers[static_cast<std::size_t>(fields)] = value;
      } else {
        bad += (bad.empty() ? "" : ", ") + std::to_string(fields);
      }
      field_start = field_end + 1;
    }
    if (!bad.empty()) report(line_number, "field(s) " + bad + " not an integer; answered \"I can't remember\"");
    if (fields < kHearingQuestions) {
      report(line_number, "only " + std::to_string(fields) + " of " + std::to_string(kHearingQuestions) +
                              " fields; the rest answered \"I can't remember\"");
    }
  }
  return table;
}

HearingsTable HearingsTable::load(std::ostream& log) {
  try {
    const std::filesystem::path file = engine::find_text_resource(kResource);
    return parse(engine::read_text_file(file), file.string(), log);
  } catch (const engine::AssetError& error) {
    log << error.what() << "; every answer is \"I can't remember\"\n";
    HearingsTable table;
    // The rows start out as zeros, and 0 is kAnswerYes, so they have to be filled explicitly.
    for (Line& answers : table.lines_) answers.fill(kAnswerUnknown);
    table.problems_.emplace_back(error.what());
    return table;
  }
}

std::vector<std::string> check_hearings_table() {
  std::vector<std::string> problems;
  std::ostringstream log;  // the same messages are collected below
  const HearingsTable table = HearingsTable::load(log);
  for (const std::string& problem : table.problems()) problems.push_back("hearings answers: " + problem);
  for (int object = 0; object < kHearingObjects; ++object) {
    for (int question = 0; question < kHearingQuestions; ++question) {
      const int value = table.answer(object, question);
      if (value < kAnswerYes || value > kAnswerUnknown) {
        problems.push_back("hearings answers: line " + std::to_string(object + 1) + " field " +
                           std::to_string(question) + ": " + std::to_string(value) +
                           " is not 0 (yes), 1 (no) or 2 (can't remember)");
      }
    }
  }
  return problems;
}

}  // namespace events
