// Language tags from the environment.
#include "engine/device/device.hpp"

#include <cctype>
#include <cstdlib>

namespace engine {

// Matches the two letters in either case and then requires the end or a separator, so "KO_KR" and
// the list "ko:en" pass but "kok" does not.
bool is_korean(const std::string& tag) {
  if (tag.size() < 2) return false;
  const bool ko = std::tolower(static_cast<unsigned char>(tag[0])) == 'k' &&
                  std::tolower(static_cast<unsigned char>(tag[1])) == 'o';
  return ko && (tag.size() == 2 || tag[2] == '-' || tag[2] == '_' || tag[2] == '.' || tag[2] == ':');
}

std::string environment_language() {
  for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    // Unset, empty and plain "C" or "POSIX" values fall through to the next variable.
    if (v != nullptr && *v != '\0' && std::string(v) != "C" && std::string(v) != "POSIX") return v;
  }
  return "en";
}

}  // namespace engine
