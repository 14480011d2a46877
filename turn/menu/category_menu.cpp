// Category choice, the action labels and the start of a minigame with its play-count achievement.
#include "turn/menu/category_menu.hpp"

#include "core/global.hpp"
#include "core/keys.hpp"
#include "core/leaderboard.hpp"
#include "core/scene_names.hpp"
#include "engine/engine.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"

namespace mandate {

using GlobalMember::Global;

namespace {

// [category][position][language]
constexpr std::array<std::array<std::array<std::string_view, 2>, 4>, 3> kActionTitles = {{
    {{{"증 세", "Increase\ntax"}, {"감 세", "Decrease\ntax"}, {"복 지", "Welfare"}, {"토 목", "Erection"}}},
    {{{"언론플레이", "Tabloid"}, {"기자회견", "Interview"}, {"TV출연", "TV\nappear"}, {"해외순방", "Foreign\ntour"}}},
    {{{"시위진압", "Protest"}, {"숙 청", "Purge"}, {"로 비", "Lobby"}, {"만 찬", "Dinner"}}},
}};

// Pins an index to 0..n-1, so an out-of-range number reads the nearest end of a table: with n = 3,
// -1 gives 0 and 5 gives 2. It needs n of at least 1, since n = 0 would give -1.
int clamp_index(int v, int n) { return v < 0 ? 0 : (v >= n ? n - 1 : v); }

// Every component of type T in the subtree of `o`.
template <class T, class Fn>
void each_in(engine::Object& o, Fn&& fn) {
  // The walk starts with the components of `o` itself, then goes depth first through its children.
  for (const auto& c : o.components()) {
    if (auto* t = dynamic_cast<T*>(c.get())) fn(*t);
  }
  // `fn` is passed on as an lvalue, not forwarded, because the same callable has to serve the
  // whole subtree.
  for (const auto& ch : o.children()) each_in<T>(*ch, fn);
}

}  // namespace

// Category and position are clamped, and any language other than 0 reads the English text: (5, 2,
// 1) becomes category 2, position 2 and gives "Lobby". The returned view points into a constant
// table, so it stays valid for the whole run.
std::string_view action_title(int category, int position, int language) {
  return kActionTitles[static_cast<std::size_t>(clamp_index(category, 3))]
                      [static_cast<std::size_t>(clamp_index(position, 4))]
                      [static_cast<std::size_t>(language == 0 ? 0 : 1)];
}

// The tier moves by one per call even when the count is far ahead: tier 0 with count 25 gives 1,
// and only later calls bring 2 and then 3. Comparing with >= lets a count already past a threshold
// still advance.
int play_count_tier(int tier, int count) {
  if (tier == 0 && count >= 5) return 1;
  if (tier == 1 && count >= 10) return 2;
  if (tier == 2 && count >= 20) return 3;
  return tier;
}

// The order of the buttons in their row is therefore the category number, which on_touch_up()
// shares through `Global::select_0`.
void select_0::awake() { selectnum = static_cast<int>(object().sibling_index()); }

void select_0::on_touch_up() {
  if (engine().store().get_int(keys::tutorial) != 1) return;
  // startmini::on_touch_up() reads this later to work out the minigame number and the play-count
  // key, so it has to be set before an action button is touched.
  Global::select_0 = selectnum;
  Global::balloonstate = 0;
  if (_selectballoon != nullptr) {
    if (auto* balloon = _selectballoon->get_component<ingame_selectballoon>()) balloon->show(selectnum);
    // The action labels live in the same popup as the picture.
    engine::Object* popup = _selectballoon->parent() != nullptr ? _selectballoon->parent() : _selectballoon;
    each_in<ingame_select_title>(*popup, [&](ingame_select_title& t) { t.show(selectnum); });
  }
  // The third child of each category button (its "choose me" sparkle) goes off once a category is chosen.
  if (engine::Object* row = object().parent()) {
    // The sparkles of all the buttons go off, not just this one's. The child count bounds the loop
    // for a shorter row, and a button without a third child is skipped.
    for (std::size_t i = 0; i < 3 && i < row->child_count(); ++i) {
      if (engine::Object* mark = row->child(i)->child(2)) mark->set_active(false);
    }
  }
}

void ingame_selectballoon::awake() {
  if (spriteRenderer == nullptr) spriteRenderer = object().get_component<engine::Sprite>();
  // show() reads only `_image_temp`, so this copy has to come first. The language is fixed here,
  // while the action labels read it again at each show().
  _image_temp = Global::language == 0 ? _image : _image_eg;
}

void ingame_selectballoon::show(int category) {
  if (spriteRenderer != nullptr) spriteRenderer->picture = _image_temp[static_cast<std::size_t>(clamp_index(category, 3))];
}

void ingame_select_title::awake() {
  if (textmesh == nullptr) textmesh = object().get_component<engine::Label>();
  engine::Object* parent = object().parent();
  engine::Object* grandparent = parent != nullptr ? parent->parent() : nullptr;
  // With either ancestor missing, `selectnum` keeps its default 0 and the label shows the first
  // action of the category.
  if (grandparent != nullptr) selectnum = static_cast<int>(grandparent->sibling_index());
}

void ingame_select_title::show(int category) {
  if (textmesh != nullptr) textmesh->text = std::string(action_title(category, selectnum, Global::language));
  // The icon beside the label follows the action.
  if (engine::Object* parent = object().parent()) {
    if (engine::Object* icon = parent->find_child("icon")) {
      if (auto* sprite = icon->get_component<engine::Sprite>()) {
        // Icons are numbered through all categories, four to each: position 1 of category 2 gives
        // 1 + 4 * 2 = 9, "ingame/action_9". startmini::on_touch_up() numbers the minigames the
        // same way, so the two formulas have to change together.
        sprite->picture = "ingame/action_" + std::to_string(selectnum + 4 * clamp_index(category, 3));
      }
    }
  }
}

void startmini::awake() {
  // The button looks one level up where its label looks two levels up. Both must arrive at the
  // same position, or the label would name another action than the one that starts.
  if (engine::Object* parent = object().parent()) selectnum = static_cast<int>(parent->sibling_index());
}

void startmini::on_touch_up() {
  engine::Engine& e = engine();
  engine::Store& store = e.store();
  const int category = Global::select_0;
  // Position 3 of category 0 gives 3, the game that result_num::start() scores as public works.
  Global::minigamenum = selectnum + 4 * category;
  e.set_time_scale(1.0f);
  // A play is counted when the minigame is started, whatever its outcome.
  tempnum = store.get_int(keys::minigame_count(category)) + 1;
  store.set_int(keys::minigame_count(category), tempnum);
  const std::string tier_key = keys::category_achievement(category);
  const int tier = store.get_int(tier_key);
  const int next = play_count_tier(tier, tempnum);
  // The fifth start in a category at tier 0 gives 1, which is stored and reported; the sixth finds
  // tier 1 and reports nothing, and the next report comes at the tenth.
  if (next != tier) {
    store.set_int(tier_key, next);
    if (Leaderboard* board = find_leaderboard(object())) {
      switch (category) {
        case 0: board->policy_Achievement(next); break;
        case 1: board->management_Achievement(next); break;
        default: board->power_Achievement(next); break;
      }
    }
  }
  // The menu popup stays the open number; the minigame's end replaces it with the result.
  e.scenes().load(std::string(scene::minigame_loading));
}

}  // namespace mandate
