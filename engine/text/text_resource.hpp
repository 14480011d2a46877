// Text resources loaded by a path relative to the asset folder ("Csv/hearings" finds assets/Csv/hearings.csv).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The file that `load_text_resource(path)` reads: the path as given when it names an existing file,
// otherwise the first existing of path + ".csv", ".txt", ".json". Throws AssetError for a path that
// leaves the asset folder (absolute, or with a ".." part) or when no file exists.
std::filesystem::path find_text_resource(std::string_view path);

// The whole file as UTF-8 text, unchanged. Throws AssetError naming the file when it is missing or unreadable.
std::string load_text_resource(std::string_view path);

// Reads a file given by its full path; used by the loaders that already know where the file is.
std::string read_text_file(const std::filesystem::path& file);

}  // namespace engine
