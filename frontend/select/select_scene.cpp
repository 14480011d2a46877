// The leader selection "2_select": twelve cards on two pages, the key count, the explanation panel
// with the name entry and the unlock dialog, the continue balloon and the inauguration group.
//
// Layout the components rely on: the back key sits on "Canvas", whose child 2 is the explanation
// panel "2_explain" and whose child 3 is the continue balloon; the panel's children are 0 board (with
// the name warning), 1 picture, 2 name entry, 3 description, 4 start, 5 trait, 6 bars, 7 unlock
// dialog, 8 close; every card's child 7 is its lock mark.
#include <array>

#include "core/global.hpp"
#include "core/labels/label_factory.hpp"
#include "core/scenes.hpp"
#include "core/ui/backbutton.hpp"
#include "core/ui/bs.hpp"
#include "core/ui/buttonsound.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/device/text_field.hpp"
#include "engine/engine.hpp"
#include "engine/render/sprite.hpp"
#include "frontend/main_menu/front_build.hpp"
#include "frontend/main_menu/main_decor.hpp"
#include "frontend/new_term/inauguration.hpp"
#include "frontend/select/naming.hpp"
#include "frontend/select/select_arrow.hpp"
#include "frontend/select/select_balloon.hpp"
#include "frontend/select/select_card.hpp"
#include "frontend/select/select_explain.hpp"
#include "frontend/select/select_open.hpp"
#include "frontend/select/select_panels.hpp"
#include "frontend/select/select_roster.hpp"
#include "frontend/select/selectstart.hpp"

namespace mandate {

namespace {

using engine::Object;
using engine::Vec2;
using engine::Vec3;
using GlobalMember::Global;

using LockMarks = std::array<Object*, kLeaderCount>;

// The language is read once, while the scene is built; text chosen here does not follow a later
// change.
const char* in_language(const char* ko, const char* en) { return Global::language == 0 ? ko : en; }

constexpr engine::Color kShade{0.13f, 0.12f, 0.16f, 0.6f};

void build_backdrop(Object& canvas) {
  Object& bg = canvas.add_child("background");
  bg.set_local_position({0, 0, 9});
  constexpr int kBands = 10;
  constexpr float kBandOverlap = 0.05f;
  for (int i = 0; i < kBands; ++i) {
    // Dividing by kBands - 1 makes t run from exactly 0 to exactly 1, so band 9 ends on the colour
    // {0.83, 0.95, 1.0} that "sky_low" uses and the join shows no step.
    const float t = static_cast<float>(i) / (kBands - 1);
    const engine::Color c{0.56f + 0.27f * t, 0.83f + 0.12f * t, 0.96f + 0.04f * t, 1};
    // Each band reaches a little under the next one, drawn after it: edge to edge, a window that
    // scales the canvas by a fraction leaves a row between two bands uncovered, a dark seam.
    front::sprite(bg, "sky_" + std::to_string(i), "", {7.2f, 1.0f + kBandOverlap},
                  {0, 5.9f - kBandOverlap * 0.5f - static_cast<float>(i), 0.0f}, c);
  }
  // Spans y -2.4 to -6.4, down to the lower edge of the 12.8 unit high layout. Band 8 ends at
  // -2.65, so the two overlap.
  front::sprite(bg, "sky_low", "", {7.2f, 4.0f}, {0, -4.4f, 0.0f}, {0.83f, 0.95f, 1.0f, 1});
  // Each row holds x, y and drift speed.
  const float clouds[3][3] = {{-2.6f, 3.6f, 0.12f}, {2.4f, 0.9f, 0.08f}, {-0.4f, -1.9f, 0.1f}};
  for (int i = 0; i < 3; ++i) {
    Object& c = front::sprite(bg, "cloud_" + std::to_string(i), "scenery/cloud_" + std::to_string(i * 2), {},
                              {clouds[i][0], clouds[i][1], -0.5f});
    c.add_component<main_cloud>().speed = clouds[i][2];
  }
  front::sprite(bg, "hills", "scenery/park_summer", {}, {0, -3.6f, -1.0f});
}

// One leader card; its parts find the leader by the card's name.
void build_card(Object& row, int n, LockMarks& locks) {
  const int page = n / 6;
  const int col = n % 3;
  const int line = (n % 6) / 3;
  const Vec3 pos{static_cast<float>(page) * 7.2f + (static_cast<float>(col) - 1.0f) * 2.35f,
                 line == 0 ? 2.2f : -1.15f, 0};
  // The object name must come from kCardNames unchanged: leader_of_card_part() compares it with
  // that table, and a name that matches nothing counts as leader 0. That lookup goes up one parent
  // only, so a part that uses it has to be a direct child of the card.
  Object& card = front::sprite(row, std::string(kCardNames[static_cast<std::size_t>(n)]), "ui/select_card",
                               {2.2f, 3.0f}, pos);
  front::touchable(card, {2.2f, 3.0f});
  card.add_component<select>();

  const std::string index = std::to_string(n);
  const bool korean = Global::language == 0;
  const float caption_px = korean ? 17.0f : 12.0f;
  front::sprite(card, "0_portrait", "portraits/portrait_" + index, {1.62f, 1.62f}, {0, 0.5f, -0.01f});
  Object& name = front::label(card, "1_name", "", 24, {0, -0.77f, -0.02f}, front::kNavy, true);
  name.add_component<select_name>();
  // The Korean rating caption fits beside a locked card's padlock under the medal; the longer English
  // one goes under the portrait, clear of the padlock and of the card's edge.
  const Vec3 class_at = korean ? Vec3{0.6f, 0.6f, -0.03f} : Vec3{0.0f, -0.17f, -0.03f};
  add_label_component(
      front::label(card, "2_class", "", korean ? 15.0f : 13.0f, class_at, front::kWhite, true),
      "trans_select_select");
  front::sprite(card, "3_medal", "medals/medal_0", {0.5f, 0.58f}, {0.72f, 1.02f, -0.03f})
      .add_component<select_medal>();
  Object& term = front::label(card, "4_term", "", caption_px, {-0.8f, -1.2f, -0.02f}, front::kInk);
  // Left aligned at x -0.8, while the month word is right aligned at 0.8: both captions grow
  // towards the number between them and keep 0.3 from the card's edges at 1.1, however long the
  // translation is.
  term.get_component<engine::Label>()->align = engine::TextAlign::left;
  add_label_component(term, "trans_select_select");
  Object& month = front::label(card, "5_month", "0", 24, {0.2f, -1.2f, -0.02f}, front::kMaroon, true);
  month.add_component<select_month>();
  Object& month_word = front::label(card, "6_month_word", "", caption_px, {0.8f, -1.2f, -0.02f}, front::kInk);
  month_word.get_component<engine::Label>()->align = engine::TextAlign::right;
  add_label_component(month_word, "trans_select_select");
  // Depth -0.05 puts the lock in front of the card's other parts, and its shade at -0.05 + 0.01 =
  // -0.04 still covers those at -0.03. The shade is a child of the lock, so hiding the lock clears
  // both.
  Object& lock = front::sprite(card, "7_lock", "ui/lock", {0.8f, 0.96f}, {0, 0.45f, -0.05f});
  // The shade has the card's own outline, so a locked card looks dimmed rather than boxed in.
  front::sprite(lock, "shade", "ui/select_card", {2.2f, 3.0f}, {0, -0.45f, 0.01f}, {0.2f, 0.2f, 0.3f, 0.55f});
  // Stored by leader index, so an unlock can hide the mark of the current leader directly. These
  // are plain pointers; the objects belong to the card tree.
  locks[static_cast<std::size_t>(n)] = &lock;
  front::sprite(card, "8_badge", "badges/clear_1", {0.55f, 0.57f}, {-0.72f, 1.05f, -0.03f})
      .add_component<select_badge>();
  // The rating caption lies on a small ribbon of its own.
  front::sprite(card, "class_ribbon", "", {korean ? 0.62f : 0.98f, 0.22f}, {class_at.x, class_at.y, -0.025f},
                {0.204f, 0.259f, 0.42f, 0.85f});
}

// All cards hang on one row object, so moving the row moves both pages; build_pages() hands it to
// the arrows. Its place comes from select_arrow's own constants, which keeps the builder and the
// arrows in agreement.
Object& build_cards(Object& canvas, LockMarks& locks) {
  Object& row = canvas.add_child("character");
  row.set_local_position({0, select_arrow::kRowY, select_arrow::kRowZ});
  for (int n = 0; n < kLeaderCount; ++n) build_card(row, n, locks);
  return row;
}

// The four attribute bars with their captions; a bar's left edge is at x = 0.2 of the group.
void build_bars(Object& panel) {
  Object& bars = panel.add_child("6_stats");
  bars.set_local_position({0.05f, 0.35f, -0.02f});
  constexpr std::array<const char*, 4> kCaptions = {"economic_power", "charm", "charisma",
                                                    "diplomatic_power"};
  const engine::Color fills[4] = {
      {0.95f, 0.69f, 0.2f, 1}, {0.76f, 0.27f, 0.43f, 1}, {0.9f, 0.33f, 0.24f, 1}, {0.25f, 0.44f, 0.85f, 1}};
  for (int i = 0; i < 4; ++i) {
    // The captions stand 0.33 above their bars, and the bars step down by 0.9: y is 3.8, 2.9, 2.0
    // and 1.1 within the group.
    const float y = 3.8f - 0.9f * static_cast<float>(i);
    Object& caption = bars.add_child(kCaptions[static_cast<std::size_t>(i)]);
    caption.set_local_position({0.2f, y + 0.33f, 0});
    Object& text = front::label(caption, "text", "", 22, {0, 0, 0}, front::kInk, true);
    text.get_component<engine::Label>()->align = engine::TextAlign::left;
    add_label_component(text, "trans_select_bar");
    // The trough is 2.12 wide around x 1.2, so it spans 0.14 to 2.26 and leaves a rim of 0.06
    // before a bar's left edge at 0.2.
    front::sprite(bars, "back_" + std::to_string(i), "ui/bar_back", {2.12f, 0.34f}, {1.2f, y, 0.01f});
    Object& bar =
        front::sprite(bars, "2_bar_" + std::to_string(i), "", {0.2f, 0.24f}, {0.2f, y, 0}, fills[i]);
    // The same index picks caption, colour and attribute, so a change of order has to be made in
    // all of them together.
    bar.add_component<stat_bar>().obnum = i;
  }
}

void build_unlock_dialog(Object& panel, const LockMarks& locks) {
  // Hidden behind the board at z 0.5; the start button brings it forward to -0.5.
  Object& dialog = panel.add_child("7_open");
  dialog.set_local_position({0, 0, 0.5f});
  // The touch area covers the screen and travels in depth with the dialog: behind the board at
  // first, then in front of the panel's buttons, which lie at about -0.02.
  front::touchable(dialog, front::kScreen);
  front::sprite(dialog, "shade", "", {6.8f, 10.6f}, {0, 0, 0}, {0.13f, 0.12f, 0.16f, 0.35f});
  front::sprite(dialog, "board", "ui/panel", {5.6f, 4.2f}, {0, 0.1f, -0.01f});
  add_label_component(front::label(dialog, "question", "", 36, {0, 1.2f, -0.02f}, front::kMaroon, true),
                      "trans_select_open");
  front::sprite(dialog, "key", "ui/key", {0.8f, 0.8f}, {-0.3f, 0.3f, -0.02f});
  front::label(dialog, "cost", "-1", 40, {0.45f, 0.3f, -0.02f}, front::kTomato, true);
  for (const char* answer : {"yes", "no"}) {
    // Compared as text through string_view; comparing the two char pointers would not be reliable.
    const bool yes = std::string_view(answer) == "yes";
    Object& b = front::button(dialog, answer, {2.2f, 0.82f}, {yes ? -1.25f : 1.25f, -0.75f, -0.02f});
    // Assigning the array copies its twelve pointers, so the buttons keep them after the builder's
    // local array is gone. It also means the cards must be built before this runs, or the copies
    // would hold nulls.
    b.add_component<select_open_answer>()._president = locks;
    add_label_component(front::label(b, "text", "", 34, {0, 0.04f, -0.01f}, front::kMaroon, true),
                        yes ? "trans_ingame_yes" : "trans_ingame_no");
  }
}

void build_explain_panel(Object& canvas, const LockMarks& locks) {
  // The name is significant: select_balloonstate treats "2_explain" as popup 1 and any other
  // object as popup 2. The start position, x 8 and z -0.5, is the one that component uses for a
  // hidden panel.
  Object& p = front::sprite(canvas, "2_explain", "", front::kScreen, {8, 0, -0.5f}, kShade);
  front::touchable(p, front::kScreen);
  p.add_component<select_balloonstate>();

  Object& board = front::sprite(p, "0_board", "ui/panel", {6.8f, 10.8f}, {0, 0, -0.01f});
  // Local depth 0.1 places the warning behind the board it hangs on, so it starts out covered.
  Object& warning =
      front::label(board, "warning", "", 26, {0, select_name_warning::kY, 0.1f}, front::kTomato, true);
  warning.add_component<select_name_warning>();

  Object& picture = front::sprite(p, "1_president", "leaders/leader_0", {2.4f, 3.2f}, {-1.7f, 3.0f, -0.02f});
  picture.add_component<explain_president>();
  // Sits over the picture's lower right corner. The touch area added next is a little larger than
  // the lock picture, which makes it easier to hit.
  Object& quick = front::sprite(picture, "quick_unlock", "ui/lock", {0.75f, 0.9f}, {0.9f, -1.2f, -0.01f});
  front::touchable(quick, {0.9f, 1.0f});
  add_button_feel(quick);
  quick.add_component<select_open>()._president = locks;

  // Its place is fixed in the 720 x 1280 layout: (160, 610), 400 x 75 from the top left.
  Object& name = p.add_child("2_naming");
  // At 100 pixels to a unit the box's centre is 610 + 37.5 = 647.5 pixels down, or 6.475 units
  // from the top edge at 6.4, giving y = -0.075. Across, 160 + 200 = 360 is the middle, so x is 0.
  name.set_local_position({0, 6.4f - 6.475f, -0.02f});
  name.add_component<engine::TextField>("", naming::kMaxChars).size = {4.0f, 0.75f};
  front::touchable(name, {4.0f, 0.75f});
  auto& entry = name.add_component<naming>();

  Object& explain = front::label(p, "3_explain", "", 25, {0, -1.8f, -0.02f}, front::kInk);
  explain.add_component<select_explain>();

  Object& start = front::button(p, "4_start", {3.0f, 1.1f}, {0, -4.15f, -0.02f});
  auto& starter = start.add_component<selectstart>();
  // This look has to be added before "open_look", because selectstart switches the two by child
  // position, not by name.
  add_label_component(front::label(start, "start_look", "", 44, {0, 0.05f, -0.01f}, front::kMaroon, true),
                      "trans_select_start");
  // An empty group, so that key and cost are shown or hidden with a single set_active().
  Object& unlock_look = start.add_child("open_look");
  unlock_look.set_local_position({0, 0.05f, -0.01f});
  front::sprite(unlock_look, "key", "ui/key", {0.7f, 0.7f}, {-0.35f, 0, 0});
  front::label(unlock_look, "cost", "1", 44, {0.3f, 0, 0}, front::kMaroon, true);

  Object& feature = front::label(p, "5_feature", "", 23, {0, -3.2f, -0.02f}, front::kMaroon, true);
  feature.add_component<select_feature>();

  // The bars and the dialog are added exactly here to become children 6 and 7.
  // kExplainOpenDialogChild and the count of toggled children depend on these positions, so a new
  // child belongs after the close button.
  build_bars(p);
  build_unlock_dialog(p, locks);

  Object& x = front::button(p, "8_x", {0.75f, 0.75f}, {2.95f, 4.95f, -0.03f}, "ui/close_x");
  x.add_component<explain_x>();

  // Linked last, when entry and warning both exist. Without _naming the start button would ignore
  // releases for an unlocked leader.
  starter._naming = &entry;
  starter._warning = warning.get_component<select_name_warning>();
  starter._warning->_naming = &entry;
}

void build_continue_balloon(Object& canvas) {
  // At -1.5 the balloon lies in front of the explanation panel at -0.5; x 8 is again the hidden
  // place.
  Object& b = front::sprite(canvas, "4_select_balloon", "", front::kScreen, {8, 0, -1.5f}, kShade);
  front::touchable(b, front::kScreen);
  b.add_component<select_balloonstate>();
  // Picture, name and month must remain the first three children, since select_balloonstate
  // switches just those.
  front::sprite(b, "0_image", "leaders/leader_0", {2.7f, 3.6f}, {0, 1.75f, -0.02f})
      .add_component<select_balloon_image>();
  front::label(b, "1_name", "", 44, {0, -0.45f, -0.02f}, front::kNavy, true)
      .add_component<select_balloon_name>();
  front::label(b, "2_month", "", 32, {0, -1.15f, -0.02f}, front::kMaroon, true)
      .add_component<select_balloon_month>();
  for (const char* button : {"3_play", "4_new"}) {
    const bool play = std::string_view(button) == "3_play";
    Object& o = front::button(b, button, {2.5f, 0.92f}, {play ? -1.4f : 1.4f, -2.5f, -0.02f});
    o.add_component<select_balloon_button>();
    add_label_component(front::label(o, "text", "", 34, {0, 0.04f, -0.01f}, front::kMaroon, true),
                        "trans_select_play");
  }
  // Added after the toggled children to leave their positions alone; depth -0.01 still keeps the
  // board behind them at -0.02.
  front::sprite(b, "5_board", "ui/panel", {6.4f, 8.2f}, {0, 0.6f, -0.01f});
  // The explanation panel's close component works here too, because it acts on whatever parent it
  // has and on the shared popup number.
  front::button(b, "6_x", {0.75f, 0.75f}, {2.75f, 4.3f, -0.03f}, "ui/close_x").add_component<explain_x>();
}

void build_header(Object& canvas) {
  Object& header = canvas.add_child("header");
  header.set_local_position({0, 5.6f, 0});
  // Centred at y 5.6 and 1.6 high, the band fills 4.8 to 6.4, flush with the top of the layout.
  front::sprite(header, "band", "", {7.2f, 1.6f}, {0, 0, 0.01f}, {0.204f, 0.259f, 0.42f, 0.92f});
  Object& title = front::label(header, "title", in_language("대통령 후보", "Candidates"), 50, {-3.2f, 0, 0},
                               front::kWhite, true);
  title.get_component<engine::Label>()->align = engine::TextAlign::left;
  Object& keys = header.add_child("key");
  keys.set_local_position({2.3f, 0, 0});
  front::sprite(keys, "icon", "ui/key", {0.8f, 0.8f}, {-0.5f, 0, 0});
  front::label(keys, "count", "0", 46, {0.35f, 0, 0}, front::kGold, true).add_component<select_key>();
}

void build_pages(Object& canvas, Object& row) {
  Object& page = front::label(canvas, "page", "1 / 2", 38, {0, -4.85f, 0}, front::kNavy, true);
  auto& text = page.add_component<select_arrow_text>();
  select_arrow* arrows[2] = {};
  for (int i = 0; i < 2; ++i) {
    const bool left = i == 0;
    Object& a = front::sprite(canvas, left ? "arrow_left" : "arrow_right", "ui/arrow_up", {0.7f, 0.93f},
                              {left ? -2.4f : 2.4f, -4.85f, 0}, front::kGold);
    // One upward arrow picture serves both sides: a quarter turn of +90 points it left, -90 right.
    // The touch area is square, so the turn does not change its reach.
    a.set_local_rotation({0, 0, left ? 90.0f : -90.0f});
    front::touchable(a, {1.4f, 1.4f});
    add_button_feel(a);
    arrows[i] = &a.add_component<select_arrow>();
    arrows[i]->_character = &row;
    arrows[i]->_text = &text;
  }
  // Set after the loop, as each arrow needs the other to exist already.
  arrows[0]->_twins = arrows[1];
  arrows[1]->_twins = arrows[0];
}

}  // namespace

void build_select_scene(engine::Engine& e, engine::Object& root) {
  Object& canvas = root.add_child("Canvas");
  canvas.add_component<select_popup>();
  canvas.add_component<backbutton>();
  // Filled by build_cards() and copied by the unlock components, so it only has to live as long as
  // this function.
  LockMarks locks{};
  build_backdrop(canvas);                    // child 0
  Object& row = build_cards(canvas, locks);  // child 1
  build_explain_panel(canvas, locks);        // child 2
  build_continue_balloon(canvas);            // child 3
  build_header(canvas);
  build_pages(canvas, row);

  Object& music = canvas.add_child("music");
  music.add_component<engine::AudioPlayer>("music/select_theme", true);
  music.add_component<bs>();

  // Built after the panels, so the start and balloon buttons receive their pointer to it only now.
  // The lookups below use the result unchecked: renaming one of those objects in its builder
  // without changing the path here would dereference null.
  Object& story = build_inauguration_group(e, canvas);
  canvas.find("2_explain/4_start")->get_component<selectstart>()->_story = &story;
  for (const char* b : {"3_play", "4_new"})
    canvas.find(std::string("4_select_balloon/") + b)->get_component<select_balloon_button>()->_story =
        &story;
}

}  // namespace mandate
