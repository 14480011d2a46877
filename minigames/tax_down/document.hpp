// The tax cut's documents: the document that is swiped, its colour patch, the arrows and the mark.
#pragma once

#include <array>
#include <string>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/sequence.hpp"
#include "minigames/common/flashing_mark.hpp"
#include "minigames/frame/ending.hpp"
#include "minigames/frame/report.hpp"

namespace mandate {

// Colours 1 to 4 (red, purple, green, blue) by number; element c - 1 is colour c.
struct DocumentColour {
  float r, g, b;
};
inline constexpr std::array<DocumentColour, 4> kDocumentColours = {{{244.0f / 255.0f, 68.0f / 255.0f, 33.0f / 255.0f},
                                                                     {182.0f / 255.0f, 59.0f / 255.0f, 217.0f / 255.0f},
                                                                     {90.0f / 255.0f, 204.0f / 255.0f, 35.0f / 255.0f},
                                                                     {32.0f / 255.0f, 173.0f / 255.0f, 241.0f / 255.0f}}};
// Colour c (1..4); anything else is taken as colour 1.
const DocumentColour& document_colour(int c);

// Directions: 1 up, 2 left, 3 right, 4 down; 0 is a tap, not a swipe.
// A move of under one unit both ways is a tap; otherwise the longer axis wins, a tie going sideways.
int moveselect(engine::Vec2 movexy);

// Where the documents rest, in the documents holder.
inline constexpr float kDocumentRestX = 0.0f;
inline constexpr float kDocumentRestY = -2.0f;

// A document. Press records where the finger went down; the release judges the swipe.
class document_1 final : public engine::Component, public InputLock {
 public:
  ENGINE_COMPONENT("document_1")
  engine::Object* _arrow = nullptr;  // the arrows object
  engine::Object* _Combo = nullptr;
  engine::Object* _Comboshadow = nullptr;
  engine::Object* _decision = nullptr;
  engine::Object* _timebar = nullptr;
  engine::Object* _OX = nullptr;  // the mark
  engine::Vec2 mousexy_s{};
  engine::Vec2 mousexy_e{};
  engine::Vec2 movexy{};
  std::array<int, 4> colornum = {1, 2, 3, 4};  // the colour of direction d is element d - 1
  int movenum = 0;
  float x = kDocumentRestX;
  float y = kDocumentRestY;
  bool mousebool = true;

  void awake() override;
  void update() override;
  void on_touch_down() override;
  void on_touch_up() override;
  void lock_input() override { mousebool = false; }

  // Sends the document off in the direction `movenum`; the other one takes its place.
  void documentmove();
  bool flying() const { return flying_; }

 private:
  FrameLinks links() const { return {_Combo, _Comboshadow, _decision, _timebar}; }
  engine::Sequence flight();
  engine::Sequence shake();
  void set_touchable(bool on);
  engine::SequenceHandle flight_;
  engine::SequenceHandle shake_;
  bool flying_ = false;
  bool held_ = false;
  engine::Vec2 touch_size_{};
};

// The colour patch of a document (its child 0): a new colour each time it is shown.
class document_color final : public engine::Component {
 public:
  ENGINE_COMPONENT("document_color")
  int colornum = 1;
  float R = 1.0f, G = 1.0f, B = 1.0f;

  void on_enable() override;
};

// One of the eight arrows; it shows the colour that belongs to its direction.
class document_arrow final : public engine::Component {
 public:
  ENGINE_COMPONENT("document_arrow")
  int colornum = 1;
  float R = 1.0f, G = 1.0f, B = 1.0f;

  // Takes colour `c` and tints the arrow; `pop` gives a little bounce so a change is seen.
  void paint(int c, bool pop);

 private:
  engine::Sequence bounce();
  engine::SequenceHandle bounce_;
};

// The eight arrows: children 0-1 up, 2-3 left, 4-5 right, 6-7 down.
class document_arrow_manager final : public engine::Component {
 public:
  ENGINE_COMPONENT("document_arrow_manager")
  engine::Object* _document = nullptr;  // the documents holder
  std::array<int, 4> colornum = {1, 2, 3, 4};

  // A leader who has finished a term starts with shuffled colours.
  void awake() override;
  // A new random order of the four colours over the four directions, for arrows and documents.
  void arrow_trans();
};

// The approval mark shared by the two documents: in front for 0.2 s after a swipe, then behind.
class OX_1 final : public FlashingMark {
 public:
  ENGINE_COMPONENT("OX_1")
  std::string _O = "taxdown/mark_o";
  std::string _X = "taxdown/mark_x";
  bool asd = false;

  void show(bool right);
};

}  // namespace mandate
