// Settings of assets/settings.json: identifiers and addresses that the game reads by dotted path.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

class Settings {
 public:
  // Reads assets/settings.json; throws AssetError naming the file and line when it is malformed.
  static Settings load();
  static Settings parse(std::string_view json_text, std::string_view file_label);

  // The string at a dotted path ("ads.interstitial_unit"); throws AssetError naming the entry when absent.
  std::string text(std::string_view path) const;
  const nlohmann::json& at(std::string_view path) const;
  bool has(std::string_view path) const;

 private:
  const nlohmann::json* lookup(std::string_view path) const;
  nlohmann::json root_;
  std::string file_;
};

}  // namespace engine
