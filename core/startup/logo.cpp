// The language choice and the logo's hand-over to the prologue or the main menu.
#include "core/startup/logo.hpp"

#include "core/global.hpp"
#include "core/keys.hpp"
#include "core/scene_names.hpp"
#include "engine/engine.hpp"

namespace mandate {

using GlobalMember::Global;

int logo::language_for(const std::string& override_tag, const std::string& device_tag) {
  if (override_tag == "ko") return 0;
  if (override_tag == "en") return 1;
  return engine::is_korean(device_tag) ? 0 : 1;
}

void logo::awake() {
  Global::language = language_for(language_override, engine().device().system_language());
  start_sequence(show());
}

engine::Sequence logo::show() {
  co_await engine::seconds(kShownSeconds);
  // The prologue is seen once: the main menu marks it as seen.
  const bool first_start = keys::read_int(engine().store(), keys::prologue) == 0;
  engine().scenes().load(std::string(first_start ? scene::prologue : scene::main_menu));
}

}  // namespace mandate
