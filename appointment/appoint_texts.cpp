// The candidates' career lines and the appointment's titles in Korean and English.
#include "appointment/appoint_texts.hpp"

namespace mandate::appoint {

// Holds the scene's words as Korean and English pairs and builds the numbered intro title. Rows
// must list Korean first, because Bilingual::in picks by position. The header's extern
// declarations give these const tables external linkage and fix their sizes, so adding a row means
// changing the count there too.
const std::array<Bilingual, 14> kPositiveCareers = {{
    {"청렴결백", "Integrity innocent"},
    {"해당분야의 전문가", "Expert in this field"},
    {"근면성실", "Diligence"},
    {"시간엄수", "Punctuality"},
    {"논리적 사고", "Logical thinking"},
    {"유연한 발상", "A flexible idea"},
    {"정의로움", "Righteous"},
    {"베테랑", "Veteran"},
    {"열린사고", "Open-mind"},
    {"리더쉽", "Leadership"},
    {"예의바름", "Courtesy"},
    {"똑똑함", "Smart"},
    {"재치있음", "Nimble-witted"},
    {"책임감 강함", "Responsible"},
}};

// Two rows longer than the positive table, so an index drawn for one table does not fit the other.
const std::array<Bilingual, 16> kNegativeCareers = {{
    {"음주운전", "Drunk Driving"},
    {"뇌물수수", "Bribery"},
    {"폭행치사", "Commit assault"},
    {"사기혐의", "Fraud charges"},
    {"음란물유통", "Pornography circulation"},
    {"공연음란죄", "Sinful performances"},
    {"마약", "Drug"},
    {"정신이상", "Mental disorder"},
    {"두드러기", "Hives"},
    {"부정입학", "Illicit admission"},
    {"논문표절", "Plagiarism"},
    {"학력위조", "Educational Forgery"},
    {"불성실함", "Insincere"},
    {"책임감 없음", "No Responsibility"},
    {"세금 체납", "Tax delinquency"},
    {"거짓말 잘함", "Liar"},
}};

// appoint_result uses statran both as the index here and, plus one, as the statistic to change, so
// the order must stay.
const std::array<Bilingual, 3> kStatisticNames = {{
    {"인기", "popularity"},
    {"세력", "power"},
    {"외교", "diplomacy"},
}};

const Bilingual kQuest = {"장관에 적합한 사람을 뽑으세요", "Choose the right person for your ministry."};
const Bilingual kCardTitle = {"이 력 서", "RÉSUMÉ"};
const Bilingual kClosing = {"임명 완료!", "APPOINTED!"};

std::string intro_title(int month, int language) {
  // Month 25 gives year 2 and n = 3, hence "appointment of 3rd minister"; months 0 to 11 give 1st.
  const int year = month / 12;  // truncates toward zero, as the count of finished years
  const std::string n = std::to_string(year + 1);
  if (language == 0) return "제 " + n + "차 장관 임명";
  const char* suffix = year == 0   ? "st minister"
                       : year == 1 ? "nd minister"
                       : year == 2 ? "rd minister"
                                   : "th minister";
  return "appointment of " + n + suffix;
}

}  // namespace mandate::appoint
