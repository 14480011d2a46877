// The achievement reporter: family steps to setting names, setting names to service identifiers,
// and the months-served score.
#include "turn/leaderboard.hpp"

#include <algorithm>
#include <memory>

#include "core/keys.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/settings.hpp"

namespace mandate {

namespace {

// Turns the game's progress steps into achievement reports and sends the longest term in office as
// a score. A report goes from a family name and step through a fixed table to a setting name, is
// written to a log on the persistent root, and only then goes to the game service under an
// identifier taken from the settings. The score is sent once, shortly after a scene's reporter
// starts. Callers find the reporter by walking up the object tree, and fall back to a spare one
// kept on the same persistent object as the log.
struct Family {
  const char* name;
  // Subtracted from a step to get the index into `settings`; it is 1 for families that count from
  // one and 0 for the others.
  int first_step;
  std::vector<const char*> settings;  // by step, from first_step
};

// The table is built on the first call and shared afterwards. The names have to equal the strings
// the reporting methods pass, and the order within `settings` is the step order, so an entry put
// in the middle would shift the later steps.
const std::vector<Family>& families() {
  static const std::vector<Family> table = {
      {"election_Achievement",
       1,
       {"achievement_second_challenge", "achievement_fifth_challenge", "achievement_tenth_challenge",
        "achievement_twentieth_challenge"}},
      {"month_Achievement",
       1,
       {"achievement_national_operation_beginner", "achievement_national_operation_middle_class",
        "achievement_national_operation_advanced", "achievement_finish_safely"}},
      {"ending_Achievement",
       1,
       {"achievement_you_are_a_popular_king", "achievement_you_are_the_king_of_dictator",
        "achievement_you_are_a_diplomat"}},
      {"die_Achievement",
       0,
       {"achievement_economy_beggar", "achievement_national_bullying", "achievement_political_bullying",
        "achievement_global_bullying"}},
      {"policy_Achievement",
       1,
       {"achievement_policy_beginner", "achievement_policy_veteran", "achievement_policy_king"}},
      {"management_Achievement",
       1,
       {"achievement_management_beginner", "achievement_management_veteran", "achievement_management_king"}},
      {"power_Achievement",
       1,
       {"achievement_power_beginner", "achievement_power_veteran", "achievement_power_king"}},
      {"investment_Achievement",
       1,
       {"achievement_investment_beginner", "achievement_investment_veteran", "achievement_investment_king"}},
      {"document_Achievement", 0, {"achievement_document_king"}},
      {"olympic_Achievement", 0, {"achievement_powerful_nation_of_sports"}},
      {"disaster_Achievement", 0, {"achievement_hidden_anger_of_nature"}},
      {"manmade_disaster_Achievement", 0, {"achievement_hidden_manmade_disaster"}},
  };
  return table;
}

// The identifiers are settings; where the settings file names none, the setting name itself is the
// identifier (the local stand-in service accepts any).
class Identifiers {
 public:
  // The setting name serves twice, as the last part of the settings path and as the fallback
  // identifier.
  std::string achievement(const std::string& setting) {
    return lookup("game_service.achievements." + setting, setting);
  }
  std::string leaderboard() { return lookup("game_service.leaderboard", "leaderboard_maximum_months"); }

 private:
  // Loads the settings on first use. `loaded_` is set before the attempt, so a failed load is
  // logged once and not tried again; from then on each lookup gives its fallback.
  std::string lookup(const std::string& path, const std::string& fallback) {
    if (!loaded_) {
      loaded_ = true;
      try {
        settings_ = std::make_unique<engine::Settings>(engine::Settings::load());
      } catch (const std::exception& e) {
        engine::log_error(std::string("Leaderboard: the service identifiers are not readable: ") + e.what());
      }
    }
    if (settings_ != nullptr && settings_->has(path)) return settings_->text(path);
    return fallback;
  }

  // Says that loading was tried, not that it worked; after a failure `settings_` stays null.
  bool loaded_ = false;
  std::unique_ptr<engine::Settings> settings_;
};

Identifiers& identifiers() {
  static Identifiers ids;
  return ids;
}

// The engine's record of reports and its spare reporter, on an object that survives scene loads.
class ReportKeeper final : public engine::Component {
 public:
  ENGINE_COMPONENT("AchievementReports")
  std::vector<AchievementReport> reports;
};

constexpr const char* kKeeperName = "AchievementReports";

// Finds the keeper or makes it together with its ReportKeeper. report_log relies on that component
// being there, so no other code may put an object of this name under the persistent root.
engine::Object& keeper_object(engine::Engine& e) {
  engine::Object& root = e.persistent_root();
  if (engine::Object* o = root.find_child(kKeeperName)) return *o;
  engine::Object& o = root.add_child(kKeeperName);
  o.add_component<ReportKeeper>();
  return o;
}

std::vector<AchievementReport>& report_log(engine::Engine& e) {
  return keeper_object(e).get_component<ReportKeeper>()->reports;
}

}  // namespace

// Gives nothing for an unknown family or a step outside its range. For example, "die_Achievement"
// step 1 has index 1 - 0 = 1, "achievement_national_bullying"; "policy_Achievement" step 4 has
// index 4 - 1 = 3, past its three entries.
std::optional<std::string> Leaderboard::setting_of(const std::string& family, int step) {
  for (const Family& f : families()) {
    if (family != f.name) continue;
    const int index = step - f.first_step;
    if (index < 0 || index >= static_cast<int>(f.settings.size())) return std::nullopt;
    return std::string(f.settings[static_cast<std::size_t>(index)]);
  }
  return std::nullopt;
}

// A reporter with `send_score` off, such as the spare one, still reports achievements but sends no
// score.
void Leaderboard::start() {
  if (send_score) start_sequence(term());
}

// Waits two seconds and sends once; nothing repeats it while the scene runs.
engine::Sequence Leaderboard::term() {
  co_await engine::seconds(2);
  SendBoardScore();
}

void Leaderboard::report(const std::string& family, int step, bool send) {
  const std::optional<std::string> setting = setting_of(family, step);
  // Logged before any check, so the log also holds unknown steps, with an empty setting, and
  // reports that are not to be sent. Repeated reports are logged each time.
  report_log(engine()).push_back({family, step, setting.value_or("")});
  if (!send || !setting) return;
  // The answer is ignored: a step once written to its progress key is never sent again.
  if (engine::GameService* service = engine().game_service()) {
    service->report_achievement(identifiers().achievement(*setting), 100.0);
  }
}

// The family methods only pass on their own table name and the step. Those without a step pass 0,
// the first step of their families.
void Leaderboard::election_Achievement(int step) { report("election_Achievement", step); }
void Leaderboard::month_Achievement(int step) { report("month_Achievement", step); }
void Leaderboard::ending_Achievement(int step) { report("ending_Achievement", step); }
void Leaderboard::die_Achievement(int step) { report("die_Achievement", step); }
void Leaderboard::policy_Achievement(int step) { report("policy_Achievement", step); }
void Leaderboard::management_Achievement(int step) { report("management_Achievement", step); }
void Leaderboard::power_Achievement(int step) { report("power_Achievement", step); }
void Leaderboard::investment_Achievement(int step) { report("investment_Achievement", step); }
void Leaderboard::document_Achievement() { report("document_Achievement", 0); }
void Leaderboard::olympic_Achievement() { report("olympic_Achievement", 0); }
// With `send` false this and the next report stay in the log and do not reach the service.
void Leaderboard::disaster_Achievement() { report("disaster_Achievement", 0, false); }
void Leaderboard::manmade_disaster_Achievement() { report("manmade_disaster_Achievement", 0, false); }

void Leaderboard::SendBoardScore() {
  // Only the first six leaders count towards the board.
  const engine::Store& store = engine().store();
  for (int i = 0; i < 6; ++i) maxmonth[i] = keys::read_int(store, keys::month(i));
  // Sorting in rising order puts the largest value last: 3, 48, 0, 12, 7, 20 becomes 0, 3, 7, 12,
  // 20, 48, and 48 is sent. Afterwards an index in `maxmonth` no longer stands for a leader.
  std::sort(std::begin(maxmonth), std::end(maxmonth));
  if (engine::GameService* service = engine().game_service()) {
    service->report_score(identifiers().leaderboard(), maxmonth[5]);
  }
}

// True only when the player is already signed in. Otherwise it starts the sign-in and returns
// false even if that succeeds, so the page opens on a later request and not on this one.
bool Leaderboard::signed_in_or_sign_in() {
  engine::GameService* service = engine().game_service();
  if (service == nullptr) return false;
  if (service->signed_in()) return true;
  service->sign_in([this](bool ok) { bLogin = ok; });
  return false;
}

void Leaderboard::ShowLeaderBoard() {
  // The service needs no null check here, because a true result implies that there is one.
  if (signed_in_or_sign_in()) engine().game_service()->show_leaderboard();
}

void Leaderboard::ShowAchievement() {
  if (signed_in_or_sign_in()) engine().game_service()->show_achievements();
}

// At each level the object itself is checked first, then its direct children, then the search
// moves to the parent. The nearest reporter wins; one deeper inside a sibling is not found.
Leaderboard* find_leaderboard(engine::Object& caller) {
  for (engine::Object* o = &caller; o != nullptr; o = o->parent()) {
    if (auto* board = o->get_component<Leaderboard>()) return board;
    for (const auto& child : o->children()) {
      if (auto* board = child->get_component<Leaderboard>()) return board;
    }
  }
  return nullptr;
}

// Gives a reporter even in a scene that has none. The spare is made on first need and found again
// later, since its object survives scene loads.
Leaderboard& leaderboard_for(engine::Object& caller) {
  if (Leaderboard* board = find_leaderboard(caller)) return *board;
  engine::Object& spare = keeper_object(caller.engine());
  if (auto* board = spare.get_component<Leaderboard>()) return *board;
  Leaderboard& board = spare.add_component<Leaderboard>();
  board.send_score = false;
  return board;
}

// Refers to the live log, which grows with later reports; copy it to keep a fixed state. The first
// use creates an empty one.
const std::vector<AchievementReport>& achievement_reports(engine::Engine& engine) {
  return report_log(engine);
}

}  // namespace mandate
