// Finds and reads the text resources of the asset folder, refusing paths that leave it.
#include "engine/text/text_resource.hpp"

#include <array>
#include <fstream>
#include <sstream>

#include "engine/assets.hpp"

namespace engine {
namespace {

// Turns a relative resource name into a file under the asset root and reads it whole.
// load_text_resource chains the steps: find_text_resource checks the name and picks the file, then
// read_text_file loads it.
std::filesystem::path checked_relative(std::string_view path) {
  const std::filesystem::path relative{std::string(path)};
  if (path.empty() || relative.is_absolute() || relative.has_root_name()) {
    throw AssetError("text resource \"" + std::string(path) + "\": not a path inside the asset folder");
  }
  // Whole components are compared, so "a..b" passes while "a/../b" throws.
  for (const auto& part : relative) {
    if (part == "..") {
      throw AssetError("text resource \"" + std::string(path) + "\": \"..\" is not allowed");
    }
  }
  return relative;
}

}  // namespace

std::filesystem::path find_text_resource(std::string_view path) {
  const std::filesystem::path base = asset_root() / checked_relative(path);
  std::error_code ec;
  if (std::filesystem::is_regular_file(base, ec)) return base;
  static constexpr std::array<std::string_view, 3> kExtensions{".csv", ".txt", ".json"};
  for (const std::string_view extension : kExtensions) {
    std::filesystem::path candidate = base;
    // Appending keeps dots already in the name: "Csv/a.b" becomes "Csv/a.b.csv", where
    // replace_extension would drop ".b".
    candidate += std::string(extension);
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  throw AssetError(base.string() + ".csv: text resource \"" + std::string(path) + "\" not found");
}

std::string read_text_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw AssetError(file.string() + ": cannot be opened");
  std::ostringstream content;
  // For an empty file this sets failbit on content, not badbit on in, so an empty string is
  // returned without an error.
  content << in.rdbuf();
  if (in.bad()) throw AssetError(file.string() + ": cannot be read");
  return std::move(content).str();
}

std::string load_text_resource(std::string_view path) { return read_text_file(find_text_resource(path)); }

}  // namespace engine
