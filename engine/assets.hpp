// Where the game's assets live: the source tree's assets/ by default, MANDATE_ASSETS to override.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

// Raised when an asset is missing or malformed; the message names the file (and line or entry).
class AssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The folder holding art/, audio/, text/, Csv/ and settings.json.
std::filesystem::path asset_root();

// Overrides the asset folder for this process (tests point it at fixtures).
void set_asset_root(std::filesystem::path root);

}  // namespace engine
