// Local stand-ins for the advertisement services and the online game service: real full-screen
// overlays drawn with engine objects, and achievement progress and best scores kept in the save.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.hpp"
#include "engine/services/services.hpp"

namespace engine {

class Engine;

// How the advertisement stand-in answers. `interactive` waits for the player; the other three answer
// by themselves, so tests and headless runs need nobody to touch the screen.
enum class AdMode { interactive, finish, skip, fail };

// "interactive", "finish", "skip" or "fail"; nothing for any other text.
std::optional<AdMode> parse_ad_mode(std::string_view text);

struct AdSettings {
  std::string interstitial_unit;   // an empty identifier accepts any request
  std::string rewarded_placement;  // an empty placement accepts any request
  int language = 1;                // 0 Korean, 1 English: the language of the overlays' texts
};

class StandInAds final : public AdService {
 public:
  // Ticks (60 a second) of the stand-in's timings.
  static constexpr int kLoadTicks = 60;        // an interstitial loads one second after its request
  static constexpr int kCloseDelayTicks = 120; // the interstitial's close button appears after 2 s
  static constexpr int kRewardedTicks = 300;   // a rewarded video runs 5 s

  // `engine` may be null; nothing can be shown then and every rewarded video fails.
  StandInAds(AdMode mode, Engine* engine, AdSettings settings);
  ~StandInAds() override;

  void request_interstitial(const std::string& unit_id) override;
  bool interstitial_loaded() const override { return load_ == Load::loaded; }
  void show_interstitial() override;
  bool rewarded_ready() const override;
  void show_rewarded(const std::string& placement, std::function<void(AdResult)> done) override;
  bool showing() const override { return overlay_ != Overlay::none; }
  void tick() override;

  AdMode mode() const { return mode_; }

 private:
  enum class Load { none, loading, loaded };
  enum class Overlay { none, interstitial, rewarded };
  struct Pending {
    std::function<void(AdResult)> done;
    AdResult result;
  };

  void open_interstitial();
  void open_rewarded();
  void close_overlay();
  void finish_rewarded(AdResult result);
  void update_countdown();
  Object* overlay_object() const;
  // Whether the overlay has been through a start phase since it or one of its parts was switched
  // on. The engine's start list still holds components that have not started, so the overlay is
  // only taken down once they have.
  bool settled() const;

  AdMode mode_;
  Engine* engine_;
  AdSettings settings_;
  Load load_ = Load::none;
  int load_ticks_ = 0;
  Overlay overlay_ = Overlay::none;
  ObjectId overlay_id_ = 0;
  int shown_ticks_ = 0;
  std::int64_t changed_tick_ = 0;  // the engine tick in which the overlay last had parts switched on
  std::shared_ptr<bool> close_pressed_;
  std::function<void(AdResult)> rewarded_done_;
  std::vector<Pending> pending_;  // results handed over in the next tick
};

// An achievement or leaderboard as the service screens list it.
struct ServiceEntry {
  std::string id;
  std::string name_ko;
  std::string name_en;
  std::string description_ko{};  // one line under the name; a locked achievement shows it too
  std::string description_en{};
  std::string count_key{};  // a stored int counting towards the achievement: "3 / 5" while locked
  int goal = 0;
};

struct GameServiceSettings {
  std::vector<ServiceEntry> achievements;  // listed in this order on the achievements screen
  std::vector<ServiceEntry> leaderboards;  // listed in this order on the leaderboard screen
  int language = 0;                        // 0 Korean, 1 English
  bool online = true;                      // offline: sign-in fails, nothing is kept, no screen opens
};

class StandInGameService final : public GameService {
 public:
  static constexpr std::string_view kAchievementPrefix = "service.achievement.";  // float percent
  static constexpr std::string_view kScorePrefix = "service.score.";              // int best score
  static constexpr int kRowsPerPage = 10;

  StandInGameService(Engine& engine, GameServiceSettings settings);
  ~StandInGameService() override;

  void sign_in(std::function<void(bool)> done) override;
  bool signed_in() const override { return signed_in_; }
  void report_achievement(const std::string& id, double percent) override;
  void report_score(const std::string& board, std::int64_t score) override;
  void show_achievements() override;
  void show_leaderboard() override;
  bool take_back_key() override;
  void tick() override;

  // What the save holds: the percent of an achievement (0 when never reported), the best score.
  float achievement_percent(std::string_view id) const;
  std::optional<std::int64_t> best_score(std::string_view board) const;
  // True while one of the service's screens is open.
  bool screen_open() const;

 private:
  struct Row {
    std::string name;
    std::string value;
    bool done = false;  // an unlocked achievement
    std::string description;
  };
  void open_screen(bool achievements);
  void close_screen();
  void fill_page(Object& root);
  int page_count() const;
  bool settled() const;  // as for the advertisement overlay
  std::vector<Row> rows(bool achievements) const;
  bool korean() const { return settings_.language == 0; }

  Engine& engine_;
  GameServiceSettings settings_;
  bool signed_in_ = false;
  std::vector<std::function<void(bool)>> sign_ins_;  // answered in the next tick
  ObjectId screen_id_ = 0;
  bool screen_achievements_ = false;
  std::vector<Row> screen_rows_;
  int page_ = 0;
  std::int64_t changed_tick_ = 0;
  std::shared_ptr<bool> close_pressed_;
  std::shared_ptr<bool> prev_pressed_;
  std::shared_ptr<bool> next_pressed_;
};

}  // namespace engine
