// `balloonstate`: each in-game popup object watches the popup number and shows or hides itself.
//
// Opening a popup is writing its number into `Global::balloonstate`; closing is writing -1 (and time
// scale 1). A shown popup sits at (0, y, z), a hidden one at (8, y, z) off screen to the right. Most
// popups switch their children off while hidden, so their contents start anew each time they open;
// the "kept" ones are only moved.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/component.hpp"

namespace mandate {

struct PopupPlace {
  int number;
  const char* name;
  float y;
  float z;
  bool kept;  // children stay as they are; only moved (and the game paused)
};

// The 21 popups of the in-game scene, index = popup number.
const std::array<PopupPlace, 21>& ingame_popups();
// The popup of that object name, or nullptr.
const PopupPlace* popup_named(std::string_view name);

inline constexpr float kPopupHiddenX = 8.0f;

// The popup object `name` seen from one of its own children or from anywhere near it: `from` itself,
// an ancestor, or a direct child of one; nullptr when none is found.
engine::Object* find_popup_near(engine::Object& from, std::string_view name);
// The random draw `ran_eventnum` that popup `name` made when it last opened (0 without the popup).
int popup_draw(engine::Object& from, std::string_view name);

class balloonstate final : public engine::Component {
 public:
  ENGINE_COMPONENT("balloonstate")

  std::string obname;
  int state = -1;
  int oldstate = -1;
  int childnum = 0;
  // The event drawn when the random-event (0..22) or document (0..32) popup opened.
  int ran_eventnum = 0;
  // The interstitial advertisement itself is held by the engine's advertisement service, which keeps
  // the one most recently requested.

  void awake() override;
  void update() override;

 private:
  void react();
  void show();
  void hide();
  engine::Sequence pause_after_start();
  engine::Sequence show_interstitial_next_frame();

  // The interstitial unit of the settings, read when first needed.
  const std::string& interstitial_unit();

  const PopupPlace* place_ = nullptr;
  std::string unit_;
  bool unit_read_ = false;
  engine::SequenceHandle pause_;
};

}  // namespace mandate
