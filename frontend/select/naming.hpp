// The name entry of the explanation panel and the warning shown when the name was left as it came.
#pragma once

#include <cstddef>
#include <string>

#include "core/keys.hpp"
#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/sequence.hpp"

namespace engine {
class Label;
class TextField;
}  // namespace engine

namespace mandate {

// The text the name entry starts with, in `language` (0 Korean, any other English).
std::string default_leader_name(int language);

// How the name entry is drawn.
struct NamingStyle {
  float font_px = 40.0f;
  engine::Color color{0.2f, 0.26f, 0.42f, 1.0f};
};

// A one-line entry of at most nine characters (code points) at (160, 610), 400 x 75, of the
// 720 x 1280 layout. Touching it starts typing (the default text gives way to what is typed); touching
// anything else ends it, and an entry left empty shows the default text again.
class naming final : public engine::Component {
 public:
  ENGINE_COMPONENT("naming")

  static constexpr std::size_t kMaxChars = keys::kNameMaxChars;

  engine::TextField* field = nullptr;  // the entry drawn on the object
  std::string _font;                   // the game's one font
  std::string _text;
  NamingStyle myStyle;

  void awake() override;
  void on_enable() override;
  void update() override;
  void on_touch_down() override;

  // Stores the current name under "president_name_" + the current leader.
  void namesave();
  // The text the entry starts with in the language of this visit.
  const std::string& default_text() const { return default_text_; }
  // A name the start button accepts is in the entry (a syllable still being composed counts: it is
  // committed when the typing ends).
  bool name_given() const;

 private:
  std::string default_text_;
};

// "Please touch the name box above": waits behind the panel, and `go` brings it forward and shakes it.
// Once a name is in the entry it goes back behind the panel: the red line is no longer true.
class select_name_warning final : public engine::Component {
 public:
  ENGINE_COMPONENT("select_name_warning")

  static constexpr float kY = -0.6f;

  engine::Label* textmesh = nullptr;
  naming* _naming = nullptr;  // the entry whose name it warns about
  bool vibe = false;          // moving right; leftwards the first time
  float x = 0.0f;
  int frame = 0;

  void awake() override;
  void on_enable() override;
  void update() override;
  void go();
  // Brought forward by `go`, not yet cleared.
  bool showing() const;

 private:
  engine::Sequence shake();
  engine::SequenceHandle shaking_;
};

}  // namespace mandate
