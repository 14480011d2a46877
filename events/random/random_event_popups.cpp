// Contents of the random event popup "4_event_ran" (the question) and its result "7_event_ran_result".
#include "core/labels/label_factory.hpp"
#include "core/popup_contents.hpp"
#include "core/ui/ingame_balloon_x.hpp"
#include "engine/render/label.hpp"
#include "events/random/event_popup_layout.hpp"
#include "events/random/random_event_components.hpp"

namespace mandate {

namespace {

// One related-policy line: [0 text, 1 mark]; the text's component finds the mark as its sibling.
event_ran_add& add_policy_line(engine::Object& popup, const char* name, float y) {
  engine::Object& line = popup.add_child(name);
  line.set_local_position({0.0f, y, -0.05f});
  engine::Object& text = event_label_object(line, "text", 21.0f, {0.0f, 0.0f, -0.01f});
  auto& add = text.add_component<event_ran_add>();
  event_sprite(line, "mark", "events/policy_mark", {0.36f, 0.36f}, {-2.68f, 0.0f, -0.01f});
  return add;
}

// The three pointers are passed by reference, so the components created here reach the caller,
// which hands them on to fill_result(). The caller only borrows them from the popup's objects.
void fill_question(engine::Object& popup, event_ran_cost*& cost, event_ran_add*& add_0, event_ran_add*& add_1) {
  drop_default_close(popup);
  if (engine::Object* title = event_title(popup, 40.0f)) title->add_component<event_ran_title>();

  engine::Object& picture = event_sprite(popup, "picture", "events/celebration", {2.4f, 1.6f}, {0.0f, 1.7f, -0.1f});
  picture.add_component<event_ran_image>();
  picture.add_component<event_ani>();

  engine::Object& explan = event_label_object(popup, "explan", 23.0f, {0.0f, 0.0f, -0.05f});
  explan.get_component<engine::Label>()->line_spacing = 1.1f;
  explan.add_component<event_ani_explan>();

  engine::Object& cost_line = event_label_object(popup, "cost", 32.0f, {0.0f, -1.1f, -0.05f}, kEventNavy, true);
  cost = &cost_line.add_component<event_ran_cost>();

  add_0 = &add_policy_line(popup, "1_Add_effect_0", -1.62f);
  add_1 = &add_policy_line(popup, "2_Add_effect_1", -2.05f);

  // Both answers carry the same component type with no setting made here, so the object name,
  // label key and x position are all that differ between them.
  event_button(popup, "5_yes", "trans_ingame_yes", {-1.4f, -2.85f, -0.1f}).add_component<event_ran_ox>();
  event_button(popup, "6_no", "trans_ingame_no", {1.4f, -2.85f, -0.1f}).add_component<event_ran_ox>();
}

// Each pointer is null when the question popup was not found, and is stored as it is. The result
// popup takes its figures from the same component objects the question uses, not from copies.
void fill_result(engine::Object& popup, engine::Object& popups, event_ran_cost* cost, event_ran_add* add_0,
                 event_ran_add* add_1) {
  if (engine::Object* title = event_title(popup, 40.0f)) title->add_component<event_ran_result_title>();
  event_sprite(popup, "picture", "events/celebration", {2.4f, 1.6f}, {0.0f, 1.55f, -0.05f})
      .add_component<event_ran_image>();

  // Stays null when the popup has no child "ok" or that child has no ingame_balloon_x; both result
  // lines are then given a null _ok.
  ingame_balloon_x* ok = nullptr;
  if (engine::Object* ok_button = popup.find_child("ok")) {
    ok = ok_button->get_component<ingame_balloon_x>();
    if (auto* l = ok_button->get_component<engine::Label>()) l->color = kEventInk;
    add_label_component(*ok_button, "trans_ok");
  }
  // Searched from the common parent of the popups, not from this result popup. The money label
  // goes to the money line and the three bars go to the statistic line.
  const EventStatBars bars = find_event_stat_bars(popups);

  engine::Object& money = event_label_object(popup, "money", 38.0f, {0.0f, 0.05f, -0.05f}, kEventInk, true);
  auto& money_line = money.add_component<event_ran_result_cost>();
  money_line._event_cost = cost;
  money_line._effect_0 = add_0;
  money_line._effect_1 = add_1;
  money_line._money = bars.money_label;
  money_line._ok = ok;

  engine::Object& stat = event_label_object(popup, "stat", 38.0f, {0.0f, -0.9f, -0.05f}, kEventInk, true);
  auto& stat_line = stat.add_component<event_ran_result_effect>();
  stat_line._effect_0 = add_0;
  stat_line._effect_1 = add_1;
  stat_line._popularity = bars.popularity;
  stat_line._power = bars.power;
  stat_line._diplomacy = bars.diplomacy;
  stat_line._ok = ok;
  // The two lines refer to each other, so the links can be set only after both components exist.
  money_line._stat_line = &stat_line;
  stat_line._money_line = &money_line;
}

}  // namespace

void fill_random_event_popups(engine::Engine&, engine::Object& popups) {
  engine::Object* question = popups.find_child("4_event_ran");
  engine::Object* result = popups.find_child("7_event_ran_result");
  event_ran_cost* cost = nullptr;
  event_ran_add* add_0 = nullptr;
  event_ran_add* add_1 = nullptr;
  // The question has to be filled first, because it sets the three pointers that the result popup
  // stores; in the other order the result lines would receive null. Either popup may be missing
  // and the other is still filled.
  if (question != nullptr) fill_question(*question, cost, add_0, add_1);
  if (result != nullptr) fill_result(*result, popups, cost, add_0, add_1);
}

}  // namespace mandate
