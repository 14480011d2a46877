// Popup 20's title, explanation and OK.
#include "events/hearings/hearings_popup_components.hpp"

#include "core/global.hpp"
#include "core/scene_names.hpp"
#include "engine/engine.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "events/hearings/hearings_components.hpp"

namespace mandate {

using GlobalMember::Global;

namespace {
// Switches popup 20 between hearing and appointment. Title and explanation are chosen when enabled
// and the loading screen on release, all through this one test, so they agree as long as S_mininum
// does not change in between.
bool appointment() { return Global::S_mininum == 1; }
}  // namespace

void ingame_hearings_title::on_enable() {
  // Language 0 adds nothing and any other adds 1, so an appointment in language 1 gives 2 + 1 = 3,
  // the last of the four pictures.
  const std::size_t k = (appointment() ? 2 : 0) + (Global::language == 0 ? 0 : 1);
  if (auto* s = object().get_component<engine::Sprite>()) s->picture = _image[k];
}

void ingame_hearings_explain::on_enable() {
  if (auto* l = object().get_component<engine::Label>()) {
    l->text = hearing_label(appointment() ? "announce_appoint" : "announce_hearing");
  }
}

void ingame_hearings_ok::on_touch_up() {
  engine().set_time_scale(1.0f);
  Global::balloonstate = -1;
  engine().scenes().load(std::string(appointment() ? scene::appoint_loading : scene::hearings_loading));
}

}  // namespace mandate
