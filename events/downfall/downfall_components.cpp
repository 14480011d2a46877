// What the game-over screen and the downfall explanation do when they open and when touched.
#include "events/downfall/downfall_components.hpp"

#include <cstdio>

#include "core/global.hpp"
#include "core/scene_names.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "turn/bonuses/rewarded.hpp"

namespace mandate {

using GlobalMember::Global;

namespace {

// Replaces the whole colour, so a tint set on the sprite goes back to white. An object without a
// sprite is left as it is.
void set_alpha(engine::Object& o, float a) {
  if (auto* s = o.get_component<engine::Sprite>()) s->color = {1.0f, 1.0f, 1.0f, a};
}

// `cached` is the caller's own field, taken by reference, so the lookup is kept there after the
// first hit. A miss stays null and is tried again at the next call.
engine::Label* own_label(engine::Object& o, engine::Label*& cached) {
  if (cached == nullptr) cached = o.get_component<engine::Label>();
  return cached;
}

}  // namespace

// ---- Popup 11 ------------------------------------------------------------------------------------

void die_president::on_enable() {
  const int leader = Global::presidentnum;
  auto* sprite = object().get_component<engine::Sprite>();
  // An index outside `_image` leaves the picture that the sprite already has.
  if (sprite == nullptr || leader < 0 || leader >= static_cast<int>(_image.size())) return;
  sprite->picture = _image[static_cast<std::size_t>(leader)];
}

void die_sweat::awake() {
  // The popup builder places the object before it adds this component, so the height read here is
  // the placed one.
  x = object().local_position().x;
  tempy = object().local_position().y;
  y = tempy;
}

void die_sweat::on_enable() {
  y = tempy;
  a = 1.0f;
}

void die_sweat::update() {
  // The step is per update, not per second: the drop sinks about 1 unit in about 100 updates while
  // its alpha runs from 1 to 0, then both start again.
  y -= 0.01f;
  a -= 0.01f;
  if (a < 0.0f) {
    a = 1.0f;
    y = tempy;
  }
  object().set_local_position({x, y, -0.1f});
  set_alpha(object(), a);
}

void die_gameover::on_enable() {
  a = 0.0f;
  frame = 0;
  shown_ = false;
  running_ = false;
  show_alpha();
  // The buttons stay hidden until the second word has faded in.
  if (_okBtn != nullptr) _okBtn->set_active(false);
  if (_adsBtn != nullptr) _adsBtn->set_active(false);
  // Only the word with an `_over` starts here; the other stays at alpha 0 until the first calls
  // begin() on it.
  if (_over != nullptr) begin();
}

void die_gameover::begin() {
  a = 0.0f;
  frame = 0;
  shown_ = false;
  running_ = true;
  show_alpha();
}

void die_gameover::show_alpha() { set_alpha(object(), a > 1.0f ? 1.0f : a); }

// At 0.015 an update, the 67th takes `a` to about 1.005 and ends the fade. A word with an `_over`
// then hands on and stops; the other keeps running, counts 60 more updates, shows the buttons and
// stops.
void die_gameover::update() {
  if (!running_) return;
  if (a <= 1.0f) {
    a += 0.015f;
    show_alpha();
    if (a > 1.0f && _over != nullptr) {
      if (auto* next = _over->get_component<die_gameover>()) next->begin();
      running_ = false;
    }
    return;
  }
  if (shown_) return;
  if (++frame < 60) return;
  shown_ = true;
  running_ = false;
  if (_okBtn != nullptr) _okBtn->set_active(true);
  if (_adsBtn != nullptr) _adsBtn->set_active(true);
  // Scaled time stands still while the buttons are up; the replay branch of die_button and
  // resurrect() set the scale back to 1.
  engine().set_time_scale(0.0f);
}

// ---- Popup 12 ------------------------------------------------------------------------------------

const std::string& DownfallStories::of(int dienum, int die_ran) const {
  // The result is a reference, so the empty string has to outlive the call.
  static const std::string none;
  if (die_ran < 0 || die_ran > 2) return none;
  const auto i = static_cast<std::size_t>(die_ran);
  switch (dienum) {
    case 0:
      return _money[i];
    case 1:
      return _popularity[i];
    case 2:
      return _power[i];
    case 3:
      return _diplomacy[i];
    default:
      return none;
  }
}

void die_title::on_enable() {
  if (engine::Label* l = own_label(object(), textmesh)) l->text = stories.of(Global::dienum, Global::die_ran);
}

void die_explan::on_enable() {
  if (engine::Label* l = own_label(object(), textmesh)) l->text = stories.of(Global::dienum, Global::die_ran);
}

void die_image::on_enable() {
  dieran = Global::die_ran;
  dienum = Global::dienum;
  if (spriteRenderer == nullptr) spriteRenderer = object().get_component<engine::Sprite>();
  if (spriteRenderer != nullptr) spriteRenderer->picture = stories.of(dienum, dieran);
  if (_leader == nullptr) return;
  // Places in the 2.8 x 2.1 picture (0.7 units = 100 px of its 400 x 300 drawing).
  struct Place {
    int dienum, die_ran;
    engine::Vec3 at;
  };
  // The places are relative to the centre of the picture: 0.83 / 0.7 x 100 puts the figure about
  // 119 drawing pixels to the right of the middle.
  constexpr Place kPlaces[] = {{2, 2, {0.83f, -0.32f, -0.01f}}, {3, 1, {-0.35f, 0.2f, -0.01f}}};
  // Hidden first, so that opening the popup for another story does not keep the figure of the
  // earlier one.
  _leader->color.a = 0.0f;
  for (const Place& p : kPlaces) {
    if (p.dienum != dienum || p.die_ran != dieran) continue;
    const int leader = Global::presidentnum >= 0 && Global::presidentnum < 12 ? Global::presidentnum : 0;
    _leader->picture = "leaders/leader_" + std::to_string(leader);
    _leader->size = {0.75f, 1.0f};
    _leader->color.a = 1.0f;
    _leader->object().set_local_position(p.at);
  }
}

void die_week_money::awake() { num = object().name() == "3_week" ? 0 : 1; }

void die_week_money::on_enable() {
  engine::Label* l = own_label(object(), textmesh);
  if (l == nullptr) return;
  const bool korean = Global::language == 0;
  if (num == 0) {
    l->text = (korean ? "최종임기 : " : "Final term : ") + std::to_string(Global::month) +
              (korean ? " 개월" : " Month");
  } else {
    l->text = (korean ? "시작 금액 + " : "Starting Money + ") + std::to_string(50 * Global::month);
  }
}

void die_button::awake() {
  const std::string& name = object().name();
  // Every name but the first two ends up as 2, the share page opened unchanged.
  num = name == "6_replay" ? 0 : (name == "7_twitter" ? 1 : 2);
}

void die_button::on_touch_up() {
  engine::Engine& e = engine();
  switch (num) {
    case 0:
      die = true;
      Global::diebool = true;
      e.scenes().load(std::string(scene::select));
      e.set_time_scale(1.0f);
      break;
    case 1: {
      const std::string page = setting_text("share_pages.twitter");
      if (!page.empty()) e.device().open_url(share_post_url(page));
      break;
    }
    default: {
      const std::string page = setting_text("share_pages.facebook");
      if (!page.empty()) e.device().open_url(page);
      break;
    }
  }
}

std::string url_escape(const std::string& text) {
  std::string out;
  for (const char ch : text) {
    // Where char is signed, a byte from 0x80 up would widen to a negative int and no longer print
    // as two digits. With the cast the three bytes of "개" give %EA%B0%9C.
    const auto c = static_cast<unsigned char>(ch);
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.' || c == '~';
    if (plain) {
      out += ch;
    } else {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    }
  }
  return out;
}

std::string share_post_url(const std::string& page) {
  // A page that already carries a query is extended with `&`, since a second `?` would not begin a
  // new parameter.
  const char joint = page.find('?') == std::string::npos ? '?' : '&';
  return page + joint + "text=" + url_escape("") + "&lang=" + url_escape("kor");
}

}  // namespace mandate
