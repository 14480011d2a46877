// Numbers as text, rounding with halves to even, and the random source's bounds.
#include <gtest/gtest.h>

#include <vector>

#include "engine/numbers.hpp"
#include "engine/random.hpp"

namespace {

TEST(Numbers, FloatsPrintAsSinglePrecisionValues) {
  struct Case {
    float v;
    const char* text;
  };
  for (const Case& c : {Case{0.1f * 104, "10.4"}, Case{3.8f, "3.8"}, Case{-1.7f, "-1.7"}, Case{30.0f, "30"},
                        Case{0.0f, "0"}, Case{-0.0f, "0"}, Case{100.0f, "100"}, Case{5.2f, "5.2"},
                        Case{1234567.0f, "1234567"}, Case{0.25f, "0.25"}}) {
    EXPECT_EQ(engine::float_text(c.v), c.text) << c.v;
  }
  EXPECT_EQ(engine::int_text(-500), "-500");
}

TEST(Numbers, RoundToOneDecimalTakesHalvesToEven) {
  struct Case {
    float v, r;
  };
  for (const Case& c : {Case{5.25f, 5.2f}, Case{5.35f, 5.4f}, Case{0.25f, 0.2f}, Case{0.35f, 0.4f},
                        Case{-5.25f, -5.2f}, Case{5.2f, 5.2f}, Case{5.26f, 5.3f}, Case{3.84f, 3.8f},
                        Case{-1.66f, -1.7f}}) {
    EXPECT_FLOAT_EQ(engine::round1_half_even(c.v), c.r) << c.v;
  }
}

TEST(RandomSource, IntegerRangesExcludeTheUpperBoundFloatRangesIncludeBoth) {
  engine::Random r(3);
  bool saw_low = false;
  for (int i = 0; i < 2000; ++i) {
    const int v = r.range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    saw_low |= v == 0;
    const float f = r.range(0.5f, 0.75f);
    ASSERT_GE(f, 0.5f);
    ASSERT_LE(f, 0.75f);
  }
  EXPECT_TRUE(saw_low);
  EXPECT_EQ(r.range(4, 4), 4);
}

TEST(RandomSource, QueuedDrawsComeFirstAndSeedingRepeats) {
  engine::Random r(1);
  r.queue_int(19);
  r.queue_int(99);  // clamped into the asked range
  EXPECT_EQ(r.range(0, 20), 19);
  EXPECT_EQ(r.range(0, 20), 19);
  engine::Random a(42), b(42);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
}

// The browser build uses another standard library; a seed must still give the same game there, so
// the draws are pinned to these numbers (the same on the desktop and in the page).
TEST(RandomSource, ASeedGivesTheSameDrawsOnEveryPlatform) {
  engine::Random r(11);
  std::vector<int> ints;
  for (int i = 0; i < 8; ++i) ints.push_back(r.range(0, 100));
  EXPECT_EQ(ints, (std::vector<int>{67, 65, 45, 41, 4, 72, 90, 5}));
  EXPECT_FLOAT_EQ(r.range(0.0f, 1.0f), 0.266067982f);
  EXPECT_FLOAT_EQ(r.range(0.0f, 1.0f), 0.662202299f);
  const int wide = r.range(0.0f, 1.0f) > 0.9f ? r.range(-2147483647 - 1, 2147483647) : 0;
  EXPECT_EQ(wide, -1777547961) << "the widest range maps without overflow";
}

}  // namespace
