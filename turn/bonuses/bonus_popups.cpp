// The rewarded bonuses in the office: the result's advertisement button, the invest button with the
// investment popup 17, the review prompt 18 and the key animation template.
#include <string>

#include "core/global.hpp"
#include "core/hooks.hpp"
#include "core/labels/label_factory.hpp"
#include "core/popup_contents.hpp"
#include "core/ui/buttonsound.hpp"
#include "core/ui/ingame_balloon_x.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "engine/touch_area.hpp"
#include "turn/bonuses/bonus_components.hpp"
#include "turn/bonuses/rewarded.hpp"
#include "turn/stats/month_end.hpp"

namespace mandate {

using engine::Object;
using engine::Vec2;
using engine::Vec3;
using GlobalMember::Global;

namespace {

// Fills popups that already exist in the office with their pictures, texts and actions.
// fill_bonus_popups is the way in: it registers the key animation, installs the handler for the
// result's advertisement button, then fills each popup it finds and gives the office its invest
// button. The small builders create child objects, and components added afterwards supply most of
// the texts and the reactions to touch. A missing popup is passed over silently, while a missing
// invest button is logged.
constexpr engine::Color kInk{0.169f, 0.145f, 0.188f, 1.0f};
constexpr engine::Color kNavy{0.204f, 0.259f, 0.420f, 1.0f};
// Used for both the picture and the touch area, so the part that reacts matches the part that is
// seen.
constexpr Vec2 kButton{2.4f, 0.88f};

// The choice is made when called, so a text set through it keeps its language until it is set
// again. Any value but 0 gives English.
const char* in_language(const char* ko, const char* en) { return Global::language == 0 ? ko : en; }

// The label starts empty; the caller sets the text or adds a component that does.
Object& label(Object& parent, const char* name, float px, Vec3 at, engine::Color color, bool bold = false) {
  Object& o = parent.add_child(name);
  o.set_local_position(at);
  auto& l = o.add_component<engine::Label>("", px);
  l.color = color;
  l.bold = bold;
  return o;
}

Object& picture(Object& parent, const char* name, const char* path, Vec2 size, Vec3 at) {
  Object& o = parent.add_child(name);
  o.set_local_position(at);
  o.add_component<engine::Sprite>(path, size);
  return o;
}

// Gives looks, touch area and feel but no action: the caller adds the component that reacts to the
// touch.
Object& button(Object& parent, const char* name, Vec3 at) {
  Object& b = picture(parent, name, "ui/button", kButton, at);
  b.add_component<engine::TouchArea>(kButton);
  auto& text = b.add_component<engine::Label>("", 36.0f);
  text.bold = true;
  text.color = kInk;
  add_button_feel(b);
  return b;
}

void set_title(Object& popup, const std::string& text) {
  if (Object* t = popup.find_child("title")) {
    if (auto* l = t->get_component<engine::Label>()) {
      l->text = text;
      l->color = kNavy;
      l->bold = true;
    }
  }
}

// The result's "ads" button ends the month as the OK does, so it takes the OK's statistic groups.
void fill_result_ads(Object& popup) {
  Object* ads = popup.find_child("ads");
  Object* ok = popup.find_child("ok");
  if (ads == nullptr) return;
  if (auto* text = ads->get_component<engine::Label>()) {
    text->text = in_language("광고 x2", "AD x2");
    text->color = kInk;
  }
  auto* to = ads->get_component<ingame_balloon_x>();
  auto* from = ok != nullptr ? ok->get_component<ingame_balloon_x>() : nullptr;
  // The values are copied once, when the popup is filled, so the OK's groups must already be set
  // by then.
  if (to != nullptr && from != nullptr) {
    to->_state1 = from->_state1;
    to->_state2 = from->_state2;
    to->_month = from->_month;
  }
}

void install_result_ads(engine::Engine& e) {
  popup_hooks(e).result_ads = [](Object& button) {
    // The inner handler runs only after a finished video; if none is ready, the touch changes
    // nothing here and the result stays open.
    ask_rewarded_video(button, [](Object& b) {
      // The result may have been left while the video ran.
      if (Global::balloonstate != 2) return;
      // Set before the month ends, so that whatever runs below already finds it true.
      Global::resultAdsBool = true;
      PopupHooks& hooks = popup_hooks(b.engine());
      // The hook is looked up when the video ends, so one installed after this handler still takes
      // the place of the plain month_end.
      if (hooks.month_end) {
        hooks.month_end(b);
      } else {
        month_end(b);
      }
    });
  };
}

void fill_invest_popup(Object& popup) {
  set_title(popup, in_language("투자", "Invest"));
  // A smaller z lies further in front: pictures and texts sit at -0.05 and the button at -0.1.
  picture(popup, "invest_image", "downfall/invest", {3.0f, 2.1f}, {0.0f, 1.45f, -0.05f});
  Object& explain0 = label(popup, "explain_0", 32.0f, {0.0f, 0.05f, -0.05f}, kInk, true);
  add_label_component(explain0, "trans_ingame_invest_explain");
  Object& explain1 = label(popup, "explain_1", 26.0f, {0.0f, -0.45f, -0.05f}, kNavy);
  add_label_component(explain1, "trans_ingame_invest_explain");
  Object& effect = label(popup, "effect", 30.0f, {0.0f, -1.35f, -0.05f}, kInk, true);
  // Fills this label anew at each opening, which keeps the view count current.
  effect.add_component<ingame_invest_effect>();
  Object& start = button(popup, "start", {0.0f, -2.6f, -0.1f});
  add_label_component(start, "trans_ingame_invest_start");
  // Has to sit on the button itself, because the video's callback looks for it on the object that
  // was touched.
  start.add_component<ingame_invest>();
}

void fill_review_popup(Object& popup) {
  // set_title is not used here since the wording comes from the component added below; only the
  // look is set.
  if (Object* t = popup.find_child("title")) {
    if (auto* l = t->get_component<engine::Label>()) {
      l->color = kNavy;
      l->bold = true;
      // The English question is long: smaller, it ends clear of the close button.
      if (Global::language != 0) l->font_px = 34.0f;
    }
    add_label_component(*t, "trans_ingame_review");
  }
  picture(popup, "star", "ui/button_review", {1.9f, 1.9f}, {0.0f, 1.35f, -0.05f});
  Object& text = label(popup, "text", 30.0f, {0.0f, -0.55f, -0.05f}, kInk);
  add_label_component(text, "trans_ingame_review");
  // Stands just right of the accept button: the button ends at x = 1.2, and the key, 0.7 wide
  // around 1.75, begins at 1.4.
  picture(popup, "key", "ui/key", {0.7f, 0.7f}, {1.75f, -2.6f, -0.12f});
  Object& accept = button(popup, "accept", {0.0f, -2.6f, -0.1f});
  add_label_component(accept, "trans_ok");
  // play_key_animation climbs three parents from this button, through the popup and the popups
  // object to the office root. Nesting the button deeper would make the animation land under the
  // popups instead.
  accept.add_component<ingame_review>();
}

}  // namespace

void fill_bonus_popups(engine::Engine& e, Object& popups) {
  register_key_animation(e);
  install_result_ads(e);
  if (Object* p = popups.find_child("2_result")) fill_result_ads(*p);
  if (Object* p = popups.find_child("17_invest")) fill_invest_popup(*p);
  if (Object* p = popups.find_child("18_review")) fill_review_popup(*p);
  // The invest button lies outside the popups, so it is searched for from their parent.
  Object* root = popups.parent();
  Object* invest = root != nullptr ? root->find("select/3_invest") : nullptr;
  if (invest != nullptr) {
    invest->add_component<ingame_invest_button>();
  } else {
    engine::log_error("bonuses: the office has no invest button 'select/3_invest'");
  }
}

}  // namespace mandate
