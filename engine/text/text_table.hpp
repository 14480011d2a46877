// A displayed text table: rows of named texts in Korean and English, loaded from assets/text/<name>.json.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// One text in both languages. `in(0)` is Korean; any other language reads English.
struct LocalText {
  std::string ko;
  std::string en;
  const std::string& in(int language) const { return language == 0 ? ko : en; }
};

// File format: { "rows": [ { "text": {"ko": "...", "en": "..."}, "answer": 0, ... }, ... ] }.
// Every field whose value is an object is a text and must hold the strings "ko" and "en";
// other fields (numbers, booleans, strings, arrays) are left to the reader through `row`.
class TextTable final {
 public:
  // Loads assets/text/<name>.json. Throws AssetError naming the file, and the line or the entry.
  static TextTable load(std::string_view name);
  // Parses the text of a table; `file_label` names it in error messages.
  static TextTable parse(std::string_view json_text, std::string_view file_label);

  const std::string& name() const { return name_; }
  std::size_t size() const { return rows_.size(); }

  // The whole row, for numeric and boolean fields. Throws AssetError when `i` is out of range.
  const nlohmann::json& row(std::size_t i) const;
  // Text field `field` of row `i`. Throws AssetError when the row or the field is absent.
  const LocalText& text(std::size_t i, std::string_view field = "text") const;
  // Whether row `i` has the text field `field`.
  bool has_text(std::size_t i, std::string_view field = "text") const;
  // Every text field of row `i`, by field name.
  const std::map<std::string, LocalText, std::less<>>& texts(std::size_t i) const;

 private:
  void check_row(std::size_t i) const;

  std::string name_;
  std::string file_;  // names the table in error messages
  std::vector<nlohmann::json> rows_;
  std::vector<std::map<std::string, LocalText, std::less<>>> texts_;
};

}  // namespace engine
