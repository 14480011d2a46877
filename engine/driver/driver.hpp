// The driver: the game as a test peer. One command a line in, one answer a line out; game time
// advances only through the commands (see docs/driver.md for the protocol).
#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace engine {

class Engine;
class Object;

// The game's record, as the driver reads and writes it by field name.
class FieldAccess {
 public:
  virtual ~FieldAccess() = default;
  virtual std::optional<std::string> get(std::string_view field) const = 0;
  // False when there is no such field or the value does not fit its type.
  virtual bool set(std::string_view field, std::string_view value) = 0;
};

class Driver {
 public:
  Driver(Engine& engine, FieldAccess& fields) : engine_(engine), fields_(fields) {}

  // Runs one command line and returns its one-line answer ("error: ..." for a bad command).
  std::string execute(std::string_view line);
  // Reads commands until `quit` or the end of the input.
  void run(std::istream& in, std::ostream& out);
  bool quit() const { return quit_; }

  // Draws after every command (a windowed driver run shows what it drives).
  bool draw_each_command = false;

 private:
  void ticks(long n);
  std::string touch(std::string_view name, bool down, bool up);
  // `drag X1 Y1 X2 Y2 [TICKS]`: a finger pressed at one point, slid along a straight line, lifted at the
  // other.
  std::string drag(const std::string& args);
  // `tappables`: what a player could touch now, front-most first.
  std::string tappables() const;
  Object* find_touchable(std::string_view name) const;
  Object* find_any(std::string_view name) const;

  Engine& engine_;
  FieldAccess& fields_;
  bool quit_ = false;
};

// The path of names from the scene root down to `o` ("Canvas/button"); survivors start with
// "DontDestroyOnLoad/".
std::string object_path(const Object& o);

}  // namespace engine
