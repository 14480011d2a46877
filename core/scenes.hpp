// The builders of the game's scenes, registered by name in app/game.cpp.
#pragma once

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace mandate {

void build_startup_scene(engine::Engine& e, engine::Object& root);
void build_prologue_scene(engine::Engine& e, engine::Object& root);
void build_main_scene(engine::Engine& e, engine::Object& root);
void build_select_scene(engine::Engine& e, engine::Object& root);
void build_ingame_loading_scene(engine::Engine& e, engine::Object& root);
void build_ingame_scene(engine::Engine& e, engine::Object& root);
// The 21 popups of the office under root/"popup", each with its backdrop, title and default buttons,
// before any feature fills them (the office's popup machinery on its own, also for tests).
engine::Object& build_ingame_popups(engine::Engine& e, engine::Object& root);
void build_minigame_loading_scene(engine::Engine& e, engine::Object& root);
// Builds the minigame scene of `minigamenum` = index.
void build_minigame_scene(engine::Engine& e, engine::Object& root, int index);
void build_hearings_loading_scene(engine::Engine& e, engine::Object& root);
void build_hearings_scene(engine::Engine& e, engine::Object& root);
void build_appoint_loading_scene(engine::Engine& e, engine::Object& root);
void build_appoint_scene(engine::Engine& e, engine::Object& root);
void build_ending_scene(engine::Engine& e, engine::Object& root);

// A scene whose content comes later: its root, a backdrop and a clear "under construction" label.
void build_under_construction(engine::Engine& e, engine::Object& root, const char* title);

}  // namespace mandate
