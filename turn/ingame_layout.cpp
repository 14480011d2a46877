// Layout of the office. Places and depths follow the tutorial's order: elements rest at depth -0.1
// (the category buttons at -0.45), the tutorial's dark sheet lies in front of them, and the elements
// it brings forward go in front of the sheet. Hidden things sit behind the office backdrop (z > 0.1).
#include "turn/ingame_layout.hpp"

#include <array>
#include <string>

#include "core/global.hpp"
#include "core/labels/label_factory.hpp"
#include "core/leaderboard.hpp"
#include "core/popups/balloonstate.hpp"
#include "core/ui/buttonsound.hpp"
#include "core/ui/ingame_balloon_x.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/engine.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "engine/touch_area.hpp"
#include "turn/menu/category_menu.hpp"
#include "turn/menu/extra_buttons.hpp"
#include "turn/menu/menu_cover.hpp"
#include "turn/result/result_components.hpp"
#include "turn/scenery/clouds.hpp"
#include "turn/scenery/flash.hpp"
#include "turn/scenery/ingame_arrow.hpp"
#include "turn/scenery/sky.hpp"
#include "turn/scenery/white_effect.hpp"
#include "turn/stats/stat_components.hpp"
#include "turn/status/portrait.hpp"
#include "turn/status/president_animator.hpp"
#include "turn/status/stamina_display.hpp"
#include "turn/status/status_rows.hpp"

namespace mandate {

using engine::Object;
using engine::Vec2;
using engine::Vec3;
using GlobalMember::Global;

namespace {

// Builds the office scene as one tree of objects under a given root and wires the parts to each
// other while it does so. A few small helpers make the picture, text and button objects; one
// builder for each region places them and attaches the components that run them later. What one
// region needs from another travels as plain object pointers: the HUD rows and month label go to
// the result popup, the stamina text and bar to the extra buttons and the ability rows, and the
// menu popup's picture to the category buttons. This fixes the order of the calls, since whatever
// is pointed at has to be built first.
constexpr Vec2 kScreen{7.2f, 12.8f};
constexpr engine::Color kInk{0.169f, 0.145f, 0.188f, 1.0f};
constexpr engine::Color kNavy{0.204f, 0.259f, 0.420f, 1.0f};
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kCream{1.0f, 0.945f, 0.839f, 1.0f};
constexpr engine::Color kWood{0.725f, 0.471f, 0.290f, 1.0f};
constexpr engine::Color kWoodDark{0.478f, 0.294f, 0.165f, 1.0f};
constexpr engine::Color kWoodLight{0.867f, 0.659f, 0.455f, 1.0f};
constexpr engine::Color kHudBand{0.204f, 0.259f, 0.420f, 0.82f};

// Chooses the text once, while the layout is being built: language 0 gives the Korean text, any
// other value the English one. A label filled this way keeps its text if the language changes
// later, unlike the captions that get a label component.
const char* in_language(const char* ko, const char* en) { return Global::language == 0 ? ko : en; }

// The base of box() and button(). The position is relative to `parent`, so depths add up along the
// tree: a child at -0.01 under a parent at -0.1 ends at -0.11, just in front of it. The returned
// reference lets callers attach more components.
Object& sprite(Object& parent, const char* name, std::string picture, Vec2 size, Vec3 at) {
  Object& o = parent.add_child(name);
  o.set_local_position(at);
  o.add_component<engine::Sprite>(std::move(picture), size);
  return o;
}

// The colour is set through a component lookup that needs no null check, because sprite() has just
// added the Sprite.
Object& box(Object& parent, const char* name, engine::Color color, Vec2 size, Vec3 at) {
  Object& o = sprite(parent, name, "", size, at);
  o.get_component<engine::Sprite>()->color = color;
  return o;
}

// Puts the text on an object that already exists, where label() makes a new child for it. The size
// goes in through the constructor; colour, weight and alignment are set afterwards on the
// component.
engine::Label& add_label(Object& o, std::string text, float px, engine::Color color, bool bold = false,
                         engine::TextAlign align = engine::TextAlign::center) {
  auto& l = o.add_component<engine::Label>(std::move(text), px);
  l.color = color;
  l.bold = bold;
  l.align = align;
  return l;
}

// The alignment decides which part of the text stays at `at` when its length changes. Labels whose
// text a component fills in later start out empty or as a placeholder number.
Object& label(Object& parent, const char* name, std::string text, float px, Vec3 at, engine::Color color,
              bool bold = false, engine::TextAlign align = engine::TextAlign::center) {
  Object& o = parent.add_child(name);
  o.set_local_position(at);
  add_label(o, std::move(text), px, color, bold, align);
  return o;
}

// The touch area takes the size of the picture. Only the press feel is attached here; what a press
// does comes from the component the caller adds to the returned object.
Object& button(Object& parent, const char* name, std::string picture, Vec2 size, Vec3 at) {
  Object& o = sprite(parent, name, std::move(picture), size, at);
  o.add_component<engine::TouchArea>(size);
  add_button_feel(o);
  return o;
}

// ---- Scenery -------------------------------------------------------------------------------------

void build_scenery(Object& root) {
  Object& scenery = root.add_child("scenery");
  // Three copies of the day strip, so the window is covered wherever the wrap stands.
  Object& sky = scenery.add_child("sky");
  // Each strip is 28.8 wide, four screen widths, and the copies stand at -28.8, 0 and 28.8.
  // Together they run without a gap from -43.2 to 43.2. They are children of "sky", so moving that
  // one object moves all three.
  for (int i = -1; i <= 1; ++i) {
    sprite(sky, i == 0 ? "strip" : (i < 0 ? "strip_left" : "strip_right"), "scenery/sky", {28.8f, 5.6f},
           {28.8f * static_cast<float>(i), 0.0f, 0.0f});
  }
  sky.add_component<ingame_sky>();

  Object& park = sprite(scenery, "park", "scenery/park_spring", {7.2f, 5.6f}, {0.0f, 2.3f, 0.18f});
  park.add_component<ingame_park>();
  // The shadow has the park's size and place but lies 0.01 nearer, at 0.17, so it darkens the park
  // and stays behind the clouds at 0.15 and the office at 0.1. It starts fully transparent and is
  // given the sky object, which therefore has to be built before it.
  Object& shadow = sprite(scenery, "park_shadow", "scenery/park_shadow", {7.2f, 5.6f}, {0.0f, 2.3f, 0.17f});
  shadow.get_component<engine::Sprite>()->color.a = 0.0f;
  shadow.add_component<park_shadow>()._sky = &sky;

  Object& clouds = scenery.add_child("clouds");
  for (int i = 0; i < 5; ++i) {
    const std::string name = "cloud_" + std::to_string(i);
    // Clouds start at x 5.0, well past the right screen edge at 3.6.
    Object& cloud = sprite(clouds, name.c_str(), "scenery/cloud_" + std::to_string(i), {}, {5.0f, 4.0f, 0.15f});
    cloud.add_component<ingame_cloud>();
  }
  // Attached after the loop, when its five clouds are already children of the object.
  clouds.add_component<ingame_cloudmanager>();

  sprite(scenery, "office", "scenery/office", kScreen, {0.0f, 0.0f, 0.1f});

  for (int i = 0; i < 3; ++i) {
    const std::string name = "flash_" + std::to_string(i);
    // The flashes start transparent at one common place, low in the middle of the screen. Each has
    // its own audio player, so the three sounds do not share one.
    Object& f = sprite(scenery, name.c_str(), "fx/sparkle", {1.2f, 1.2f}, {0.0f, -4.0f, -0.1f});
    f.get_component<engine::Sprite>()->color.a = 0.0f;
    f.add_component<engine::AudioPlayer>("sfx/flash");
    f.add_component<flash>();
  }
}

// ---- Statistics HUD ------------------------------------------------------------------------------

// One 0..100 statistic: [0 track, 1 bar, 2 percent, 3 arrow, 4 caption, 5 icon].
void build_stat_group(Object& row, const char* name, const char* icon, float x, engine::Color fill) {
  Object& g = row.add_child(name);
  // The group's depth is added to that of its parts: track -0.14, bar -0.15, percent -0.17 and
  // arrow -0.21, so the number stays readable over the bar. The bar is 0.05 narrower than its
  // track, which leaves a rim of 0.025 at each end. Adding a child between the existing ones would
  // shift the indices listed above.
  g.set_local_position({x, 0.0f, -0.1f});
  sprite(g, "track", "ui/bar_back", {2.2f, 0.36f}, {0.0f, -0.18f, -0.04f});
  Object& bar = box(g, "bar", fill, {2.15f, 0.24f}, {0.0f, -0.18f, -0.05f});
  bar.add_component<ingame_stat_bar>();
  Object& percent = label(g, "percent", "", 22.0f, {0.0f, -0.18f, -0.07f}, kWhite, true);
  percent.add_component<ingame_stat_percent>();
  Object& arrow = sprite(g, "arrow", "ui/arrow_up", {0.22f, 0.3f}, {0.98f, 0.0f, -0.11f});
  arrow.add_component<ingame_arrow>();
  Object& caption = label(g, "caption", "", 24.0f, {0.15f, 0.24f, -0.02f}, kWhite, true);
  add_label_component(caption, "trans_ingame_state_1");
  sprite(g, "icon", icon, {0.42f, 0.42f}, {-0.78f, 0.24f, -0.02f});
}

// Returns the month label (the result's OK button needs it).
Object& build_hud(Object& root, Object*& state1, Object*& state2) {
  Object& hud = root.add_child("hud");
  // The band reaches from 4.1 up to the screen's top edge at 6.4 and holds both rows, at 5.9 and
  // 4.7. At -0.03 it lies behind all parts of the rows.
  box(hud, "band", kHudBand, {7.2f, 2.3f}, {0.0f, 5.25f, -0.03f});

  // First row: money, month, term number, country rating.
  Object& top = hud.add_child("state2");
  top.set_local_position({0.0f, 5.9f, 0.0f});
  // The names run against the order on the screen: `state2` is the upper row with money and month,
  // `state1` the lower one with the three statistics. Both are set here for the caller, who hands
  // them to the result popup.
  state2 = &top;
  Object& money = top.add_child("0_money");
  money.set_local_position({-2.65f, 0.0f, -0.1f});
  Object& money_label = label(money, "money", "0", 30.0f, {-0.3f, 0.0f, -0.02f}, kWhite, true, engine::TextAlign::left);
  money_label.add_component<ingame_money>();
  Object& money_arrow = sprite(money, "arrow", "ui/arrow_up", {0.22f, 0.3f}, {0.95f, 0.0f, -0.11f});
  money_arrow.add_component<ingame_arrow>();
  sprite(money, "icon", "ingame/stat_money", {0.55f, 0.55f}, {-0.6f, 0.0f, -0.02f});
  // No sprite is attached to this bar, unlike the bars of the second row; the object only carries
  // the component.
  money.add_child("bar").add_component<ingame_stat_bar>();

  Object& month = sprite(top, "month_plaque", "ingame/month_plaque", {1.75f, 0.62f}, {-0.62f, 0.0f, -0.05f});
  // The number is right-aligned at -0.2 and its caption left-aligned at -0.12. The number
  // therefore grows to the left when it gets a second digit, and the gap of 0.08 to the caption
  // stays the same. The term plaque below uses the same pairing, at -0.36 and -0.3.
  Object& month_number = label(month, "month_num", "1", 30.0f, {-0.2f, 0.0f, -0.01f}, kWhite, true,
                               engine::TextAlign::right);
  month_number.add_component<ingame_month>();
  Object& month_caption = label(month, "month", "", 22.0f, {-0.12f, 0.0f, -0.01f}, kWhite, false,
                                engine::TextAlign::left);
  add_label_component(month_caption, "trans_ingame_state_0");

  Object& term = sprite(top, "term_plaque", "ingame/term_plaque", {1.6f, 0.62f}, {1.1f, 0.0f, -0.05f});
  Object& term_number = label(term, "reelection_num", "1", 26.0f, {-0.36f, 0.0f, -0.01f}, kWhite, true,
                              engine::TextAlign::right);
  term_number.add_component<ingame_reelection>();
  Object& term_caption = label(term, "reelection", "", 17.0f, {-0.3f, 0.0f, -0.01f}, kWhite, false,
                               engine::TextAlign::left);
  add_label_component(term_caption, "trans_ingame_state_0");

  Object& rating = label(top, "rating", "", 18.0f, {2.45f, 0.0f, -0.05f}, kWhite, true);
  add_label_component(rating, "trans_ingame_state_0");
  Object& medal = sprite(top, "medal", "medals/medal_0", {0.5f, 0.58f}, {3.2f, 0.0f, -0.05f});
  medal.add_component<ingame_medal>();

  // Second row: the three 0..100 statistics.
  Object& row = hud.add_child("state1");
  row.set_local_position({0.0f, 4.7f, 0.0f});
  state1 = &row;
  // The groups stand 2.325 apart and their tracks are 2.2 wide, which leaves 0.125 between
  // neighbours. The outer tracks end at 3.425, inside the screen edge at 3.6.
  build_stat_group(row, "1_popularity", "ingame/stat_popularity", -2.325f, {0.898f, 0.325f, 0.239f, 1.0f});
  build_stat_group(row, "2_power", "ingame/stat_power", 0.0f, {0.494f, 0.353f, 0.659f, 1.0f});
  build_stat_group(row, "3_diplomacy", "ingame/stat_diplomacy", 2.325f, {0.184f, 0.659f, 0.604f, 1.0f});

  Object& options = button(hud, "option", "ingame/button_options", {0.75f, 0.75f}, {-3.05f, 3.55f, -0.1f});
  options.add_component<ingame_option>();
  return month_number;
}

// ---- The leader at the desk ----------------------------------------------------------------------

struct StaminaDisplay {
  // Both pointers refer to objects in the tree under "stamina" and own nothing. They are null
  // until build_desk sets them, and are handed on to components that have to reach the stamina
  // display from elsewhere.
  Object* text = nullptr;
  Object* bar = nullptr;
};

// Builds the leader, the point button, the desk, the stamina display and the extra buttons. The
// stamina display has to come before the extra buttons, because each of them is given its text and
// bar; the same pair is returned for the status popup.
StaminaDisplay build_desk(Object& root) {
  Object& leader = root.add_child("leader");
  leader.set_local_position({0.0f, 0.2f, 0.0f});
  Object& portrait = sprite(leader, "president", "portraits/portrait_0", {2.0f, 2.0f}, {0.0f, 0.25f, -0.1f});
  // The touch area is smaller than the 2.0 by 2.0 picture, so a tap on the picture's outer margin
  // does not count as a tap on the leader.
  portrait.add_component<engine::TouchArea>(Vec2{1.6f, 1.9f});
  portrait.add_component<president_animator>();
  portrait.add_component<ingame_president>();
  Object& plate = box(leader, "name_plate", kNavy, {2.2f, 0.42f}, {0.0f, -0.95f, -0.12f});
  Object& name = label(plate, "name", in_language("대통령", "President"), 24.0f, {0.0f, 0.0f, -0.01f}, kWhite, true);
  name.add_component<ingame_name>();

  // The status-point button, its count and the marker that bobs while points wait.
  Object& points = root.add_child("point");
  points.set_local_position({2.85f, 0.0f, -0.1f});
  Object& open = button(points, "status", "ingame/button_status", {0.8f, 0.8f}, {0.0f, 0.0f, -0.01f});
  open.add_component<ingame_ap_open>();
  Object& count = label(points, "ap", "0", 28.0f, {0.0f, -0.6f, -0.02f}, kNavy, true);
  count.add_component<ingame_ap>();
  Object& marker = sprite(points, "marker", "ingame/point_marker", {0.42f, 0.55f}, {0.3f, 0.55f, -0.01f});
  marker.add_component<ingame_point>();

  // The desk, drawn behind everything that lies on it.
  Object& desk = root.add_child("desk");
  desk.set_local_position({0.0f, -1.2f, 0.0f});
  // All three boards lie between the office backdrop at 0.1 and the elements at -0.1. Among
  // themselves the top (0.06) covers the base (0.065) and the front (0.07), which hides the
  // joints: the front ends at y 0.45, inside the top's span of 0.35 to 0.65.
  box(desk, "top", kWoodLight, {6.4f, 0.3f}, {0.0f, 0.5f, 0.06f});
  box(desk, "front", kWood, {6.0f, 2.1f}, {0.0f, -0.6f, 0.07f});
  box(desk, "base", kWoodDark, {6.2f, 0.14f}, {0.0f, -1.62f, 0.065f});

  StaminaDisplay stamina_display;
  Object& stamina = root.add_child("stamina");
  stamina.set_local_position({0.0f, -3.7f, -0.1f});
  // The scale applies to everything below: the track of 3.25 shows 2.6 wide, and the text offset
  // of -0.42 becomes about -0.34. New sizes and offsets in this group have to be given before
  // scaling.
  stamina.set_local_scale({0.8f, 0.8f, 1.0f});
  sprite(stamina, "track", "ui/bar_back", {3.25f, 0.36f}, {0.0f, 0.025f, -0.005f});
  Object& bar = sprite(stamina, "bar", "ui/bar_fill", {3.15f, 0.28f}, {0.0f, 0.025f, -0.01f});
  bar.get_component<engine::Sprite>()->color = {0.424f, 0.757f, 0.392f, 1.0f};
  bar.add_component<ingame_stamina_bar>();
  // The caption and its icon sit under the bar: the tails of the popups that point at the desk end
  // above it, and the popups that reach lower cover it whole.
  Object& text = label(stamina, "text", "", 28.0f, {0.2f, -0.42f, -0.01f}, kWhite, true);
  text.add_component<ingame_stamina_text>();
  sprite(stamina, "icon", "ingame/stamina", {0.5f, 0.5f}, {-1.2f, -0.42f, -0.01f});
  stamina_display.text = &text;
  stamina_display.bar = &bar;

  // The extra buttons on and around the desk; the achievements one sits on the wall.
  Object& extras = root.add_child("extra");
  extras.set_local_position({0.0f, -1.2f, 0.0f});
  struct Extra {
    const char* name;
    const char* picture;
    Vec3 at;
    float size;
  };
  // Places are relative to the group at y -1.2. The achievements button at 4.75 thus ends at 3.55,
  // level with the options button, and its x of 3.05 mirrors that button's -3.05. The guard and
  // secretary buttons land at y -3.5, left and right of the stamina bar.
  const std::array<Extra, 5> placed = {{{"0_document", "ingame/extra_document", {-1.5f, 0.0f, -0.1f}, 1.1f},
                                        {"1_achieve", "ingame/button_achievements", {3.05f, 4.75f, -0.1f}, 0.75f},
                                        {"2_guard", "ingame/extra_guard", {-2.1f, -2.3f, -0.1f}, 1.1f},
                                        {"3_secretary", "ingame/extra_secretary", {2.1f, -2.3f, -0.1f}, 1.1f},
                                        {"4_quiz", "ingame/extra_quiz", {0.0f, -1.35f, -0.1f}, 1.0f}}};
  for (const Extra& x : placed) {
    Object& b = button(extras, x.name, x.picture, {x.size, x.size}, x.at);
    auto& ab = b.add_component<active_button>();
    // Set on every extra button, whichever one it is, so the component can be used alike on all
    // five.
    ab._stamina_text = stamina_display.text;
    ab._stamina_bar = stamina_display.bar;
  }
  return stamina_display;
}

// ---- Monthly menu --------------------------------------------------------------------------------

void build_menu(Object& root, Object* balloon_picture) {
  Object& menu = root.add_child("select");
  constexpr float kRowY = -5.3f;
  const std::array<const char*, 3> names = {"0_policy", "1_media", "2_power"};
  // The columns are 1.7 apart and a category is 1.6 wide, which leaves a gap of 0.1 for the three
  // categories. The fourth column is for the invest button, which the loop does not build.
  const std::array<float, 4> xs = {-2.55f, -0.85f, 0.85f, 2.55f};
  constexpr Vec2 kCategory{1.6f, 1.31f};
  for (std::size_t i = 0; i < names.size(); ++i) {
    Object& b = menu.add_child(names[i]);
    b.set_local_position({xs[i], kRowY, -0.45f});
    // The category object itself has no picture, since its face is a child, so the touch area is
    // given the face's size by hand. `_selectballoon` below is null when the menu popup was not
    // found.
    b.add_component<engine::TouchArea>(kCategory);
    add_button_feel(b);
    b.add_component<select_0>()._selectballoon = balloon_picture;
    // [0 caption on the lower band, 1 face, 2 the sparkle that goes once a category is chosen]
    Object& caption = label(b, "caption", "", 26.0f, {0.0f, -0.4f, -0.02f}, kWhite, true);
    add_label_component(caption, "trans_ingame_select");
    // The face is the second child yet lies behind the caption, because depth and not child order
    // decides this: -0.01 against -0.02.
    sprite(b, "face", "ingame/category_" + std::to_string(i), kCategory, {0.0f, 0.0f, -0.01f});
    sprite(b, "sparkle", "fx/sparkle", {0.45f, 0.45f}, {0.62f, 0.5f, -0.03f});
  }
  // The invest button stands in the row as its fourth member.
  Object& invest = button(menu, "3_invest", "ingame/extra_invest", {1.15f, 1.15f}, {xs[3], kRowY + 0.12f, -0.45f});
  Object& invest_caption = label(invest, "caption", "", 26.0f, {0.0f, -0.62f, -0.02f}, kWhite, true);
  add_label_component(invest_caption, "trans_ingame_select");

  // At -0.5 the cover lies in front of the whole row: the foremost part of a category, its
  // sparkle, ends at -0.48. A part placed more than 0.05 in front of its button would show
  // through. The cover spans y -6.25 to -4.35, and its own touch area has the same size.
  Object& cover = sprite(menu, "black", "ingame/menu_cover", {7.2f, 1.9f}, {0.0f, kRowY, -0.5f});
  cover.add_component<engine::TouchArea>(Vec2{7.2f, 1.9f});
  cover.add_component<ingame_select_black>();
  Object& pointer = sprite(menu, "pointer", "ingame/menu_pointer", {0.45f, 0.56f}, {-2.55f, -4.35f, -0.5f});
  pointer.add_component<ingame_select_point>();
}

// ---- Popup contents ------------------------------------------------------------------------------

Object* balloon_title(Object& popup) { return popup.find_child("title"); }

// Does nothing when the popup has no title or the title has no label. It has to run after
// build_ingame_layout has cleared the placeholder titles, or its text would be wiped again.
void set_title(Object& popup, const char* ko, const char* en) {
  if (Object* t = balloon_title(popup)) {
    if (auto* l = t->get_component<engine::Label>()) {
      l->text = in_language(ko, en);
      l->color = kNavy;
      l->bold = true;
    }
  }
}

// Popup 0: the category's picture and its four actions in a two-by-two grid.
Object* fill_menu_popup(Object& popup) {
  // This picture is what the function returns. build_menu stores it in each category button, so
  // this popup has to be filled before the menu is built.
  Object& picture = sprite(popup, "balloon", "ingame/category_0", {1.9f, 1.55f}, {0.0f, 2.35f, -0.05f});
  picture.add_component<ingame_selectballoon>();
  Object& actions = popup.add_child("actions");
  actions.set_local_position({0.0f, 0.0f, -0.05f});
  // The columns leave 0.3 between buttons that are 2.5 wide. The rows are 2.2 apart and the touch
  // areas 2.1 high, so an upper and a lower action stay 0.1 apart and a tap cannot hit both.
  const std::array<Vec3, 4> slots = {{{-1.4f, 0.45f, 0.0f}, {1.4f, 0.45f, 0.0f}, {-1.4f, -1.75f, 0.0f},
                                      {1.4f, -1.75f, 0.0f}}};
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const std::string slot_name = "action_" + std::to_string(i);
    Object& slot = actions.add_child(slot_name);
    slot.set_local_position(slots[i]);
    Object& b = sprite(slot, "button", "ui/button", {2.5f, 0.95f}, {0.0f, -0.6f, -0.01f});
    // The area is higher than the button and shifted up by 0.55, so it reaches from -0.5 to 1.6
    // around the button's centre. That takes in nearly all of the icon above, and a tap on the
    // icon starts the action too.
    b.add_component<engine::TouchArea>(Vec2{2.5f, 2.1f}, Vec2{0.0f, 0.55f});
    add_button_feel(b);
    b.add_component<startmini>();
    Object& title = label(b, "title", "", 30.0f, {0.0f, 0.02f, -0.01f}, kInk, true);
    title.get_component<engine::Label>()->line_spacing = 1.0f;
    title.add_component<ingame_select_title>();
    sprite(b, "icon", "ingame/action_" + std::to_string(i), {1.15f, 1.15f}, {0.0f, 1.15f, -0.01f});
  }
  return &picture;
}

// Popup 2: the rank, the three counts and the four changes for the scoring.
void fill_result_popup(Object& popup, Object* state1, Object* state2, Object* month) {
  set_title(popup, "이번 달 결과", "This month's result");
  // The rank is built before the money row, whose number is given a pointer to it further down.
  Object& rank = sprite(popup, "rank", "ingame/rank_0", {1.5f, 1.5f}, {-1.6f, 1.25f, -0.05f});
  rank.add_component<result_rank>();

  struct Count {
    const char* name;
    const char* ko;
    const char* en;
    float y;
  };
  const std::array<Count, 3> counts = {{{"0_perfect", "성공", "Perfect", 1.85f},
                                        {"1_miss", "실패", "Miss", 1.25f},
                                        {"2_combo", "콤보", "Combo", 0.65f}}};
  for (const Count& c : counts) {
    // The number is right-aligned at 2.35, so it grows to the left. Its caption is a child at
    // -1.85 and thus starts at x 0.5 in the popup; moving the number takes the caption along.
    Object& n = label(popup, c.name, "0", 30.0f, {2.35f, c.y, -0.05f}, kNavy, true, engine::TextAlign::right);
    n.add_component<result_pmc>();
    label(n, "caption", in_language(c.ko, c.en), 26.0f, {-1.85f, 0.0f, 0.0f}, kInk, false, engine::TextAlign::left);
  }

  Object& money = popup.add_child("3_money");
  money.set_local_position({0.0f, -0.05f, -0.05f});
  Object& money_num = label(money, "num", "0", 34.0f, {0.35f, 0.0f, -0.01f}, kInk, true);
  // Only the money number is given the rank. The three statistics below use the same component
  // without it, and have a colour component and an arrow that money lacks.
  money_num.add_component<result_num>()._rank = &rank;
  sprite(money, "icon", "ingame/stat_money", {0.55f, 0.55f}, {-0.9f, 0.0f, -0.01f});

  struct Group {
    const char* name;
    const char* icon;
    float x;
  };
  const std::array<Group, 3> groups = {{{"4_popularity", "ingame/stat_popularity", -1.85f},
                                        {"5_power", "ingame/stat_power", 0.0f},
                                        {"6_diplomacy", "ingame/stat_diplomacy", 1.85f}}};
  for (const Group& g : groups) {
    Object& group = popup.add_child(g.name);
    group.set_local_position({g.x, -1.3f, -0.05f});
    sprite(group, "icon", g.icon, {0.55f, 0.55f}, {0.0f, 0.35f, -0.01f});
    Object& caption = label(group, "caption", "", 24.0f, {0.0f, -0.1f, -0.01f}, kInk);
    add_label_component(caption, "trans_ingame_result");
    Object& num = label(group, "num", "0", 30.0f, {-0.1f, -0.55f, -0.01f}, kInk, true);
    num.add_component<result_num>();
    num.add_component<result_color>();
    Object& arrow = sprite(group, "arrow", "ui/arrow_up", {0.24f, 0.32f}, {0.55f, -0.55f, -0.01f});
    arrow.add_component<result_arrow>();
  }

  // The OK button comes with the popup, so each part is looked up and skipped when absent. The
  // button's own component gets the two HUD rows and the month label, which lie outside the popup
  // and could not be found from within it by name alone.
  if (Object* ok = popup.find_child("ok")) {
    if (auto* x = ok->get_component<ingame_balloon_x>()) {
      x->_state1 = state1;
      x->_state2 = state2;
      x->_month = month;
    }
    if (auto* text = ok->get_component<engine::Label>()) {
      text->color = kInk;
      add_label_component(*ok, "trans_ok");
    }
  }
}

// Popup 3: the leader, the points left and the six ability rows.
void fill_status_popup(Object& popup, const StaminaDisplay& stamina) {
  Object& portrait = sprite(popup, "portrait", "portraits/portrait_0", {1.3f, 1.3f}, {-1.85f, 2.35f, -0.05f});
  // The number is passed on once, while the popup is built. The portrait at the desk carries an
  // ingame_president beside its animator instead.
  portrait.add_component<president_animator>().set_integer("presidentnum", Global::presidentnum);
  Object& name = label(popup, "name", in_language("대통령", "President"), 32.0f, {-0.95f, 2.6f, -0.05f}, kNavy,
                       true, engine::TextAlign::left);
  name.add_component<ingame_name>();
  name.add_component<ingame_name_color>();
  sprite(popup, "point_icon", "ingame/point_marker", {0.36f, 0.47f}, {-0.75f, 2.0f, -0.05f});
  Object& points = label(popup, "ap", "0", 30.0f, {-0.45f, 2.0f, -0.05f}, kInk, true, engine::TextAlign::left);
  points.add_component<ingame_ap>();

  const std::array<const char*, 6> rows = {"0_economic_power", "1_charm", "2_charisma", "3_diplomatic_power",
                                           "4_stamina", "5_luck"};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    Object& row = popup.add_child(rows[i]);
    // Rows go down from 1.2 in steps of 0.72, so the sixth, with index 5, lies at -2.4.
    row.set_local_position({0.0f, 1.2f - 0.72f * static_cast<float>(i), -0.05f});
    // [0 icon, 1 caption, 2 value, 3 plus]: the plus finds the value as its row's third child.
    sprite(row, "icon", "ingame/ability_" + std::to_string(i), {0.55f, 0.55f}, {-2.25f, 0.0f, -0.01f});
    Object& caption = label(row, "caption", "", 28.0f, {-1.8f, 0.0f, -0.01f}, kInk, false, engine::TextAlign::left);
    if (i < 5) {
      add_label_component(caption, "trans_ingame_status_balloon");
    } else {
      // Luck has no caption row of its own in the label table.
      caption.get_component<engine::Label>()->text = in_language("운", "Luck");
    }
    // The value has to be added before the plus and after the caption to keep its place as third
    // child. All six values get the stamina text and bar, not just the row named after stamina.
    Object& value = label(row, "value", "0", 30.0f, {1.1f, 0.0f, -0.01f}, kNavy, true);
    auto& num = value.add_component<ingame_status_num>();
    num._stamina_text = stamina.text;
    num._stamina_bar = stamina.bar;
    Object& plus = button(row, "plus", "ingame/status_plus", {0.6f, 0.6f}, {2.1f, 0.0f, -0.01f});
    plus.add_component<ingame_status_plus>();
  }
}

// Popup 14: the white flash over the whole screen, which also takes every touch while it runs.
void fill_effect_popup(Object& popup) {
  Object& white = sprite(popup, "white", "fx/white", kScreen, {0.0f, 0.0f, -0.2f});
  // The sheet starts transparent, so nothing white shows before its alpha is raised. It is a full
  // screen in size, as is its touch area.
  white.get_component<engine::Sprite>()->color.a = 0.0f;
  white.add_component<engine::TouchArea>(kScreen);
  white.add_component<white_effect>();
}

// Popup 19: the online leaderboard and the achievement list.
void fill_service_popup(Object& popup) {
  set_title(popup, "업적 · 순위", "Rankings");
  // Both buttons carry the same component with nothing set on it. What tells them apart here is
  // the object's name and its place, so neither should be changed lightly.
  Object& board = button(popup, "leaderboard", "ui/button", {3.6f, 1.0f}, {0.0f, 0.7f, -0.05f});
  board.add_component<ingame_GP_button>();
  label(board, "text", in_language("재임 순위표", "Leaderboard"), 36.0f, {0.0f, 0.03f, -0.01f}, kInk, true);
  Object& list = button(popup, "achievement", "ui/button", {3.6f, 1.0f}, {0.0f, -0.6f, -0.05f});
  list.add_component<ingame_GP_button>();
  label(list, "text", in_language("업적", "Achievements"), 36.0f, {0.0f, 0.03f, -0.01f}, kInk, true);
}

}  // namespace

// These numbers have to match the popups that build_ingame_layout fills by name. A number listed
// here without contents leaves a popup with an empty title; contents without the number leave the
// placeholder title in place, unless set_title replaces it.
bool ingame_layout_fills_popup(int number) {
  return number == 0 || number == 2 || number == 3 || number == 14 || number == 19;
}

// The order follows the pointers: the HUD gives the rows and the month, the desk gives the stamina
// display, and the menu popup gives the picture for the menu. Nothing checks for an earlier build,
// so a second call on the same root would add everything again.
void build_ingame_layout(engine::Engine&, Object& root) {
  // The reporter is a direct child of the root because find_leaderboard looks only at a caller's
  // ancestors and their direct children.
  root.add_child("Leaderboard").add_component<Leaderboard>();
  build_scenery(root);
  Object* state1 = nullptr;
  Object* state2 = nullptr;
  Object& month = build_hud(root, state1, state2);
  const StaminaDisplay stamina = build_desk(root);

  Object* popups = root.find_child("popup");
  if (popups != nullptr) {
    // The popups the office fills carry no placeholder title: their contents give their own.
    for (const auto& popup : popups->children()) {
      const PopupPlace* place = popup_named(popup->name());
      // A popup whose name is not in the table, or whose number is not one of ours, keeps its
      // title.
      if (place == nullptr || !ingame_layout_fills_popup(place->number)) continue;
      if (Object* t = balloon_title(*popup)) {
        // The text is cleared but the label stays, so set_title can still fill it for popups 2 and
        // 19. Popups 0, 3 and 14 are left with an empty title.
        if (auto* l = t->get_component<engine::Label>()) l->text.clear();
      }
    }
  }
  Object* menu_popup = popups != nullptr ? popups->find_child("0_selectballoon") : nullptr;
  Object* balloon_picture = menu_popup != nullptr ? fill_menu_popup(*menu_popup) : nullptr;
  build_menu(root, balloon_picture);
  // Without a "popup" object the office and its menu are still complete; only the contents are
  // left out. A single missing popup is likewise skipped on its own.
  if (popups == nullptr) return;
  if (Object* p = popups->find_child("2_result")) fill_result_popup(*p, state1, state2, &month);
  if (Object* p = popups->find_child("3_status")) fill_status_popup(*p, stamina);
  if (Object* p = popups->find_child("14_effect")) fill_effect_popup(*p);
  if (Object* p = popups->find_child("19_GP")) fill_service_popup(*p);
}

}  // namespace mandate
