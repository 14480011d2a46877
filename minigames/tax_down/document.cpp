// Swipes on the tax cut's documents, their flight, the colour patches, the arrows and the mark.
#include "minigames/tax_down/document.hpp"

#include <algorithm>
#include <cmath>

#include "core/global.hpp"
#include "engine/engine.hpp"
#include "engine/render/sprite.hpp"
#include "engine/touch_area.hpp"
#include "minigames/frame/minigame_table.hpp"

namespace mandate {

using GlobalMember::Global;

namespace {

constexpr float kFlightStep = 0.6f;  // units a running frame
// How far a held document leans after the finger, and how much of the finger's way it follows.
constexpr float kLeanMax = 0.35f;
// A finger move of 1 unit leans the paper 0.3; from about 1.17 units on, kLeanMax holds it at
// 0.35.
constexpr float kLeanShare = 0.3f;

// Takes over the colour but keeps the sprite's own alpha.
void tint(engine::Object& o, const DocumentColour& c) {
  if (auto* s = o.get_component<engine::Sprite>()) s->color = {c.r, c.g, c.b, s->color.a};
}

}  // namespace

const DocumentColour& document_colour(int c) {
  return kDocumentColours[static_cast<std::size_t>(c >= 1 && c <= 4 ? c - 1 : 0)];
}

int moveselect(engine::Vec2 d) {
  if (std::abs(d.x) < 1.0f && std::abs(d.y) < 1.0f) return 0;
  // For example (-2, 1.5) is 2, left; (0.5, -3) is 4, down; and the tie (1.2, -1.2) is 3, right.
  if (std::abs(d.x) >= std::abs(d.y)) return d.x >= 0.0f ? 3 : 2;
  return d.y >= 0.0f ? 1 : 4;
}

// ---- document_1 -----------------------------------------------------------------------------------

void document_1::awake() {
  const engine::Vec3 p = object().local_position();
  x = p.x;
  y = p.y;
  // The number is shared by both documents and names the one in play. Starting at 0 matches the
  // layout, which puts child 0 in front.
  Global::documentnum = 0;
}

void document_1::on_touch_down() {
  mousexy_s = engine().input().pointer();
  held_ = true;
}

void document_1::update() {
  // While held the document leans a little after the finger, so the swipe feels like moving paper.
  if (!held_ || flying_) return;
  if (!engine().input().pointer_held() || !mousebool) return;
  const engine::Vec2 p = engine().input().pointer();
  const float lx = std::clamp((p.x - mousexy_s.x) * kLeanShare, -kLeanMax, kLeanMax);
  const float ly = std::clamp((p.y - mousexy_s.y) * kLeanShare, -kLeanMax, kLeanMax);
  // The lean is added to the resting x and y, which stay unchanged, so it does not build up from
  // frame to frame.
  object().set_local_position({x + lx, y + ly, object().local_position().z});
}

void document_1::on_touch_up() {
  held_ = false;
  // Takes the lean back before the swipe is judged, so a tap or a wrong swipe leaves the paper at
  // rest. A document in flight is left to flight(), which moves x and y itself.
  if (!flying_) object().set_local_position({x, y, object().local_position().z});
  // After lock_input() a release still lets go of the paper but is no longer judged.
  if (mousebool) {
    mousexy_e = engine().input().pointer();
    movexy = {mousexy_e.x - mousexy_s.x, mousexy_e.y - mousexy_s.y};
    movenum = moveselect(movexy);
    if (movenum != 0) {
      // The patch must stay the document's first child; without its document_color a swipe counts
      // as wrong.
      engine::Object* patch = object().child(0);
      auto* colour = patch != nullptr ? patch->get_component<document_color>() : nullptr;
      // The colour that belongs to the swiped direction, not the patch's own. Before a shuffle, a
      // right swipe (3) reads element 2, colour 3, so it is right only for a green patch.
      const int wanted = colornum[static_cast<std::size_t>(movenum - 1)];
      auto* mark = _OX != nullptr ? _OX->get_component<OX_1>() : nullptr;
      if (colour != nullptr && wanted == colour->colornum) {
        if (mark != nullptr) mark->show(true);
        links().report_success();
        documentmove();
      } else {
        if (mark != nullptr) mark->show(false);
        links().timeminus();
        links().report_failure();
        // A second wrong swipe restarts the shake, so two of them never turn the paper at once.
        stop_sequence(shake_);
        shake_ = start_sequence(shake());
      }
    }
  }
  // For a leader who has finished a term every release shuffles the colours, a tap included.
  if (leader_cleared(engine()) && _arrow != nullptr) {
    // Comes after the judgement, so the swipe is measured against the colours the arrows showed
    // while it was made.
    if (auto* arrows = _arrow->get_component<document_arrow_manager>()) arrows->arrow_trans();
  }
}

void document_1::documentmove() {
  // A shake still running would set the rotation against the flight's own turning.
  stop_sequence(shake_);
  stop_sequence(flight_);
  flight_ = start_sequence(flight());
}

// Switches touch off by shrinking the area to nothing and keeps the old size for later. The size
// tests make repeated calls harmless: a second switch-off does not overwrite the kept size with
// zero.
void document_1::set_touchable(bool on) {
  if (auto* area = object().get_component<engine::TouchArea>()) {
    if (on && area->size.x <= 0.0f) area->size = touch_size_;
    if (!on && area->size.x > 0.0f) {
      touch_size_ = area->size;
      area->size = {0.0f, 0.0f};
    }
  }
}

engine::Sequence document_1::flight() {
  // Switches between 0 and 1 before the first step, so during the flight the number already names
  // the waiting document.
  Global::documentnum = Global::documentnum == 0 ? 1 : 0;
  flying_ = true;
  // A flying document is out of play: touches go to the one waiting behind it.
  set_touchable(false);
  play_sound(object(), "sfx/whoosh");
  // Degrees a running frame: left and down turn one way, right and up the other.
  const float spin = movenum == 2 || movenum == 4 ? 4.0f : -4.0f;
  float turn = 0.0f;
  for (;;) {
    // Frames of a paused game do not move it.
    if (running_at_full_speed(engine())) {
      switch (movenum) {
        case 1: y += kFlightStep; break;
        case 2: x -= kFlightStep; break;
        case 3: x += kFlightStep; break;
        case 4: y -= kFlightStep; break;
        default: break;
      }
      turn += spin;
      object().set_local_position({x, y, -0.2f});
      object().set_local_rotation({0.0f, 0.0f, turn});
    }
    // A right swipe from x = 0 passes the limit on the 12th step, at 7.2, turned by -48 degrees. A
    // downward one from y = -2 needs 14 steps, to -10.4.
    if (x > 7.0f || x < -7.0f || y > 10.0f || y < -10.0f) break;
    co_await engine::next_frame();
  }
  if (engine::Object* holder = object().parent()) {
    if (engine::Object* next = holder->child(static_cast<std::size_t>(Global::documentnum))) {
      // The waiting document comes forward to z -0.2 before this one returns to the same spot at
      // -0.1, so the returning paper lies behind it.
      next->set_local_position({kDocumentRestX, kDocumentRestY, -0.2f});
    }
  }
  x = kDocumentRestX;
  y = kDocumentRestY;
  object().set_local_position({x, y, -0.1f});
  object().set_local_rotation({0.0f, 0.0f, 0.0f});
  if (engine::Object* patch = object().child(0)) {
    // Switching the patch off and on runs document_color::on_enable(), which draws the next colour
    // while the paper lies behind the other one.
    patch->set_active(false);
    patch->set_active(true);
  }
  flying_ = false;
  // Touch comes back last, once position, rotation and colour are ready for the next turn.
  set_touchable(true);
}

engine::Sequence document_1::shake() {
  // A wrong swipe: the paper shakes its head and stays.
  static constexpr float kTurn[] = {-7.0f, 6.0f, -5.0f, 4.0f, -3.0f, 2.0f, -1.0f, 0.0f};
  // Eight turns of two frames make 16 frames; the closing 0 leaves the paper straight.
  for (float t : kTurn) {
    object().set_local_rotation({0.0f, 0.0f, t});
    co_await engine::frames(2);
  }
}

// ---- document_color -------------------------------------------------------------------------------

void document_color::on_enable() {
  // The draw does not look at the previous colour, so the same one may come twice running.
  colornum = engine().random().range(1, 5);
  const DocumentColour& c = document_colour(colornum);
  R = c.r;
  G = c.g;
  B = c.b;
  tint(object(), c);
}

// ---- document_arrow -------------------------------------------------------------------------------

void document_arrow::paint(int c, bool pop) {
  colornum = c;
  const DocumentColour& colour = document_colour(c);
  R = colour.r;
  G = colour.g;
  B = colour.b;
  tint(object(), colour);
  // The scene builder paints without the bounce; arrow_trans() asks for it.
  if (pop) {
    stop_sequence(bounce_);
    bounce_ = start_sequence(bounce());
  }
}

engine::Sequence document_arrow::bounce() {
  for (int f = 0; f <= 10; ++f) {
    // Half a sine wave: scale 1 at frame 0, 1.25 at frame 5 and back to 1 at frame 10.
    const float k = 1.0f + 0.25f * std::sin(3.14159265f * static_cast<float>(f) / 10.0f);
    object().set_local_scale({k, k, 1.0f});
    co_await engine::next_frame();
  }
}

// ---- document_arrow_manager -----------------------------------------------------------------------

void document_arrow_manager::awake() {
  if (leader_cleared(engine())) arrow_trans();
}

void document_arrow_manager::arrow_trans() {
  engine::Random& random = engine().random();
  for (std::size_t i = 0; i < 4; ++i) {
    int c = random.range(1, 5);
    // Looks only at the i colours already placed, since the elements after them still hold the
    // previous order. After 3 and 1, a third draw of 1 is thrown away and drawn again, so no
    // colour serves two directions.
    while (std::find(colornum.begin(), colornum.begin() + static_cast<std::ptrdiff_t>(i), c) !=
           colornum.begin() + static_cast<std::ptrdiff_t>(i)) {
      c = random.range(1, 5);
    }
    colornum[i] = c;
  }
  for (std::size_t i = 0; i < 4; ++i) {
    // Direction i + 1 owns arrows 2i and 2i + 1; i = 2, right, paints children 4 and 5.
    for (std::size_t k = 2 * i; k < 2 * i + 2; ++k) {
      engine::Object* a = object().child(k);
      if (auto* arrow = a != nullptr ? a->get_component<document_arrow>() : nullptr) arrow->paint(colornum[i], true);
    }
  }
  if (_document == nullptr) return;
  for (std::size_t d = 0; d < 2; ++d) {
    engine::Object* o = _document->child(d);
    // Both documents get their own copy, so the one waiting behind is judged by the same order as
    // the arrows show.
    if (auto* doc = o != nullptr ? o->get_component<document_1>() : nullptr) doc->colornum = colornum;
  }
}

// ---- OX_1 -----------------------------------------------------------------------------------------

void OX_1::show(bool right) { flash(right ? _O : _X, {kDocumentRestX, kDocumentRestY}, 0.2); }

}  // namespace mandate
