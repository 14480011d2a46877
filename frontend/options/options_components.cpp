// The sound switch's state line and the game list entries.
#include "frontend/options/options_components.hpp"

#include <string_view>

#include "core/global.hpp"
#include "engine/assets.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/render/label.hpp"
#include "engine/settings.hpp"

namespace mandate {

using GlobalMember::Global;

// The state line copies Global::soundbool into a label: start draws it once, and update redraws it
// when the flag no longer matches the copy in shown_. A game entry takes its number from its
// object name in awake; start needs that number to read the description and store link from the
// settings, and a touch then opens the link.
void option_sound_state::start() {
  started_ = true;
  show();
}

void option_sound_state::update() {
  if (started_ && shown_ != Global::soundbool) show();
}

void option_sound_state::show() {
  // Taken before the label lookup, so an object without a label is not retried every frame. A
  // change of language alone causes no redraw.
  shown_ = Global::soundbool;
  if (auto* label = object().get_component<engine::Label>()) {
    if (Global::language == 0) {
      label->text = shown_ ? "켜짐" : "꺼짐";
    } else {
      label->text = shown_ ? "ON" : "OFF";
    }
  }
}

void ingame_games::awake() {
  constexpr std::string_view prefix = "games_";
  const std::string& name = object().name();
  // The prefix has 6 characters, so only 7-character names pass: "games_2" gives 2, while
  // "games_3" and "games_10" leave num at -1.
  if (name.size() == prefix.size() + 1 && name.starts_with(prefix) && name.back() >= '0' && name.back() <= '2')
    num = name.back() - '0';
}

void ingame_games::start() {
  if (num < 0) {
    engine::log_error("game list: the entry '" + object().name() + "' is not one of games_0 to games_2");
    return;
  }
  const std::string base = "games." + std::to_string(num) + ".";
  try {
    const engine::Settings settings = engine::Settings::load();
    const std::string description =
        settings.text(base + "description." + (Global::language == 0 ? "ko" : "en"));
    // Both texts are read before the label is touched; if either read throws an AssetError, the
    // label stays as it was and store_page stays empty.
    store_page = settings.text(base + "store_page");
    if (engine::Object* d = object().find_child("description")) {
      if (auto* label = d->get_component<engine::Label>()) label->text = description;
    }
  } catch (const engine::AssetError& err) {
    engine::log_error(err.what());
  }
}

void ingame_games::on_touch_down() {
  if (!store_page.empty()) engine().device().open_url(store_page);
}

}  // namespace mandate
