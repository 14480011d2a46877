// Registration of the game's scenes.
#include "core/game.hpp"

#include "engine/engine.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"

namespace mandate {

void install_game(engine::Engine& engine, const GameOptions& options) {
  (void)options;
  engine.scenes().add(kStartupScene, [](engine::Engine&, engine::Object& root) {
    auto& bg = root.add_child("background");
    bg.set_local_position({0, 0, 1});
    bg.add_component<engine::Sprite>("", engine::Vec2{7.2f, 12.8f}).color = {0.98f, 0.95f, 0.88f, 1};
    auto& title = root.add_child("title");
    title.add_component<engine::Label>("Mandate", 96.0f);
  });
}

void start_game(engine::Engine& engine) { engine.scenes().load(kStartupScene); }

}  // namespace mandate
