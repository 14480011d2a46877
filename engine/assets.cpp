// Resolves the asset folder once: an explicit override, then MANDATE_ASSETS, then the build's default.
#include "engine/assets.hpp"

#include <cstdlib>

namespace engine {
namespace {
std::filesystem::path& override_root() {
  static std::filesystem::path root;
  return root;
}
}  // namespace

std::filesystem::path asset_root() {
  if (!override_root().empty()) return override_root();
  if (const char* env = std::getenv("MANDATE_ASSETS"); env != nullptr && *env != '\0') return env;
  return MANDATE_ASSET_DIR;
}

void set_asset_root(std::filesystem::path root) { override_root() = std::move(root); }

}  // namespace engine
