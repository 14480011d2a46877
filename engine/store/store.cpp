// The in-memory store and the location of the user's data folder.
#include "engine/store/store.hpp"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace engine {

// Keeps typed values in a hash map and works out where the user's data folder is. The typed
// getters go through find and the setters through put, so lookup and replacement each live in one
// place. The pointer find returns refers into the map: a rehash leaves it valid, erasing the key
// does not. The folder functions share no state with the map.
const StoreValue* MemoryStore::find(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

void MemoryStore::put(std::string_view key, StoreValue value) {
  const auto it = values_.find(key);
  if (it != values_.end()) {
    // Assigning the variant replaces the held type too: after set_int("a", 1) and set_string("a",
    // "x"), get_int("a") returns its fallback.
    it->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
}

int MemoryStore::get_int(std::string_view key, int fallback) const {
  const StoreValue* value = find(key);
  // get_if yields nullptr for another alternative, so a stored 2.5f gives the fallback here, not
  // 2.
  const int* held = value ? std::get_if<int>(value) : nullptr;
  return held ? *held : fallback;
}

float MemoryStore::get_float(std::string_view key, float fallback) const {
  const StoreValue* value = find(key);
  const float* held = value ? std::get_if<float>(value) : nullptr;
  return held ? *held : fallback;
}

std::string MemoryStore::get_string(std::string_view key, std::string_view fallback) const {
  const StoreValue* value = find(key);
  const std::string* held = value ? std::get_if<std::string>(value) : nullptr;
  return held ? *held : std::string(fallback);
}

bool MemoryStore::has(std::string_view key) const { return find(key) != nullptr; }

void MemoryStore::set_int(std::string_view key, int value) { put(key, value); }

void MemoryStore::set_float(std::string_view key, float value) { put(key, value); }

void MemoryStore::set_string(std::string_view key, std::string_view value) {
  put(key, std::string(value));
}

void MemoryStore::remove(std::string_view key) {
  const auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

std::vector<std::string> MemoryStore::keys() const {
  std::vector<std::string> out;
  out.reserve(values_.size());
  for (const auto& [key, value] : values_) out.push_back(key);
  // Hash map order is unspecified; sorting makes the result depend on the keys alone.
  std::sort(out.begin(), out.end());
  return out;
}

namespace {

// $HOME, or the password database's home folder when HOME is unset.
std::filesystem::path home_dir() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // A return of 0 can also mean that no entry matched, hence the check of found. The strings of
  // entry point into buffer, which must outlive their use.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr) {
    return found->pw_dir;
  }
  return ".";
}

}  // namespace

std::filesystem::path default_data_dir() {
  std::filesystem::path base;
  // Relative values of XDG_DATA_HOME are invalid and are ignored, as the XDG rules ask.
  if (const char* xdg = std::getenv("XDG_DATA_HOME");
      xdg != nullptr && *xdg != '\0' && std::filesystem::path(xdg).is_absolute()) {
    base = xdg;
  } else {
    base = home_dir() / ".local" / "share";
  }
  std::filesystem::path dir = base / "mandate";
  // With an error_code a failed creation does not throw, and the path is returned either way.
  std::error_code ignored;
  std::filesystem::create_directories(dir, ignored);
  return dir;
}

}  // namespace engine
