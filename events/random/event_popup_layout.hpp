// Small builders shared by the event popups: labels, pictures and buttons placed inside a popup, and
// the statistic bars and money label of the office HUD that the event results change.
#pragma once

#include <string>

#include "engine/math.hpp"
#include "engine/object.hpp"

namespace mandate {

class ingame_money;
class ingame_stat_bar;

inline constexpr engine::Color kEventInk{0.169f, 0.145f, 0.188f, 1.0f};
inline constexpr engine::Color kEventNavy{0.204f, 0.259f, 0.420f, 1.0f};

engine::Object& event_label_object(engine::Object& parent, const char* name, float px, engine::Vec3 at,
                                   engine::Color color = kEventInk, bool bold = false);
engine::Object& event_sprite(engine::Object& parent, const char* name, std::string picture, engine::Vec2 size,
                             engine::Vec3 at);
// A button with the button picture, a touch area, the click feel and a localised caption component
// ("trans_ingame_yes", ...).
engine::Object& event_button(engine::Object& parent, const char* name, const char* caption_component,
                             engine::Vec3 at);
// Removes the popup's default close "x" (the popup has its own way out).
void drop_default_close(engine::Object& popup);
// Styles the popup's "title" label and returns it (nullptr when missing).
engine::Object* event_title(engine::Object& popup, float px);

struct EventStatBars {
  ingame_stat_bar* money = nullptr;
  ingame_stat_bar* popularity = nullptr;
  ingame_stat_bar* power = nullptr;
  ingame_stat_bar* diplomacy = nullptr;
  ingame_money* money_label = nullptr;
};
// The HUD's bars, found by their group names under the scene root that holds `popups`.
EventStatBars find_event_stat_bars(engine::Object& popups);

}  // namespace mandate
