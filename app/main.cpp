// The mandate binary: parses flags, picks the backends, runs the game in real time or as a driver.
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "app/game.hpp"
#include "core/global_fields.hpp"
#include "engine/assets.hpp"
#include "engine/audio/openal_audio.hpp"
#include "engine/driver/driver.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/sdl_renderer.hpp"
#include "engine/services/stand_ins.hpp"
#include "engine/settings.hpp"
#include "engine/store/store.hpp"
#include "frontend/achievements/achievement_list.hpp"

namespace {

// What the command line asks for; the defaults are what a run without options gets. parse_flags
// fills it once and main only reads it.
struct Flags {
  bool headless = false;
  bool driver = false;
  bool fullscreen = false;
  std::string data_dir;
  std::uint64_t seed = 0;
  // Tells an explicit --seed 0 from a missing option, as seed is 0 in both cases. Without --seed,
  // main draws the number from std::random_device.
  bool seed_given = false;
  // Empty means the device's language decides; parse_flags lets only ko or en in.
  std::string lang;
  // main dereferences the result of parse_ad_mode without testing it, so this default and each
  // word --ads accepts must be ones that function knows.
  std::string ads = "interactive";
};

constexpr const char* kUsage =
    "usage: mandate [options]\n"
    "  --headless           run without a window (draws off screen for screenshots)\n"
    "  --driver             read driver commands from standard input (see docs/driver.md)\n"
    "  --data-dir DIR       keep the save in DIR instead of the user's data folder\n"
    "  --seed N             seed the random source\n"
    "  --lang ko|en         show Korean or English whatever the system language\n"
    "  --fullscreen         start in full screen (F11 toggles)\n"
    "  --ads finish|skip|fail  how the advertisement stand-in answers (for tests)\n"
    "  --help               this text\n";

// Reads the options from left to right, a repeated one replacing the earlier value. An empty
// result means the program should stop, with the status in exit_code. That is written only for
// --help, and parsing ends at the first option that stops it: "--help --bogus" exits with 0,
// "--bogus --help" with the caller's 2.
std::optional<Flags> parse_flags(int argc, char** argv, int& exit_code) {
  Flags f;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the next argument as the option's value and moves i past it, so the loop does not read
    // it again as an option. Whatever follows counts as the value: "--lang --driver" is refused
    // because --driver is not a language.
    auto value = [&](const char* name) -> std::optional<std::string> {
      if (i + 1 >= argc) {
        engine::log_error(std::string(name) + " needs a value");
        std::cerr << kUsage;
        return std::nullopt;
      }
      return std::string(argv[++i]);
    };
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      exit_code = 0;
      return std::nullopt;
    } else if (a == "--headless") {
      f.headless = true;
    } else if (a == "--driver") {
      f.driver = true;
    } else if (a == "--fullscreen") {
      f.fullscreen = true;
    } else if (a == "--data-dir") {
      auto v = value("--data-dir");
      if (!v) return std::nullopt;
      // An empty value (an unset variable in a script) must not quietly fall back on the player's
      // real save folder.
      if (v->empty()) {
        engine::log_error(
            "--data-dir needs a folder, not an empty value (leave the option out to use the user's data "
            "folder)");
        return std::nullopt;
      }
      f.data_dir = *v;
    } else if (a == "--seed") {
      auto v = value("--seed");
      if (!v) return std::nullopt;
      char* end = nullptr;
      f.seed = std::strtoull(v->c_str(), &end, 10);
      // strtoull leaves end at the first character it could not use, so "12x" stops at x and is
      // refused. An empty string also leaves end at the terminator, which is why emptiness is
      // tested separately.
      if (v->empty() || *end != '\0') {
        engine::log_error("--seed needs a whole number, not '" + *v + "'");
        return std::nullopt;
      }
      f.seed_given = true;
    } else if (a == "--lang") {
      auto v = value("--lang");
      if (!v) return std::nullopt;
      if (*v != "ko" && *v != "en") {
        engine::log_error("--lang must be ko or en, not '" + *v + "'");
        return std::nullopt;
      }
      f.lang = *v;
    } else if (a == "--ads") {
      auto v = value("--ads");
      if (!v) return std::nullopt;
      if (*v != "finish" && *v != "skip" && *v != "fail") {
        engine::log_error("--ads must be finish, skip or fail, not '" + *v + "'");
        return std::nullopt;
      }
      f.ads = *v;
    } else {
      engine::log_error("unknown option '" + a + "'");
      std::cerr << kUsage;
      return std::nullopt;
    }
  }
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  // Warnings and errors by default; MANDATE_LOG=info or debug for a developer's run.
  engine::set_log_level(engine::log_level_from_environment());
  // The status for a refused command line; failures after parsing return 1 instead.
  int exit_code = 2;
  const auto flags = parse_flags(argc, argv, exit_code);
  if (!flags) return exit_code;

  engine::PlatformOptions popts;
  popts.headless = flags->headless;
  popts.fullscreen = flags->fullscreen;
  popts.language = flags->lang;
  std::string error;
  // Declared before the engine so that it is destroyed after it: the engine takes over the
  // renderer and device created from this platform.
  std::unique_ptr<engine::Platform> platform = engine::create_sdl_platform(popts, error);
  if (!platform) {
    if (!flags->headless) {
      engine::log_error(error);
      return 1;
    }
    // Headless runs draw nothing without it and carry on.
    engine::log_warning(error);
  }

  engine::Backends backends;
  const std::filesystem::path data_dir =
      flags->data_dir.empty() ? engine::default_data_dir() : std::filesystem::path(flags->data_dir);
  backends.store = engine::open_sqlite_store(data_dir, std::cerr);
  if (platform) {
    backends.renderer = platform->create_renderer();
    backends.device = platform->create_device();
  } else {
    // Only a headless run gets here, since a windowed one without a platform has already returned.
    // With no system device to ask, the language comes from --lang or the environment.
    backends.renderer = std::make_unique<engine::NullRenderer>();
    backends.device = std::make_unique<engine::HeadlessDevice>(flags->lang.empty() ? engine::environment_language() : flags->lang);
  }
  if (!flags->headless) {
    std::string audio_error;
    backends.audio = engine::create_openal_audio(audio_error);
    if (!backends.audio) engine::log_warning("no sound (" + audio_error + ")");
  }
  // Covers both ways to have no sound: a headless run, which does not try OpenAL, and a windowed
  // run where opening it failed.
  if (!backends.audio) backends.audio = std::make_unique<engine::SilentAudio>();

  const std::uint64_t seed = flags->seed_given ? flags->seed : static_cast<std::uint64_t>(std::random_device{}());
  // The backends are moved into the engine here, so later code must reach them through it, as the
  // language choice below does with eng.device().
  engine::Engine eng(std::move(backends), seed);

  engine::Settings settings;
  // Unlike a faulty text table, which stops the game only in strict mode, settings that fail to
  // load end the run every time.
  try {
    settings = engine::Settings::load();
  } catch (const engine::AssetError& e) {
    engine::log_error(e.what());
    return 1;
  }
  // Every text table is read once at start-up: a missing or malformed one is named here, and with
  // MANDATE_STRICT_ASSETS set (tests) the game refuses to start instead of playing on without it.
  const std::vector<std::string> table_problems = mandate::check_game_texts();
  for (const std::string& p : table_problems) engine::log_error(p);
  if (!table_problems.empty() && engine::strict_assets_from_environment()) return 1;

  const std::string ads_mode = flags->ads;
  // The overlays speak the game's language: Korean on a Korean device, English otherwise.
  const int language = engine::is_korean(flags->lang.empty() ? eng.device().system_language() : flags->lang) ? 0 : 1;
  const auto mode = engine::parse_ad_mode(ads_mode);
  eng.set_ads(std::make_unique<engine::StandInAds>(
      *mode, &eng,
      engine::AdSettings{settings.text("ads.interstitial_unit"), settings.text("ads.rewarded_placement"), language}));
  engine::GameServiceSettings service;
  service.language = language;
  service.leaderboards.push_back({settings.text("game_service.leaderboard"), "재임 기간", "Months in office"});
  service.achievements = mandate::achievement_entries();
  eng.set_game_service(std::make_unique<engine::StandInGameService>(eng, std::move(service)));

  mandate::GameOptions gopts;
  gopts.language_override = flags->lang;
  gopts.fullscreen = flags->fullscreen;
  // Scenes must be registered before the start: start_game loads the start-up scene by the name
  // install_game gives it.
  mandate::install_game(eng, gopts);
  mandate::start_game(eng);

  // Tested before the headless loop, so --headless --driver runs the driver. In that case nothing
  // is drawn after each command, and the platform pointer passed on may be null.
  if (flags->driver) {
    eng.scenes().wait_for_background_loads = true;
    mandate::GlobalFields fields;
    engine::Driver driver(eng, fields);
    driver.draw_each_command = !flags->headless;
    engine::run_driver(eng, driver, platform.get());
    return 0;
  }
  // Ticks back to back, with no waiting in this loop, until something asks the engine to quit. The
  // platform test also guards the dereference below.
  if (flags->headless || !platform) {
    while (!eng.quit_requested()) eng.tick();
    return 0;
  }
  engine::run_realtime(eng, *platform);
  return 0;
}
