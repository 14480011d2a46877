// Loading and looking up the settings file.
#include "engine/settings.hpp"

#include <fstream>
#include <sstream>

#include "engine/assets.hpp"

namespace engine {

// Reads the whole settings file into one JSON tree and answers dotted-path queries from it.
// Loading hands the text to parsing, which keeps the file label for later error messages; every
// query then goes through one lookup, which reports absence as null, and at() turns that into an
// AssetError.
Settings Settings::load() {
  const auto file = asset_root() / "settings.json";
  std::ifstream in(file);
  if (!in) throw AssetError("cannot read settings file " + file.string());
  std::stringstream ss;
  ss << in.rdbuf();
  return parse(ss.str(), file.string());
}

Settings Settings::parse(std::string_view json_text, std::string_view file_label) {
  Settings s;
  s.file_ = std::string(file_label);
  try {
    s.root_ = nlohmann::json::parse(json_text);
  } catch (const nlohmann::json::parse_error& e) {
    // Byte offset to line number, so the message points at the line to fix.
    std::size_t line = 1;
    // An error after two line breaks gives 1 + 2 = 3. The size bound matters because the offset
    // can pass the end when the text stops early.
    for (std::size_t i = 0; i < e.byte && i < json_text.size(); ++i) line += json_text[i] == '\n' ? 1 : 0;
    throw AssetError(s.file_ + ":" + std::to_string(line) + ": malformed settings: " + e.what());
  }
  if (!s.root_.is_object()) throw AssetError(s.file_ + ": settings must be a JSON object");
  return s;
}

// "ads.unit" steps into "ads", then "unit"; an empty path yields the root. A key containing a dot
// cannot be reached, and a stored JSON null still counts as present.
const nlohmann::json* Settings::lookup(std::string_view path) const {
  const nlohmann::json* cur = &root_;
  while (!path.empty()) {
    const std::size_t dot = path.find('.');
    const std::string key(path.substr(0, dot));
    // Without the npos case, dot + 1 would wrap to 0 and the last key would be looked up again.
    path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    if (!cur->is_object() || !cur->contains(key)) return nullptr;
    cur = &(*cur)[key];
  }
  return cur;
}

bool Settings::has(std::string_view path) const { return lookup(path) != nullptr; }

const nlohmann::json& Settings::at(std::string_view path) const {
  const nlohmann::json* j = lookup(path);
  if (j == nullptr) throw AssetError(file_ + ": missing setting '" + std::string(path) + "'");
  return *j;
}

std::string Settings::text(std::string_view path) const {
  const nlohmann::json& j = at(path);
  if (!j.is_string()) throw AssetError(file_ + ": setting '" + std::string(path) + "' must be a string");
  return j.get<std::string>();
}

}  // namespace engine
