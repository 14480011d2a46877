// The quest line, the board, the photographs and their marks, and the noise of the media manipulation
// minigame.
#include "minigames/media/media.hpp"

#include "core/global.hpp"
#include "engine/engine.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "engine/touch_area.hpp"
#include "minigames/common/ox_ani.hpp"
#include "minigames/frame/minigame_table.hpp"
#include "minigames/frame/report.hpp"

namespace mandate {

using GlobalMember::Global;

namespace {

// Side of the square touch area that deal() gives back to a photograph after a touch has shrunk it
// to nothing.
constexpr float kPhotoTouch = 1.95f;
// Cell centres relative to the noise layer, columns left to right and rows top to bottom. They
// match the photographs only while the layer and the board stand at the same position.
constexpr std::array<float, 3> kCellX = {-kCellPitch, 0.0f, kCellPitch};
constexpr std::array<float, 3> kCellY = {kCellPitch, 0.0f, -kCellPitch};

// A null object and a missing component both come back as null, so callers need a single check.
template <class T>
T* component_of(engine::Object* o) {
  return o != nullptr ? o->get_component<T>() : nullptr;
}

}  // namespace

// Integer division cuts the 36 photographs into runs of twelve: 0-11 give 1, 12-23 give 2, 24-35
// give 3. The picture files must keep that order.
int photo_kind(int n) { return n / 12 + 1; }

// Quests 0 and 1 want one kind exactly, while 2 and 3 also accept couples. A couple (kind 3)
// therefore fits quests 2, 3 and 4, but not 0 or 1.
bool quest_fits(int questnum, int kind) {
  switch (questnum) {
    case 0:
      return kind == 1;
    case 1:
      return kind == 2;
    case 2:
      return kind == 1 || kind == 3;
    case 3:
      return kind == 2 || kind == 3;
    default:
      return kind == 3;
  }
}

// The intro balloon is narrower than the board's banner: a Korean quest (its syllables are about
// twice as wide as Latin letters) goes on two lines there, broken at the space nearest its middle.
std::string balloon_text(const std::string& quest) {
  if (Global::language != 0) return quest;
  std::size_t best = std::string::npos;
  for (std::size_t i = quest.find(' '); i != std::string::npos; i = quest.find(' ', i + 1)) {
    const auto off = [&](std::size_t k) {
      // The sizes are unsigned, so the smaller is taken from the larger to keep the distance from
      // wrapping round.
      return k > quest.size() / 2 ? k - quest.size() / 2 : quest.size() / 2 - k;
    };
    // The strict comparison keeps the earlier space when two are equally near. Distances are
    // counted in bytes, not in letters.
    if (best == std::string::npos || off(i) < off(best)) best = i;
  }
  if (best == std::string::npos) return quest;
  std::string out = quest;
  // The break takes the place of the space, so the length stays the same and no line starts with a
  // blank.
  out[best] = '\n';
  return out;
}

std::array<std::string, kQuestCount> quest_texts(int language) {
  if (language == 0) {
    return {"남자만 있는 사진을 모두 고르세요", "여자만 있는 사진을 모두 고르세요",
            "남자가 포함된 사진을 모두 고르세요", "여자가 포함된 사진을 모두 고르세요",
            "커플 사진을 모두 고르세요"};
  }
  return {"Pick a picture with only a man", "Pick a picture with only a woman", "Pick all photos with men",
          "Pick all photos with women", "Pick all the couples photos."};
}

// ---- media_quest ----------------------------------------------------------------------------------

void media_quest::start() {
  // Fever is cleared and the texts are loaded before init(), which reads both: the flag for the
  // colour, the texts for the quest line.
  Global::feverbool = false;
  quest = quest_texts(Global::language);
  init();
}

// Runs for the first puzzle and again from picture_select::next_puzzle(). The quest has to be
// drawn before the board is dealt, because the board's count asks each photograph whether it fits
// questnum.
void media_quest::init() {
  questnum = engine().random().range(0, kQuestCount);
  if (auto* l = object().get_component<engine::Label>()) l->text = quest[static_cast<std::size_t>(questnum)];
  // The first puzzle is dealt behind the intro: its quest is the instruction the balloon gives.
  if (auto* l = component_of<engine::Label>(_balloon_quest))
    l->text = balloon_text(quest[static_cast<std::size_t>(questnum)]);
  colortrans();
  Global::checknum = 0;
  if (auto* board = component_of<picture>(_picture)) board->init();
  if (leader_cleared(engine())) {
    if (auto* n = component_of<noise_manager>(_noise)) n->lay();
  }
}

void media_quest::colortrans() {
  const float c = Global::feverbool ? 1.0f : 0.0f;
  if (auto* l = object().get_component<engine::Label>()) l->color = {c, c, c, 1.0f};
}

// ---- picture --------------------------------------------------------------------------------------

void picture::init() {
  // Nine different photographs are drawn, and the whole deal is thrown away until all three kinds
  // are in it. That guarantees at least one right answer for each of the five quests.
  auto& random = engine().random();
  std::array<int, kBoardSize> dealt{};
  do {
    // Each attempt starts from empty tables, otherwise the photographs of a rejected deal would
    // still count as taken.
    picturenum.fill(0);
    _statecount.fill(0);
    childnum = 0;
    while (childnum < kBoardSize) {
      num = random.range(0, kPhotoCount);
      // A photograph already taken is drawn again without advancing childnum, so the loop ends
      // with exactly nine different numbers.
      if (picturenum[static_cast<std::size_t>(num)] != 0) continue;
      picturenum[static_cast<std::size_t>(num)] = 1;
      dealt[static_cast<std::size_t>(childnum)] = num;
      _statecount[static_cast<std::size_t>(photo_kind(num) - 1)] += 1;
      ++childnum;
    }
  } while (_statecount[0] == 0 || _statecount[1] == 0 || _statecount[2] == 0);
  // The photographs are touched only once a deal is accepted, so rejected deals never reach the
  // screen.
  for (std::size_t i = 0; i < kBoardSize; ++i) {
    if (auto* photo = component_of<picture_select>(object().child(i))) photo->deal(dealt[i]);
  }
  Global::checknum = 0;
  // A puzzle dealt while the last one was still being counted starts its count afresh.
  stop_sequence(counting_);
  counting_ = start_sequence(counting());
}

engine::Sequence picture::counting() {
  co_await engine::next_frame();
  for (std::size_t i = 0; i < kBoardSize; ++i) {
    // fits() reads the quest and the kind stored by deal(), so both must be in place before this
    // runs. The sum becomes the number of touches still needed.
    if (auto* photo = component_of<picture_select>(object().child(i))) {
      if (photo->fits()) Global::checknum += 1;
    }
    co_await engine::next_frame();
  }
}

// ---- picture_select -------------------------------------------------------------------------------

void picture_select::awake() {
  buttonbool = true;
  // The scene leaves _OX unset, so the small mark is found as child 0 and must stay the
  // photograph's first child.
  if (_OX == nullptr) _OX = object().child(0);
}

// Undoes what a touch leaves behind: the empty touch area, the mark in front and the changed
// scale.
void picture_select::deal(int n) {
  picturenum = n;
  statenum = photo_kind(n);
  if (auto* area = object().get_component<engine::TouchArea>()) area->size = {kPhotoTouch, kPhotoTouch};
  if (auto* s = object().get_component<engine::Sprite>()) s->picture = people[static_cast<std::size_t>(n)];
  if (auto* mark = component_of<media_OX>(_OX)) mark->hide();
  object().set_local_scale({1.0f, 1.0f, 1.0f});
}

// A missing quest counts as no fit. The count and the touch both ask here, so they judge a
// photograph by the same rule.
bool picture_select::fits() const {
  const auto* q = component_of<media_quest>(_quest);
  return q != nullptr && quest_fits(q->questnum, statenum);
}

// A right touch lowers checknum, and the one that brings it to 0 ends the puzzle. A wrong touch
// costs time and ends the puzzle at once. With quest 2, two photographs of men and three couples,
// checknum starts at 5 and takes five right touches.
void picture_select::on_touch_down() {
  if (!buttonbool) return;
  const FrameLinks links{_Combo, _Comboshadow, _decision, _timebar};
  auto* mark = component_of<media_OX>(_OX);
  auto* big = component_of<OxAni>(_bigOX);
  if (fits()) {
    links.report_success();
    if (mark != nullptr) mark->show(true);
    Global::checknum -= 1;
  } else {
    links.report_failure();
    links.timeminus();
    if (mark != nullptr) mark->show(false);
    if (big != nullptr) big->show(false);
    start_sequence(next_puzzle());
  }
  text = Global::checknum;
  // With an empty area the photograph cannot be touched a second time and counted twice; deal()
  // restores the size.
  if (auto* area = object().get_component<engine::TouchArea>()) area->size = {0.0f, 0.0f};
  // Only one sequence may write the scale at a time.
  stop_sequence(feel_);
  feel_ = start_sequence(press_feel());
  if (Global::checknum == 0) {
    if (big != nullptr) big->show(true);
    start_sequence(next_puzzle());
  }
}

engine::Sequence picture_select::next_puzzle() {
  // Half a second leaves the marks in view before the board is dealt again.
  co_await engine::seconds(0.5);
  if (auto* q = component_of<media_quest>(_quest)) q->init();
}

engine::Sequence picture_select::press_feel() {
  // The photograph dips under the finger and settles.
  static constexpr float kScale[] = {0.9f, 0.93f, 0.97f, 1.02f, 1.0f};
  for (float k : kScale) {
    object().set_local_scale({k, k, 1.0f});
    co_await engine::next_frame();
  }
}

// ---- media_OX -------------------------------------------------------------------------------------

void media_OX::awake() {
  // The resting place is remembered because hide() and show() change only the depth.
  x = object().local_position().x;
  y = object().local_position().y;
}

// A smaller z is nearer the viewer: 0.1 puts the mark behind its photograph and -0.1 in front.
void media_OX::hide() { object().set_local_position({x, y, 0.1f}); }

void media_OX::show(bool right) {
  if (auto* s = object().get_component<engine::Sprite>()) s->picture = right ? _O : _X;
  object().set_local_position({x, y, -0.1f});
}

// ---- noise_manager --------------------------------------------------------------------------------

void noise_manager::awake() {
  x = object().local_position().x;
  y = object().local_position().y;
  // All patches stay off until lay() picks some.
  for (const auto& patch : object().children()) patch->set_active(false);
}

void noise_manager::start() { start_sequence(clock()); }

engine::Sequence noise_manager::clock() {
  for (;;) {
    co_await engine::seconds(1.0);
    time += 1;
  }
}

// The number of patches grows with the seconds counted by clock(): none below 10, one from 10, two
// from 20, three from 30. It is worked out only when a puzzle is dealt, so a patch never appears
// in the middle of one.
void noise_manager::lay() {
  // Switching every patch off first means a reused one is enabled anew and draws a new whiteness
  // in noise::on_enable().
  for (const auto& patch : object().children()) patch->set_active(false);
  const int patches = time < 10 ? 0 : time < 20 ? 1 : time < 30 ? 2 : 3;
  auto& random = engine().random();
  for (int i = 0; i < patches; ++i) {
    bool fresh = false;
    // Draws again until the cell differs from those already chosen, so two patches never share a
    // photograph.
    while (!fresh) {
      rannum[static_cast<std::size_t>(i)] = random.range(0, kBoardSize);
      fresh = true;
      for (int j = 0; j < i; ++j)
        fresh = fresh && rannum[static_cast<std::size_t>(j)] != rannum[static_cast<std::size_t>(i)];
    }
  }
  for (int i = 0; i < patches; ++i) {
    engine::Object* patch = object().child(static_cast<std::size_t>(i));
    if (patch == nullptr) continue;
    // Cell 5 gives column 5 % 3 = 2 and row 5 / 3 = 1, which is x = 2.075, y = 0. The depth of
    // -0.15 also lies in front of a shown mark at -0.1.
    const int cell = rannum[static_cast<std::size_t>(i)];
    patch->set_local_position(
        {kCellX[static_cast<std::size_t>(cell % 3)], kCellY[static_cast<std::size_t>(cell / 3)], -0.15f});
    patch->set_active(true);
  }
}

// ---- noise ----------------------------------------------------------------------------------------

void noise::on_enable() {
  // The drawn value becomes the alpha of a white tint, from about 0.59 to 0.86, so the photograph
  // stays partly visible.
  a = static_cast<float>(engine().random().range(150, 220)) / 255.0f;
  if (auto* s = object().get_component<engine::Sprite>()) s->color = {1.0f, 1.0f, 1.0f, a};
  frame_ = 0;
}

void noise::update() {
  // The static flickers between two grains while the game runs.
  if (!running_at_full_speed(engine())) return;
  // The grain changes on every fourth counted frame: frame 4 shows noise_1, frame 8 noise_0.
  if (++frame_ % 4 != 0) return;
  if (auto* s = object().get_component<engine::Sprite>()) {
    s->picture = (frame_ / 4) % 2 == 0 ? "media/noise_0" : "media/noise_1";
  }
}

}  // namespace mandate
