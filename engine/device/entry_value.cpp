// Splitting a native input's value into the entry's text and composition under its limit.
#include "engine/device/entry_value.hpp"

#include <algorithm>

#include "engine/utf8.hpp"

namespace engine {

// Cleans the value first, then clamps the composition range to the cleaned length, so out-of-range
// or reversed positions are harmless. Only a non-empty composition reaching the end is split off;
// otherwise everything becomes text.
EntryValue entry_value(std::string_view value, std::size_t composition_begin, std::size_t composition_end,
                       std::size_t max_chars) {
  const std::string clean = utf8::sanitize(value);
  const std::size_t length = utf8::length(clean);
  composition_end = std::min(composition_end, length);
  composition_begin = std::min(composition_begin, composition_end);
  EntryValue out;
  if (composition_begin < composition_end && composition_end == length) {
    out.text = utf8::prefix(clean, composition_begin);
    out.composition = clean.substr(out.text.size());
  } else {
    out.text = clean;
  }
  if (max_chars == 0) return out;
  out.text = utf8::prefix(out.text, max_chars);
  // Text takes the limit first: with a limit of 5 and 3 characters of text, 2 remain for the
  // composition.
  out.composition = utf8::prefix(out.composition, max_chars - utf8::length(out.text));
  return out;
}

}  // namespace engine
