// The popup state machine of the in-game scene: one reaction per change of the popup number.
#include "core/popups/balloonstate.hpp"

#include "core/global.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/settings.hpp"

namespace mandate {

using GlobalMember::Global;

// Each popup object polls the shared popup number every update and, on a change, moves itself into
// view or off screen, with its place taken from the fixed table here. Other code opens a popup by
// writing the number; `react` then calls `show`, which makes the random draws, switches the
// children on and stops time, or `hide`, which leaves the time scale to whoever closes the popup.
// Draws stay in the component, to be read through `popup_draw`, or in `Global`.
const std::array<PopupPlace, 21>& ingame_popups() {
  static const std::array<PopupPlace, 21> table = {{
      {0, "0_selectballoon", 0.0f, -1.4f, true},
      {1, "1_option", -0.3f, -2.0f, true},
      {2, "2_result", 0.0f, -2.0f, false},
      {3, "3_status", -1.0f, -2.0f, false},
      {4, "4_event_ran", -1.0f, -2.0f, false},
      {5, "5_event_document", -0.2f, -2.0f, false},
      {6, "6_event_self", -1.0f, -2.0f, false},
      {7, "7_event_ran_result", 0.0f, -2.0f, false},
      {8, "8_event_document_result", 0.0f, -2.0f, false},
      {9, "9_event_self_start", 1.1f, -2.0f, false},
      {10, "10_knowledge", 1.1f, -2.0f, false},
      {11, "11_die", 0.0f, -2.0f, false},
      {12, "12_die_explan", 0.0f, -2.0f, false},
      {13, "13_quiz", -0.8f, -2.0f, false},
      {14, "14_effect", 0.0f, -2.0f, false},
      {15, "15_games", -0.3f, -2.0f, true},
      {16, "16_credits", -0.3f, -2.0f, true},
      {17, "17_invest", 0.0f, -2.0f, false},
      {18, "18_review", 0.0f, -2.0f, true},
      {19, "19_GP", 0.0f, -2.0f, true},
      {20, "20_hearings", 0.0f, -2.0f, false},
  }};
  return table;
}

const PopupPlace* popup_named(std::string_view name) {
  for (const PopupPlace& p : ingame_popups()) {
    if (name == p.name) return &p;
  }
  return nullptr;
}

// Each level tests the object itself, then its direct children, before going up, so the nearest
// match wins. From a button inside "7_event_ran_result", "4_event_ran" is found as a child of
// their common parent "popup".
engine::Object* find_popup_near(engine::Object& from, std::string_view name) {
  for (engine::Object* o = &from; o != nullptr; o = o->parent()) {
    if (o->name() == name) return o;
    if (engine::Object* c = o->find_child(name)) return c;
  }
  return nullptr;
}

// 0 is also a real draw, so a caller can't tell a missing popup from the first event.
int popup_draw(engine::Object& from, std::string_view name) {
  engine::Object* popup = find_popup_near(from, name);
  auto* b = popup != nullptr ? popup->get_component<balloonstate>() : nullptr;
  return b != nullptr ? b->ran_eventnum : 0;
}

const std::string& balloonstate::interstitial_unit() {
  if (!unit_read_) {
    // Set before the load, so a failed read is logged once and not tried again at each opening.
    unit_read_ = true;
    try {
      unit_ = engine::Settings::load().text("ads.interstitial_unit");
    } catch (const std::exception& e) {
      engine::log_error(std::string("balloonstate: no interstitial unit: ") + e.what());
    }
  }
  return unit_;
}

void balloonstate::awake() {
  obname = object().name();
  childnum = static_cast<int>(object().child_count());
  place_ = popup_named(obname);
  if (place_ == nullptr) {
    engine::log_error("balloonstate: object '" + obname + "' is not one of the in-game popups");
    return;
  }
  if (!place_->kept) {
    // Must come before `react`, which switches them on again if this popup's number is already
    // set.
    for (const auto& child : object().children()) child->set_active(false);
  }
  react();
}

void balloonstate::update() {
  if (place_ != nullptr) react();
}

void balloonstate::react() {
  state = Global::balloonstate;
  // A change between two other numbers runs `hide` again: from 4 to 7, popup 4 hides, 7 shows and
  // 5 hides once more.
  if (state == oldstate) return;
  if (state == place_->number) {
    show();
  } else {
    hide();
  }
  oldstate = state;
}

void balloonstate::show() {
  object().set_local_position({0.0f, place_->y, place_->z});
  engine::Random& random = engine().random();
  // Draws come before the children are switched on, so they read the new value when they start.
  switch (place_->number) {
    case 0:
      if (engine::AdService* ads = engine().ads()) ads->request_interstitial(interstitial_unit());
      break;
    case 2:
      Global::adsbool = true;
      // Counting from 0, two results give 1 and 2; the third reaches 3, resets the count and tries
      // an advertisement.
      if (++Global::admobnum >= 3) {
        Global::admobnum = 0;
        start_sequence(show_interstitial_next_frame());
      }
      break;
    case 4:
      ran_eventnum = random.range(0, 23);
      break;
    case 5:
      ran_eventnum = random.range(0, 33);
      break;
    case 9:
    case 10:
      if (engine::Object* art = object().child(0)) {
        engine::Vec3 r = art->local_rotation();
        r.y = Global::guard_bool ? 180.0f : 0.0f;
        art->set_local_rotation(r);
      }
      break;
    case 12:
      Global::die_ran = random.range(0, 3);
      break;
    case 13:
      // The upper bound is excluded: 134 matches the 49 + 85 quiz rows of the text catalogue, so
      // draws run from 0 to 133.
      Global::ox_num = random.range(0, 134);
      break;
    default:
      break;
  }
  if (!place_->kept) {
    for (const auto& child : object().children()) child->set_active(true);
  }
  if (place_->number == 2) {
    // The result's children get a moment of running time before the game stops.
    pause_ = start_sequence(pause_after_start());
  } else {
    engine().set_time_scale(0.0f);
  }
}

// The time scale is left alone: when one popup replaces another, the new one may already have
// stopped the game, and a 1 set here would let it run on behind.
void balloonstate::hide() {
  object().set_local_position({kPopupHiddenX, place_->y, place_->z});
  // A result closed within its first moment must not stop the game after it has gone.
  if (pause_.valid()) {
    stop_sequence(pause_);
    pause_ = {};
  }
  if (!place_->kept) {
    for (const auto& child : object().children()) child->set_active(false);
  }
}

engine::Sequence balloonstate::pause_after_start() {
  co_await engine::seconds(0.02);
  // Cleared because this sequence is about to end, so a later `hide` finds nothing to stop.
  pause_ = {};
  engine().set_time_scale(0.0f);
}

engine::Sequence balloonstate::show_interstitial_next_frame() {
  co_await engine::next_frame();
  // Not loaded in time: this turn is lost, the count has already started again.
  engine::AdService* ads = engine().ads();
  if (ads != nullptr && ads->interstitial_loaded()) ads->show_interstitial();
}

}  // namespace mandate
