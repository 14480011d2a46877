// One scene builder per minigame, each in its own folder; index = `minigamenum`.
#pragma once

namespace engine {
// Forward declarations are enough, since the builders take the engine and the root only by
// reference.
class Engine;
class Object;
}  // namespace engine

namespace mandate {

// Numbering starts at 3 because tax up, tax down and welfare, at 0 to 2, have headers of their
// own. A new builder also needs its place in the table of build_minigame_scene().
void build_public_work_scene(engine::Engine& e, engine::Object& root);          // 3
void build_media_manipulation_scene(engine::Engine& e, engine::Object& root);   // 4
void build_news_conference_scene(engine::Engine& e, engine::Object& root);      // 5
void build_tv_scene(engine::Engine& e, engine::Object& root);                   // 6
void build_foreign_visit_scene(engine::Engine& e, engine::Object& root);        // 7
void build_protest_scene(engine::Engine& e, engine::Object& root);              // 8
void build_purge_scene(engine::Engine& e, engine::Object& root);                // 9
void build_lobby_scene(engine::Engine& e, engine::Object& root);                // 10
void build_dinner_scene(engine::Engine& e, engine::Object& root);               // 11

}  // namespace mandate
