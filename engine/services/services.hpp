// The advertisement services and the online game service, behind small interfaces. The stand-ins
// (services/stand_ins) show real full-screen overlays and keep the game service's data in the save.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

enum class AdResult { failed, skipped, finished };

class AdService {
 public:
  virtual ~AdService() = default;
  // Interstitial: request one (it loads after a short delay), then show it if it has loaded.
  virtual void request_interstitial(const std::string& unit_id) = 0;
  virtual bool interstitial_loaded() const = 0;
  virtual void show_interstitial() = 0;
  // Rewarded video: whether one can be shown now, and show it; `done` receives the result.
  virtual bool rewarded_ready() const = 0;
  virtual void show_rewarded(const std::string& placement, std::function<void(AdResult)> done) = 0;
  // True while an advertisement covers the screen.
  virtual bool showing() const = 0;
  // Once per tick (advertisements run in real ticks, also while the game is paused).
  virtual void tick() = 0;
};

class GameService {
 public:
  virtual ~GameService() = default;
  virtual void sign_in(std::function<void(bool)> done) = 0;
  virtual bool signed_in() const = 0;
  // Progress of an achievement in percent (100 unlocks it).
  virtual void report_achievement(const std::string& id, double percent) = 0;
  virtual void report_score(const std::string& board, std::int64_t score) = 0;
  virtual void show_achievements() = 0;
  virtual void show_leaderboard() = 0;
  // The back key while one of the service's own screens is up: it closes that screen and nothing
  // else sees the key. False when no screen of the service is showing.
  virtual bool take_back_key() { return false; }
  virtual void tick() = 0;
};

}  // namespace engine
