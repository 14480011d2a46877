// The value of the page's input over the name entry, split into text and composition under the limit.
#include "engine/device/entry_value.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs a table of input values through entry_value and checks how each is split into settled text
// and the composition still being typed. A row holds the value, the composition range and the
// limit, followed by the two parts expected, and one parameterised test compares both.
struct EntryCase {
  const char* name;
  std::string value;
  // Positions and limit count code points, with end exclusive: in "김하" the range 1 to 2 covers
  // just the second syllable. A max of 0 means no limit.
  std::size_t begin, end, max;
  std::string text, composition;
};

// Code points, never bytes: each Hangul syllable is three bytes of UTF-8.
const EntryCase entry_cases[] = {
    {"plain_typing", "Lee", 3, 3, 9, "Lee", ""},
    {"composing_last_syllable", "김하", 1, 2, 9, "김", "하"},
    {"committed_when_range_empty", "김하", 2, 2, 9, "김하", ""},
    {"nine_syllables_fit", "가나다라마바사아자", 9, 9, 9, "가나다라마바사아자", ""},
    {"tenth_syllable_cut", "가나다라마바사아자차", 10, 10, 9, "가나다라마바사아자", ""},
    {"composition_fills_the_last_place", "가나다라마바사아자", 8, 9, 9, "가나다라마바사아", "자"},
    {"composition_without_room_is_dropped", "가나다라마바사아자차", 9, 10, 9, "가나다라마바사아자", ""},
    {"composition_in_the_middle_counts_as_typed", "가나다", 1, 2, 9, "가나다", ""},
    {"range_past_the_end_is_clamped", "ab", 1, 7, 9, "a", "b"},
    {"no_limit", "abcdefghijk", 11, 11, 0, "abcdefghijk", ""},
    {"malformed_bytes_become_replacement", std::string("a\xff", 2), 2, 2, 9, "a\xEF\xBF\xBD", ""},
};

class EntryValueTest : public testing::TestWithParam<EntryCase> {};

TEST_P(EntryValueTest, SplitsAndCutsToTheLimitInCodePoints) {
  const EntryCase& c = GetParam();
  const engine::EntryValue v = engine::entry_value(c.value, c.begin, c.end, c.max);
  EXPECT_EQ(v.text, c.text);
  EXPECT_EQ(v.composition, c.composition);
}

INSTANTIATE_TEST_SUITE_P(Cases, EntryValueTest, testing::ValuesIn(entry_cases),
                         [](const testing::TestParamInfo<EntryCase>& info) {
                           // Becomes part of the test's name, so it must be unique and hold only
                           // letters, digits and underscores.
                           return std::string(info.param.name);
                         });

}  // namespace
