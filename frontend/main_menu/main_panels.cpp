// Main menu buttons, the patch note and its key, the clear explanation and the game service panel.
#include "frontend/main_menu/main_panels.hpp"

#include "core/global.hpp"
#include "core/keys.hpp"
#include "core/leaderboard.hpp"
#include "core/scene_names.hpp"
#include "engine/assets.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/settings.hpp"

namespace mandate {

namespace k = keys;
using GlobalMember::Global;

void open_store_page(engine::Engine& e) {
  try {
    e.device().open_url(engine::Settings::load().text("store_page"));
  } catch (const engine::AssetError& err) {
    engine::log_error(err.what());
  }
}

void mainbutton::awake() { die = keys::read_int(engine().store(), k::die(Global::presidentnum)); }

void mainbutton::start() {
  // Whoever reaches the menu has seen the prologue; and a replay from the downfall screen is over.
  keys::write_int(engine().store(), k::prologue, 1);
  Global::diebool = false;
}

void mainbutton::on_touch_up() {
  const std::string& name = object().name();
  if (name == "new_game") {
    engine().scenes().load(std::string(scene::select));
  } else if (name == "GP") {
    Global::balloonstate = 3;
  } else if (name == "star") {
    open_store_page(engine());
  }
}

void MainPanel::update() {
  if (hidden_for_visit_) return;
  state = Global::balloonstate;
  if (state == oldstate) return;
  oldstate = state;
  object().set_local_position({state == own_ ? 0.0f : 8.0f, 0.0f, -1.0f});
}

void MainPanel::hide_for_visit() {
  hidden_for_visit_ = true;
  object().set_local_position({8.0f, 0.0f, -1.0f});
}

void patch::start() {
  auto& store = engine().store();
  if (keys::read_int(store, k::patch) == kCurrentPatch) {
    Global::balloonstate = -1;
    hide_for_visit();
    return;
  }
  keys::write_int(store, k::patch, kCurrentPatch);
  Global::balloonstate = 1;
}

void patch_ok::on_touch_up() {
  auto& store = engine().store();
  key = keys::read_int(store, k::key) + 1;
  keys::write_int(store, k::key, key);
  // The note closes but the popup number stays 1, so nothing else opens in its place.
  if (engine::Object* panel = object().parent()) panel->set_local_position({8.0f, 0.0f, -1.0f});
}

void main_clear::start() { start_sequence(check()); }

engine::Sequence main_clear::check() {
  co_await engine::next_frame();
  auto& store = engine().store();
  if (keys::read_int(store, k::clear_explain) == 1) {
    Global::balloonstate = 2;
    keys::write_int(store, k::clear_explain, 0);
  } else {
    hide_for_visit();
  }
}

void google_play_button::on_touch_up() {
  engine::Object* panel = object().parent();
  engine::Object* holder = panel != nullptr ? panel->parent() : nullptr;
  Leaderboard* board = holder != nullptr ? holder->get_component<Leaderboard>() : nullptr;
  if (board == nullptr) board = &leaderboard_for(object());
  if (object().name() == "leaderboard") {
    board->ShowLeaderBoard();
  } else {
    board->ShowAchievement();
  }
}

void main_service::start() {
  engine::GameService* service = engine().game_service();
  if (service != nullptr && !service->signed_in()) {
    service->sign_in([](bool) {});  // the service writes the sign-in line to the log itself
  }
  auto& store = engine().store();
  const int n = Global::presidentnum;
  if (!keys::present(store, k::clear(n))) return;
  const int level = keys::read_int(store, k::clear(n));
  if (level < 1 || level > 3 || keys::read_int(store, k::ending_achievement(level)) != 0) return;
  // The flag is global: a later ending of the same kind, by any leader, reports nothing.
  keys::write_int(store, k::ending_achievement(level), 1);
  leaderboard_for(object()).ending_Achievement(level);
}

void main_panel_x::on_touch_up() {
  engine().set_time_scale(1.0f);
  Global::balloonstate = -1;
}

}  // namespace mandate
