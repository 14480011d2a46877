// The dish row and its glide, the O/X buttons and the leader eating or crying at the state dinner.
#include "minigames/dinner/dinner.hpp"

#include <cmath>

#include "core/global.hpp"
#include "engine/engine.hpp"
#include "engine/render/sprite.hpp"
#include "minigames/common/picture_animator.hpp"
#include "minigames/frame/minigame_table.hpp"

namespace mandate {

using GlobalMember::Global;

namespace {

constexpr double kMoodSeconds = 0.3;  // how long the leader eats or cries

// Returns null for a null object as well as for a missing component, so callers need just one
// check.
template <class T>
T* component_of(engine::Object* o) {
  return o != nullptr ? o->get_component<T>() : nullptr;
}

}  // namespace

std::string food_picture(int k) { return "dinner/food_" + std::to_string(k); }

// ---- food -----------------------------------------------------------------------------------------

void food::awake() {
  for (int k = 0; k < kFoodKinds; ++k) foodkind[static_cast<std::size_t>(k)] = food_picture(k);
  set_food(engine().random().range(0, kFoodKinds));
  speed = 0.3;
  pos = kDinnerPlaces;
  const std::string& name = object().name();
  state = 0;
  // The starting place comes from the object's name: "food_2" starts at place 2, and a name that
  // matches none starts at 0.
  for (int k = 0; k < 4; ++k) {
    if (name == "food_" + std::to_string(k)) state = k;
  }
  const engine::Vec2 at = pos[static_cast<std::size_t>(state)];
  x_ = at.x;
  y_ = at.y;
  object().set_local_position({at.x, at.y, kDishDepth});
}

void food::set_food(int k) {
  if (k < 0 || k >= kFoodKinds) k = 0;
  foodnum = k;
  if (auto* s = object().get_component<engine::Sprite>()) s->picture = foodkind[static_cast<std::size_t>(k)];
}

void food::move() {
  // A dish at the exit re-enters at place 0 and leaves for place 1 in the same call. The wrap also
  // keeps `state + 1` within the five places.
  if (state == 4) {
    state = 0;
    set_food(engine().random().range(0, kFoodKinds));
  }
  startpos = pos[static_cast<std::size_t>(state)];
  endpos = pos[static_cast<std::size_t>(state + 1)];
  disx = static_cast<double>(endpos.x) - startpos.x;
  disy = static_cast<double>(endpos.y) - startpos.y;
  distance = std::sqrt(disx * disx + disy * disy);
  // Place 0 to 1 is (-2.6, 1.2), about 2.86 units, so `moves` is about 9.5 at 0.3 a step and the
  // glide takes ten whole steps.
  moves = distance / speed;
  xunits = disx / moves;
  yunits = disy / moves;
  // Starting from the exact place rather than from where the last glide ended keeps step rounding
  // from building up over the rounds.
  x_ = startpos.x;
  y_ = startpos.y;
  state += 1;
  // A glide still running from an earlier press keeps stepping too: that leg goes at double pace.
  start_sequence(glide());
}

engine::Sequence food::glide() {
  while (moves > 0.0) {
    // While the game is not at full speed the loop still waits frame by frame but takes no step,
    // so the glide resumes where it stopped.
    if (running_at_full_speed(engine())) {
      moves -= 1.0;
      x_ += xunits;
      y_ += yunits;
      object().set_local_position({static_cast<float>(x_), static_cast<float>(y_), kDishDepth});
    }
    co_await engine::next_frame();
  }
}

// ---- foodmanager ----------------------------------------------------------------------------------

void foodmanager::awake() {
  foodnum = 0;
  childnum = 2;
}

// Judges first and moves the row afterwards, because `childnum` names the dish at place 2 only
// until the row moves. Without a dish there, nothing is judged but the row still advances.
void foodmanager::choose() {
  auto* dish = component_of<food>(object().child(static_cast<std::size_t>(childnum)));
  if (dish != nullptr) {
    auto* leader = component_of<dinner_president>(_president);
    // Even kinds are edible and odd ones are not, matching answers 0 and 1. For kind 6, O is
    // right: the leader eats and the dish becomes 7. For kind 7, X is right and the leader does
    // not react.
    if (foodnum == dish->foodnum % 2) {
      if (dish->foodnum % 2 == 0) {
        if (leader != nullptr) leader->eat();
        dish->set_food(dish->foodnum + 1);  // the remains stay on the plate
      }
      links().report_success();
    } else {
      if (leader != nullptr) leader->cry();
      links().report_failure();
      links().timeminus();
    }
  }
  for (std::size_t i = 0; i < 4; ++i) {
    if (auto* d = component_of<food>(object().child(i))) d->move();
  }
  // The dish behind, one index lower, has now reached place 2. The order runs 2, 1, 0, 3 and
  // repeats, since a dish needs four moves to come round.
  childnum -= 1;
  if (childnum < 0) childnum = 3;
}

// ---- dinner_button --------------------------------------------------------------------------------

void dinner_button::on_touch_down() {
  if (!buttonbool) return;
  // Ends the previous squeeze so that two sequences never set the button's scale in the same
  // frames.
  stop_sequence(feel_);
  feel_ = start_sequence(press_feel());
  auto* row = component_of<foodmanager>(_foodmanager);
  if (row == nullptr) return;
  // The answer must be stored before `choose()`, which reads it from the row.
  row->foodnum = object().name() == "O_button" ? 0 : 1;
  row->choose();
}

engine::Sequence dinner_button::press_feel() {
  // The button gives under the finger and springs back.
  static constexpr float kScale[] = {0.9f, 0.92f, 0.96f, 1.04f, 1.01f, 1.0f};
  for (float k : kScale) {
    object().set_local_scale({k, k, 1.0f});
    co_await engine::next_frame();
  }
}

// ---- dinner_president -----------------------------------------------------------------------------

void dinner_president::awake() {
  if (_president == nullptr) _president = object().get_component<PictureAnimator>();
  if (_president != nullptr) _president->set_integer("presidentnum", Global::presidentnum);
  apply(0);
}

int dinner_president::state() const { return _president != nullptr ? _president->get_integer("state") : 0; }

void dinner_president::act(int s) {
  apply(s);
  // Restarts the countdown, so a second mood within 0.3 s lasts its full time instead of being cut
  // short by the first one's end.
  stop_sequence(settling_);
  settling_ = start_sequence(settle());
}

// Sends the mood to all three animators. The leader's own picture follows "presidentnum", so there
// the value is just stored for `state()`; the face has no picture for 0 and disappears.
void dinner_president::apply(int s) {
  for (PictureAnimator* a : {_president, _face, _hands}) {
    if (a != nullptr) a->set_integer("state", s);
  }
}

engine::Sequence dinner_president::settle() {
  co_await engine::seconds(kMoodSeconds);
  apply(0);
}

}  // namespace mandate
