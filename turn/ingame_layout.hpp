// The office of "3_ingame": scenery, statistics HUD, the leader at the desk, the monthly menu and the
// extra buttons, and the contents of the popups the turn owns (the menu, the result, the status
// panel, the downfall flash and the achievements popup).
#pragma once

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace mandate {

// Builds the office under `root`. The popups are expected under root/"popup" (built before this is
// called); the ones found by name get their contents, the others are left as they are.
void build_ingame_layout(engine::Engine& e, engine::Object& root);

// Popups whose contents the office builds itself: they carry no generic title.
bool ingame_layout_fills_popup(int number);

}  // namespace mandate
