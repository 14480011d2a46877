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

// A control character (C0, DEL or C1): never part of a one-line name.
bool is_control(char32_t cp);
// s without its control characters.
std::string drop_controls(std::string_view s);

// Grapheme clusters, what a reader sees as one character, as far as the game's names need them: a
// letter with its combining marks, a Hangul syllable with the conjoining jamo that follow it, an emoji
// with its variation selectors, skin tones, tags and joined emoji, a pair of regional indicators
// (a flag). A simplified form of the Unicode segmentation rules; no other script rules.
//
// Byte offset of the boundary that ends the cluster starting at byte `i`.
std::size_t next_grapheme(std::string_view s, std::size_t i);
// The longest prefix of s with at most n code points that ends on a cluster boundary, so a cut
// never leaves half an emoji or a letter without its mark (it may be shorter than n code points).
std::string prefix_graphemes(std::string_view s, std::size_t n);

}  // namespace engine::utf8
