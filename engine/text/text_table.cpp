// Loads and checks the text tables of assets/text; every problem names the file and the line or the entry.
#include "engine/text/text_table.hpp"

#include <algorithm>

#include "engine/assets.hpp"
#include "engine/text/text_resource.hpp"

namespace engine {
namespace {

// Line (from 1) holding byte `offset` of `text`; nlohmann reports positions as byte counts.
std::size_t line_of(std::string_view text, std::size_t offset) {
  // A parser can stop at the very end of truncated input, so the offset is clamped to keep the end
  // iterator inside the text.
  offset = std::min(offset, text.size());
  return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// Entries count from 0, unlike lines, so "entry 0" is the first row and the number matches the
// index callers pass to `row` and `text`.
std::string entry_label(std::string_view file, std::size_t i) {
  return std::string(file) + ": entry " + std::to_string(i);
}

}  // namespace

TextTable TextTable::load(std::string_view name) {
  const std::filesystem::path file = asset_root() / "text" / (std::string(name) + ".json");
  std::error_code ec;
  // The error_code overload returns false on a filesystem failure instead of throwing, so an
  // unreadable path is also reported as an AssetError.
  if (!std::filesystem::is_regular_file(file, ec)) throw AssetError(file.string() + ": text table not found");
  TextTable table = parse(read_text_file(file), file.string());
  // `parse` has put the full path in both name_ and file_. Only name_ is replaced, so later row
  // errors still give the path.
  table.name_ = std::string(name);
  return table;
}

TextTable TextTable::parse(std::string_view json_text, std::string_view file_label) {
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(json_text.begin(), json_text.end());
  } catch (const nlohmann::json::parse_error& error) {
    // The byte reported is the one at which parsing stopped, one past the offending character.
    const std::size_t byte = error.byte > 0 ? error.byte - 1 : 0;
    throw AssetError(std::string(file_label) + ": line " + std::to_string(line_of(json_text, byte)) +
                     ": malformed JSON (" + error.what() + ")");
  }
  // The order matters: `contains` needs an object to succeed, and operator[] on a non-const object
  // would insert a null "rows" if the key were absent.
  if (!document.is_object() || !document.contains("rows") || !document["rows"].is_array()) {
    throw AssetError(std::string(file_label) + ": expected an object with an array \"rows\"");
  }

  TextTable table;
  table.name_ = std::string(file_label);
  table.file_ = std::string(file_label);
  auto& rows = document["rows"];
  table.rows_.reserve(rows.size());
  table.texts_.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    auto& row = rows[i];
    if (!row.is_object()) throw AssetError(entry_label(file_label, i) + ": expected an object");
    std::map<std::string, LocalText, std::less<>> texts;
    for (const auto& [field, value] : row.items()) {
      // Numbers, strings, booleans and arrays are skipped here and stay reachable through `row`.
      if (!value.is_object()) continue;
      LocalText text;
      for (const char* language : {"ko", "en"}) {
        const auto found = value.find(language);
        if (found == value.end() || !found->is_string()) {
          throw AssetError(entry_label(file_label, i) + ": field \"" + field + "\" has no \"" + language + "\" text");
        }
        (std::string_view(language) == "ko" ? text.ko : text.en) = found->get<std::string>();
      }
      texts.emplace(field, std::move(text));
    }
    // The row is moved only after its texts have been copied out. Both vectors grow together, so
    // index i means the same row in each and one bounds check against rows_ covers texts_ too.
    table.rows_.push_back(std::move(row));
    table.texts_.push_back(std::move(texts));
  }
  return table;
}

void TextTable::check_row(std::size_t i) const {
  if (i >= rows_.size()) {
    throw AssetError(entry_label(file_, i) + ": out of range (the table has " + std::to_string(rows_.size()) + " rows)");
  }
}

const nlohmann::json& TextTable::row(std::size_t i) const {
  check_row(i);
  return rows_[i];
}

const LocalText& TextTable::text(std::size_t i, std::string_view field) const {
  check_row(i);
  // The map's std::less<> allows lookup by string_view without building a std::string.
  const auto found = texts_[i].find(field);
  if (found == texts_[i].end()) throw AssetError(entry_label(file_, i) + ": no text field \"" + std::string(field) + "\"");
  return found->second;
}

bool TextTable::has_text(std::size_t i, std::string_view field) const {
  // Unlike `text`, a row out of range is simply false here, so callers can probe without catching.
  return i < texts_.size() && texts_[i].find(field) != texts_[i].end();
}

const std::map<std::string, LocalText, std::less<>>& TextTable::texts(std::size_t i) const {
  check_row(i);
  return texts_[i];
}

}  // namespace engine
