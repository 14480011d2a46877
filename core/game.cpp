// Registration of the game's scenes and the start of a run.
#include "core/game.hpp"

#include <string>

#include "core/scene_names.hpp"
#include "core/scenes.hpp"
#include "engine/engine.hpp"

namespace mandate {

void install_game(engine::Engine& engine, const GameOptions& options) {
  (void)options;
  auto& s = engine.scenes();
  auto add = [&](std::string_view name, void (*build)(engine::Engine&, engine::Object&)) {
    s.add(std::string(name), build);
  };
  add(kStartupScene, build_startup_scene);
  add(scene::prologue, build_prologue_scene);
  add(scene::main_menu, build_main_scene);
  add(scene::select, build_select_scene);
  add(scene::ingame_loading, build_ingame_loading_scene);
  add(scene::ingame, build_ingame_scene);
  add(scene::minigame_loading, build_minigame_loading_scene);
  for (int i = 0; i < static_cast<int>(scene::minigames.size()); ++i) {
    s.add(std::string(scene::minigames[static_cast<std::size_t>(i)]),
          [i](engine::Engine& e, engine::Object& root) { build_minigame_scene(e, root, i); });
  }
  add(scene::hearings_loading, build_hearings_loading_scene);
  add(scene::hearings, build_hearings_scene);
  add(scene::appoint_loading, build_appoint_loading_scene);
  add(scene::appoint, build_appoint_scene);
  add(scene::ending, build_ending_scene);
}

void start_game(engine::Engine& engine) { engine.scenes().load(kStartupScene); }

}  // namespace mandate
