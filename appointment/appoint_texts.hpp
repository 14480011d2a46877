// The appointment's own words: the candidates' career lines, the statistic names and the titles.
#pragma once

#include <array>
#include <string>

namespace mandate::appoint {

// A text in both languages; language 0 is Korean, anything else English.
struct Bilingual {
  const char* ko;
  const char* en;
  const char* in(int language) const { return language == 0 ? ko : en; }
};

// Good lines for the competent candidate, bad ones for the other two.
extern const std::array<Bilingual, 14> kPositiveCareers;
extern const std::array<Bilingual, 16> kNegativeCareers;

// 0 popularity, 1 power, 2 diplomacy: the statistics an appointment can move.
extern const std::array<Bilingual, 3> kStatisticNames;

extern const Bilingual kQuest;      // the instruction at the top
extern const Bilingual kCardTitle;  // the heading printed on every résumé
extern const Bilingual kClosing;    // the words on the closing banner

// "제 n차 장관 임명" / "appointment of nst minister", n = month / 12 + 1.
std::string intro_title(int month, int language);

}  // namespace mandate::appoint
