// Settings of the quality gates read from the environment, so CI and scripts/soak.sh can size them.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace quality {

inline double env_number(const char* name, double fallback) {
  const char* v = std::getenv(name);
  if (v == nullptr || *v == '\0') return fallback;
  char* end = nullptr;
  const double d = std::strtod(v, &end);
  return end != v && *end == '\0' && d >= 0 ? d : fallback;
}

inline bool env_flag(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0' && std::string(v) != "0";
}

// A comma-separated list of seeds; `fallback` when unset or unreadable.
inline std::vector<std::uint64_t> env_seeds(const char* name, std::vector<std::uint64_t> fallback) {
  const char* v = std::getenv(name);
  if (v == nullptr || *v == '\0') return fallback;
  std::vector<std::uint64_t> seeds;
  std::string text = v;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = text.find(',', start);
    const std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    char* end = nullptr;
    const unsigned long long s = std::strtoull(part.c_str(), &end, 10);
    if (part.empty() || *end != '\0') return fallback;
    seeds.push_back(s);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return seeds;
}

}  // namespace quality
