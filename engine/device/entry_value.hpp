// What a one-line text entry shows for the value of a native input put over it (the page's <input>
// in the browser): the committed text and the syllable still being composed, within the entry's limit.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

struct EntryValue {
  std::string text;         // committed, at most the limit's code points
  std::string composition;  // still being composed, shown after the text in the room the limit leaves
};

// `value` is everything the native input holds (UTF-8), composition included; the code points
// [composition_begin, composition_end) of it are being composed. A composition at the end of the
// value is kept apart; one in the middle (the caret was moved) counts as typed, since the entry shows
// a composition only after its text. `max_chars` 0 means no limit. A value with an empty composition
// range is the value as committed: nothing of it is lost but what lies beyond the limit.
EntryValue entry_value(std::string_view value, std::size_t composition_begin, std::size_t composition_end,
                       std::size_t max_chars);

}  // namespace engine
