// What the document popups 5 and 8 do when they open and when the player decides.
#include "events/document/document_components.hpp"

#include <exception>

#include "core/global.hpp"
#include "core/hooks.hpp"
#include "core/keys.hpp"
#include "core/leaderboard.hpp"
#include "core/money.hpp"
#include "core/popups/balloonstate.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/numbers.hpp"
#include "engine/object.hpp"
#include "engine/render/label.hpp"
#include "events/random/random_event_rules.hpp"
#include "turn/stats/stat_components.hpp"

namespace mandate {

using GlobalMember::Global;

namespace {

// All or nothing: one bad policy, a wrong count or an exception gives an empty list, so callers
// never see a partial table whose indices stop short.
std::vector<DocumentInfo> load_documents() {
  std::vector<DocumentInfo> out;
  try {
    const engine::TextTable table = engine::TextTable::load("documents");
    for (std::size_t i = 0; i < table.size(); ++i) {
      // `at` throws when "stat" is missing and `get` throws when it is not a string; the handler
      // below turns either into a logged error.
      DocumentInfo d{table.text(i, "title"), table.text(i, "body"), table.text(i, "result"),
                     table.row(i).at("stat").get<std::string>()};
      // The name is later appended to "stat_" to look up the displayed word and is compared with
      // "money" to choose the size of the gain, so only these three spellings are let through.
      if (d.stat != "popularity" && d.stat != "diplomacy" && d.stat != "money") {
        engine::log_error("documents.json: policy " + std::to_string(i) + " raises '" + d.stat +
                          "', not popularity, diplomacy or money");
        return {};
      }
      out.push_back(std::move(d));
    }
    if (out.size() != kDocumentPolicies) {
      engine::log_error("documents.json: " + std::to_string(out.size()) + " policies instead of 33");
      return {};
    }
  } catch (const std::exception& ex) {
    engine::log_error(std::string("documents.json: ") + ex.what());
    return {};
  }
  return out;
}

// The pointer refers into the static list, which does not change after loading, so it stays valid.
// It is null for a negative policy, one past the end, or any policy when loading failed.
const DocumentInfo* document_info(int policy) {
  const auto& docs = document_policies();
  if (policy < 0 || policy >= static_cast<int>(docs.size())) return nullptr;
  return &docs[static_cast<std::size_t>(policy)];
}

void set_text(engine::Object& o, const std::string& text) {
  if (auto* l = o.get_component<engine::Label>()) l->text = text;
}

// Only a stored value of 1 means the tutorial is over; any other value counts as running.
bool tutorial_running(engine::Engine& e) { return keys::read_int(e.store(), keys::tutorial) != 1; }

void advance_tutorial(engine::Object& button) {
  PopupHooks& hooks = popup_hooks(button.engine());
  if (hooks.tutorial_step) {
    hooks.tutorial_step(button);
  } else {
    engine::log_info("event_document: no tutorial step is installed (button '" + button.name() + "')");
  }
}

// Depth-first search: each child is tested before its own subtree, and the first match wins. `o`
// itself is not tested, and the loop ends at the first null child.
engine::Object* find_descendant(engine::Object& o, std::string_view name) {
  for (std::size_t i = 0; engine::Object* child = o.child(i); ++i) {
    if (child->name() == name) return child;
    if (engine::Object* found = find_descendant(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

const std::vector<DocumentInfo>& document_policies() {
  // Loaded on the first call and kept. A failed load is kept as well, as an empty list, so later
  // calls neither retry nor log again.
  static const std::vector<DocumentInfo> docs = load_documents();
  return docs;
}

engine::Object* find_event_document(engine::Object& from) { return find_popup_near(from, "5_event_document"); }

int current_document(engine::Object& from) { return popup_draw(from, "5_event_document"); }

// A money draw is used as it is, 200 giving 200; for the other stats a draw of 12 gives 1.2.
float document_gain(bool money_policy, int draw) {
  return money_policy ? static_cast<float>(draw) : 0.1f * static_cast<float>(draw);
}

// ---- Popup 5 --------------------------------------------------------------------------------------

void event_document_title::awake() {
  const auto& docs = document_policies();
  // The language is read once, here, so later openings show the titles in the language set at
  // awake. With an empty list the titles stay empty.
  for (std::size_t i = 0; i < docs.size() && i < _title.size(); ++i) _title[i] = docs[i].title.in(Global::language);
}

void event_document_title::on_enable() {
  const int p = current_document(object());
  // The bounds check guards the fixed array; a policy outside it leaves the label as it was.
  if (p >= 0 && p < kDocumentPolicies) set_text(object(), _title[static_cast<std::size_t>(p)]);
}

void event_document_explan::awake() {
  const auto& docs = document_policies();
  for (std::size_t i = 0; i < docs.size() && i < _explan.size(); ++i) _explan[i] = docs[i].body.in(Global::language);
}

void event_document_explan::on_enable() {
  const int p = current_document(object());
  if (p >= 0 && p < kDocumentPolicies) set_text(object(), _explan[static_cast<std::size_t>(p)]);
}

void event_document_cost::on_enable() {
  // The upper bound is exclusive, so the cost is 50 to 150. It is kept in `cost` because the sign
  // button charges this same number later.
  cost = engine().random().range(50, 151);
  costname = event_text_piece("document_cost", Global::language);
  set_text(object(), costname + engine::int_text(cost));
}

void event_document_ox::awake() {
  // One component serves both buttons, and the object's name decides which role it plays, so
  // renaming "3_yes" would turn signing into rejecting.
  yesbool = object().name() == "3_yes";
  // Pointers already set are left alone. Otherwise the search climbs to the root first, so
  // "tutorial" may sit anywhere in the tree.
  if (_hand == nullptr || _touch == nullptr) {
    engine::Object* root = &object();
    while (root->parent() != nullptr) root = root->parent();
    if (engine::Object* tutorial = find_descendant(*root, "tutorial")) {
      if (_hand == nullptr) _hand = find_descendant(*tutorial, "hand");
      if (_touch == nullptr) _touch = find_descendant(*tutorial, "touch");
    }
  }
}

void event_document_ox::on_touch_up() {
  engine::Engine& e = engine();
  engine::Store& store = e.store();
  tempnum = current_document(object());
  // Time resumes before the branches because the tutorial paths below set the scale back to 0;
  // doing this last would undo their pause.
  e.set_time_scale(1.0f);
  if (yesbool) {
    // Signing is possible with any balance; the downfall test deals with a debt.
    Global::money = money_plus(Global::money, -static_cast<std::int64_t>(_cost != nullptr ? _cost->cost : 0));
    // The new balance is stored at once under the current president's key, keeping the store in
    // step with Global::money.
    keys::write_int(store, keys::money(Global::presidentnum), Global::money);
    // 8 is the number of the result popup, "8_event_document_result"; rejecting sets -1 instead,
    // as the result's close button does.
    Global::balloonstate = 8;
    if (tutorial_running(e)) {
      if (_hand != nullptr) _hand->set_local_position({0.0f, -2.1f, -1.5f});
      e.set_time_scale(0.0f);
    }
  } else {
    Global::balloonstate = -1;
    if (tutorial_running(e)) {
      advance_tutorial(object());
      // The pause comes after the tutorial step, so it holds even if the step changes the time
      // scale.
      e.set_time_scale(0.0f);
    }
  }
  // Signed and rejected documents both count.
  const int count = keys::read_int(store, keys::document_count) + 1;
  keys::write_int(store, keys::document_count, count);
  // The stored mark makes the award happen once, and >= still grants it if the count is already
  // past 100 without the mark. The mark is written before the leaderboard call.
  if (count >= 100 && !store.has(keys::document_achievement)) {
    keys::write_int(store, keys::document_achievement, 1);
    leaderboard_for(object()).document_Achievement();
  }
}

// ---- Popup 8 --------------------------------------------------------------------------------------

void event_ingame_document_result::on_enable() {
  set_text(object(), event_text_piece("document_header", Global::language));
}

void event_document_result_text::awake() { _document = find_event_document(object()); }

void event_document_result_text::on_enable() {
  // Without popup 5 the result falls back to policy 0.
  event_num = _document != nullptr ? current_document(*_document) : 0;
  if (const DocumentInfo* d = document_info(event_num)) set_text(object(), d->result.in(Global::language));
}

void event_document_result_num::awake() {
  _document = find_event_document(object());
  up = event_text_piece("document_up", Global::language);
}

void event_document_result_num::on_enable() {
  engine::Engine& e = engine();
  event_num = _document != nullptr ? current_document(*_document) : 0;
  const DocumentInfo* d = document_info(event_num);
  // With no policy data nothing is drawn, no bar moves and the level is not raised.
  if (d == nullptr) return;
  const int language = Global::language;
  stat = event_text_piece("stat_" + d->stat, language);
  const bool money_policy = d->stat == "money";
  // The draw ranges exclude their upper bounds: money gains run from 120 to 320, other gains from
  // 0.5 to 1.5. A draw of 12 on popularity shows as 1.2.
  rannum = money_policy ? document_gain(true, e.random().range(120, 321)) : document_gain(false, e.random().range(5, 16));
  set_text(object(), stat + " " + engine::float_text(rannum) + up);

  ingame_stat_bar* bar = nullptr;
  // `stat` now holds the translated word, not the key, so it is compared with words fetched in the
  // same language. The first match wins, so two stats must not share a translation.
  if (stat == event_text_piece("stat_popularity", language)) {
    bar = _popularity;
  } else if (stat == event_text_piece("stat_power", language)) {
    bar = _power;
  } else if (stat == event_text_piece("stat_diplomacy", language)) {
    bar = _diplomacy;
  } else if (stat == event_text_piece("stat_money", language)) {
    bar = _money;
  }
  // Without a bar the gain is shown but not applied, while the level below still rises.
  if (bar != nullptr) bar->documenttrans(rannum);
  // The key combines president and policy, so each president has separate levels. The gain is
  // redrawn and the level raised each time the popup is enabled.
  const std::string key = keys::document(Global::presidentnum, event_num);
  num = keys::read_int(e.store(), key) + 1;
  keys::write_int(e.store(), key, num);
}

void event_document_ok::on_touch_up() {
  engine::Engine& e = engine();
  // During the tutorial the time scale is left to the tutorial step; otherwise closing the result
  // restarts the clock.
  if (tutorial_running(e)) {
    advance_tutorial(object());
  } else {
    e.set_time_scale(1.0f);
  }
  Global::balloonstate = -1;
}

}  // namespace mandate
