// Rewarded videos, the view count with its key, and the key animation template.
#include "turn/bonuses/rewarded.hpp"

#include <exception>

#include "core/keys.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/render/sprite.hpp"
#include "engine/settings.hpp"
#include "turn/bonuses/bonus_components.hpp"

namespace mandate {

// Runs rewarded videos and hands out the keys earned by watching them. ask_rewarded_video starts a
// video and returns at once; when it finishes, the view is counted, every tenth view gives a key
// with its animation, and then the caller's handler runs. The view and key counts live in the
// store. Settings are read on each request, and a setting that cannot be read is logged and yields
// an empty string.
std::string setting_text(const std::string& path) {
  try {
    return engine::Settings::load().text(path);
  } catch (const std::exception& ex) {
    engine::log_error("assets/settings.json: '" + path + "' cannot be read: " + ex.what());
    return {};
  }
}

// True means that a video was requested, not that it was watched. On false the handler is never
// called.
bool ask_rewarded_video(engine::Object& button, RewardHandler on_finished) {
  engine::Engine& e = button.engine();
  engine::AdService* ads = e.ads();
  if (ads == nullptr || !ads->rewarded_ready()) return false;
  // The id is kept in place of a pointer because the button can be destroyed while the video runs;
  // the lookup afterwards then gives null.
  const engine::ObjectId id = button.id();
  engine::Engine* engine = &e;
  ads->show_rewarded(setting_text("ads.rewarded_placement"),
                     [engine, id, on_finished = std::move(on_finished)](engine::AdResult result) {
                       // The service has already logged the result.
                       if (result != engine::AdResult::finished) return;
                       engine::Object* b = engine->object_by_id(id);
                       // The view counts even if the button is gone, but the handler needs the
                       // button and is skipped without it.
                       count_completed_view(*engine, b);
                       if (b != nullptr && on_finished) on_finished(*b);
                     });
  return true;
}

int add_keys(engine::Store& store, int delta) {
  int count = keys::read_int(store, keys::key) + delta;
  // Taking away more keys than there are leaves none: 2 with a delta of -3 is stored, and
  // returned, as 0.
  if (count < 0) count = 0;
  keys::write_int(store, keys::key, count);
  return count;
}

void count_completed_view(engine::Engine& e, engine::Object* button) {
  engine::Store& store = e.store();
  int views = keys::read_int(store, keys::viewnum);
  // The stored count excludes the current view, so 9 means this is the tenth: a key is given and
  // counting restarts at 0. A negative count is treated as 0 and becomes 1.
  if (views >= 9) {
    add_keys(store, 1);
    views = 0;
    if (button != nullptr) play_key_animation(*button);
  } else {
    views = views < 0 ? 1 : views + 1;
  }
  keys::write_int(store, keys::viewnum, views);
}

void register_key_animation(engine::Engine& e) {
  // Both the office setup and play_key_animation call this, so a repeated call must do nothing.
  if (e.templates().exists(kKeyAnimation)) return;
  e.templates().add(kKeyAnimation, [](engine::Engine&, engine::Object& root) {
    root.add_component<key_ani>();
    root.add_component<engine::AudioPlayer>("sfx/key_get", false, true);
    // [0 the glow behind, 1 the key in front]
    engine::Object& light = root.add_child("key_light");
    // Both pictures start transparent, and ingame_key_light raises their opacity. It tells the
    // glow by the name "key_light".
    light.add_component<engine::Sprite>("downfall/key_light", engine::Vec2{5.0f, 5.0f}).color.a = 0.0f;
    light.add_component<ingame_key_light>();
    engine::Object& key = root.add_child("key");
    key.set_local_position({0.0f, 0.0f, -0.1f});
    key.add_component<engine::Sprite>("ui/key", engine::Vec2{2.2f, 2.2f}).color.a = 0.0f;
    key.add_component<ingame_key_light>();
  });
}

engine::Object* play_key_animation(engine::Object& button, const std::string& template_name) {
  engine::Engine& e = button.engine();
  if (template_name == kKeyAnimation) register_key_animation(e);
  // Climbs from the button past its popup and the popups object to the office root, so the
  // animation does not hang under the popup being closed. With fewer than three parents it goes
  // under the scene root.
  engine::Object* root = &e.scene_root();
  if (engine::Object* p = button.parent()) {
    if (engine::Object* pp = p->parent()) {
      if (engine::Object* ppp = pp->parent()) root = ppp;
    }
  }
  engine::Object* ani = e.templates().instantiate(template_name, *root);
  if (ani == nullptr) {
    engine::log_error("key animation: no template '" + template_name + "'");
    return nullptr;
  }
  // Well in front of the popup's own parts, which lie around -0.1.
  ani->set_local_position({0.0f, 0.0f, -2.0f});
  return ani;
}

}  // namespace mandate
