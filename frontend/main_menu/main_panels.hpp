// The main menu's buttons and its three panels: patch note (popup 1), clear explanation (popup 2) and
// the online game service panel (popup 3).
#pragma once

#include <string>

#include "engine/component.hpp"
#include "engine/sequence.hpp"

namespace mandate {

// Opens the game's store page (the "store_page" setting) in the browser; a setting that cannot be read
// is reported in the log and nothing opens.
void open_store_page(engine::Engine& e);

// Each main menu button, known by its object name: "new_game" goes to the selection, "GP" opens the
// game service panel, "star" the store page. The first one switched on marks the prologue as seen.
class mainbutton final : public engine::Component {
 public:
  ENGINE_COMPONENT("mainbutton")
  int die = 0;  // "die_" of the current leader when created; kept for the record, nothing reads it
  void awake() override;
  void start() override;
  void on_touch_up() override;
};

// A panel of the main menu: on each change of the popup number it stands at (0, 0, -1) when the
// number is its own and off screen at (8, 0, -1) otherwise.
class MainPanel : public engine::Component {
 public:
  int state = 0;
  int oldstate = -1;
  void update() override;

 protected:
  explicit MainPanel(int own) : own_(own) {}
  // Hides the panel for the rest of the visit: it no longer follows the popup number.
  void hide_for_visit();

 private:
  int own_;
  bool hidden_for_visit_ = false;
};

// The patch note: shown once per new note (number 25); its confirm button gives a key.
class patch final : public MainPanel {
 public:
  static constexpr int kCurrentPatch = 25;
  patch() : MainPanel(1) {}
  ENGINE_COMPONENT("patch")
  void start() override;
};

class patch_ok final : public engine::Component {
 public:
  ENGINE_COMPONENT("patch_ok")
  int key = 0;
  void on_touch_up() override;
};

// The clear explanation: one frame after the menu opens, shown once after an ending.
class main_clear final : public MainPanel {
 public:
  main_clear() : MainPanel(2) {}
  ENGINE_COMPONENT("main_clear")
  void start() override;

 private:
  engine::Sequence check();
};

// The online game service panel.
class google_play final : public MainPanel {
 public:
  google_play() : MainPanel(3) {}
  ENGINE_COMPONENT("google_play")
};

// The two buttons of the service panel: "leaderboard", and any other name for the achievements. Each
// asks the `Leaderboard` on its grandparent for the service's own screen (without a signed-in player
// that starts a sign-in instead).
class google_play_button final : public engine::Component {
 public:
  ENGINE_COMPONENT("google_play_button")
  void on_touch_up() override;
};

// What the game service does when the main menu opens (and only there): sign the player in, and
// report the ending achievement of the current leader's clear level once for all leaders.
class main_service final : public engine::Component {
 public:
  ENGINE_COMPONENT("main_service")
  void start() override;
};

// The close and confirm buttons of the clear explanation and the service panel.
class main_panel_x final : public engine::Component {
 public:
  ENGINE_COMPONENT("main_panel_x")
  void on_touch_up() override;
};

}  // namespace mandate
