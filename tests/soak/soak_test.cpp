// The soak: the real game in driver mode, tapped, backed and waited at random for many minutes of
// game time per seed, with the game's invariants checked after every step and the save reopened at
// the end by a second process.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.hpp"
#include "core/popups/balloonstate.hpp"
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

// The name of a place in the office: "3_ingame/" and the popup's object name.
std::string office_place(int popup) {
  return std::string(mandate::scene::ingame) + "/" +
         mandate::ingame_popups()[static_cast<std::size_t>(popup)].name;
}

// What every seed's run must reach: each scene, and in the office the monthly menu, the result, the
// random, document and self-initiated events, the quiz, the downfall and the yearly announcement.
// (The downfall's flash, popup 14, lasts less than most steps and is not asked for.)
const std::vector<std::string>& required_places() {
  static const std::vector<std::string> places = [] {
    std::vector<std::string> p;
    for (const std::string& s : known_scenes()) p.push_back(s);
    for (int popup : {0, 2, 4, 5, 6, 11, 13, 20}) p.push_back(office_place(popup));
    return p;
  }();
  return places;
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
  if (verb == "drag") {
    // drag X1 Y1 X2 Y2 [TICKS]: the press, TICKS moves (6 when not given), the release.
    std::istringstream in(arg);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return (words.size() >= 5 ? std::stol(words[4]) : 6) + 2;
  }
  if (verb == "press" || verb == "release" || verb == "back" || verb == "load") return 1;
  return 0;
}

struct SeedReport {
  std::uint64_t seed = 0;
  long ticks = 0;
  double wall_seconds = 0;
  long commands = 0;
  long taps = 0;
  std::map<std::string, long> scene_steps;  // steps ended in each scene
  std::map<std::string, long> scene_ticks;  // game time spent in each scene (by the scene a command began in)
  std::map<std::string, int> rescues;       // "scene: reason" -> times
  std::map<std::string, int> odd_answers;   // unexpected but harmless answers, by kind
  std::map<std::string, int> nudges;        // set-global / set-key the player used, by purpose
  std::set<std::string> reached;            // scenes entered and in-game places (popups) opened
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
      // After its game minutes a seed plays on, up to three times as long, while a place it must
      // reach is still missing.
      if (!until_wall_ && report_.ticks >= target_ticks_ &&
          (all_places_reached() || report_.ticks >= kPlayOnFactor * target_ticks_)) {
        break;
      }
      if (!one_step()) break;
      if (!check_invariants()) break;
      if (!nudge_towards_late_content()) break;
      help_if_stuck();
    }
    report_.wall_seconds = std::chrono::duration<double>(Clock::now() - start_).count();
    if (!failed_ && session_ && quality::env_flag("MANDATE_SOAK_KEEP_COMMANDS")) std::cout << write_replays();
    if (!failed_) finish_and_reopen();
    if (!failed_) {
      std::string missing;
      for (const std::string& place : required_places()) {
        if (!report_.reached.count(place)) missing += " " + place;
      }
      if (!missing.empty()) {
        ADD_FAILURE() << "seed " << seed_ << " did not reach:" << missing << " (in " << report_.game_minutes()
                      << " game minutes; raise MANDATE_SOAK_GAME_MINUTES or help the player there)";
      }
    }
    if (!failed_ && !until_wall_ && report_.ticks < target_ticks_) {
      ADD_FAILURE() << "seed " << seed_ << ": only " << report_.game_minutes() << " of "
                    << target_ticks_ / 3600 << " game minutes within the wall budget of " << wall_seconds_
                    << " s (raise MANDATE_SOAK_WALL_SECONDS or lower MANDATE_SOAK_GAME_MINUTES)";
    }
    return report_;
  }

 private:
  static constexpr long kPlayOnFactor = 3;

  bool all_places_reached() const {
    for (const std::string& place : required_places()) {
      if (!report_.reached.count(place)) return false;
    }
    return true;
  }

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
      report_.scene_ticks[last_scene_ == mandate::scene::ingame && popup_ >= 0 ? office_place(popup_)
                                                                               : last_scene_] +=
          ticks_of(command);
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

  // How much the player wants to touch `path` now: what leads forward in this scene (the start of a
  // term, the monthly menu and an action not yet played, the answers of a popup) is preferred; what
  // only leads sideways (options, credits, the pause button) is touched now and then.
  double preference(const std::string& path) const {
    auto has = [&](const char* s) { return path.find(s) != std::string::npos; };
    // The words of the touched object's own name ("patch_ok" is "patch" and "ok").
    std::set<std::string> words;
    {
      const std::string leaf = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
      std::istringstream in(leaf);
      for (std::string w; std::getline(in, w, '_');) words.insert(w);
    }
    auto word = [&](std::initializer_list<const char*> list) {
      for (const char* w : list) {
        if (words.count(w)) return true;
      }
      return false;
    };
    double w = 1.0;
    // What opens a side screen (options, credits, the online service) is touched now and then; the
    // way back out of a panel is a way forward.
    if (word({"option", "credits", "games", "review", "GP", "achieve", "achievement", "leaderboard", "star",
              "status"})) {
      w = 0.3;
    }
    if (word({"x"})) w = 2.0;
    if (word({"ok", "yes", "no", "start", "play", "next", "accept", "go", "touch"})) w = 4.0;
    const std::string& s = last_scene_;
    if (s == mandate::scene::main_menu && has("new_game")) w = 8.0;
    if (s == mandate::scene::select) {
      // A locked leader needs a key: with none, the player goes for a leader already unlocked.
      if (has("character/")) {
        const std::size_t at = path.find("character/") + 10;
        const int leader = std::atoi(path.c_str() + at);
        w = unlocked_[static_cast<std::size_t>(std::clamp(leader, 0, 11))] ? 6.0 : keys_ > 0 ? 3.0 : 0.2;
      }
      const bool chosen_unlocked = unlocked_[static_cast<std::size_t>(std::clamp(leader_, 0, 11))];
      if (has("4_start")) w = chosen_unlocked ? 8.0 : 0.5;
      if (has("quick_unlock") || has("7_open/yes")) w = !chosen_unlocked && keys_ > 0 ? 8.0 : 0.3;
      if (has("3_play")) w = 8.0;
      if (has("4_new")) w = 2.0;
      if (has("2_explain/8_x") && !chosen_unlocked && keys_ == 0) w = 8.0;
    }
    if (s == mandate::scene::ingame) {
      if (popup_ == -1) {
        if (has("select/0_policy") || has("select/1_media") || has("select/2_power")) {
          const int category = has("0_policy") ? 0 : has("1_media") ? 1 : 2;
          w = 3.0 * (1.0 + 4.0 * unplayed_in_category(category));
        }
        if (has("extra/0_document") || has("extra/4_quiz") || has("extra/2_guard") ||
            has("extra/3_secretary"))
          w = 2.0;
      }
      if (popup_ == 0 && has("actions/action_")) {
        const int action = path[path.find("action_") + 7] - '0';
        w = played(4 * select_ + action) ? 1.0 : 40.0;
      }
    }
    if (s.rfind("4_", 0) == 0) {
      if (has("mini_pausebutton")) w = 0.2;  // pausing is allowed, but play goes on
      if (has("mini_pause") && !has("mini_pausebutton")) w = 6.0;
    }
    return w;
  }

  bool played(int minigame) const {
    if (minigame < 0 || minigame >= static_cast<int>(mandate::scene::minigames.size())) return true;
    return report_.reached.count(std::string(mandate::scene::minigames[static_cast<std::size_t>(minigame)])) >
           0;
  }
  int unplayed_in_category(int category) const {
    int n = 0;
    for (int i = 0; i < 4; ++i) n += played(4 * category + i) ? 0 : 1;
    return n;
  }

  // Picks a touchable by its preference, those tapped least in this scene favoured.
  std::string pick(const std::vector<std::string>& paths) {
    std::vector<double> weights;
    for (const auto& p : paths) weights.push_back(preference(p) / (1.0 + tapped_[last_scene_ + "\t" + p]));
    std::discrete_distribution<std::size_t> d(weights.begin(), weights.end());
    const std::string& chosen = paths[d(random_)];
    ++tapped_[last_scene_ + "\t" + chosen];
    return chosen;
  }

  static std::string coords(double x1, double y1, double x2, double y2) {
    std::ostringstream c;
    c.precision(3);
    c << x1 << " " << y1 << " " << x2 << " " << y2;
    return c.str();
  }

  bool one_step() {
    // A loading screen has nothing to play: the player waits for it in short steps (driver runs wait
    // for its background load at the end of each frame, so it lasts the same game time in every run).
    if (is_loading(last_scene_)) return ask("wait 0.5").has_value();
    const bool minigame = last_scene_.rfind("4_", 0) == 0;
    // Swipes belong to the minigames (tax cut, protest, ...); elsewhere one is tried now and then.
    if (uniform(0.0, 1.0) < (minigame ? 0.2 : 0.02)) {
      const double x = uniform(-3.0, 3.0);
      const double y = uniform(-5.0, 4.0);
      static constexpr double kWays[4][2] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
      const auto& way = kWays[below(4)];
      const double len = uniform(1.2, 3.5);
      return ask("drag " + coords(x, y, x + way[0] * len, y + way[1] * len) + " " +
                 std::to_string(1 + below(20)))
          .has_value();
    }
    const double r = uniform(0.0, 1.0);
    if (r < 0.58) {
      // Only what a player could touch: on screen and not covered.
      const auto list = ask("tappables");
      if (!list) return false;
      if (list->rfind("error:", 0) == 0)
        return fail("'tappables' answered '" + *list + "' (a game binary older than the harness?)");
      const auto paths = quality::split_list(*list);
      if (paths.empty()) return ask("wait 0.5").has_value();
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
    // The back key in the main menu closes the game, and in the office (no popup open) and the
    // selection it leaves for the menu: there it is pressed less, so runs go deeper.
    const bool back_leaves = last_scene_ == mandate::scene::main_menu ||
                             last_scene_ == mandate::scene::select ||
                             (last_scene_ == mandate::scene::ingame && popup_ == -1);
    if (r < 0.64 && (!back_leaves || uniform(0.0, 1.0) < 0.2)) return ask("back").has_value();
    // A name is typed mostly where one is asked for.
    if (r < (last_scene_ == mandate::scene::select ? 0.75 : 0.68)) {
      return ask("type " + kNames[static_cast<std::size_t>(below(static_cast<int>(kNames.size())))])
          .has_value();
    }
    if (r < 0.77) {
      std::ostringstream c;
      c << "tap-at " << uniform(-3.6, 3.6) << " " << uniform(-6.4, 6.4);
      return ask(c.str()).has_value();
    }
    if (r < 0.88) return ask("step " + std::to_string(1 + below(30))).has_value();
    // Mostly short waits, now and then a long one that lets timers, months and minigames run out;
    // while the game is paused (a popup open) nothing of the game's time is waiting to run out.
    const bool paused = timescale_zero_;
    const double s = paused                     ? uniform(0.1, 1.0)
                     : uniform(0.0, 1.0) < 0.85 ? uniform(0.1, 3.0)
                                                : uniform(3.0, 45.0);
    return wait_watching(s);
  }

  // Waits `seconds`, a long wait in parts of at most 2 s with a look at the scene after each, so a
  // scene passed through meanwhile (the prologue, a loading screen) still counts as reached.
  bool wait_watching(double seconds) {
    while (seconds > 0.0) {
      const double part = std::min(seconds, 2.0);
      seconds -= part;
      std::ostringstream c;
      c.precision(3);
      c << "wait " << part;
      if (!ask(c.str())) return false;
      if (seconds <= 0.0) break;  // the check after the step looks at the last part
      const auto scene = ask("scene");
      if (!scene) return false;
      if (known_.count(*scene)) report_.reached.insert(*scene);
    }
    return true;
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
      fresh_office_ = *scene == mandate::scene::ingame;
      selection_read_in_.clear();
    }
    ++report_.scene_steps[*scene];
    report_.reached.insert(*scene);
    popup_ = -1;
    if (*scene == mandate::scene::ingame) {
      // In the office: which popup is open, and on the monthly menu which category it shows.
      const auto popup = ask("popup");
      if (!popup) return false;
      popup_ = number(*popup).has_value() ? static_cast<int>(*number(*popup)) : -1;
      if (popup_ >= 0 && popup_ < static_cast<int>(mandate::ingame_popups().size())) {
        report_.reached.insert(office_place(popup_));
      }
      if (popup_ == 0) {
        const auto category = ask("global select_0");
        if (!category) return false;
        select_ = number(*category).has_value() ? static_cast<int>(*number(*category)) : 0;
      }
    }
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
      keys_ = static_cast<int>(*d);
    } else {
      keys_ = 0;
    }
    if (*scene == mandate::scene::select && !read_selection()) return false;
    const auto scale = ask("timescale");
    if (!scale) return false;
    if (*scale != "0" && *scale != "1") return fail("the time scale is " + *scale + ", neither 0 nor 1");
    timescale_zero_ = *scale == "0";
    return true;
  }

  // In the selection: the leader chosen, and which leaders are unlocked (read again when the key
  // count changes, as an unlock spends one). With no leader unlocked and no key left the player would
  // stay here for good: it is given one key, as a bonus would.
  bool read_selection() {
    const auto leader = ask("global presidentnum");
    if (!leader) return false;
    leader_ = number(*leader).has_value() ? static_cast<int>(*number(*leader)) : 0;
    if (keys_ == keys_seen_in_selection_ && last_scene_ == selection_read_in_) return true;
    keys_seen_in_selection_ = keys_;
    selection_read_in_ = last_scene_;
    bool any = false;
    for (std::size_t i = 0; i < unlocked_.size(); ++i) {
      const auto lock = ask("key president_lock_" + std::to_string(i));
      if (!lock) return false;
      unlocked_[i] = *lock == "1";
      any = any || unlocked_[i];
    }
    if (!any && keys_ == 0) {
      ++report_.nudges["a key given in the selection, no leader being unlocked"];
      if (!ask("set-key key int 1")) return false;
      keys_ = 1;
    }
    return true;
  }

  // Late content a random term seldom reaches in a soak's time is brought nearer, once per visit of
  // the office at the start of a month (before the director's check at 5 s and the drift at 10 s):
  // the month is moved to the next appointment (6, 18, ...) or hearings (12, 24, ...) month, the money
  // to -5000 for a downfall, the month to 60 for the ending (59 while the result popup is open, whose
  // month end moves it on). Each waits until the random play has had
  // its chance (enough minigames played, or part of the seed's game time gone).
  bool nudge_towards_late_content() {
    if (!fresh_office_ || last_scene_ != mandate::scene::ingame) return true;
    if (report_.ticks - scene_since_tick_ > 3 * 60) {
      fresh_office_ = false;  // too late in this visit: the month's checks are near
      return true;
    }
    fresh_office_ = false;
    const auto leader = ask("global presidentnum");
    if (!leader) return false;
    const auto trans = ask("key trans_" + *leader);
    if (!trans) return false;
    if (*trans != "0" && *trans != "missing") return true;  // the month's drift is already done
    const auto month_text = ask("global month");
    if (!month_text) return false;
    const int month = number(*month_text).has_value() ? static_cast<int>(*number(*month_text)) : 1;
    int played_count = 0;
    for (int i = 0; i < 12; ++i) played_count += played(i) ? 1 : 0;
    const double share =
        target_ticks_ > 0 ? static_cast<double>(report_.ticks) / static_cast<double>(target_ticks_) : 1.0;
    auto reached = [&](std::string_view place) { return report_.reached.count(std::string(place)) > 0; };
    auto set_month = [&](int m, const char* why) -> bool {
      ++report_.nudges[why];
      return ask("set-global month " + std::to_string(m)).has_value() &&
             ask("set-key month_" + *leader + " int " + std::to_string(m)).has_value();
    };
    // The yearly event follows the result of a month m with m % 12 == 6 (appointment) or 0 (hearings).
    auto next_month_with = [&](int rest) {
      int m = month;
      while (m % 12 != rest || m < 6) ++m;
      return std::min(m, rest == 6 ? 54 : 48);
    };
    if (month >= 60) return true;
    if (!reached(mandate::scene::appoint) && (played_count >= 6 || share > 0.3) && month % 12 != 6) {
      return set_month(next_month_with(6), "month moved to an appointment month");
    }
    if (!reached(mandate::scene::hearings) && (played_count >= 10 || share > 0.45) && month % 12 != 0) {
      return set_month(next_month_with(0), "month moved to a hearings month");
    }
    const bool rest_done =
        played_count == 12 && reached(mandate::scene::appoint) && reached(mandate::scene::hearings);
    if (!reached(office_place(11)) && (rest_done || share > 0.6)) {
      ++report_.nudges["money set to -5000 for a downfall"];
      return ask("set-global money -5000").has_value();
    }
    if (!reached(mandate::scene::ending) && reached(office_place(11)) && (rest_done || share > 0.75)) {
      // With the result open its month end still moves the month on by one.
      return set_month(popup_ == 2 ? 59 : 60, "month set to 60 for the ending");
    }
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
  int popup_ = -1;  // the office's open popup, read after every step there
  int keys_ = 0;    // the key count, read after every step
  bool timescale_zero_ = false;
  int leader_ = 0;  // `presidentnum` in the selection
  std::array<bool, 12> unlocked_{};
  int keys_seen_in_selection_ = -1;
  std::string selection_read_in_;
  int select_ = 0;             // the category the monthly menu shows
  bool fresh_office_ = false;  // the office was just entered and not yet looked at for a nudge
};

void print(const SeedReport& r) {
  std::cout << "[soak] seed " << r.seed << ": " << r.game_minutes() << " game minutes in " << r.wall_seconds
            << " s wall (" << (r.wall_seconds > 0 ? r.game_minutes() / (r.wall_seconds / 60.0) : 0)
            << " game minutes per wall minute), " << r.commands << " commands, " << r.taps << " taps, "
            << r.restarts << " restarts\n[soak]   steps per scene:";
  for (const auto& [scene, n] : r.scene_steps) std::cout << " " << scene << "=" << n;
  std::cout << "\n[soak]   game seconds per scene:";
  for (const auto& [scene, n] : r.scene_ticks)
    std::cout << " " << (scene.empty() ? "(start)" : scene) << "=" << n / 60;
  std::cout << "\n";
  for (const auto& [what, n] : r.rescues)
    std::cout << "[soak]   helped along: " << what << " (" << n << "x)\n";
  for (const auto& [what, n] : r.nudges) std::cout << "[soak]   nudged: " << what << " (" << n << "x)\n";
  for (const auto& [what, n] : r.odd_answers) std::cout << "[soak]   noted: " << what << " (" << n << "x)\n";
  std::cout << "[soak]   office places:";
  for (const auto& place : r.reached) {
    if (place.find('/') != std::string::npos) std::cout << " " << place.substr(place.find('/') + 1);
  }
  std::cout << "\n";
}

// Seeds, game minutes per seed and the wall budget come from the environment (scripts/soak.sh sets
// them); the defaults are the CI run.
TEST(Soak, RandomPlayAcrossScenesKeepsTheInvariantsAndTheSave) {
  const auto seeds = quality::env_seeds("MANDATE_SOAK_SEEDS", {1, 2, 3, 4});
  const double game_minutes = quality::env_number("MANDATE_SOAK_GAME_MINUTES", 60);
  const double wall_total = quality::env_number("MANDATE_SOAK_WALL_SECONDS", 720);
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
