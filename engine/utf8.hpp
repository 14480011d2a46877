// UTF-8 helpers: the game counts characters as Unicode code points, never bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

// Number of code points (a malformed byte counts as one).
std::size_t length(std::string_view s);
// The first n code points of s.
std::string prefix(std::string_view s, std::size_t n);
// s without its last code point.
std::string drop_last(std::string_view s);
// Replaces malformed sequences with U+FFFD so that text drawn on screen is always valid.
std::string sanitize(std::string_view s);

}  // namespace engine::utf8
