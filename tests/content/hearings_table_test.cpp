// The shipped hearings answers, read through the game's own loader, fit the 40 property questions.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/assets.hpp"
#include "events/hearings_table.hpp"

namespace {

// Values are the column numbers passed as the second argument of answer(). The gaps are columns
// these tests never ask for, so the numbers must stay explicit: without them kSolid would become 6
// instead of 8.
enum Question {
  kLiving = 0, kInanimate = 1, kRed = 2, kYellow = 3, kGreen = 4, kGray = 5, kSolid = 8, kLiquid = 9,
  kEating = 10, kCantEat = 11, kAnimal = 12, kPlant = 13, kCanFly = 15, kCantFly = 16, kHairy = 17,
  kHairless = 18, kSound = 19, kSoundless = 20, kSoft = 21, kHard = 22, kFast = 24, kSlow = 25, kHot = 26,
  kCold = 27, kBig = 28, kSmall = 29, kCanSwim = 31, kCantSwim = 32, kHeavy = 38, kLight = 39,
};
// Row numbers, the first argument of answer(), again only for the objects used below.
enum Object { kLead = 0, kFork = 7, kApple = 12, kBanana = 13, kCola = 22, kElephant = 24, kWhale = 28, kTree = 32, kFly = 35 };

class ContentShippedHearings : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::set_asset_root(MANDATE_ASSET_DIR);
    // The root has to be set first because load() reads from it. Messages go to log_, which the
    // first test then expects to be empty.
    table_ = events::HearingsTable::load(log_);
  }
  std::ostringstream log_;
  events::HearingsTable table_;
};

TEST_F(ContentShippedHearings, HasThirtySixFullLinesOfValidAnswers) {
  EXPECT_EQ(log_.str(), "");
  EXPECT_TRUE(table_.problems().empty());
  for (int object = 0; object < events::kHearingObjects; ++object) {
    int yes = 0;
    for (int question = 0; question < events::kHearingQuestions; ++question) {
      const int answer = table_.answer(object, question);
      // The two bounds cover yes, no and unknown in one range; anything else is a typing error in
      // the data, since the parser itself lets other integers through.
      EXPECT_TRUE(answer >= events::kAnswerYes && answer <= events::kAnswerUnknown) << object << "/" << question;
      // The comparison adds 1 for a yes and 0 otherwise.
      yes += answer == events::kAnswerYes;
    }
    EXPECT_GE(yes, 5) << "object " << object << " gives the player too little to go on";
  }
}

TEST_F(ContentShippedHearings, QuestionsAskedBothWaysAgreeAndOppositesAreNeverBothYes) {
  // Exactly one side must be yes, or both must be unknown: living 0 needs inanimate 1, while 2
  // beside 1 fails.
  const std::pair<int, int> both_ways[] = {{kLiving, kInanimate}, {kEating, kCantEat}, {kCanFly, kCantFly},
                                           {kHairy, kHairless}, {kSound, kSoundless}, {kCanSwim, kCantSwim}};
  // Here both may be no, as for something neither hot nor cold; only the pair 0 and 0 is refused.
  const std::pair<int, int> opposites[] = {{kSolid, kLiquid}, {kAnimal, kPlant}, {kSoft, kHard}, {kFast, kSlow},
                                           {kHot, kCold}, {kBig, kSmall}, {kHeavy, kLight}};
  for (int object = 0; object < events::kHearingObjects; ++object) {
    for (const auto& [a, b] : both_ways) {
      const int x = table_.answer(object, a), y = table_.answer(object, b);
      EXPECT_TRUE((x == 2 && y == 2) || (x != 2 && y != 2 && x != y)) << "object " << object << " questions " << a << "/" << b;
    }
    for (const auto& [a, b] : opposites) {
      EXPECT_FALSE(table_.answer(object, a) == 0 && table_.answer(object, b) == 0) << "object " << object << " " << a << "/" << b;
    }
  }
}

TEST_F(ContentShippedHearings, AnswersFitTheirObjects) {
  struct Case {
    int object, question, answer;
  };
  // The tests above look only within one row, so swapped rows would pass them. These fixed cells
  // tie each listed row to its object: apple is row 12 and must say yes to red.
  const Case cases[] = {
      {kApple, kRed, 0},      {kApple, kSolid, 0},       {kApple, kEating, 0},   {kApple, kAnimal, 1},
      {kBanana, kYellow, 0},  {kBanana, kPlant, 0},      {kCola, kLiquid, 0},    {kCola, kCold, 0},
      {kElephant, kAnimal, 0}, {kElephant, kGray, 0},    {kElephant, kBig, 0},   {kElephant, kCanFly, 1},
      {kWhale, kCanSwim, 0},  {kWhale, kHairless, 0},    {kTree, kGreen, 0},     {kTree, kLiving, 0},
      {kFly, kCanFly, 0},     {kFly, kSmall, 0},         {kFork, kHard, 0},      {kFork, kEating, 1},
      {kLead, kInanimate, 0}, {kLead, kLiquid, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(table_.answer(c.object, c.question), c.answer) << c.object << "/" << c.question;
}

}  // namespace
