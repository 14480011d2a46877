// Contents of the document popup "5_event_document" (the bill) and its result "8_event_document_result".
#include "core/labels/label_factory.hpp"
#include "core/popup_contents.hpp"
#include "engine/render/label.hpp"
#include "engine/touch_area.hpp"
#include "events/document/document_components.hpp"
#include "events/random/event_popup_layout.hpp"

namespace mandate {

namespace {

// Green, for the line that shows the gain.
constexpr engine::Color kGain{0.12f, 0.69f, 0.15f, 1.0f};

void fill_bill(engine::Object& popup) {
  // With the default close dropped, the bill is left to its two buttons, both of which set
  // balloonstate.
  drop_default_close(popup);
  if (engine::Object* title = event_title(popup, 36.0f)) title->add_component<event_document_title>();
  event_sprite(popup, "picture", "events/document", {1.5f, 1.1f}, {0.0f, 1.75f, -0.05f});

  engine::Object& explan = event_label_object(popup, "explan", 22.0f, {0.0f, 0.15f, -0.05f});
  // The line spacing can be set directly because event_label_object is expected to return an
  // object that carries a Label.
  explan.get_component<engine::Label>()->line_spacing = 1.1f;
  explan.add_component<event_document_explan>();

  engine::Object& cost_line = event_label_object(popup, "cost", 32.0f, {0.0f, -1.4f, -0.05f}, kEventNavy, true);
  // Added before the buttons because both take a pointer to this component, and signing reads the
  // amount drawn there when the popup opened.
  auto& cost = cost_line.add_component<event_document_cost>();

  // The names are part of the logic: event_document_ox signs only on "3_yes" and treats any other
  // name as a rejection.
  event_button(popup, "3_yes", "trans_ingame_yes", {-1.4f, -2.65f, -0.1f}).add_component<event_document_ox>()._cost =
      &cost;
  event_button(popup, "4_no", "trans_ingame_no", {1.4f, -2.65f, -0.1f}).add_component<event_document_ox>()._cost =
      &cost;
}

void fill_result(engine::Object& popup, engine::Object& popups) {
  drop_default_close(popup);
  if (engine::Object* title = event_title(popup, 40.0f)) title->add_component<event_ingame_document_result>();
  event_sprite(popup, "picture", "events/document_signed", {1.8f, 1.32f}, {0.0f, 1.55f, -0.05f});

  event_label_object(popup, "text", 28.0f, {0.0f, 0.05f, -0.05f}).add_component<event_document_result_text>();

  engine::Object& num_line = event_label_object(popup, "num", 38.0f, {0.0f, -0.85f, -0.05f}, kGain, true);
  auto& num = num_line.add_component<event_document_result_num>();
  // The bars live outside this popup, so they are looked up from the common parent and handed over
  // here. The result component picks one of them by stat and skips the gain if that one is null.
  const EventStatBars bars = find_event_stat_bars(popups);
  num._popularity = bars.popularity;
  num._power = bars.power;
  num._diplomacy = bars.diplomacy;
  num._money = bars.money;

  engine::Object& ok = event_button(popup, "ok", "trans_ok", {0.0f, -2.6f, -0.1f});
  ok.add_component<event_document_ok>();
}

}  // namespace

void fill_document_popups(engine::Engine&, engine::Object& popups) {
  // Either popup may be absent and is then skipped. The result finds its policy through the name
  // "5_event_document", so that name must match the one used by find_event_document.
  if (engine::Object* bill = popups.find_child("5_event_document")) fill_bill(*bill);
  if (engine::Object* result = popups.find_child("8_event_document_result")) fill_result(*result, popups);
}

}  // namespace mandate
