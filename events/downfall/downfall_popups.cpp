// The downfall popups: the game-over screen "11_die" with its revival offer and the explanation
// "12_die_explan" with the story of the fall, start again and share.
#include <array>
#include <optional>
#include <string>

#include "core/global.hpp"
#include "core/hooks.hpp"
#include "core/keys.hpp"
#include "core/labels/label_factory.hpp"
#include "core/popup_contents.hpp"
#include "core/ui/buttonsound.hpp"
#include "core/ui/ingame_balloon_x.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "engine/text/text_table.hpp"
#include "engine/touch_area.hpp"
#include "events/downfall/downfall_components.hpp"
#include "turn/bonuses/rewarded.hpp"
#include "turn/stats/stat_components.hpp"

namespace mandate {

using engine::Object;
using engine::Vec2;
using engine::Vec3;
using GlobalMember::Global;

namespace {

constexpr engine::Color kInk{0.169f, 0.145f, 0.188f, 1.0f};
constexpr engine::Color kNavy{0.204f, 0.259f, 0.420f, 1.0f};
constexpr engine::Color kTomato{0.898f, 0.325f, 0.239f, 1.0f};
// In the order of `dienum` as DownfallStories::of reads it. The picture names are built from these
// words, so another order would show the picture of another statistic.
constexpr std::array<const char*, 4> kStats = {"money", "popularity", "power", "diplomacy"};

// The name and the position are set before any component is added, which matters to components
// that read them in awake(), such as die_button and die_sweat.
Object& picture(Object& parent, const char* name, std::string path, Vec2 size, Vec3 at) {
  Object& o = parent.add_child(name);
  o.set_local_position(at);
  o.add_component<engine::Sprite>(std::move(path), size);
  return o;
}

Object& label(Object& parent, const char* name, float px, Vec3 at, engine::Color color, bool bold = false) {
  Object& o = parent.add_child(name);
  o.set_local_position(at);
  // The text starts empty; the component that the caller adds afterwards supplies it.
  auto& l = o.add_component<engine::Label>("", px);
  l.color = color;
  l.bold = bold;
  return o;
}

void restyle_button(Object& button, const char* label_component) {
  if (auto* l = button.get_component<engine::Label>()) l->color = kInk;
  add_label_component(button, label_component);
}

// The bar that brought the leader down: money under the button's `_state2`, popularity, power and
// diplomacy under the first, second and third child of `_state1`; else any bar of that statistic.
ingame_stat_bar* fallen_bar(Object& button, int dienum) {
  Object* group = nullptr;
  if (const auto* x = button.get_component<ingame_balloon_x>()) {
    // `dienum` 1 to 3 map to children 0 to 2 of `_state1`: power, 2, is looked for under child 1.
    // Money has its own group.
    if (dienum == 0) {
      group = x->_state2;
    } else if (x->_state1 != nullptr) {
      group = x->_state1->child(static_cast<std::size_t>(dienum - 1));
    }
  }
  if (group != nullptr) {
    // The bar's own number must agree as well, so a group laid out differently leads to the wide
    // search below instead of reviving the wrong statistic.
    if (auto* bar = group->get_component_in_children<ingame_stat_bar>(); bar != nullptr && bar->barnum == dienum) {
      return bar;
    }
  }
  ingame_stat_bar* found = nullptr;
  button.engine().for_each_object([&](Object& o) {
    // The walk over the objects is not cut short; this test keeps the first match and lets the
    // rest pass.
    if (found != nullptr) return;
    if (auto* bar = o.get_component<ingame_stat_bar>(); bar != nullptr && bar->barnum == dienum) found = bar;
  });
  return found;
}

// A video watched to the end: the fallen statistic comes back and the term goes on in the same month.
void resurrect(Object& button) {
  if (Global::balloonstate != 11) return;  // the screen was left while the video ran
  engine::Engine& e = button.engine();
  // `Global::dienum` still names the statistic that fell, and the bar is looked up only now,
  // through the groups that fill_die_popup copied to the button. Without a bar the error is logged
  // and the game still resumes, so the player is not left in a stopped scene.
  if (ingame_stat_bar* bar = fallen_bar(button, Global::dienum)) {
    bar->resurrectionTrans();
  } else {
    engine::log_error("downfall: no statistic bar " + std::to_string(Global::dienum) + " to revive");
  }
  keys::write_int(e.store(), keys::die(Global::presidentnum), 1);
  // die_gameover set the scale to 0 when it showed the buttons; without this line the term would
  // stay frozen.
  e.set_time_scale(1.0f);
  // Leaving state 11 also makes a second call for the same screen return at the check on top.
  Global::balloonstate = -1;
}

void fill_die_popup(Object& popup, Object* result_ok) {
  // The title object stays and only its text is emptied, as the art below spells the words.
  if (Object* t = popup.find_child("title")) {
    if (auto* l = t->get_component<engine::Label>()) l->text.clear();
  }
  Object& president = picture(popup, "president", "portraits/portrait_0", {2.5f, 2.5f}, {0.0f, 1.35f, -0.05f});
  auto& dp = president.add_component<die_president>();
  // The loop covers the 12 entries of `_image`, indexed by presidentnum. The portrait_0 given
  // above is what remains when that number is out of range.
  for (int i = 0; i < 12; ++i) dp._image[static_cast<std::size_t>(i)] = "portraits/portrait_" + std::to_string(i);
  picture(popup, "cloud", "downfall/gloom", {3.4f, 1.2f}, {0.0f, 2.75f, -0.06f});
  Object& sweat = picture(popup, "sweat", "downfall/sweat", {0.3f, 0.42f}, {0.78f, 1.95f, -0.1f});
  sweat.add_component<die_sweat>();

  Object* ok = popup.find_child("ok");
  Object* ads = popup.find_child("ads");
  Object& game = picture(popup, "1_game", "downfall/gameover_game", {4.4f, 1.1f}, {0.0f, -0.45f, -0.06f});
  Object& over = picture(popup, "2_over", "downfall/gameover_over", {4.4f, 1.1f}, {0.0f, -1.5f, -0.06f});
  // Only "1_game" gets an `_over`, and this alone makes it the word that starts by itself.
  // "2_over" gets the buttons, so they appear after both fades.
  game.add_component<die_gameover>()._over = &over;
  auto& second = over.add_component<die_gameover>();
  second._okBtn = ok;
  second._adsBtn = ads;
  if (ok != nullptr) restyle_button(*ok, "trans_ok");
  if (ads != nullptr) {
    restyle_button(*ads, "trans_resurrection");
    picture(*ads, "video", "downfall/video", {0.42f, 0.42f}, {-0.85f, 0.0f, -0.01f});
    // The revival finds the fallen bar through the result's statistic groups.
    auto* to = ads->get_component<ingame_balloon_x>();
    // The groups are copied as pointers, so the result button must have its own before this runs.
    // If either component is missing, fallen_bar() falls back to searching all objects.
    auto* from = result_ok != nullptr ? result_ok->get_component<ingame_balloon_x>() : nullptr;
    if (to != nullptr && from != nullptr) {
      to->_state1 = from->_state1;
      to->_state2 = from->_state2;
    }
  }
}

// With `pictures` the table and the field are not used and the strings are art paths, as
// "downfall/power_2". Otherwise the text is read in the language set at this moment and kept, so a
// later change of language does not reach it.
DownfallStories load_stories(const engine::TextTable* table, const char* field, bool pictures) {
  DownfallStories s;
  // The order has to match both kStats and the table rows. Power, 2, with story 2 is row 2 x 3 + 2
  // = 8.
  std::array<std::array<std::string, 3>*, 4> arrays = {&s._money, &s._popularity, &s._power, &s._diplomacy};
  for (std::size_t stat = 0; stat < arrays.size(); ++stat) {
    for (std::size_t story = 0; story < 3; ++story) {
      std::string& out = (*arrays[stat])[story];
      if (pictures) {
        out = std::string("downfall/") + kStats[stat] + "_" + std::to_string(story);
      } else if (table != nullptr) {
        // The try is around a single cell, so one bad row leaves one empty string and the others
        // still load.
        try {
          out = table->text(stat * 3 + story, field).in(Global::language);
        } catch (const std::exception& ex) {
          engine::log_error(std::string("downfall: ") + ex.what());
        }
      }
    }
  }
  return s;
}

void fill_explan_popup(Object& popup) {
  std::optional<engine::TextTable> table;
  try {
    table = engine::TextTable::load("downfall");
  } catch (const std::exception& ex) {
    engine::log_error(std::string("downfall: the stories cannot be loaded: ") + ex.what());
  }
  // Points into `table`, which lives to the end of this function; the strings are copied into the
  // components, so nothing refers to it later. Null when loading failed: the texts are then empty,
  // while the pictures do not need the table.
  const engine::TextTable* t = table ? &*table : nullptr;
  // Popup 12 has no close: start again or share.
  if (Object* x = popup.find_child("x")) x->destroy();

  if (Object* title = popup.find_child("title")) {
    if (auto* l = title->get_component<engine::Label>()) {
      l->color = kTomato;
      l->bold = true;
    }
    title->add_component<die_title>().stories = load_stories(t, "title", false);
  }
  Object& image = picture(popup, "2_image", "", {2.8f, 2.1f}, {0.0f, 1.5f, -0.05f});
  auto& story = image.add_component<die_image>();
  story.stories = load_stories(t, "", true);
  // A child of the picture, so the places in die_image are measured from the picture's centre.
  story._leader = &image.add_child("fallen_leader").add_component<engine::Sprite>();
  Object& explan = label(popup, "1_explan", 24.0f, {0.0f, -0.42f, -0.05f}, kInk);
  explan.add_component<die_explan>().stories = load_stories(t, "body", false);

  // die_week_money tells its two uses apart by the object name, so renaming "3_week" would turn
  // this line into the start-money one.
  Object& week = label(popup, "3_week", 28.0f, {0.0f, -1.38f, -0.05f}, kNavy, true);
  week.add_component<die_week_money>();
  Object& stat_down = label(popup, "4_stat_down", 22.0f, {0.0f, -1.74f, -0.05f}, kTomato);
  add_label_component(stat_down, "trans_ingame_die");
  Object& money = label(popup, "5_money", 28.0f, {0.0f, -2.1f, -0.05f}, kNavy, true);
  money.add_component<die_week_money>();

  constexpr Vec2 kReplay{2.4f, 0.88f};
  // die_button picks its action from the names "6_replay" and "7_twitter"; a renamed button would
  // act as the last share button.
  Object& replay = picture(popup, "6_replay", "ui/button", kReplay, {-1.0f, -2.8f, -0.1f});
  replay.add_component<engine::TouchArea>(kReplay);
  auto& text = replay.add_component<engine::Label>("", 36.0f);
  text.bold = true;
  text.color = kInk;
  add_label_component(replay, "trans_ingame_die");
  add_button_feel(replay);
  replay.add_component<die_button>();

  constexpr Vec2 kShare{0.8f, 0.8f};
  const std::array<std::pair<const char*, const char*>, 2> shares = {
      {{"7_twitter", "downfall/share_post"}, {"8_facebook", "downfall/share_page"}}};
  float x = 1.05f;
  for (const auto& [name, art] : shares) {
    Object& b = picture(popup, name, art, kShare, {x, -2.8f, -0.1f});
    b.add_component<engine::TouchArea>(kShare);
    add_button_feel(b);
    b.add_component<die_button>();
    // The two share buttons stand at x 1.05 and 2.05, leaving 0.2 between their 0.8 wide touch
    // areas.
    x += 1.0f;
  }
}

}  // namespace

void fill_downfall_popups(engine::Engine& e, Object& popups) {
  // The hook receives the pressed button and passes it on to resurrect(), which needs its
  // ingame_balloon_x to find the bar.
  popup_hooks(e).resurrection_ads = [](Object& button) {
    ask_rewarded_video(button, [](Object& b) { resurrect(b); });
  };
  Object* result = popups.find_child("2_result");
  // fill_die_popup copies the statistic groups from this button, so the result popup has to be
  // filled before this function is called.
  Object* result_ok = result != nullptr ? result->find_child("ok") : nullptr;
  if (Object* p = popups.find_child("11_die")) fill_die_popup(*p, result_ok);
  if (Object* p = popups.find_child("12_die_explan")) fill_explan_popup(*p);
}

}  // namespace mandate
