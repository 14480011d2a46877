// The soak: the real game in driver mode, tapped, backed and waited at random for many minutes of
// game time per seed, with the game's invariants checked after every step and the save reopened at
// the end by a second process.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/game.hpp"
#include "core/scene_names.hpp"
#include "engine/store/sqlite_store.hpp"
#include "tests/soak/driver_session.hpp"
#include "tests/soak/soak_settings.hpp"
#include "tests/support/headless_game.hpp"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

std::set<std::string> known_scenes() {
  std::set<std::string> names = {mandate::kStartupScene,
                                 std::string(mandate::scene::prologue),
                                 std::string(mandate::scene::main_menu),
                                 std::string(mandate::scene::select),
                                 std::string(mandate::scene::ingame_loading),
                                 std::string(mandate::scene::ingame),
                                 std::string(mandate::scene::minigame_loading),
                                 std::string(mandate::scene::hearings_loading),
                                 std::string(mandate::scene::hearings),
                                 std::string(mandate::scene::appoint_loading),
                                 std::string(mandate::scene::appoint),
                                 std::string(mandate::scene::ending)};
  for (auto m : mandate::scene::minigames) names.emplace(m);
  return names;
}

// Names a player might give a leader: the ordinary, the long and the odd.
const std::vector<std::string> kNames = {
    "김대한", "Alex", "가나다라마바사아자", "가나다라마바사아자차카", "🦊👑🇰🇷", "مرحبا بالعالم",
    "שלום", "a\tb", "ctl\x01\x7f", "", " ", "\xE2\x80\xAE" "abc", "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ"};

bool is_loading(const std::string& scene) { return scene.find("_loading") != std::string::npos; }

std::optional<double> number(const std::string& s) {
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  const double d = std::strtod(s.c_str(), &end);
  if (*end != '\0') return std::nullopt;
  return d;
}

// Game time a command runs, in ticks (60 a second), as docs/driver.md gives it.
long ticks_of(const std::string& command) {
  const auto space = command.find(' ');
  const std::string verb = command.substr(0, space);
  const std::string arg = space == std::string::npos ? "" : command.substr(space + 1);
  if (verb == "step") return std::stol(arg);
  if (verb == "wait") return static_cast<long>(std::ceil(std::stod(arg) * 60.0));
  if (verb == "tap" || verb == "tap-at") return 2;
  if (verb == "press" || verb == "release" || verb == "back" || verb == "load") return 1;
  return 0;
}

struct SeedReport {
  std::uint64_t seed = 0;
  long ticks = 0;
  double wall_seconds = 0;
  long commands = 0;
  long taps = 0;
  std::map<std::string, long> scene_steps;     // steps ended in each scene
  std::map<std::string, int> rescues;          // "scene: reason" -> times
  std::map<std::string, int> odd_answers;      // unexpected but harmless answers, by kind
  int restarts = 0;
  int loads = 0;  // loading screens entered
  double game_minutes() const { return static_cast<double>(ticks) / 3600.0; }
};

class SoakRun {
 public:
  SoakRun(std::uint64_t seed, double game_minutes, double wall_seconds, bool until_wall)
      : seed_(seed),
        target_ticks_(static_cast<long>(game_minutes * 3600.0)),
        wall_seconds_(wall_seconds),
        until_wall_(until_wall),
        random_(seed * 0x9E3779B97F4A7C15ull + 17) {
    report_.seed = seed;
  }

  SeedReport run() {
    start_ = Clock::now();
    if (!start_process() || !boot()) return report_;
    while (!failed_) {
      const double wall = std::chrono::duration<double>(Clock::now() - start_).count();
      if (wall >= wall_seconds_) break;
      if (!until_wall_ && report_.ticks >= target_ticks_) break;
      if (!one_step()) break;
      if (!check_invariants()) break;
      help_if_stuck();
    }
    report_.wall_seconds = std::chrono::duration<double>(Clock::now() - start_).count();
    if (!failed_ && session_ && quality::env_flag("MANDATE_SOAK_KEEP_COMMANDS")) std::cout << write_replays();
    if (!failed_) finish_and_reopen();
    if (!failed_ && !until_wall_ && report_.ticks < target_ticks_) {
      ADD_FAILURE() << "seed " << seed_ << ": only " << report_.game_minutes() << " of "
                    << target_ticks_ / 3600 << " game minutes within the wall budget of " << wall_seconds_
                    << " s (raise MANDATE_SOAK_WALL_SECONDS or lower MANDATE_SOAK_GAME_MINUTES)";
    }
    return report_;
  }

 private:
  std::vector<std::string> args() const {
    auto a = quality::driver_args(dir_.path(), seed_ + static_cast<std::uint64_t>(report_.restarts));
    a.push_back("--lang");
    a.push_back(seed_ % 2 == 0 ? "ko" : "en");
    static const char* ads[] = {"finish", "skip", "fail"};
    a.push_back("--ads");
    a.push_back(ads[seed_ % 3]);
    return a;
  }

  bool start_process() {
    if (session_) finished_runs_.push_back({args_, session_->all_commands()});
    args_ = args();
    session_ = std::make_unique<quality::DriverSession>(args_, dir_.path() / "stderr.txt");
    if (!session_->started()) return fail("the game binary " + quality::game_binary() + " did not start");
    return true;
  }

  // The first tick loads the start-up scene; only from then on is there an active scene.
  // Odd seeds play as someone who has finished the in-game tutorial, which otherwise holds most
  // buttons of the in-game scene to its own steps.
  bool boot() {
    if (!ask("step 1")) return false;
    if (seed_ % 2 == 1 && !ask("set-key tutorial int 1")) return false;
    return check_invariants();
  }

  std::optional<std::string> ask(const std::string& command) {
    ++report_.commands;
    auto answer = session_->ask(command);
    if (answer) {
      report_.ticks += ticks_of(command);
      back_in_main_ = command == "back" && last_scene_ == mandate::scene::main_menu;
      if (answer->rfind("error:", 0) == 0 && command.rfind("type ", 0) != 0) ++report_.odd_answers[command.substr(0, command.find(' ')) + " error"];
      return answer;
    }
    const int code = session_->exit_code();
    // The back key in the main menu closes the game (it answers, then the process ends): a player's
    // ordinary way out. Start it again on the same save, which also checks that the game resumes,
    // and ask the command again there.
    if (code == 0 && back_in_main_) {
      back_in_main_ = false;
      ++report_.restarts;
      ++report_.odd_answers["quit by the back key in 1_main, started again"];
      if (!start_process()) return std::nullopt;
      if (!session_->ask("step 1")) {
        fail("the game did not start again after the back key closed it");
        return std::nullopt;
      }
      report_.ticks += 1;
      return ask(command);
    }
    fail("the game ended (exit code " + std::to_string(code) + ") during '" + command + "'");
    return std::nullopt;
  }

  bool fail(const std::string& why) {
    failed_ = true;
    std::ostringstream m;
    m << "soak seed " << seed_ << " failed after " << report_.game_minutes() << " game minutes: " << why << "\n";
    if (session_) {
      m << write_replays();
      m << "last " << quality::DriverSession::kKeptCommands << " commands:\n" << session_->recent_commands();
      std::string err = session_->stderr_text();
      if (err.size() > 8000) err = "...\n" + err.substr(err.size() - 8000);
      m << "standard error:\n" << err;
    }
    ADD_FAILURE() << m.str();
    return false;
  }

  // Writes the commands of each process to a file, and returns how to replay them. One file per
  // process; they run in order on one fresh folder (the back key in the main menu ends a process and
  // the next one carries on with the same save).
  std::string write_replays() const {
    std::ostringstream m;
    auto runs = finished_runs_;
    runs.push_back({args_, session_->all_commands()});
    m << "replay, in order, on one new empty folder DIR:\n";
    for (std::size_t i = 0; i < runs.size(); ++i) {
      const fs::path replay = fs::path(log_dir()) / ("soak_seed_" + std::to_string(seed_) + "_run_" + std::to_string(i) + ".txt");
      std::ofstream out(replay);
      for (const auto& c : runs[i].second) out << c << "\n";
      if (i + 3 < runs.size()) continue;  // only the last few are printed; all are written
      m << "  " << quality::game_binary();
      for (const auto& a : runs[i].first) m << " " << (a == dir_.path().string() ? "DIR" : a);
      m << " < " << replay.string() << "\n";
    }
    m << "  (" << runs.size() << " runs written as " << log_dir() << "/soak_seed_" << seed_ << "_run_N.txt)\n";
    return m.str();
  }

  static std::string log_dir() {
    const char* d = std::getenv("MANDATE_SOAK_LOG_DIR");
    return d != nullptr && *d != '\0' ? d : testing::TempDir();
  }

  double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); }
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  // Picks a touchable, preferring those this scene has been tapped on least.
  std::string pick(const std::vector<std::string>& paths) {
    std::vector<double> weights;
    for (const auto& p : paths) weights.push_back(1.0 / (1.0 + tapped_[last_scene_ + "\t" + p]));
    std::discrete_distribution<std::size_t> d(weights.begin(), weights.end());
    const std::string& chosen = paths[d(random_)];
    ++tapped_[last_scene_ + "\t" + chosen];
    return chosen;
  }

  bool one_step() {
    const double r = uniform(0.0, 1.0);
    if (r < 0.58) {
      const auto list = ask("touchables");
      if (!list) return false;
      const auto paths = quality::split_list(*list);
      if (paths.empty()) {
        // A loading screen hands over once its background load is done, which takes wall time
        // (see DISABLED_ALoadingScreenHandsOverAfterTheSameGameTimeInEveryRun): give it some.
        if (is_loading(last_scene_)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return ask("wait 0.5").has_value();
      }
      last_touchable_tick_ = report_.ticks;
      const std::string target = pick(paths);
      ++report_.taps;
      if (uniform(0.0, 1.0) < 0.1) {  // a held finger, as the minigames that count holds need
        if (!ask("press " + target)) return false;
        if (!ask("step " + std::to_string(1 + below(40)))) return false;
        return ask("release " + target).has_value();
      }
      const auto a = ask("tap " + target);
      if (!a) return false;
      if (*a != "ok" && a->rfind("covered by ", 0) != 0) ++report_.odd_answers["tap answered '" + a->substr(0, 40) + "'"];
      return true;
    }
    // The back key in the main menu closes the game; there it is pressed less, so runs go deeper.
    if (r < 0.64 && (last_scene_ != mandate::scene::main_menu || uniform(0.0, 1.0) < 0.25)) return ask("back").has_value();
    if (r < 0.68) return ask("type " + kNames[static_cast<std::size_t>(below(static_cast<int>(kNames.size())))]).has_value();
    if (r < 0.71) {
      std::ostringstream c;
      c << "tap-at " << uniform(-3.6, 3.6) << " " << uniform(-6.4, 6.4);
      return ask(c.str()).has_value();
    }
    if (r < 0.85) return ask("step " + std::to_string(1 + below(30))).has_value();
    // Mostly short waits, now and then a long one that lets timers, months and minigames run out.
    const double s = uniform(0.0, 1.0) < 0.85 ? uniform(0.1, 3.0) : uniform(3.0, 45.0);
    std::ostringstream c;
    c.precision(3);
    c << "wait " << s;
    return ask(c.str()).has_value();
  }

  bool check_invariants() {
    const auto scene = ask("scene");
    if (!scene) return false;
    if (!known_.count(*scene)) return fail("'scene' answered '" + *scene + "', not the name of a scene");
    if (*scene != last_scene_) {
      last_scene_ = *scene;
      scene_since_tick_ = report_.ticks;
      last_touchable_tick_ = report_.ticks;
      scene_since_wall_ = Clock::now();
      if (is_loading(*scene)) ++report_.loads;
    }
    ++report_.scene_steps[*scene];
    for (const char* field : {"popularity", "power", "diplomacy"}) {
      const auto v = ask(std::string("global ") + field);
      if (!v) return false;
      const auto d = number(*v);
      if (!d || !(*d >= 0.0 && *d <= 100.0)) return fail(std::string(field) + " is " + *v + ", outside 0..100");
    }
    const auto key = ask("key key");
    if (!key) return false;
    if (*key != "missing") {
      const auto d = number(*key);
      if (!d || *d < 0 || *d != std::floor(*d)) return fail("the key count \"key\" is " + *key);
    }
    const auto scale = ask("timescale");
    if (!scale) return false;
    if (*scale != "0" && *scale != "1") return fail("the time scale is " + *scale + ", neither 0 nor 1");
    return true;
  }

  // A scene with nothing to tap for two game minutes, or any scene held for fifteen, is left for the
  // main menu so the run goes on elsewhere; each time is noted in the report.
  void help_if_stuck() {
    std::string reason;
    if (is_loading(last_scene_)) {
      if (Clock::now() - scene_since_wall_ > std::chrono::seconds(20)) reason = "loading for 20 wall seconds";
    } else if (report_.ticks - last_touchable_tick_ > 120 * 60) {
      reason = "nothing to tap for 2 game minutes";
    }
    if (report_.ticks - scene_since_tick_ > 15 * 3600) reason = "held for 15 game minutes";
    if (reason.empty()) return;
    ++report_.rescues[last_scene_ + ": " + reason];
    if (!ask("load " + std::string(mandate::scene::main_menu))) return;
    scene_since_tick_ = last_touchable_tick_ = report_.ticks;
    scene_since_wall_ = Clock::now();
  }

  // Reads the keys that matter, quits cleanly, checks the file and reads the same keys with a second
  // process: the save must hold exactly what the first one answered.
  void finish_and_reopen() {
    const auto leader = ask("global presidentnum");
    if (!leader) return;
    const std::string p = *leader;
    const std::vector<std::string> keys = {"key", "prologue", "presidentnum", "tutorial", "patch",
                                           "month_" + p, "money_" + p, "popularity_" + p, "power_" + p,
                                           "diplomacy_" + p, "die_" + p, "president_name_" + p,
                                           "president_lock_" + p, "stamina_" + p, "point_" + p};
    std::vector<std::string> before;
    for (const auto& k : keys) {
      const auto v = ask("key " + k);
      if (!v) return;
      before.push_back(*v);
    }
    const auto q = ask("quit");
    if (!q) return;
    const int code = session_->finish();
    if (code != 0) {
      fail("quit ended with exit code " + std::to_string(code));
      return;
    }
    if (const std::string err = session_->stderr_text(); err.find("Sanitizer") != std::string::npos) {
      fail("a sanitizer reported a problem");
      return;
    }
    const fs::path file = dir_.path() / "save.db";
    if (fs::exists(file)) {
      const auto check = engine::check_save_file(file);
      if (!check.ok) {
        fail("the save does not check: " + check.message);
        return;
      }
    }
    quality::DriverSession second(quality::driver_args(dir_.path(), seed_), dir_.path() / "stderr2.txt");
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const auto v = second.ask("key " + keys[i]);
      if (!v) {
        failed_ = true;
        ADD_FAILURE() << "seed " << seed_ << ": the second process ended while reading the save\n" << second.stderr_text();
        return;
      }
      EXPECT_EQ(*v, before[i]) << "seed " << seed_ << ": key " << keys[i] << " read back differently";
    }
    second.ask("quit");
    EXPECT_EQ(second.finish(), 0) << second.stderr_text();
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
      EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos)
          << "seed " << seed_ << ": the save was found damaged: " << entry.path();
    }
  }

  std::uint64_t seed_;
  long target_ticks_;
  double wall_seconds_;
  bool until_wall_;
  std::mt19937_64 random_;
  testing_support::TempDir dir_;
  std::unique_ptr<quality::DriverSession> session_;
  std::vector<std::string> args_;
  std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> finished_runs_;
  SeedReport report_;
  Clock::time_point start_;
  bool failed_ = false;
  bool back_in_main_ = false;
  const std::set<std::string> known_ = known_scenes();
  std::string last_scene_;
  long scene_since_tick_ = 0;
  Clock::time_point scene_since_wall_ = Clock::now();
  long last_touchable_tick_ = 0;
  std::map<std::string, int> tapped_;
};

void print(const SeedReport& r) {
  std::cout << "[soak] seed " << r.seed << ": " << r.game_minutes() << " game minutes in " << r.wall_seconds
            << " s wall (" << (r.wall_seconds > 0 ? r.game_minutes() / (r.wall_seconds / 60.0) : 0)
            << " game minutes per wall minute), " << r.commands << " commands, " << r.taps << " taps, "
            << r.restarts << " restarts\n[soak]   steps per scene:";
  for (const auto& [scene, n] : r.scene_steps) std::cout << " " << scene << "=" << n;
  std::cout << "\n";
  for (const auto& [what, n] : r.rescues) std::cout << "[soak]   helped along: " << what << " (" << n << "x)\n";
  for (const auto& [what, n] : r.odd_answers) std::cout << "[soak]   noted: " << what << " (" << n << "x)\n";
}

// Seeds, game minutes per seed and the wall budget come from the environment (scripts/soak.sh sets
// them); the defaults are the CI run.
TEST(Soak, RandomPlayAcrossScenesKeepsTheInvariantsAndTheSave) {
  const auto seeds = quality::env_seeds("MANDATE_SOAK_SEEDS", {1, 2, 3, 4});
  const double game_minutes = quality::env_number("MANDATE_SOAK_GAME_MINUTES", 30);
  const double wall_total = quality::env_number("MANDATE_SOAK_WALL_SECONDS", 240);
  const bool until_wall = quality::env_flag("MANDATE_SOAK_UNTIL_WALL");
  std::cout << "[soak] binary " << quality::game_binary() << "\n";
  const auto start = Clock::now();
  std::set<std::string> all_scenes;
  for (std::size_t i = 0; i < seeds.size(); ++i) {
    const double used = std::chrono::duration<double>(Clock::now() - start).count();
    const double share = (wall_total - used) / static_cast<double>(seeds.size() - i);
    const SeedReport r = SoakRun(seeds[i], game_minutes, std::max(share, 1.0), until_wall).run();
    print(r);
    for (const auto& [scene, n] : r.scene_steps) all_scenes.insert(scene);
  }
  std::cout << "[soak] scenes reached:";
  for (const auto& s : all_scenes) std::cout << " " << s;
  std::cout << "\n";
}

}  // namespace
