// The advertisement stand-in: interstitials that load after a second and rewarded videos with a
// five-second countdown, both as full-screen house ads for our other (invented) games.
#include <utility>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/numbers.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "engine/services/service_screen.hpp"
#include "engine/services/stand_ins.hpp"

namespace engine {
namespace {

// In front of every scene object and popup, behind nothing.
constexpr float kOverlayZ = -50.0f;
// Sizes the position tables of the orchard and bounds the ripening loop in update_countdown(), so
// a change here needs matching coordinates and a video long enough to ripen them all.
constexpr int kApples = 5;

// Shared by open_rewarded(), which places the bar, and update_countdown(), which moves it; both
// must agree or the fill leaves its track.
constexpr float kProgressY = -5.0f;
constexpr float kProgressWidth = 5.6f;
constexpr Color kInk{0.13f, 0.17f, 0.30f, 1.0f};
constexpr Color kCloseGrey{0.30f, 0.32f, 0.38f, 1.0f};
constexpr Color kGreen{0.26f, 0.62f, 0.36f, 1.0f};
constexpr Color kYellow{1.0f, 0.86f, 0.35f, 1.0f};
constexpr Color kRed{0.86f, 0.30f, 0.28f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Language 0 selects the Korean text; every other value gets the English one.
const char* pick(int language, const char* ko, const char* en) { return language == 0 ? ko : en; }

void log_result(AdResult r) {
  switch (r) {
    case AdResult::failed:
      log_error("The ad failed to be shown.");
      break;
    case AdResult::skipped:
      log_info("The ad was skipped before reaching the end.");
      break;
    case AdResult::finished:
      log_info("The ad was successfully shown.");
      break;
  }
}

// The advertisement's picture, a little smaller than its drawing so that it sits inside the panel.
Object& ad_card(Object& root, Color sky) {
  // Everything built on the card is placed in the card's own coordinates and shrinks with it: 6.2
  // by 9.0 becomes 5.58 by 8.1 on the cover. The z scale stays 1, so the small depth steps between
  // parts are kept.
  Object& card = service_ui::box(root, "ad_card", {0.0f, 0.55f, -0.05f}, {6.2f, 9.0f}, sky);
  card.set_local_scale({0.9f, 0.9f, 1.0f});
  return card;
}

// A lighthouse above a strip of sea, with two letters in the wind: "Lighthouse Letters".
void build_lighthouse(Object& card) {
  using service_ui::box;
  // Depth steps decide what covers what: the sky and sea at -0.01 lie at the back, the beam at
  // -0.02 passes behind the tower at -0.03, and the stripes at -0.04 lie on top of it.
  box(card, "sky_glow", {0.0f, 1.6f, -0.01f}, {6.2f, 2.0f}, {0.70f, 0.86f, 0.96f, 1.0f});
  box(card, "sea", {0.0f, -3.0f, -0.01f}, {6.2f, 3.0f}, {0.20f, 0.42f, 0.66f, 1.0f});
  box(card, "rock", {0.0f, -1.6f, -0.02f}, {2.4f, 0.5f}, {0.42f, 0.40f, 0.38f, 1.0f});
  Object& beam = box(card, "beam", {1.45f, 1.85f, -0.02f}, {2.7f, 0.35f}, {1.0f, 0.95f, 0.60f, 0.55f});
  beam.set_local_rotation({0.0f, 0.0f, 12.0f});
  box(card, "tower", {0.0f, -0.2f, -0.03f}, {1.0f, 2.8f}, kWhite);
  for (int i = 0; i < 3; ++i) {
    // The stripe centres come out at -1.1, -0.2 and 0.7, all inside the tower, which reaches from
    // -1.6 to 1.2.
    box(card, "stripe_" + int_text(i), {0.0f, -1.1f + 0.9f * static_cast<float>(i), -0.04f}, {1.0f, 0.35f},
        kRed);
  }
  box(card, "lamp_room", {0.0f, 1.6f, -0.03f}, {1.2f, 0.6f}, kInk);
  box(card, "lamp", {0.0f, 1.6f, -0.04f}, {0.7f, 0.4f}, kYellow);
  box(card, "roof", {0.0f, 2.1f, -0.03f}, {1.4f, 0.3f}, kRed);
  for (int i = 0; i < 2; ++i) {
    Object& letter = box(card, "letter_" + int_text(i), {i == 0 ? -2.0f : 2.1f, i == 0 ? 2.6f : 0.4f, -0.03f},
                         {0.8f, 0.5f}, kWhite);
    letter.set_local_rotation({0.0f, 0.0f, i == 0 ? -10.0f : 14.0f});
    // A child of the letter rather than of the card, so it turns with the letter's rotation.
    box(letter, "flap", {0.0f, 0.1f, -0.01f}, {0.5f, 0.08f}, kRed);
  }
}

// An apple tree whose apples ripen one a second while the video runs: "Pocket Orchard".
void build_orchard(Object& card) {
  using service_ui::box;
  box(card, "grass", {0.0f, -3.2f, -0.01f}, {6.2f, 2.6f}, {0.48f, 0.74f, 0.38f, 1.0f});
  box(card, "trunk", {0.0f, -1.2f, -0.02f}, {0.6f, 2.6f}, {0.50f, 0.34f, 0.22f, 1.0f});
  box(card, "crown", {0.0f, 1.0f, -0.03f}, {3.6f, 2.6f}, {0.24f, 0.56f, 0.30f, 1.0f});
  box(card, "crown_top", {0.0f, 2.5f, -0.03f}, {2.4f, 0.8f}, {0.24f, 0.56f, 0.30f, 1.0f});
  // The index is also the ripening order: entry 0 appears first. The positions are scattered so
  // that neighbours do not ripen one after another.
  const float xs[kApples] = {-1.2f, 0.4f, 1.2f, -0.4f, 0.9f};
  const float ys[kApples] = {1.5f, 2.2f, 0.6f, 0.3f, 1.6f};
  for (int i = 0; i < kApples; ++i) {
    Object& apple = box(card, "ad_apple_" + int_text(i), {xs[i], ys[i], -0.04f}, {0.4f, 0.4f}, kRed);
    // Hidden until update_countdown() finds it again by its name and index and switches it on.
    apple.set_active(false);
  }
}

}  // namespace

// Matches whole words in lower case exactly; anything else, including empty text, gives no mode
// and leaves the choice to the caller.
std::optional<AdMode> parse_ad_mode(std::string_view text) {
  if (text == "interactive") return AdMode::interactive;
  if (text == "finish") return AdMode::finish;
  if (text == "skip") return AdMode::skip;
  if (text == "fail") return AdMode::fail;
  return std::nullopt;
}

// The engine is borrowed, not owned, and may be null: requests still load then, but no overlay can
// open and rewarded videos answer as failed.
StandInAds::StandInAds(AdMode mode, Engine* engine, AdSettings settings)
    : mode_(mode), engine_(engine), settings_(std::move(settings)) {}

// The overlay belongs to the engine's tree, which may already be gone when the engine tears down its
// backends, so the stand-in leaves it alone here.
StandInAds::~StandInAds() = default;

void StandInAds::request_interstitial(const std::string& unit_id) {
  // An empty unit in the settings accepts every id.
  if (!settings_.interstitial_unit.empty() && unit_id != settings_.interstitial_unit) {
    log_warning("advertisements: unknown interstitial unit \"" + unit_id + "\" (the settings name \"" +
                settings_.interstitial_unit + "\"); nothing loads");
    return;
  }
  // A fail-mode service never gets an advertisement to show.
  if (mode_ == AdMode::fail || load_ != Load::none) return;
  // Reached only from the idle state, so repeated requests neither restart the delay nor stack up
  // a second advertisement.
  load_ = Load::loading;
  load_ticks_ = kLoadTicks;
}

void StandInAds::show_interstitial() {
  // When another overlay is up, the loaded advertisement is kept and can be shown later without a
  // new request.
  if (load_ != Load::loaded || engine_ == nullptr || overlay_ != Overlay::none) return;
  load_ = Load::none;  // each advertisement is shown once; the next one needs a new request
  open_interstitial();
}

// An open interstitial blocks a rewarded video too, since both share the same overlay state.
bool StandInAds::rewarded_ready() const {
  return mode_ != AdMode::fail && engine_ != nullptr && overlay_ == Overlay::none;
}

void StandInAds::show_rewarded(const std::string& placement, std::function<void(AdResult)> done) {
  bool can_show = rewarded_ready();
  if (!settings_.rewarded_placement.empty() && placement != settings_.rewarded_placement) {
    log_warning("advertisements: unknown rewarded placement \"" + placement + "\" (the settings name \"" +
                settings_.rewarded_placement + "\")");
    can_show = false;
  }
  if (!can_show) {
    // The answer still comes from tick(), like every other answer of the service.
    pending_.push_back({std::move(done), AdResult::failed});
    return;
  }
  // Nothing overwrites a waiting callback here, because a video can only open while no overlay is
  // up.
  rewarded_done_ = std::move(done);
  open_rewarded();
}

// Looks the overlay up by id each time instead of keeping a pointer, as other code may destroy it;
// tick() takes null to mean that it is gone.
Object* StandInAds::overlay_object() const {
  return engine_ != nullptr ? engine_->object_by_id(overlay_id_) : nullptr;
}

void StandInAds::open_interstitial() {
  const int lang = settings_.language;
  // A fresh flag for each overlay, so a late release on an earlier close button cannot close this
  // one. It must exist before the cover is built, because the button stores its own share of it.
  close_pressed_ = std::make_shared<bool>(false);
  const service_ui::ServiceStyle& look = service_ui::style(*engine_);
  Object& root = service_ui::cover(*engine_, "ad_overlay", kOverlayZ, look.sheet, [&](Object& r) {
    service_ui::panel(r, look, {0.0f, -0.2f, -0.02f}, {6.8f, 12.2f});
    service_ui::title(r, look, "ad_title", {0.0f, 5.55f, -0.1f}, pick(lang, "광고", "Advertisement"), 34.0f);
    Object& card = ad_card(r, {0.55f, 0.78f, 0.93f, 1.0f});
    build_lighthouse(card);
    service_ui::text(card, "ad_game_name", {0.0f, 3.8f, -0.05f}, pick(lang, "등대 우체국", "Lighthouse Letters"),
                     60.0f, kInk)
        .get_component<Label>()
        ->bold = true;
    service_ui::text(r, "ad_tagline", {0.0f, -4.15f, -0.1f},
                     pick(lang, "작은 섬의 편지를 제자리에 배달해 주세요.\n우리 스튜디오의 새 게임!",
                          "Deliver the letters of a tiny island.\nNew from our studio!"),
                     26.0f, look.text);
    // The house ad only shows its button; it leads nowhere.
    Object& play = service_ui::box(r, "ad_play", {0.0f, -5.0f, -0.1f}, {3.4f, 0.8f}, kGreen);
    if (!look.button.empty()) {
      play.get_component<Sprite>()->picture = look.button;
      play.get_component<Sprite>()->color = kWhite;
    }
    service_ui::text(play, "caption", {0.0f, 0.0f, -0.01f}, pick(lang, "무료로 플레이", "Play free"), 34.0f,
                     look.button.empty() ? kWhite : look.button_text)
        .get_component<Label>()
        ->bold = true;
    Object& close = service_ui::close_button(r, look, "ad_close", {2.85f, 5.55f, -0.2f}, close_pressed_);
    close.set_active(false);  // it appears after two seconds
  });
  overlay_ = Overlay::interstitial;
  overlay_id_ = root.id();
  shown_ticks_ = 0;
  // Marks the tick in which the tree last changed; settled() holds back closing until the clock
  // has moved past it.
  changed_tick_ = engine_->clock().tick();
}

void StandInAds::open_rewarded() {
  const int lang = settings_.language;
  close_pressed_ = std::make_shared<bool>(false);
  const service_ui::ServiceStyle& look = service_ui::style(*engine_);
  Object& root = service_ui::cover(*engine_, "ad_overlay", kOverlayZ, look.sheet, [&](Object& r) {
    service_ui::panel(r, look, {0.0f, -0.2f, -0.02f}, {6.8f, 12.2f});
    service_ui::title(r, look, "ad_title", {0.0f, 5.55f, -0.1f}, pick(lang, "보상형 동영상", "Rewarded video"),
                      34.0f);
    Object& badge = service_ui::box(r, "ad_countdown_badge", {-2.85f, 5.55f, -0.1f}, {0.9f, 0.9f}, kInk);
    if (!look.badge.empty()) {
      badge.get_component<Sprite>()->picture = look.badge;
      badge.get_component<Sprite>()->color = kWhite;
    }
    service_ui::text(badge, "ad_countdown", {0.0f, 0.0f, -0.01f}, int_text(kRewardedTicks / 60), 40.0f, kWhite)
        .get_component<Label>()
        ->bold = true;
    Object& card = ad_card(r, {0.86f, 0.93f, 0.98f, 1.0f});
    build_orchard(card);
    service_ui::text(card, "ad_game_name", {0.0f, 3.8f, -0.05f}, pick(lang, "주머니 과수원", "Pocket Orchard"),
                     60.0f, kInk)
        .get_component<Label>()
        ->bold = true;
    service_ui::text(r, "ad_tagline", {0.0f, -4.15f, -0.1f},
                     pick(lang, "끝까지 보면 보상을 받아요.", "Watch to the end to earn your reward."), 26.0f,
                     look.text);
    service_ui::box(r, "ad_progress_track", {0.0f, kProgressY, -0.1f}, {kProgressWidth, 0.2f}, kCloseGrey);
    // Starts with zero width, centred on the left end of the track; update_countdown() widens it
    // and shifts the centre along.
    Object& fill = service_ui::box(r, "ad_progress", {-kProgressWidth * 0.5f, kProgressY, -0.11f},
                                   {kProgressWidth, 0.2f}, look.accent);
    fill.set_local_scale({0.0f, 1.0f, 1.0f});
    // Only a player can cut a video short; the test modes answer by themselves.
    if (mode_ == AdMode::interactive) {
      service_ui::close_button(r, look, "ad_close", {2.85f, 5.55f, -0.2f}, close_pressed_);
    }
  });
  overlay_ = Overlay::rewarded;
  overlay_id_ = root.id();
  shown_ticks_ = 0;
  changed_tick_ = engine_->clock().tick();
}

// False during the tick in which the overlay was opened or a part of it was switched on, so the
// overlay is not destroyed in that same tick. The caller simply tries again in its next tick.
bool StandInAds::settled() const { return engine_ != nullptr && engine_->clock().tick() > changed_tick_; }

void StandInAds::update_countdown() {
  Object* root = overlay_object();
  if (root == nullptr) return;
  const int remaining = kRewardedTicks - shown_ticks_;
  if (Object* o = root->find("ad_countdown_badge/ad_countdown")) {
    // Rounds up, so the number drops only after a full second: 61 remaining ticks show 2, while 60
    // and 1 both show 1.
    o->get_component<Label>()->text = int_text((remaining + 59) / 60);
  }
  const float p = static_cast<float>(shown_ticks_) / static_cast<float>(kRewardedTicks);
  if (Object* fill = root->find("ad_progress")) {
    fill->set_local_scale({p, 1.0f, 1.0f});
    // Scaling works around the centre, so the centre moves to keep the left end fixed. At p = 0.25
    // the bar is 1.4 wide and centred at -2.1, which leaves its left end at -2.8, where the track
    // begins.
    fill->set_local_position({-kProgressWidth * 0.5f * (1.0f - p), kProgressY, -0.11f});
  }
  // The added 30 shifts each step by half a second: the first apple ripens at tick 30, the second
  // at 90 and the fifth at 270.
  const int ripe = (shown_ticks_ + 30) / 60;  // one apple a second, the last before the end
  for (int i = 0; i < kApples && i < ripe; ++i) {
    Object* apple = root->find("ad_card/ad_apple_" + int_text(i));
    // Apples that are already ripe are passed over, so changed_tick_ moves only when one really
    // appears; otherwise settled() would stay false and the video could not close.
    if (apple == nullptr || apple->active_self()) continue;
    apple->set_active(true);
    changed_tick_ = engine_->clock().tick();
  }
}

void StandInAds::close_overlay() {
  // The lookup may give null when the overlay is already gone; the state below is cleared either
  // way. No result is reported here, so a rewarded video also needs finish_rewarded().
  if (Object* root = overlay_object()) root->destroy();
  overlay_ = Overlay::none;
  overlay_id_ = 0;
  close_pressed_.reset();
}

void StandInAds::finish_rewarded(AdResult result) {
  // Only queues the answer; tick() delivers it after the overlay state has been cleared.
  pending_.push_back({std::move(rewarded_done_), result});
  // A moved-from std::function has an unspecified value, so it is emptied explicitly.
  rewarded_done_ = nullptr;
}

// Advances loading, then the open overlay, and delivers answers last. With that order a callback
// sees the overlay already closed and may open the next one straight away.
void StandInAds::tick() {
  // The countdown runs on even while an overlay is up. The state test comes first, so the counter
  // is touched only during loading.
  if (load_ == Load::loading && --load_ticks_ <= 0) load_ = Load::loaded;

  if (overlay_ != Overlay::none && overlay_object() == nullptr) {
    // Someone else took the overlay down: a video cut short that way counts as skipped.
    const bool rewarded = overlay_ == Overlay::rewarded;
    overlay_ = Overlay::none;
    overlay_id_ = 0;
    if (rewarded) finish_rewarded(AdResult::skipped);
  } else if (overlay_ == Overlay::interstitial) {
    ++shown_ticks_;
    // Before this point a tap is ignored and the finish mode keeps waiting; the skip mode does not
    // wait for it.
    const bool can_close = shown_ticks_ >= kCloseDelayTicks;
    const bool tapped = can_close && *close_pressed_;
    const bool closing = mode_ == AdMode::skip || (mode_ == AdMode::finish && can_close) || tapped;
    // The flag is read but not cleared, so a tap that arrives in an unsettled tick still closes
    // the overlay in a later one.
    if (closing && settled()) {
      close_overlay();
    } else if (shown_ticks_ == kCloseDelayTicks && mode_ == AdMode::interactive) {
      if (Object* close = overlay_object()->find("ad_close")) close->set_active(true);
      changed_tick_ = engine_->clock().tick();
    }
  } else if (overlay_ == Overlay::rewarded) {
    ++shown_ticks_;
    // If the close button is released in the very tick the video reaches its end, the cut wins and
    // the result is skipped, not finished.
    const bool cut_short = mode_ == AdMode::skip || *close_pressed_;
    if ((cut_short || shown_ticks_ >= kRewardedTicks) && settled()) {
      close_overlay();
      finish_rewarded(cut_short ? AdResult::skipped : AdResult::finished);
    } else {
      // Also runs when an ending is held back by settled(), so the display keeps moving until the
      // overlay closes.
      update_countdown();
    }
  }

  // A callback may ask for the next advertisement; that one answers in a later tick.
  std::vector<Pending> due;
  // Callbacks may add to pending_ by asking for a video that cannot be shown. Swapping into a
  // local list keeps this loop's iterators valid and leaves those new answers for the next tick.
  due.swap(pending_);
  for (Pending& p : due) {
    log_result(p.result);
    // An empty callback is allowed: the result is logged and then dropped.
    if (p.done) p.done(p.result);
  }
}

}  // namespace engine
