// `Leaderboard`: the one reporter of achievements and of the leaderboard score to the online game
// service, on an upper object of the in-game scene. The callers decide when a step is reached and
// write its progress key first; this only turns a family's step into the achievement's identifier
// and reports it complete. Every report is also kept in the engine's record of reports.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/component.hpp"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace mandate {

struct AchievementReport {
  std::string family;   // the report operation, "month_Achievement"
  int step = 0;         // 0 for the families without steps
  std::string setting;  // the achievement's setting name; empty when the step reports nothing
};

class Leaderboard final : public engine::Component {
 public:
  ENGINE_COMPONENT("Leaderboard")

  int maxmonth[6] = {};    // working space of the leaderboard score
  bool bLogin = false;     // the result of a sign-in started by the show operations
  bool send_score = true;  // the engine's spare reporter, outside any scene, sends no score

  // Sends the score two seconds after the scene opens.
  void start() override;

  void election_Achievement(int step);
  void month_Achievement(int step);
  void ending_Achievement(int step);
  void die_Achievement(int step);
  void policy_Achievement(int step);
  void management_Achievement(int step);
  void power_Achievement(int step);
  void investment_Achievement(int step);
  void document_Achievement();
  void olympic_Achievement();
  // Counted and flagged by their callers, but never sent.
  void disaster_Achievement();
  void manmade_disaster_Achievement();

  // The longest of the saved terms of leaders 0..5, under the months-served leaderboard.
  void SendBoardScore();
  // The service's own screens. Without a signed-in player they only start a sign-in and show nothing;
  // the player touches again once signed in.
  void ShowLeaderBoard();
  void ShowAchievement();

  // The setting name of a family's step, or nothing when the step is outside the family's range.
  static std::optional<std::string> setting_of(const std::string& family, int step);

 private:
  engine::Sequence term();
  void report(const std::string& family, int step, bool send = true);
  bool signed_in_or_sign_in();
};

// The reporter of the caller's scene: on an ancestor of `caller` or a direct child of one (the
// scene's upper objects), or nullptr when the scene has none.
Leaderboard* find_leaderboard(engine::Object& caller);
// As find_leaderboard, but never null: without one in the scene the engine's spare reporter serves.
Leaderboard& leaderboard_for(engine::Object& caller);

// Every report made through any reporter of this engine, in order.
const std::vector<AchievementReport>& achievement_reports(engine::Engine& engine);

}  // namespace mandate
