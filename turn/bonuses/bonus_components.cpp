// What the invest button, the investment popup, the review prompt and the key animation do.
#include "turn/bonuses/bonus_components.hpp"

#include <string>

#include "core/global.hpp"
#include "core/keys.hpp"
#include "core/leaderboard.hpp"
#include "core/money.hpp"
#include "engine/engine.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "turn/bonuses/rewarded.hpp"

namespace mandate {

using GlobalMember::Global;

namespace {

// Turns touches on the bonus buttons into changes of Global and the store. The office button
// merely opens the popup by setting the balloon state; the popup's button asks for a video, and
// invest runs from the callback once that video has finished. Accepting the review prompt gives a
// key directly and plays the key animation, whose pictures pause the game in start and whose glow
// resumes it at the end of update.
constexpr int kInvestPopup = 17;

bool tutorial_done(engine::Engine& e) { return keys::read_int(e.store(), keys::tutorial) == 1; }

// The investment achievement's next tier for `count` investments at tier `tier`, or 0 when none.
int next_invest_tier(int tier, int count) {
  // A call moves up one tier at most: tier 0 with 12 investments gives 1, and tier 2 follows at
  // the next investment. Tier 3 is the last and gives 0.
  if (tier == 0 && count >= 5) return 1;
  if (tier == 1 && count >= 10) return 2;
  if (tier == 2 && count >= 20) return 3;
  return 0;
}

}  // namespace

void ingame_invest_button::on_touch_up() {
  if (!tutorial_done(engine()) || !Global::adsbool) return;
  Global::balloonstate = kInvestPopup;
}

void ingame_invest::on_touch_up() {
  if (!tutorial_done(engine())) return;
  // The component is looked up again on the button handed to the callback instead of capturing
  // this, since the button may be gone by the time the video ends.
  ask_rewarded_video(object(), [](engine::Object& button) {
    if (auto* self = button.get_component<ingame_invest>()) self->invest();
  });
}

void ingame_invest::invest() {
  engine::Engine& e = engine();
  engine::Store& store = e.store();
  const int leader = Global::presidentnum;
  ran_money = e.random().range(100, 301);
  if (leader == 11) ran_money *= 2;
  // The money label stores the new money on its next frame.
  coinnum = money_plus(keys::read_int(store, keys::money(leader)), ran_money);
  Global::money = coinnum;
  Global::point += 1;
  keys::write_int(store, keys::point(leader), Global::point);

  // Closes the office's invest button, which checks this flag before opening the popup.
  Global::adsbool = false;
  Global::balloonstate = -1;
  e.set_time_scale(1.0f);

  tempnum = keys::read_int(store, keys::invest_count) + 1;
  keys::write_int(store, keys::invest_count, tempnum);
  // Uses the count that includes this investment, so the fifth one reaches tier 1 at once.
  const int tier = next_invest_tier(keys::read_int(store, keys::investment_achievement), tempnum);
  if (tier != 0) {
    keys::write_int(store, keys::investment_achievement, tier);
    leaderboard_for(object()).investment_Achievement(tier);
  }
}

void ingame_invest_effect::on_enable() {
  if (textmesh == nullptr) textmesh = object().get_component<engine::Label>();
  if (textmesh == nullptr) return;
  const std::string views = std::to_string(keys::read_int(engine().store(), keys::viewnum));
  textmesh->text = Global::language == 0 ? "돈 + 100~300\n" + views + " / 10\n스탯 + 1"
                                         : "money + 100~300\n" + views + " / 10\nstat + 1";
}

void ingame_review::on_touch_up() {
  engine::Engine& e = engine();
  engine::Store& store = e.store();
  // The prompt comes once; its key too.
  if (Global::balloonstate != 18) return;
  add_keys(store, 1);
  keys::write_int(store, keys::review, 1);
  const std::string page = setting_text("store_page");
  // setting_text returns an empty string when the setting cannot be read; the key is still given
  // and the prompt still closes.
  if (!page.empty()) e.device().open_url(page);
  Global::balloonstate = -1;
  // Here key_ani is the member string with the template's name, which hides the component class of
  // the same name.
  play_key_animation(object(), key_ani);
}

void key_ani::finish() { object().destroy(); }

void ingame_key_light::awake() {
  if (spriteRenderer == nullptr) spriteRenderer = object().get_component<engine::Sprite>();
}

void ingame_key_light::start() {
  // Created by a bonus that may resume the game in the same frame: the pause comes after it.
  engine().set_time_scale(0.0f);
  a = 0.0f;
  r = 0.0f;
  if (spriteRenderer != nullptr) spriteRenderer->color.a = 0.0f;
}

void ingame_key_light::update() {
  if (done_) return;
  // The object's name picks the role, so renaming "key_light" would leave nothing to resume the
  // game.
  const bool glow = object().name() == "key_light";
  if (!glow) {
    // Steps are counted per update and not by elapsed time, as the time scale is 0 during the
    // animation. The fade takes about 100 updates.
    if (a < 1.0f) a += 0.01f;
    if (spriteRenderer != nullptr) spriteRenderer->color.a = a > 1.0f ? 1.0f : a;
    return;
  }
  if (a <= 1.0f) {
    r += 1.0f;
    a += 0.01f;
    engine::Vec3 rot = object().local_rotation();
    rot.z = r;
    object().set_local_rotation(rot);
    if (spriteRenderer != nullptr) spriteRenderer->color.a = a > 1.0f ? 1.0f : a;
    return;
  }
  if (++hold_ < 30) return;
  // Set before the animation is destroyed, so a further update cannot resume the game a second
  // time.
  done_ = true;
  engine().set_time_scale(1.0f);
  engine::Object* root = object().parent();
  if (root != nullptr && root->get_component<key_ani>() != nullptr) {
    root->get_component<key_ani>()->finish();
  } else {
    object().destroy();
  }
}

}  // namespace mandate
