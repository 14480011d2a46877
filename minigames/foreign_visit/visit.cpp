// The foreign visit: dealing maps, bobbing destinations, the plane's judgement and flight, the go
// button, the power gauge and the clouds.
#include "minigames/foreign_visit/visit.hpp"

#include <cmath>
#include <numbers>

#include "core/global.hpp"
#include "engine/engine.hpp"
#include "engine/render/sprite.hpp"
#include "minigames/common/press_feel.hpp"
#include "minigames/frame/minigame_table.hpp"

namespace mandate {

using GlobalMember::Global;

// Runs the play as a loop between the map, the plane, the button and the gauge.
// map_select::select() deals a map, places its destinations and sets the plane on one of them. The
// gauge swings until a press reaches airplane::move(), which judges the fill, draws the next
// destination and starts the flight. On arrival ready() arms the button and restarts the gauge;
// after the seventh press next_map() deals another map first. The clouds drift on their own,
// outside this loop.
const std::array<std::array<engine::Vec2, kDestinations>, kVisitMaps> kDestinationPlaces = {{
    {{{0.92f, 2.07f}, {-0.65f, 3.84f}, {-1.39f, 3.35f}, {-1.53f, 2.00f}, {-0.54f, 1.22f}, {-0.87f, -0.45f},
      {-0.11f, -0.40f}}},
    {{{-2.30f, 1.47f}, {-0.76f, 2.96f}, {-0.90f, -1.80f}, {2.61f, 0.63f}, {1.95f, -1.49f}, {-2.61f, -0.03f},
      {-0.14f, -0.93f}}},
    {{{-2.33f, 0.69f}, {-0.73f, 0.34f}, {-1.75f, -0.67f}, {1.12f, -2.02f}, {1.29f, 2.59f}, {-2.68f, -1.89f},
      {-0.40f, -1.35f}}},
    {{{3.08f, 1.56f}, {0.43f, 1.45f}, {-1.94f, 0.16f}, {0.26f, -2.17f}, {2.09f, 1.67f}, {-0.70f, 4.16f},
      {1.59f, -2.09f}}},
}};

namespace {

constexpr float kPointZ = -0.05f;
constexpr float kPlaneZ = -0.2f;
constexpr float kBobStep = 0.002f;   // units a frame
constexpr int kBobFrames = 61;       // frames before the bobbing turns
constexpr float kFlightStep = 0.07f;  // units a running frame
// Must stay above half of kFlightStep. The plane heads through the centre of a box 0.1 wide, which
// steps of 0.07 cannot jump over; with steps longer than 0.1 it could fly past and never arrive.
constexpr float kArrival = 0.05f;    // within this in x and in y the plane has arrived
constexpr float kCloudStartX = 5.7f;
constexpr float kCloudEndX = -5.7f;

// A null object and a missing component both give null, so callers need one check and simply pass
// over a piece that is not wired up.
template <class T>
T* component_of(engine::Object* o) {
  return o != nullptr ? o->get_component<T>() : nullptr;
}

}  // namespace

// ---- visit_point ----------------------------------------------------------------------------------

void visit_point::awake() {
  const engine::Object* holder = object().parent();
  if (holder == nullptr) return;
  for (std::size_t i = 0; i < holder->child_count(); ++i) {
    if (holder->child(i) == &object()) obnum = static_cast<int>(i);
  }
}

void visit_point::picture(const std::string& p) {
  if (auto* s = object().get_component<engine::Sprite>()) s->picture = p;
}

void visit_point::prepare(engine::Vec2 at) {
  picture(_point);
  updownbool = true;
  frame = 0.0f;
  x = at.x;
  y = at.y;
  object().set_local_position({x, y, kPointZ});
  // An earlier bob() has to end first, or two sequences would both be moving y.
  stop_sequence(bobbing_);
  bobbing_ = start_sequence(bob());
}

void visit_point::judge(bool good) {
  stop_sequence(bobbing_);
  picture(good ? _O : _X);
}

engine::Sequence visit_point::bob() {
  // Counted in frames: the destinations go on bobbing while the game is paused.
  for (;;) {
    co_await engine::next_frame();
    y += updownbool ? kBobStep : -kBobStep;
    frame += 1.0f;
    // The point climbs 61 steps of 0.002, about 0.12 units, then sinks by as much, so it swings
    // between its given place and 0.12 above it.
    if (frame >= static_cast<float>(kBobFrames)) {
      frame = 0.0f;
      updownbool = !updownbool;
    }
    object().set_local_position({x, y, kPointZ});
  }
}

// ---- visit_gauge ----------------------------------------------------------------------------------

void visit_gauge::start() { gaugemove(); }

void visit_gauge::gaugemove() {
  stop_sequence(running_);
  x = 0.0f;
  s = 0.0f;
  acc = 0.01f;
  bigbool = true;
  draw();
  running_ = start_sequence(run());
}

void visit_gauge::stop() { stop_sequence(running_); }

void visit_gauge::draw() {
  object().set_local_scale({s, 1.0f, 1.0f});
  // Shifting the centre along with the scale holds the left end still for a centred bar 5.6 wide:
  // at half fill the centre is at -1.4 and the bar spans -2.8 to 0.
  object().set_local_position({s * 2.8f - 2.8f, 0.025f, -0.01f});
}

engine::Sequence visit_gauge::run() {
  for (;;) {
    co_await engine::next_frame();
    if (!running_at_full_speed(engine())) continue;
    if (bigbool) {
      // The swell speeds up by 7% of acc a frame; at the default speed it passes full on the 28th
      // frame, with acc near 0.066.
      acc *= 1.07f;
      s += acc + speed;
      if (s > 1.0f) {
        s = 1.0f;
        bigbool = false;
      }
    } else {
      // The fall starts at the pace the swell ended with and eases off. The constant speed keeps
      // it going down to empty, where acc is reset so that the next swell does not start from the
      // decayed value.
      acc *= 0.93f;
      s -= acc + speed;
      if (s < 0.0f) {
        s = 0.0f;
        acc = 0.01f;
        bigbool = true;
      }
    }
    draw();
  }
}

// ---- map_select -----------------------------------------------------------------------------------

void map_select::awake() {
  mapnum = -1;
  Global::mapnum = -1;
}

void map_select::start() { select(); }

void map_select::select() {
  // Starting from the shown map forces at least one draw and a redraw on a repeat, so no map comes
  // twice running. The -1 from awake() leaves the first draw free.
  int drawn = mapnum;
  while (drawn == mapnum) drawn = engine().random().range(0, kVisitMaps);
  mapnum = drawn;
  Global::mapnum = drawn;
  if (auto* s = object().get_component<engine::Sprite>()) s->picture = _map[static_cast<std::size_t>(drawn)];
  if (_point != nullptr) {
    const auto& places = kDestinationPlaces[static_cast<std::size_t>(drawn)];
    for (std::size_t i = 0; i < places.size(); ++i) {
      if (auto* p = component_of<visit_point>(_point->child(i))) p->prepare(places[i]);
    }
  }
  // Comes last because init() copies the x and y that prepare() has just set.
  if (auto* plane = component_of<airplane>(_airplane)) plane->init();
}

// ---- airplane -------------------------------------------------------------------------------------

visit_gauge* airplane::gauge() const { return component_of<visit_gauge>(_gauge); }

void airplane::init() {
  for (std::size_t i = 0; i < point.size(); ++i) {
    const auto* p = _point != nullptr ? component_of<visit_point>(_point->child(i)) : nullptr;
    // z doubles as the open flag: 0 to 6 can still be drawn, a negative value cannot, so a
    // destination that is not found is never a target in move().
    point[i] = p != nullptr ? engine::Vec3{p->x, p->y, static_cast<float>(i)} : engine::Vec3{0.0f, 0.0f, -1.0f};
  }
  visitran = engine().random().range(0, kDestinations);
  auto& here = point[static_cast<std::size_t>(visitran)];
  startxy = {here.x, here.y};
  endxy = startxy;
  object().set_local_position({here.x, here.y, kPlaneZ});
  // The plane already stands here, so six targets remain, yet countdown takes all seven because
  // this one is judged too.
  here.z = -1.0f;
  countdown = kDestinations;
}

void airplane::move() {
  if (visit_gauge* g = gauge()) {
    // Halted before the fill is read, so the bar stays showing the value that was judged.
    g->stop();
    OXbool = g->s >= kGoodFill;
  } else {
    OXbool = false;
  }
  // visitran still names the destination under the plane; the draw below overwrites it.
  auto* judged = _point != nullptr ? component_of<visit_point>(_point->child(static_cast<std::size_t>(visitran))) : nullptr;
  if (OXbool) {
    links().report_success();
    if (judged != nullptr) judged->judge(true);
  } else {
    links().report_failure();
    if (judged != nullptr) judged->judge(false);
    links().timeminus();
  }

  const engine::Vec3 at = object().local_position();
  startxy = {at.x, at.y};
  bool unvisited = false;
  for (const auto& p : point) unvisited = unvisited || p.z >= 0.0f;
  // On the seventh press every z is negative, and without this check the draw would never end.
  if (unvisited) {
    int next = visitran;
    do {
      next = engine().random().range(0, kDestinations);
    } while (point[static_cast<std::size_t>(next)].z < 0.0f);
    visitran = next;
    auto& target = point[static_cast<std::size_t>(next)];
    endxy = {target.x, target.y};
    target.z = -1.0f;
  }

  ang = std::atan2(static_cast<double>(endxy.y - startxy.y), static_cast<double>(endxy.x - startxy.x)) * 180.0 /
        std::numbers::pi;
  // A heading of 135 degrees leaves the picture unturned; a flight straight left, at 180, turns it
  // by 45.
  object().set_local_rotation({0.0f, 0.0f, static_cast<float>(ang - 135.0)});
  dx = static_cast<float>(std::cos(ang * std::numbers::pi / 180.0));
  dy = static_cast<float>(std::sin(ang * std::numbers::pi / 180.0));

  countdown -= 1;
  if (countdown <= 0) {
    stop_sequence(next_map_);
    next_map_ = start_sequence(next_map());
    return;
  }
  play_sound(object(), "sfx/engine");
  stop_sequence(flight_);
  flight_ = start_sequence(fly());
}

void airplane::ready() {
  if (auto* b = component_of<visit_button>(_visit_button)) b->gobool = true;
  if (visit_gauge* g = gauge()) g->gaugemove();
}

engine::Sequence airplane::fly() {
  for (;;) {
    co_await engine::next_frame();
    if (!running_at_full_speed(engine())) continue;
    startxy.x += kFlightStep * dx;
    startxy.y += kFlightStep * dy;
    // Arrival returns before the object is moved, so the plane rests where it was last drawn.
    // move() takes the next heading from that spot, which keeps the shortfall from adding up.
    if (std::abs(startxy.x - endxy.x) < kArrival && std::abs(startxy.y - endxy.y) < kArrival) {
      ready();
      co_return;
    }
    object().set_local_position({startxy.x, startxy.y, kPlaneZ});
  }
}

engine::Sequence airplane::next_map() {
  // Every destination of this map is judged: a breath, then the next map.
  co_await engine::seconds(1.0);
  // The button has been off since the last press and is armed only once the new map is dealt.
  if (auto* m = component_of<map_select>(_map)) m->select();
  ready();
}

// ---- visit_button ---------------------------------------------------------------------------------

void visit_button::on_touch_down() {
  stop_sequence(feel_);
  feel_ = start_sequence(press_feel(object()));
  // A refused press still gets its press feel. ready() brings gobool back, while buttonbool stays
  // cleared after lock_input().
  if (!buttonbool || !gobool) return;
  gobool = false;
  if (auto* plane = component_of<airplane>(_airplane)) plane->move();
}

void visit_button::update() {
  // The button looks pressable only while the plane is ready for it.
  if (auto* s = object().get_component<engine::Sprite>()) {
    const float k = buttonbool && gobool ? 1.0f : 0.72f;
    s->color = {k, k, k, 1.0f};
  }
}


// ---- visit_cloud ----------------------------------------------------------------------------------

void visit_cloud::start() { start_sequence(drift()); }

engine::Sequence visit_cloud::drift() {
  engine::Random& random = engine().random();
  for (;;) {
    x = kCloudStartX;
    y = static_cast<float>(random.range(-40, 40)) * 0.1f;
    cloudnum = random.range(0, static_cast<int>(cloud.size()));
    waittime = static_cast<float>(random.range(0, 100)) * 0.1f;
    // Gives 0.005 to 0.0095 units a frame, so the 11.4 units across take roughly 1200 to 2280
    // frames.
    speed = static_cast<float>(random.range(10, 20)) * 0.0005f;
    if (auto* s = object().get_component<engine::Sprite>()) s->picture = cloud[static_cast<std::size_t>(cloudnum)];
    object().set_local_position({x, y, -0.01f});
    co_await engine::seconds(waittime);
    // Counted in frames: the clouds go on drifting while the game is paused.
    while (x >= kCloudEndX) {
      co_await engine::next_frame();
      x -= speed;
      object().set_local_position({x, y, -0.01f});
    }
  }
}

}  // namespace mandate
