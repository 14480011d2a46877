// The leader and the shield, the launcher and its microphones, the quest colour, the mark and the reporters.
#include "minigames/news_conference/news_conference.hpp"

#include <array>
#include <cmath>

#include "core/global.hpp"
#include "engine/engine.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "minigames/common/picture_animator.hpp"
#include "minigames/frame/minigame_table.hpp"

namespace mandate {

using GlobalMember::Global;

namespace {

constexpr double kPi = 3.14159265358979323846;

struct QuestColour {
  engine::Color color;
  const char* line_ko;
  const char* line_en;
};
// A microphone's colorran and the quest's questnum both index this table, which is why equal
// numbers mean equal colours. Both are drawn with range(0, 3), so a new row needs those calls
// changed too.
constexpr std::array<QuestColour, 3> kColours = {{
    {{1.0f, 68.0f / 255.0f, 68.0f / 255.0f, 1.0f}, "빨간색 마이크를 막으세요", "Defend the red mic"},
    {{1.0f, 1.0f, 1.0f, 1.0f}, "하얀색 마이크를 막으세요", "Defend the white mic"},
    {{34.0f / 255.0f, 1.0f, 163.0f / 255.0f, 1.0f}, "초록색 마이크를 막으세요", "Defend the green mic"},
}};

template <class T>
T* component_of(engine::Object* o) {
  return o != nullptr ? o->get_component<T>() : nullptr;
}

}  // namespace

engine::Color mike_color(int colorran) {
  // A number outside the table gives white.
  if (colorran < 0 || colorran >= static_cast<int>(kColours.size())) return kColours[1].color;
  return kColours[static_cast<std::size_t>(colorran)].color;
}

const char* news_quest_line(int questnum, int language) {
  // A number outside the table gives an empty line instead of reading past the end.
  if (questnum < 0 || questnum >= static_cast<int>(kColours.size())) return "";
  const QuestColour& c = kColours[static_cast<std::size_t>(questnum)];
  return language == 0 ? c.line_ko : c.line_en;
}

// ---- news_president -------------------------------------------------------------------------------

void news_president::awake() {
  // Without a link from the scene, the animator on the same object is used.
  if (_president == nullptr) _president = object().get_component<PictureAnimator>();
  shieldbool = false;
  if (_president != nullptr) {
    _president->set_integer("presidentnum", Global::presidentnum);
    _president->set_integer("shieldbool", 0);
  }
  if (_shield != nullptr) _shield->set_active(false);
}

void news_president::set_shield(bool up) {
  // This flag is what mike::on_contact_begin() judges by, so it is set even when there is no
  // animator or shield object to show it.
  shieldbool = up;
  if (_president != nullptr) _president->set_integer("shieldbool", up ? 1 : 0);
  if (_shield == nullptr) return;
  _shield->set_active(up);
  if (up) {
    // A quick second press restarts the movement, so two sequences never scale the shield at once.
    // Lowering needs no movement: the shield is just switched off.
    stop_sequence(raising_);
    raising_ = start_sequence(raise(up));
  }
}

engine::Sequence news_president::raise(bool) {
  // The shield snaps up from below and settles, in frames.
  for (int f = 0; f <= 5; ++f) {
    const float t = static_cast<float>(f) / 5.0f;
    _shield->set_local_scale({0.85f + 0.15f * t, 0.7f + 0.3f * t, 1.0f});
    co_await engine::next_frame();
  }
}

// ---- news_button ----------------------------------------------------------------------------------

void news_button::on_touch_down() {
  // The shield is up only while the button is held: pressing raises it, releasing lowers it.
  if (auto* p = component_of<news_president>(_president)) p->set_shield(true);
  object().set_local_scale({0.93f, 0.93f, 1.0f});
  play_sound(object(), "sfx/click");
}

void news_button::on_touch_up() {
  if (auto* p = component_of<news_president>(_president)) p->set_shield(false);
  object().set_local_scale({1.0f, 1.0f, 1.0f});
}

// ---- mikemanager ----------------------------------------------------------------------------------

void mikemanager::start() {
  // A leader who has cleared gets shorter gaps and faster microphones. Both values are set before
  // launching() starts, as it reads zentime for its first wait.
  if (leader_cleared(engine())) {
    zentime = 0.6f;
    speed = 0.09f;
  } else {
    zentime = 0.9f;
    speed = 0.075f;
  }
  start_sequence(launching());
  start_sequence(speeding_up());
}

engine::Sequence mikemanager::launching() {
  for (;;) {
    if (running_at_full_speed(engine())) {
      // Launches the first microphone at rest and stops there, so at most one leaves per interval.
      // When all five are in flight, none is launched and the next try comes after another
      // zentime.
      for (std::size_t i = 0; i < 5; ++i) {
        engine::Object* m = object().child(i);
        if (m == nullptr || m->active_self()) continue;
        m->set_active(true);
        play_sound(object(), "sfx/whoosh");
        break;
      }
    }
    co_await engine::seconds(zentime);
  }
}

engine::Sequence mikemanager::speeding_up() {
  for (;;) {
    co_await engine::seconds(5.0);
    // After ten seconds a gap of 0.9 has become 0.8 and a speed of 0.075 has become 0.085.
    // Microphones already in flight keep the speed they copied at launch.
    zentime -= 0.05f;
    speed += 0.005f;
  }
}

// ---- mike -----------------------------------------------------------------------------------------

void mike::awake() {
  // The aim is taken once, a little above the president's own position.
  if (_president != nullptr) {
    presidentx = _president->local_position().x;
    presidenty = _president->local_position().y + 0.2f;
  }
  // Made at rest: a microphone draws its colour and path only when it is launched.
  object().set_active(false);
}

// Being switched on is the launch: the five microphones are reused, so colour, start, speed and
// direction are all drawn afresh here.
void mike::on_enable() {
  auto& random = engine().random();
  colorran = random.range(0, 3);
  const engine::Color c = mike_color(colorran);
  R = c.r;
  G = c.g;
  B = c.b;
  if (auto* s = object().get_component<engine::Sprite>()) s->color = {R, G, B, 1.0f};
  x = static_cast<float>(random.range(-30, 30)) * 0.1f;
  // Starts below the screen, among the reporters: -5.0 to -3.1.
  y = static_cast<float>(random.range(-50, -30)) * 0.1f;
  if (auto* launcher = component_of<mikemanager>(object().parent())) speed = launcher->speed;
  // The angle from start to aim, in degrees, becomes a direction of length 1, so speed is the
  // distance covered per frame. From (0, -4) to an aim at (0, 0) the angle is 90, which gives dx =
  // 0 and dy = 1.
  ang = std::atan2(static_cast<double>(presidenty - y), static_cast<double>(presidentx - x)) * 180.0 / kPi;
  angz = 0.0f;
  // Spin of about 5 to 15 degrees per frame, added to angz in update().
  angran = static_cast<float>(random.range(50, 150)) * 0.1f;
  dx = static_cast<float>(std::cos(ang * kPi / 180.0));
  dy = static_cast<float>(std::sin(ang * kPi / 180.0));
  // Placed at once, so it does not appear where its last flight ended.
  place();
}

void mike::place() {
  object().set_local_position({x, y, -0.1f});
  // Taking off 90 degrees leaves a microphone flying straight up unrotated, before its spin is
  // added.
  object().set_local_rotation({0.0f, 0.0f, static_cast<float>(ang - 90.0) + angz});
}

void mike::update() {
  if (!running_at_full_speed(engine())) return;
  x += dx * speed;
  y += dy * speed;
  angz += angran;
  place();
}

void mike::on_contact_begin(engine::Object& other) {
  // A microphone already at rest ignores further contacts, so one flight is judged only once.
  if (!object().active_self()) return;
  if (mikebool && other.name() == "president") {
    const auto* p = component_of<news_president>(_president);
    const auto* q = component_of<quest_6>(_quest);
    const bool shield = p != nullptr && p->shieldbool;
    const int questnum = q != nullptr ? q->questnum : 0;
    auto* mark = component_of<OX_6>(_OX);
    // Right means the shield is up for the quest's colour and down for the others. With quest 0
    // (red), a red microphone on the shield succeeds, and so does a white one without it; a white
    // one on the shield fails.
    if ((shield && colorran == questnum) || (!shield && colorran != questnum)) {
      links().report_success();
      if (mark != nullptr) mark->show(true);
      if (_effect != nullptr) {
        // Switching the effect off and on again enables it anew when it is still showing from the
        // last hit.
        _effect->set_active(false);
        _effect->set_local_position({0.0f, 0.0f, -0.5f});
        _effect->set_active(true);
      }
    } else {
      links().report_failure();
      if (mark != nullptr) mark->show(false);
      links().timeminus();
    }
  }
  // Any contact, judged or not, puts the microphone back to rest, where launching() can pick it up
  // again.
  object().set_active(false);
}

// ---- quest_6 --------------------------------------------------------------------------------------

void quest_6::awake() {
  // Only the object named "Quest" draws the colour. Its shadow copies the number in start(), which
  // relies on the draw having been made in awake().
  if (object().name() == "Quest") questnum = engine().random().range(0, 3);
  show();
}

void quest_6::start() {
  if (object().name() == "Quest_shadow") {
    if (auto* q = component_of<quest_6>(_quest)) questnum = q->questnum;
  }
  show();
}

void quest_6::show() {
  if (auto* l = object().get_component<engine::Label>()) l->text = news_quest_line(questnum, Global::language);
  for (engine::Object* icon : icons) {
    if (auto* s = component_of<engine::Sprite>(icon)) s->color = mike_color(questnum);
  }
}

// ---- OX_6 -----------------------------------------------------------------------------------------

void OX_6::show(bool right) {
  if (auto* s = object().get_component<engine::Sprite>()) s->picture = right ? _O : _X;
  // A new judgement cancels the earlier hiding, so the latest mark gets its full half second.
  stop_sequence(hiding_);
  hiding_ = start_sequence(hide_later());
}

engine::Sequence OX_6::hide_later() {
  // Depth alone shows and hides the mark: -0.15 is in front, 0.15 behind.
  object().set_local_position({0.0f, -1.0f, -0.15f});
  co_await engine::seconds(0.5);
  object().set_local_position({0.0f, -1.0f, 0.15f});
}

// ---- reporter -------------------------------------------------------------------------------------

void reporter::awake() { y = object().local_position().y; }

void reporter::start() { start_sequence(bob()); }

engine::Sequence reporter::bob() {
  for (;;) {
    // Each step down is matched by a step up, so the reporter keeps its height. Only that height
    // comes from the scene; x and depth are overwritten.
    y -= 0.1f;
    object().set_local_position({0.0f, y, -0.12f});
    co_await engine::seconds(0.5);
    y += 0.1f;
    object().set_local_position({0.0f, y, -0.12f});
    co_await engine::seconds(0.5);
  }
}

}  // namespace mandate
