// Contents of the aides' popups: 9 (the proposed operation), 6 (the attempt and its outcome) and 10
// (the knowledge card). Popups 9 and 10 turn their first child half round for the bodyguard, so that
// child is the two-faced art: the secretary's face at negative local z shows while unturned, the
// bodyguard's at positive local z comes to the front when turned.
#include <vector>

#include "core/labels/label_factory.hpp"
#include "core/popup_contents.hpp"
#include "core/ui/buttonsound.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "engine/touch_area.hpp"
#include "events/self/knowledge_components.hpp"
#include "events/self/self_event_components.hpp"
#include "turn/stats/stat_components.hpp"

namespace mandate {

namespace {

using engine::Object;
using engine::Vec2;
using engine::Vec3;

constexpr Vec2 kButton{2.4f, 0.88f};
constexpr Vec2 kPanel{6.0f, 7.0f};
constexpr engine::Color kInk{0.17f, 0.15f, 0.19f, 1.0f};

// Puts `first` (a child of `popup`) in front of its siblings in the child order.
void make_first_child(Object& popup, Object& first) {
  std::vector<Object*> others;
  for (const auto& c : popup.children()) {
    if (c.get() != &first) others.push_back(c.get());
  }
  for (Object* o : others) o->set_parent(first);
  for (Object* o : others) o->set_parent(popup);
}

// A face of a two-faced art object: the front at negative local z, the back at positive.
void add_face(Object& art, const char* name, const char* picture, Vec2 size, float z) {
  Object& face = art.add_child(name);
  face.set_local_position({0.0f, 0.0f, z});
  face.add_component<engine::Sprite>(picture, size);
}

Object& add_label(Object& parent, const char* name, Vec3 at, float px, engine::Color color = kInk) {
  Object& o = parent.add_child(name);
  o.set_local_position(at);
  auto& l = o.add_component<engine::Label>("", px);
  l.color = color;
  return o;
}

Object& add_button(Object& parent, const char* name, Vec3 at) {
  Object& b = parent.add_child(name);
  b.set_local_position(at);
  b.add_component<engine::Sprite>("ui/button", kButton);
  b.add_component<engine::TouchArea>(kButton);
  add_button_feel(b);
  return b;
}

Object* require(Object& popups, const char* name) {
  Object* p = popups.find_child(name);
  if (p == nullptr) engine::log_error(std::string("self-initiated events: no popup '") + name + "'");
  return p;
}

template <class T>
T* component_at(const Object* root, const char* path) {
  const Object* o = root != nullptr ? root->find(path) : nullptr;
  T* c = o != nullptr ? o->get_component<T>() : nullptr;
  if (c == nullptr) engine::log_error(std::string("self-initiated events: nothing at '") + path + "'");
  return c;
}

void fill_popup_9(Object& popup) {
  // The aide proposes; there is no way back but on to the attempt.
  if (Object* x = popup.find_child("x")) x->destroy();
  Object& art = popup.add_child("aide");
  art.set_local_position({0.0f, 0.75f, -0.02f});
  add_face(art, "secretary", "aides/chief_secretary", {2.6f, 2.6f}, -0.005f);
  add_face(art, "guard", "aides/guard_chief", {2.6f, 2.6f}, 0.005f);
  make_first_child(popup, art);

  if (Object* title = popup.find_child("title")) {
    if (auto* l = title->get_component<engine::Label>()) l->text.clear();
  }
  Object& name = add_label(popup, "name", {0.0f, -1.25f, -0.05f}, 44.0f, kSelfTitleRed);
  name.get_component<engine::Label>()->bold = true;
  name.add_component<event_self_select>();

  Object& go = add_button(popup, "go", {0.0f, -2.6f, -0.1f});
  auto& go_label = go.add_component<engine::Label>("", 36.0f);
  go_label.bold = true;
  add_label_component(go, "trans_ingame_self_buttontext");
  go.add_component<event_self_go>();
}

void fill_popup_6(Object& popup, const Object* root) {
  // [0 panel, 1 title, 2 x (the close control), 3_image, explan, 4_success, 5_fail, 6_action, 7_black]
  Object* title_obj = popup.find_child("title");
  event_self_title* title = nullptr;
  if (title_obj != nullptr) {
    title_obj->get_component<engine::Label>()->bold = true;
    title = &title_obj->add_component<event_self_title>();
  }

  event_self_action* result_ok = nullptr;
  if (Object* x = popup.find_child("x")) {
    // The close control becomes a wide OK at the foot of the popup, behind it until the outcome.
    if (auto* s = x->get_component<engine::Sprite>()) {
      s->picture = "ui/button";
      s->size = kButton;
    }
    if (auto* t = x->get_component<engine::TouchArea>()) t->size = kButton;
    auto& l = x->add_component<engine::Label>("", 36.0f);
    l.bold = true;
    add_label_component(*x, "trans_ok");
    result_ok = &x->add_component<event_self_action>();
  }

  Object& image = popup.add_child("3_image");
  image.set_local_position({0.0f, 1.55f, -0.05f});
  auto& picture = image.add_component<event_self_image>();
  image.add_component<engine::Sprite>("", Vec2{2.0f, 2.0f});
  picture.guard_image.fill("aides/guard_chief");
  picture.secretary_image.fill("aides/chief_secretary");

  Object& explan_obj = add_label(popup, "explan", {0.0f, -0.45f, -0.05f}, 27.0f);
  auto& explan = explan_obj.add_component<event_self_explan>();
  explan._popularity = component_at<ingame_stat_bar>(root, "hud/state1/1_popularity/bar");
  explan._power = component_at<ingame_stat_bar>(root, "hud/state1/2_power/bar");
  explan._diplomacy = component_at<ingame_stat_bar>(root, "hud/state1/3_diplomacy/bar");
  explan._money = component_at<ingame_money>(root, "hud/state2/0_money/money");

  auto chance_line = [&](const char* group_name, float y, const char* mark_picture) {
    Object& group = popup.add_child(group_name);
    group.set_local_position({0.0f, y, -0.05f});
    Object& text = add_label(group, "text", {0.2f, 0.0f, 0.0f}, 24.0f, kSelfLineGrey);
    text.get_component<engine::Label>()->bold = true;
    auto& line = text.add_component<event_self_sf_text>();
    Object& mark = group.add_child("mark");
    mark.set_local_position({-2.55f, 0.0f, -0.01f});
    mark.add_component<engine::Sprite>(mark_picture, Vec2{0.42f, 0.42f});
    return &line;
  };
  event_self_sf_text* success = chance_line("4_success", -2.05f, "aides/mark_o");
  event_self_sf_text* fail = chance_line("5_fail", -2.55f, "aides/mark_x");

  Object& action = popup.add_child("6_action");
  auto& action_place = action.add_component<event_self_action>();
  Object& start = add_button(action, "0_yes", {0.0f, -3.3f, 0.0f});
  Object& start_text = start.add_child("text");
  start_text.set_local_position({0.0f, 0.0f, -0.01f});
  start_text.add_component<engine::Label>("", 36.0f).bold = true;
  add_label_component(start_text, "trans_ingame_self");

  // The overlay stands 1 above the popup's centre; its whitening covers exactly the panel, so at rest
  // behind the panel nothing of it shows.
  Object& black = popup.add_child("7_black");
  black.add_component<engine::TouchArea>(kPanel, Vec2{0.0f, -1.0f});
  auto& cover = black.add_component<event_self_black>();
  Object& running = add_label(black, "title", {0.0f, 0.6f, -0.01f}, 44.0f, kSelfTitleRed);
  running.get_component<engine::Label>()->bold = true;
  add_label_component(running, "trans_ingame_self");
  Object& loading_obj = black.add_child("loading", false);
  Object& shade = black.add_child("shade");
  shade.set_local_position({0.0f, -1.0f, 0.005f});
  shade.add_component<engine::Sprite>("fx/white", kPanel);
  loading_obj.set_local_position({0.0f, -0.2f, -0.01f});
  loading_obj.add_component<engine::Label>(".", 56.0f).color = kSelfTitleRed;
  auto& loading = loading_obj.add_component<event_self_loading>();

  auto& starter = start.add_component<event_self_start>();
  starter._title = title;
  starter._black = &cover;
  loading._title = title;
  loading._explan = &explan;
  loading._black = &cover;
  loading._action = &action_place;
  loading._result_ok = result_ok;
  loading._success = success;
  loading._fail = fail;
}

void fill_popup_10(Object& popup) {
  // [0 card, 1 panel, 2 title (knowledge_title), 3 x, 4 image, 5 explan]
  Object& card = popup.add_child("card");
  card.set_local_position({0.0f, -0.05f, -0.02f});
  add_face(card, "front", "aides/card_front", {5.6f, 6.5f}, -0.005f);
  add_face(card, "back", "aides/card_back", {5.6f, 6.5f}, 0.005f);
  make_first_child(popup, card);

  if (Object* title = popup.find_child("title")) {
    title->set_local_position({0.0f, 2.5f, -0.05f});
    auto* l = title->get_component<engine::Label>();
    l->text.clear();
    l->bold = true;
    l->color = kSelfTitleRed;
    l->font_px = 44.0f;
    title->add_component<knowledge_title>();
  }
  Object& image = popup.add_child("image");
  image.set_local_position({0.0f, 1.15f, -0.05f});
  image.add_component<engine::Sprite>("", Vec2{1.9f, 1.9f});
  image.add_component<knowledge_image>();

  Object& explan = add_label(popup, "explan", {0.0f, -1.25f, -0.05f}, 28.0f);
  explan.add_component<knowledge_explan>();
}

}  // namespace

void fill_self_event_popups(engine::Engine&, engine::Object& popups) {
  const Object* root = popups.parent();
  if (Object* p = require(popups, "9_event_self_start")) fill_popup_9(*p);
  if (Object* p = require(popups, "6_event_self")) fill_popup_6(*p, root);
  if (Object* p = require(popups, "10_knowledge")) fill_popup_10(*p);
}

}  // namespace mandate
