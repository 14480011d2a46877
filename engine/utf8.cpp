// Code-point counting and cutting of UTF-8 text, control characters and grapheme clusters.
#include "engine/utf8.hpp"

#include <iterator>

namespace engine::utf8 {
namespace {
// Length in bytes of the well-formed sequence starting at s[i], 0 when malformed.
std::size_t seq_len(std::string_view s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  std::size_t n = 0;
  unsigned min = 0;
  unsigned cp = 0;
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) {
    n = 2;
    cp = c & 0x1F;
    min = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    n = 3;
    cp = c & 0x0F;
    min = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    n = 4;
    cp = c & 0x07;
    min = 0x10000;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const auto cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (cc & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

// The code point at s[i] and its length in bytes; a malformed byte reads as U+FFFD of length 1.
struct Decoded {
  char32_t cp;
  std::size_t len;
};
Decoded decode(std::string_view s, std::size_t i) {
  const std::size_t n = seq_len(s, i);
  if (n == 0) return {U'\uFFFD', 1};
  const auto c = static_cast<unsigned char>(s[i]);
  char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1Fu) : n == 3 ? (c & 0x0Fu) : (c & 0x07u);
  for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
  return {cp, n};
}

// What the cluster rules need to know of a code point.
enum class Break { other, control, extend, zwj, spacing_mark, regional, pictographic, l, v, t, lv, lvt };

struct Range {
  char32_t first, last;
};

bool in(const Range* begin, const Range* end, char32_t cp) {
  for (const Range* r = begin; r != end; ++r) {
    if (cp >= r->first && cp <= r->last) return true;
  }
  return false;
}

// Combining marks of the common scripts, variation selectors, tags, skin tones and the zero-width
// non-joiner: what joins the character before it.
constexpr Range kExtend[] = {
    {0x0300, 0x036F},   {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05BF},   {0x05C1, 0x05C2},
    {0x05C4, 0x05C5},   {0x05C7, 0x05C7}, {0x0610, 0x061A}, {0x064B, 0x065F},   {0x0670, 0x0670},
    {0x06D6, 0x06DC},   {0x06DF, 0x06E4}, {0x06E7, 0x06E8}, {0x06EA, 0x06ED},   {0x0900, 0x0902},
    {0x093A, 0x093A},   {0x093C, 0x093C}, {0x0941, 0x0948}, {0x094D, 0x094D},   {0x0951, 0x0957},
    {0x0962, 0x0963},   {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E},   {0x1AB0, 0x1AFF},
    {0x1DC0, 0x1DFF},   {0x200C, 0x200C}, {0x20D0, 0x20FF}, {0x302A, 0x302F},   {0x3099, 0x309A},
    {0xFE00, 0xFE0F},   {0xFE20, 0xFE2F}, {0xFF9E, 0xFF9F}, {0x1F3FB, 0x1F3FF}, {0xE0020, 0xE007F},
    {0xE0100, 0xE01EF},
};
// Vowel signs written beside their consonant (Devanagari), which also belong to the cluster before.
constexpr Range kSpacingMark[] = {
    {0x0903, 0x0903}, {0x093B, 0x093B}, {0x093E, 0x0940}, {0x0949, 0x094C}, {0x094E, 0x094F}};
// Emoji and pictographs, broadly: the joiner's rule only needs to know where an emoji may stand.
constexpr Range kPictographic[] = {
    {0x00A9, 0x00A9},   {0x00AE, 0x00AE},   {0x203C, 0x203C}, {0x2049, 0x2049},   {0x2122, 0x2122},
    {0x2139, 0x2139},   {0x2194, 0x2199},   {0x21A9, 0x21AA}, {0x231A, 0x231B},   {0x2328, 0x2328},
    {0x23CF, 0x23CF},   {0x23E9, 0x23F3},   {0x23F8, 0x23FA}, {0x24C2, 0x24C2},   {0x25AA, 0x25AB},
    {0x25B6, 0x25B6},   {0x25C0, 0x25C0},   {0x25FB, 0x25FE}, {0x2600, 0x27BF},   {0x2934, 0x2935},
    {0x2B05, 0x2B07},   {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50}, {0x2B55, 0x2B55},   {0x3030, 0x3030},
    {0x303D, 0x303D},   {0x3297, 0x3297},   {0x3299, 0x3299}, {0x1F000, 0x1F1E5}, {0x1F200, 0x1F3FA},
    {0x1F400, 0x1FAFF}, {0x1FC00, 0x1FFFD},
};

Break break_of(char32_t cp) {
  if (is_control(cp) || cp == 0x2028 || cp == 0x2029) return Break::control;
  if (cp == 0x200D) return Break::zwj;
  // Hangul: leading consonants, vowels, trailing consonants, and the precomposed syllables, which
  // are LV when they have no trailing consonant (every 28th from U+AC00).
  if ((cp >= 0x1100 && cp <= 0x115F) || (cp >= 0xA960 && cp <= 0xA97C)) return Break::l;
  if ((cp >= 0x1160 && cp <= 0x11A7) || (cp >= 0xD7B0 && cp <= 0xD7C6)) return Break::v;
  if ((cp >= 0x11A8 && cp <= 0x11FF) || (cp >= 0xD7CB && cp <= 0xD7FB)) return Break::t;
  if (cp >= 0xAC00 && cp <= 0xD7A3) return (cp - 0xAC00) % 28 == 0 ? Break::lv : Break::lvt;
  if (cp >= 0x1F1E6 && cp <= 0x1F1FF) return Break::regional;
  if (in(std::begin(kExtend), std::end(kExtend), cp)) return Break::extend;
  if (in(std::begin(kSpacingMark), std::end(kSpacingMark), cp)) return Break::spacing_mark;
  if (in(std::begin(kPictographic), std::end(kPictographic), cp)) return Break::pictographic;
  return Break::other;
}

}  // namespace

std::size_t length(std::string_view s) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < s.size(); ++count) {
    const std::size_t n = seq_len(s, i);
    i += n == 0 ? 1 : n;
  }
  return count;
}

std::string prefix(std::string_view s, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t count = 0; i < s.size() && count < n; ++count) {
    const std::size_t len = seq_len(s, i);
    i += len == 0 ? 1 : len;
  }
  return std::string(s.substr(0, i));
}

std::string drop_last(std::string_view s) {
  const std::size_t n = length(s);
  return n == 0 ? std::string() : prefix(s, n - 1);
}

std::string sanitize(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = seq_len(s, i);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out.append(s.substr(i, n));
      i += n;
    }
  }
  return out;
}

bool is_control(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

std::string drop_controls(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const Decoded d = decode(s, i);
    // A malformed byte is kept as it is (sanitize deals with it); only real controls go.
    if (!(seq_len(s, i) != 0 && is_control(d.cp))) out.append(s.substr(i, d.len));
    i += d.len;
  }
  return out;
}

std::size_t next_grapheme(std::string_view s, std::size_t i) {
  if (i >= s.size()) return s.size();
  Decoded d = decode(s, i);
  Break prev = break_of(d.cp);
  i += d.len;
  if (prev == Break::control) return i;
  int regional = prev == Break::regional ? 1 : 0;  // regional indicators in the cluster so far
  bool emoji = prev == Break::pictographic;        // an emoji, followed by marks only so far
  bool joined = false;                             // ... and then a joiner
  while (i < s.size()) {
    d = decode(s, i);
    const Break next = break_of(d.cp);
    bool keep = false;
    if (next == Break::control) {
      keep = false;
    } else if (next == Break::extend || next == Break::zwj || next == Break::spacing_mark) {
      keep = true;
    } else if (prev == Break::l) {
      keep = next == Break::l || next == Break::v || next == Break::lv || next == Break::lvt;
    } else if (prev == Break::lv || prev == Break::v) {
      keep = next == Break::v || next == Break::t;
    } else if (prev == Break::lvt || prev == Break::t) {
      keep = next == Break::t;
    } else if (prev == Break::regional && next == Break::regional) {
      keep = regional % 2 == 1;
    } else if (prev == Break::zwj && next == Break::pictographic) {
      keep = joined;
    }
    if (!keep) break;
    if (next == Break::regional) ++regional;
    if (next == Break::pictographic) {
      emoji = true;
      joined = false;
    } else if (next == Break::zwj) {
      joined = emoji;
    } else if (next != Break::extend) {
      emoji = false;
      joined = false;
    }
    prev = next;
    i += d.len;
  }
  return i;
}

std::string prefix_graphemes(std::string_view s, std::size_t n) {
  std::size_t end = 0;
  std::size_t count = 0;
  while (end < s.size()) {
    const std::size_t next = next_grapheme(s, end);
    const std::size_t points = length(s.substr(end, next - end));
    if (count + points > n) break;
    count += points;
    end = next;
  }
  return std::string(s.substr(0, end));
}

}  // namespace engine::utf8
