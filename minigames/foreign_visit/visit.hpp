// The foreign visit minigame's pieces: the map and its seven destinations, the aeroplane, the go button,
// the power gauge and the drifting clouds.
#pragma once

#include <array>
#include <string>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/sequence.hpp"
#include "minigames/frame/ending.hpp"
#include "minigames/frame/report.hpp"

namespace mandate {

inline constexpr int kVisitMaps = 4;
inline constexpr int kDestinations = 7;
// A press with the gauge at this fill or more is a good visit.
inline constexpr float kGoodFill = 0.76f;

// Where the seven destinations lie on each map (local x, y of the destinations holder).
extern const std::array<std::array<engine::Vec2, kDestinations>, kVisitMaps> kDestinationPlaces;

// One destination: bobs gently until it is judged, then shows its good or bad mark.
class visit_point final : public engine::Component {
 public:
  ENGINE_COMPONENT("visit_point")
  std::string _O = "foreign_visit/point_good";
  std::string _X = "foreign_visit/point_bad";
  std::string _point = "foreign_visit/point";
  float x = 0.0f;
  float y = 0.0f;
  int obnum = 0;  // its child position under the holder
  bool updownbool = true;
  float frame = 0.0f;

  void awake() override;
  // Not yet judged, at (px, py), bobbing from the start.
  void prepare(engine::Vec2 at);
  // The good or the bad mark; the bobbing stops.
  void judge(bool good);

 private:
  engine::Sequence bob();
  void picture(const std::string& p);
  engine::SequenceHandle bobbing_;
};

// The power gauge bar: swells and shrinks while the game runs at full speed.
class visit_gauge final : public engine::Component {
 public:
  ENGINE_COMPONENT("visit_gauge")
  float x = 0.0f;
  float s = 0.0f;  // fill 0..1
  float speed = 0.005f;
  float acc = 0.01f;
  bool bigbool = true;

  void start() override;
  // Starts again from empty, swelling.
  void gaugemove();
  void stop();

 private:
  engine::Sequence run();
  void draw();
  engine::SequenceHandle running_;
};

class airplane;

// Deals one of the four maps and prepares its destinations and the plane.
class map_select final : public engine::Component {
 public:
  ENGINE_COMPONENT("map_select")
  std::array<std::string, kVisitMaps> _map = {"foreign_visit/map_0", "foreign_visit/map_1", "foreign_visit/map_2",
                                              "foreign_visit/map_3"};
  engine::Object* _point = nullptr;  // the destinations holder
  engine::Object* _airplane = nullptr;
  int mapnum = -1;

  void awake() override;
  void start() override;
  // A map other than the one shown, its destinations and the plane on one of them.
  void select();
};

// The aeroplane: judges the destination it stands on and flies on to one not yet visited.
class airplane final : public engine::Component {
 public:
  ENGINE_COMPONENT("airplane")
  engine::Object* _point = nullptr;  // the destinations holder
  std::array<engine::Vec3, kDestinations> point{};  // x, y of each destination; z its number, -1 once visited
  engine::Object* _visit_button = nullptr;
  engine::Object* _gauge = nullptr;
  engine::Object* _map = nullptr;
  engine::Object* _timebar = nullptr;
  engine::Object* _Combo = nullptr;
  engine::Object* _Comboshadow = nullptr;
  engine::Object* _decision = nullptr;
  int visitran = 0;
  engine::Vec2 startxy{};
  engine::Vec2 endxy{};
  double ang = 0.0;
  float dx = 0.0f;
  float dy = 0.0f;
  int countdown = kDestinations;
  bool OXbool = false;

  // The plane on a random destination of the map just dealt; seven presses to go.
  void init();
  // One press of the go button.
  void move();
  bool flying() const { return sequence_running(flight_); }

 private:
  engine::Sequence fly();
  engine::Sequence next_map();
  visit_gauge* gauge() const;
  void ready();
  FrameLinks links() const { return {_Combo, _Comboshadow, _decision, _timebar}; }
  engine::SequenceHandle flight_;
  engine::SequenceHandle next_map_;
};

// The go button: a press sends the plane on while it is ready.
class visit_button final : public engine::Component, public InputLock {
 public:
  ENGINE_COMPONENT("visit_button")
  engine::Object* _airplane = nullptr;
  bool gobool = true;
  bool buttonbool = true;

  void on_touch_down() override;
  void update() override;
  void lock_input() override { buttonbool = false; }

 private:
  engine::SequenceHandle feel_;
};

// A cloud drifting right to left across the map, at its own pace and after its own wait.
class visit_cloud final : public engine::Component {
 public:
  ENGINE_COMPONENT("visit_cloud")
  std::array<std::string, 5> cloud = {"foreign_visit/cloud_0", "foreign_visit/cloud_1", "foreign_visit/cloud_2",
                                      "foreign_visit/cloud_3", "foreign_visit/cloud_4"};
  float x = 5.7f;
  float y = 0.0f;
  int cloudnum = 0;
  float waittime = 0.0f;
  float speed = 0.0f;

  void start() override;

 private:
  engine::Sequence drift();
};

}  // namespace mandate
