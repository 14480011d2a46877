// UTF-8 helpers: control characters and cuts that keep every grapheme cluster whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/utf8.hpp"

namespace {

namespace utf8 = engine::utf8;

TEST(Utf8, ControlCharactersAreDroppedAndEverythingElseKept) {
  EXPECT_EQ(utf8::drop_controls("Kim\nJi\tsu\x7F"), "KimJisu");
  EXPECT_EQ(utf8::drop_controls("\u0085김\u009F철수"), "김철수");        // C1 controls
  EXPECT_EQ(utf8::drop_controls("A\u200DB\u00A0C"), "A\u200DB\u00A0C");  // joiner and no-break space stay
  EXPECT_EQ(utf8::drop_controls(std::string("a\0b", 3)), "ab");
  EXPECT_TRUE(utf8::is_control(U'\r'));
  EXPECT_FALSE(utf8::is_control(U' '));
}

TEST(Utf8, ACutToNineCodePointsNeverSplitsACluster) {
  // Woman, skin tone, joiner, laptop: four code points, one cluster.
  const std::string technologist = "\U0001F469\U0001F3FD\u200D\U0001F4BB";
  // Family: man, joiner, woman, joiner, girl: five code points.
  const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
  const std::string heart = "\u2764\uFE0F";         // with its variation selector
  const std::string flag = "\U0001F1F0\U0001F1F7";  // two regional indicators
  const std::string e_acute = "e\u0301";            // a letter and its combining mark
  const std::string han = "\u1112\u1161\u11AB";     // 한 from conjoining jamo
  const std::string ga_k = "\uAC00\u11A8";          // 가 with a trailing consonant: 각
  struct Case {
    const char* what;
    std::string text;
    std::string cut;
  };
  const Case cases[] = {
      {"short names stay", "김철수", "김철수"},
      {"plain letters cut at nine", "abcdefghijkl", "abcdefghi"},
      {"Hangul syllables cut at nine", "가나다라마바사아자차", "가나다라마바사아자"},
      {"an emoji whose tone would be the tenth goes whole", "abcdefgh" + technologist, "abcdefgh"},
      {"an emoji that fits stays whole", "abcde" + technologist + "z", "abcde" + technologist},
      {"a family is never cut at a joiner", "abcdef" + family, "abcdef"},
      {"two families do not fit", family + family, family},
      {"a variation selector stays with its heart", "abcdefgh" + heart, "abcdefgh"},
      {"a flag is never halved", "abcdefgh" + flag, "abcdefgh"},
      {"five flags: four fit, none halved", flag + flag + flag + flag + flag, flag + flag + flag + flag},
      {"a combining mark stays with its letter", "abcdefgh" + e_acute, "abcdefgh"},
      {"a mark that fits stays", "abcdefg" + e_acute + "x", "abcdefg" + e_acute},
      {"conjoining jamo make one syllable", "abcdefg" + han, "abcdefg"},
      {"a syllable keeps its trailing jamo", "abcdefgh" + ga_k, "abcdefgh"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(utf8::prefix_graphemes(c.text, 9), c.cut);
  }
  // A letter followed by ten marks is one cluster of eleven code points: it does not fit.
  std::string zalgo = "a";
  for (int i = 0; i < 10; ++i) zalgo += "\u0301";
  EXPECT_EQ(utf8::prefix_graphemes(zalgo + "b", 9), "");
}

TEST(Utf8, ClusterBoundaries) {
  const std::string s = "a\u0301\U0001F1F0\U0001F1F7\U0001F1FA\n가";
  std::size_t i = 0;
  std::vector<std::size_t> ends;
  while (i < s.size()) ends.push_back(i = utf8::next_grapheme(s, i));
  // á | flag | lone regional indicator | line feed | 가
  const std::vector<std::size_t> expected = {3, 11, 15, 16, 19};
  EXPECT_EQ(ends, expected);
}

}  // namespace
