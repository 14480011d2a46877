// Builds the frame shared by every minigame scene around a minigame root, and wires its references.
//
//   FrameBuilder frame(e, scene_root, minigame_root);
//   ... the minigame's own children of the root ...
//   frame.add_combo();        // where the layout wants "Combo_shadow", "Combo"
//   ...
//   FrameLinks links = frame.finish();   // the rest of the frame; links for the minigame's pieces
#pragma once

#include "minigames/frame/report.hpp"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace mandate {

// Every frame object, once built.
struct FramePieces {
  FrameLinks links;
  engine::Object* fever = nullptr;         // the fever effect object
  engine::Object* fever_title = nullptr;   // "minigame_fever_title"
  engine::Object* balloon = nullptr;       // "miniballoon"
  engine::Object* gameover = nullptr;      // the closing banner
  engine::Object* pause_button = nullptr;  // "mini_pausebutton"
  engine::Object* pause = nullptr;         // the pause overlay
  engine::Object* bgm = nullptr;           // "mini_bgm"
};

class FrameBuilder {
 public:
  // The minigame root gets the start marker and the time-over lock at once.
  FrameBuilder(engine::Engine& e, engine::Object& scene_root, engine::Object& minigame_root);

  // Pieces that live under the minigame root; each is added as the root's next child(ren).
  void add_combo();     // two children: "Combo_shadow", then "Combo"
  void add_time_bar();  // one child "timebar" holding the bar "MiniGameTimebar" (its grandparent is the root)
  void add_decision();  // one child "Decision"
  void add_fever();     // two children: the fever effect "fever", then "minigame_fever_title"

  // Adds the root pieces not added yet (at the end), the scene-level pieces (intro balloon, closing
  // banner, pause button and overlay, music) and connects every reference.
  FramePieces finish();

 private:
  engine::Engine& e_;
  engine::Object& scene_root_;
  engine::Object& root_;
  FramePieces p_;
};

}  // namespace mandate
