// Durability of a played save: the real game killed with SIGKILL at random moments of play (starting,
// ticking through scenes, taking keys from the driver) always starts again on a save that opens
// cleanly, holds each value as it was before or after the last change, and resumes at the menu.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/scene_names.hpp"
#include "engine/store/sqlite_store.hpp"
#include "tests/soak/driver_session.hpp"
#include "tests/soak/soak_settings.hpp"
#include "tests/support/headless_game.hpp"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

std::optional<double> number(const std::string& s) {
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  const double d = std::strtod(s.c_str(), &end);
  if (*end != '\0') return std::nullopt;
  return d;
}

bool whole_in(const std::string& v, double lo, double hi) {
  const auto d = number(v);
  return d && *d == static_cast<double>(static_cast<long long>(*d)) && *d >= lo && *d <= hi;
}

// A key the game writes by itself, and what any value of it written by the game must look like.
struct GameKey {
  std::string name;
  std::function<bool(const std::string&)> plausible;
};

std::vector<GameKey> game_keys() {
  auto flag = [](const std::string& v) { return whole_in(v, 0, 1); };
  std::vector<GameKey> keys = {
      {"prologue", [](const std::string& v) { return v == "1"; }},
      {"key", [](const std::string& v) { return whole_in(v, 0, 1e9); }},
      {"presidentnum", [](const std::string& v) { return whole_in(v, 0, 11); }},
      {"tutorial", flag},
      {"patch", [](const std::string& v) { return whole_in(v, 0, 1000); }},
      {"clear_explain", flag},
  };
  for (int p = 0; p < 12; ++p) {
    const std::string n = std::to_string(p);
    keys.push_back({"die_" + n, flag});
    keys.push_back({"president_lock_" + n, flag});
    keys.push_back({"month_" + n, [](const std::string& v) { return whole_in(v, 1, 1e6); }});
    keys.push_back({"money_" + n, [](const std::string& v) { return whole_in(v, -2147483648.0, 2147483647.0); }});
    keys.push_back({"popularity_" + n, [](const std::string& v) {
                      const auto d = number(v);
                      return d && *d >= 0 && *d <= 100;
                    }});
  }
  return keys;
}

// Values the driver writes: a whole number, a float and a text whose length varies so that it
// spills over the database's pages now and then.
std::string driver_value(int which, int n) {
  if (which == 0) return std::to_string(n * 7919 % 100003 - 50000);
  if (which == 1) return std::to_string(n % 1000) + ".5";
  std::string s = "값 " + std::to_string(n) + " ";
  s += std::string(static_cast<std::size_t>(n % 5) * 900, 'x');
  return s;
}
const char* const kDriverKeys[] = {"soak_i", "soak_f", "soak_s"};
const char* const kDriverTypes[] = {"int", "float", "string"};

class KillRounds {
 public:
  explicit KillRounds(std::uint64_t seed) : random_(seed), keys_(game_keys()) {
    for (const auto& k : keys_) last_[k.name] = "missing";
    for (const char* k : kDriverKeys) acked_[k] = "missing";
  }

  void run(int kills, double wall_seconds) {
    const auto start = Clock::now();
    for (round_ = 0; round_ < kills && !failed_; ++round_) {
      if (std::chrono::duration<double>(Clock::now() - start).count() > wall_seconds) break;
      one_round();
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    std::cout << "[durability] " << round_ << " kills in " << wall << " s (" << round_ / wall
              << " kills per second); kills while starting " << by_mode_[0] << ", while taking keys "
              << by_mode_[1] << ", while ticking " << by_mode_[2] << "; driver writes found applied after the kill "
              << pending_applied_ << ", lost before their answer " << pending_lost_ << "; game values first seen after a kill "
              << unobserved_ << "; scenes at start-up:";
    for (const auto& [s, n] : startup_scenes_) std::cout << " " << s << "=" << n;
    std::cout << "\n";
    if (!failed_) {
      EXPECT_GE(round_, kills) << "only " << round_ << " kills within the wall budget of " << wall_seconds << " s";
    }
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
      EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
    }
  }

 private:
  double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); }
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  void fail(const std::string& why) {
    failed_ = true;
    std::ostringstream m;
    m << "durability round " << round_ << " (kill seed " << kSeed << "): " << why << "\n";
    if (session_) {
      m << "last commands of this process:\n" << session_->recent_commands();
      m << "standard error:\n" << session_->stderr_text();
    }
    if (!previous_commands_.empty()) m << "last commands of the killed process:\n" << previous_commands_;
    ADD_FAILURE() << m.str();
  }

  std::optional<std::string> ask(const std::string& command) {
    auto a = session_->ask(command);
    if (!a) fail("the game ended (exit code " + std::to_string(session_->exit_code()) + ") during '" + command + "'");
    return a;
  }

  // Every tracked key must hold a value it held before the kill, or one being written as it came.
  bool verify_keys() {
    for (int i = 0; i < 3; ++i) {
      const std::string k = kDriverKeys[i];
      const auto v = ask("key " + k);
      if (!v) return false;
      if (*v == acked_[k]) continue;
      if (pending_[k].count(*v)) {
        ++pending_applied_;
        acked_[k] = *v;
        continue;
      }
      fail("key " + k + " reads '" + v->substr(0, 60) + "', neither its last answered value '" +
           acked_[k].substr(0, 60) + "' nor one sent just before the kill");
      return false;
    }
    for (const auto& k : kDriverKeys) {
      if (!pending_[k].empty() && pending_[k].count(acked_[k]) == 0) ++pending_lost_;
      pending_[k].clear();
    }
    for (const auto& k : keys_) {
      const auto v = ask("key " + k.name);
      if (!v) return false;
      auto& last = last_[k.name];
      if (*v == last) continue;
      // A kill in the middle of ticks may keep a value the game wrote after the last look; it must
      // still be a value the game could have written.
      if (killed_while_ticking_ && k.plausible(*v)) {
        ++unobserved_;
        last = *v;
        continue;
      }
      fail("key " + k.name + " reads '" + *v + "'; before the kill it was '" + last + "'" +
           (killed_while_ticking_ ? " and the new value is not one the game writes" : " and no tick ran since"));
      return false;
    }
    return true;
  }

  bool observe() {
    for (const auto& k : keys_) {
      const auto v = ask("key " + k.name);
      if (!v) return false;
      last_[k.name] = *v;
    }
    return true;
  }

  bool play_step() {
    const double r = uniform(0, 1);
    std::optional<std::string> a;
    if (r < 0.45) {
      const auto list = ask("touchables");
      if (!list) return false;
      const auto paths = quality::split_list(*list);
      a = paths.empty() ? ask("wait 1") : ask("tap " + paths[static_cast<std::size_t>(below(static_cast<int>(paths.size())))]);
    } else if (r < 0.5) {
      a = ask("back");
    } else if (r < 0.65) {
      const int which = below(3);
      const std::string value = driver_value(which, ++writes_);
      a = ask(std::string("set-key ") + kDriverKeys[which] + " " + kDriverTypes[which] + " " + value);
      if (a && *a == "ok") {
        const auto back = ask(std::string("key ") + kDriverKeys[which]);
        if (!back) return false;
        acked_[kDriverKeys[which]] = *back;
      }
    } else {
      std::ostringstream c;
      c.precision(3);
      // Now and then a long wait, which carries a first start through the prologue.
      c << "wait " << (uniform(0, 1) < 0.15 ? uniform(20.0, 80.0) : uniform(0.1, 6.0));
      a = ask(c.str());
    }
    if (!a) return false;
    // The back key in the main menu closes the game; start it again like a player would.
    if (session_->ask("scene") == std::nullopt) {
      if (session_->exit_code() != 0) {
        fail("the game ended by itself with exit code " + std::to_string(session_->exit_code()));
        return false;
      }
      killed_while_ticking_ = true;  // the back key's own tick ran unseen
      return start(false);
    }
    return observe();
  }

  // Starts the game on the save: checks the file, reads every key before a single tick, then lets
  // the start-up run and checks where it lands.
  bool start(bool check_landing) {
    const fs::path file = dir_.path() / "save.db";
    if (fs::exists(file)) {
      const auto check = engine::check_save_file(file);
      if (!check.ok) {
        fail("the save does not check after the kill: " + check.message);
        return false;
      }
    }
    session_ = std::make_unique<quality::DriverSession>(quality::driver_args(dir_.path(), kSeed + static_cast<std::uint64_t>(round_)),
                                                        dir_.path() / "stderr.txt");
    if (!verify_keys()) return false;
    killed_while_ticking_ = false;
    if (!ask("step 1")) return false;
    std::string scene;
    for (int i = 0; i < 20; ++i) {
      const auto s = ask("scene");
      if (!s) return false;
      scene = *s;
      if (scene != "0_startup") break;
      if (!ask("wait 0.5")) return false;
    }
    if (check_landing) {
      ++startup_scenes_[scene];
      // Once the save says the prologue was seen, the start-up goes to the main menu.
      const bool prologue_done = last_["prologue"] == "1";
      if (scene != mandate::scene::main_menu && (scene != mandate::scene::prologue || prologue_done)) {
        fail("after the start-up the game is in '" + scene + "', not the main menu" +
             (prologue_done ? "" : " or the prologue"));
        return false;
      }
    }
    const std::string err = session_->stderr_text();
    if (err.find("damaged") != std::string::npos || err.find("ignoring the entry") != std::string::npos ||
        err.find("cannot use the save folder") != std::string::npos) {
      fail("the save was not accepted as it was: " + err);
      return false;
    }
    return observe();
  }

  void one_round() {
    const int mode = below(20) < 3 ? 0 : (below(2) == 0 ? 1 : 2);
    if (mode == 0) {
      // Killed while starting: the store opening, the first ticks.
      const fs::path file = dir_.path() / "save.db";
      if (fs::exists(file) && !engine::check_save_file(file).ok) {
        fail("the save does not check: " + engine::check_save_file(file).message);
        return;
      }
      session_ = std::make_unique<quality::DriverSession>(quality::driver_args(dir_.path(), kSeed), dir_.path() / "stderr.txt");
      session_->send("step 1");
      session_->send("wait 3");
      std::this_thread::sleep_for(std::chrono::microseconds(below(40000)));
      killed_while_ticking_ = true;
    } else {
      if (!start(true)) return;
      for (int steps = 1 + below(6); steps > 0; --steps) {
        if (!play_step()) return;
      }
      if (mode == 1) {
        // Killed while the driver's writes arrive: each is committed before its answer.
        for (int n = 1 + below(20); n > 0; --n) {
          const int which = below(3);
          const std::string value = driver_value(which, ++writes_);
          pending_[kDriverKeys[which]].insert(value);
          session_->send(std::string("set-key ") + kDriverKeys[which] + " " + kDriverTypes[which] + " " + value);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(below(3000)));
      } else {
        // Killed in the middle of a run of ticks, wherever the play has got to.
        std::ostringstream c;
        c.precision(3);
        c << "wait " << uniform(1.0, 20.0);
        session_->send(c.str());
        std::this_thread::sleep_for(std::chrono::microseconds(below(4000)));
      }
      killed_while_ticking_ = mode == 2;
    }
    ++by_mode_[mode];
    const int code = session_->kill_now();
    if (code != 128 + SIGKILL) {
      fail("the game was already gone before the kill (exit code " + std::to_string(code) + ")");
      return;
    }
    previous_commands_ = session_->recent_commands();
  }

  static constexpr std::uint64_t kSeed = 20250301;
  std::mt19937_64 random_;
  testing_support::TempDir dir_;
  std::unique_ptr<quality::DriverSession> session_;
  std::vector<GameKey> keys_;
  std::map<std::string, std::string> last_;  // each game key as last read
  std::map<std::string, std::string> acked_;
  std::map<std::string, std::set<std::string>> pending_;
  std::map<std::string, int> startup_scenes_;
  std::string previous_commands_;
  bool killed_while_ticking_ = false;
  bool failed_ = false;
  int round_ = 0;
  int writes_ = 0;
  int by_mode_[3] = {0, 0, 0};
  int pending_applied_ = 0;
  int pending_lost_ = 0;
  int unobserved_ = 0;
};

// Kills and the wall budget come from the environment (MANDATE_DURABILITY_KILLS,
// MANDATE_DURABILITY_WALL_SECONDS); the defaults are the CI run.
TEST(Durability, KilledAtRandomMomentsOfPlayTheSaveOpensHoldsOldOrNewValuesAndTheGameResumes) {
  const int kills = static_cast<int>(quality::env_number("MANDATE_DURABILITY_KILLS", 200));
  const double wall = quality::env_number("MANDATE_DURABILITY_WALL_SECONDS", 150);
  std::cout << "[durability] binary " << quality::game_binary() << "\n";
  KillRounds(20250301).run(kills, wall);
}

}  // namespace
