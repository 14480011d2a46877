// Registration of the game's scenes and the start of a run.
#include "core/game.hpp"

#include <string>
#include <vector>

#include "core/scene_names.hpp"
#include "core/scenes.hpp"
#include "core/ui/service_style.hpp"
#include "core/startup/startup_scene.hpp"
#include "engine/engine.hpp"

namespace mandate {
namespace {

// Pictures a loading screen prepares in the background for the scene it leads to: the big ones the
// scene shows at once. Other pictures are prepared when first drawn.
std::vector<std::string> ingame_pictures() {
  std::vector<std::string> p = {"scenery/office",      "scenery/sky",         "scenery/park_spring",
                                "scenery/park_summer", "scenery/park_autumn", "scenery/park_winter",
                                "scenery/park_shadow", "ingame/menu_cover",   "ingame/category_0",
                                "ingame/category_1",   "ingame/category_2",   "ui/panel"};
  for (int i = 0; i < 5; ++i) p.push_back("scenery/cloud_" + std::to_string(i));
  for (int i = 0; i < 12; ++i) p.push_back("portraits/portrait_" + std::to_string(i));
  return p;
}

// The minigame frame every minigame scene shows, and what the appointment's closing banner needs.
std::vector<std::string> frame_pictures() {
  return {"minigame/intro_balloon", "minigame/ready",          "minigame/go",      "minigame/timebar_back",
          "minigame/timebar_fill",  "minigame/closing_banner", "minigame/perfect", "minigame/miss"};
}

std::vector<std::string> minigame_pictures(int index) {
  std::vector<std::string> p = frame_pictures();
  if (index == 0) {
    for (const char* name : {"taxup/desk", "taxup/form", "taxup/stamp_0", "taxup/stamp_1", "taxup/stamp_2"}) {
      p.emplace_back(name);
    }
  }
  return p;
}

// A pause left over from one scene must not freeze the next: every scene starts with the game running.
// This is done before the new scene's own hooks run, so a scene that starts paused (a minigame's
// intro) still does; a callback after the switch would come too late for that.
engine::SceneBuilder running(engine::SceneBuilder build) {
  return [build = std::move(build)](engine::Engine& e, engine::Object& root) {
    e.set_time_scale(1.0f);
    build(e, root);
  };
}

}  // namespace

void install_game(engine::Engine& engine, const GameOptions& options) {
  auto& s = engine.scenes();
  auto add = [&](std::string_view name, engine::SceneBuilder build, std::vector<std::string> pictures = {}) {
    s.add(std::string(name), running(std::move(build)), std::move(pictures));
  };
  StartupOptions startup;
  startup.language_override = options.language_override;
  startup.fullscreen = options.fullscreen;
  add(kStartupScene,
      [startup](engine::Engine& e, engine::Object& root) { build_startup_scene(e, root, startup); });
  add(scene::prologue, build_prologue_scene);
  add(scene::main_menu, build_main_scene);
  add(scene::select, build_select_scene);
  add(scene::ingame_loading, build_ingame_loading_scene);
  add(scene::ingame, build_ingame_scene, ingame_pictures());
  add(scene::minigame_loading, build_minigame_loading_scene);
  for (int i = 0; i < static_cast<int>(scene::minigames.size()); ++i) {
    add(
        scene::minigames[static_cast<std::size_t>(i)],
        [i](engine::Engine& e, engine::Object& root) { build_minigame_scene(e, root, i); },
        minigame_pictures(i));
  }
  add(scene::hearings_loading, build_hearings_loading_scene);
  add(scene::hearings, build_hearings_scene, {"ui/panel", "minigame/closing_banner"});
  add(scene::appoint_loading, build_appoint_loading_scene);
  add(scene::appoint, build_appoint_scene, {"ui/select_card", "minigame/closing_banner"});
  add(scene::ending, build_ending_scene);
  install_service_style(engine);
}

void start_game(engine::Engine& engine) { engine.scenes().load(kStartupScene); }

}  // namespace mandate
