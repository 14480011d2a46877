// The online game service stand-in: a local player who always signs in (unless offline), achievement
// progress and best scores kept in the save, and the service's own achievement and leaderboard screens.
#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <utility>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/numbers.hpp"
#include "engine/render/label.hpp"
#include "engine/services/service_screen.hpp"
#include "engine/services/stand_ins.hpp"

namespace engine {
namespace {

// In front of the game, behind an advertisement.
constexpr float kScreenZ = -45.0f;
constexpr float kFirstRowY = 3.95f;
constexpr float kRowStep = 0.8f;

const std::string& entry_name(const ServiceEntry& e, bool korean) {
  const std::string& first = korean ? e.name_ko : e.name_en;
  const std::string& second = korean ? e.name_en : e.name_ko;
  return !first.empty() ? first : !second.empty() ? second : e.id;
}

const std::string& entry_description(const ServiceEntry& e, bool korean) {
  const std::string& first = korean ? e.description_ko : e.description_en;
  return !first.empty() ? first : korean ? e.description_en : e.description_ko;
}

// Every stored key below `prefix`, without the prefix, that `known` does not list.
std::vector<std::string> unlisted(const Store& store, std::string_view prefix,
                                  const std::vector<ServiceEntry>& known) {
  std::set<std::string> listed;
  for (const ServiceEntry& e : known) listed.insert(e.id);
  std::vector<std::string> out;
  for (const std::string& key : store.keys()) {
    if (!key.starts_with(prefix)) continue;
    std::string id = key.substr(prefix.size());
    if (!listed.contains(id)) out.push_back(std::move(id));
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

StandInGameService::StandInGameService(Engine& engine, GameServiceSettings settings)
    : engine_(engine), settings_(std::move(settings)) {}

// The screens belong to the engine's tree, which may already be gone when the engine tears down its
// backends, so the stand-in leaves them alone here.
StandInGameService::~StandInGameService() = default;

void StandInGameService::sign_in(std::function<void(bool)> done) { sign_ins_.push_back(std::move(done)); }

void StandInGameService::report_achievement(const std::string& id, double percent) {
  if (!settings_.online) return;  // like a real service without a network: the report is lost
  if (id.empty() || !std::isfinite(percent)) {
    log_warning("game service: ignored an achievement report with " +
                std::string(id.empty() ? "an empty identifier" : "a percent that is not a number"));
    return;
  }
  if (!settings_.achievements.empty() &&
      std::none_of(settings_.achievements.begin(), settings_.achievements.end(),
                   [&](const ServiceEntry& e) { return e.id == id; })) {
    log_warning("game service: achievement \"" + id + "\" is not in the settings' list; kept anyway");
  }
  const float p = static_cast<float>(std::clamp(percent, 0.0, 100.0));
  const std::string key = std::string(kAchievementPrefix) + id;
  // Progress never goes back: a lower report leaves the stored percent alone.
  if (!engine_.store().has(key) || p > engine_.store().get_float(key)) engine_.store().set_float(key, p);
}

void StandInGameService::report_score(const std::string& board, std::int64_t score) {
  if (!settings_.online) return;
  if (board.empty()) {
    log_warning("game service: ignored a score report with an empty leaderboard identifier");
    return;
  }
  // The save keeps ints; a score beyond their range is kept at the nearest end.
  const int s = static_cast<int>(std::clamp<std::int64_t>(score, std::numeric_limits<int>::min(),
                                                          std::numeric_limits<int>::max()));
  const std::string key = std::string(kScorePrefix) + board;
  if (!engine_.store().has(key) || s > engine_.store().get_int(key)) engine_.store().set_int(key, s);
}

float StandInGameService::achievement_percent(std::string_view id) const {
  return engine_.store().get_float(std::string(kAchievementPrefix) + std::string(id), 0.0f);
}

std::optional<std::int64_t> StandInGameService::best_score(std::string_view board) const {
  const std::string key = std::string(kScorePrefix) + std::string(board);
  if (!engine_.store().has(key)) return std::nullopt;
  return engine_.store().get_int(key);
}

bool StandInGameService::screen_open() const { return engine_.object_by_id(screen_id_) != nullptr; }

void StandInGameService::show_achievements() { open_screen(true); }
void StandInGameService::show_leaderboard() { open_screen(false); }

std::vector<StandInGameService::Row> StandInGameService::rows(bool achievements) const {
  const Store& store = engine_.store();
  std::vector<Row> out;
  if (achievements) {
    auto row = [&](const ServiceEntry& e) -> Row {
      Row r{entry_name(e, korean()), "", false, entry_description(e, korean())};
      const float p = achievement_percent(e.id);
      if (p >= 100.0f) {
        r.value = korean() ? "달성" : "Unlocked";
        r.done = true;
      } else if (e.goal > 0 && !e.count_key.empty()) {
        // Progress of a count, as far as the goal.
        const int n = std::clamp(store.get_int(e.count_key, 0), 0, e.goal);
        r.value = int_text(n) + " / " + int_text(e.goal);
      } else if (p > 0.0f) {
        r.value = int_text(static_cast<std::int64_t>(std::floor(p))) + "%";
      } else {
        r.value = korean() ? "잠김" : "Locked";
      }
      return r;
    };
    for (const ServiceEntry& e : settings_.achievements) out.push_back(row(e));
    for (const std::string& id : unlisted(store, kAchievementPrefix, settings_.achievements)) {
      ServiceEntry e;
      e.id = id;
      out.push_back(row(e));
    }
  } else {
    auto value = [&](const std::string& id) -> std::string {
      const auto best = best_score(id);
      return best ? int_text(*best) : "-";
    };
    for (const ServiceEntry& e : settings_.leaderboards)
      out.push_back({entry_name(e, korean()), value(e.id), false, {}});
    for (const std::string& id : unlisted(store, kScorePrefix, settings_.leaderboards)) {
      out.push_back({id, value(id), false, {}});
    }
  }
  return out;
}

void StandInGameService::open_screen(bool achievements) {
  if (!settings_.online) return;  // the service cannot be reached: nothing opens
  if (screen_open()) {
    // A screen opened in this very tick stays; the player can ask again a moment later.
    if (!settled()) return;
    close_screen();
  }
  screen_achievements_ = achievements;
  screen_rows_ = rows(achievements);
  page_ = 0;
  close_pressed_ = std::make_shared<bool>(false);
  prev_pressed_ = std::make_shared<bool>(false);
  next_pressed_ = std::make_shared<bool>(false);

  const bool ko = korean();
  const char* name = achievements ? "gs_achievements" : "gs_leaderboard";
  const service_ui::ServiceStyle& look = service_ui::style(engine_);
  Object& root = service_ui::cover(engine_, name, kScreenZ, look.sheet, [&](Object& r) {
    service_ui::panel(r, look, {0.0f, -0.2f, -0.02f}, {6.8f, 12.2f});
    const char* title = achievements ? (ko ? "업적" : "Achievements") : (ko ? "순위표" : "Leaderboard");
    service_ui::title(r, look, "gs_title", {0.0f, 5.55f, -0.1f}, title, 48.0f);
    std::string summary;
    if (achievements) {
      const auto done = std::count_if(screen_rows_.begin(), screen_rows_.end(), [](const Row& row) { return row.done; });
      summary = int_text(done) + " / " + int_text(static_cast<std::int64_t>(screen_rows_.size())) +
                (ko ? " 달성" : " unlocked");
    } else {
      summary = ko ? "이 기기의 최고 기록" : "Best on this device";
    }
    service_ui::text(r, "gs_summary", {0.0f, 4.7f, -0.1f}, summary, 28.0f, look.dim);
    for (int i = 0; i < kRowsPerPage; ++i) {
      Object& row = service_ui::box(r, "gs_row_" + int_text(i),
                                    {0.0f, kFirstRowY - kRowStep * static_cast<float>(i), -0.05f},
                                    {6.0f, 0.72f}, i % 2 == 0 ? look.row_a : look.row_b);
      service_ui::text(row, "gs_row_name", {-2.85f, 0.0f, -0.01f}, "", 26.0f, look.text, TextAlign::left)
          .get_component<Label>()
          ->bold = true;
      service_ui::text(row, "gs_row_desc", {-2.85f, -0.19f, -0.01f}, "", 18.0f, look.dim, TextAlign::left);
      service_ui::text(row, "gs_row_value", {2.85f, 0.0f, -0.01f}, "", 26.0f, look.accent, TextAlign::right)
          .get_component<Label>()
          ->bold = true;
    }
    service_ui::text(r, "gs_empty", {0.0f, 2.0f, -0.1f}, ko ? "아직 기록이 없어요." : "Nothing here yet.",
                     32.0f, look.dim);
    service_ui::styled_button(r, look, "gs_prev", {-2.2f, -4.2f, -0.1f}, {1.2f, 0.8f}, "<", 40.0f,
                              prev_pressed_);
    service_ui::text(r, "gs_page", {0.0f, -4.2f, -0.1f}, "", 30.0f, look.text);
    service_ui::styled_button(r, look, "gs_next", {2.2f, -4.2f, -0.1f}, {1.2f, 0.8f}, ">", 40.0f,
                              next_pressed_);
    service_ui::styled_button(r, look, "gs_close", {0.0f, -5.05f, -0.1f}, {3.0f, 0.9f}, ko ? "닫기" : "Close",
                              36.0f, close_pressed_);
    fill_page(r);
  });
  screen_id_ = root.id();
  changed_tick_ = engine_.clock().tick();
}

int StandInGameService::page_count() const {
  return std::max(1, (static_cast<int>(screen_rows_.size()) + kRowsPerPage - 1) / kRowsPerPage);
}

void StandInGameService::fill_page(Object& root) {
  const int count = static_cast<int>(screen_rows_.size());
  const int pages = page_count();
  page_ = std::clamp(page_, 0, pages - 1);
  for (int i = 0; i < kRowsPerPage; ++i) {
    Object* row = root.find_child("gs_row_" + int_text(i));
    if (row == nullptr) continue;
    const int k = page_ * kRowsPerPage + i;
    row->set_active(k < count);
    if (k >= count) continue;
    Object* name = row->find_child("gs_row_name");
    name->get_component<Label>()->text = screen_rows_[k].name;
    // With a description the name moves up and the line of description goes under it.
    const bool described = !screen_rows_[k].description.empty();
    name->set_local_position({-2.85f, described ? 0.13f : 0.0f, -0.01f});
    Object* desc = row->find_child("gs_row_desc");
    desc->get_component<Label>()->text = screen_rows_[k].description;
    desc->set_active(described);
    Label* value = row->find_child("gs_row_value")->get_component<Label>();
    value->text = screen_rows_[k].value;
    // What is still locked reads quieter than what is done.
    const service_ui::ServiceStyle& look = service_ui::style(engine_);
    value->color = screen_achievements_ && !screen_rows_[k].done ? look.dim : look.accent;
  }
  root.find_child("gs_empty")->set_active(count == 0);
  root.find_child("gs_prev")->set_active(pages > 1);
  root.find_child("gs_next")->set_active(pages > 1);
  Object* page = root.find_child("gs_page");
  page->set_active(pages > 1);
  page->get_component<Label>()->text = int_text(page_ + 1) + " / " + int_text(pages);
  changed_tick_ = engine_.clock().tick();
}

bool StandInGameService::take_back_key() {
  if (!screen_open()) return false;
  // Closes as the close button does, in this tick's service step once the screen has settled.
  *close_pressed_ = true;
  return true;
}

bool StandInGameService::settled() const { return engine_.clock().tick() > changed_tick_; }

void StandInGameService::close_screen() {
  if (Object* root = engine_.object_by_id(screen_id_)) root->destroy();
  screen_id_ = 0;
  close_pressed_.reset();
  prev_pressed_.reset();
  next_pressed_.reset();
}

void StandInGameService::tick() {
  // Sign-ins answer one tick later, from the main loop, as a real service's callback would.
  std::vector<std::function<void(bool)>> due;
  due.swap(sign_ins_);
  for (auto& done : due) {
    signed_in_ = settings_.online;
    // For developers, in English; an offline player is nothing to warn about.
    log_info(signed_in_ ? "game service: signed in" : "game service: sign-in failed (offline)");
    if (done) done(signed_in_);
  }

  if (screen_id_ == 0) return;
  Object* root = engine_.object_by_id(screen_id_);
  if (root == nullptr) {  // taken down by someone else
    close_screen();
    return;
  }
  // Parts switched on in this tick have not started yet; the screen waits for them before it goes.
  if (*close_pressed_ && settled()) {
    close_screen();
    return;
  }
  const int pages = page_count();
  // The arrows wrap around, so two buttons reach every page.
  if (service_ui::take(prev_pressed_)) {
    page_ = (page_ + pages - 1) % pages;
    fill_page(*root);
  }
  if (service_ui::take(next_pressed_)) {
    page_ = (page_ + 1) % pages;
    fill_page(*root);
  }
}

}  // namespace engine
