// The pattern every loading screen's image component follows: it shows its picture, loads the target
// scene in the background with activation held back, and lets it in once 4 s of game time have passed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.hpp"

namespace engine {
class AsyncLoad;
class Sprite;
}  // namespace engine

namespace mandate {

class loading_bar;

class loading_image : public engine::Component {
 public:
  // A loading screen is shown at least this long.
  static constexpr float kShortestSeconds = 4.0f;
  // The progress at which a held-back load waits for activation.
  static constexpr float kReadyProgress = 0.9f;

  engine::Sprite* spriteRenderer = nullptr;  // taken from the object when left unset
  std::vector<std::string> _image;           // the picture slots
  loading_bar* slider = nullptr;
  std::shared_ptr<engine::AsyncLoad> async_operation;
  float fTime = 0.0f;   // game seconds since the screen appeared
  bool IsDone = false;  // the load has been started

  // Chooses the picture and starts the load.
  void awake() override;
  // Runs before the progress sequence in each frame: the bar shows the elapsed time, and the target
  // scene may come in from the fourth second on.
  void update() override;
  // Starts loading the target scene with activation held back; a second call does nothing.
  void load_scene();

 protected:
  // The slot of `_image` to show (the screen draws or reads it here).
  virtual int choose_picture() = 0;
  virtual std::string target_scene() const = 0;

 private:
  // Shows the load's progress until it waits for activation.
  engine::Sequence follow_progress();
};

}  // namespace mandate
