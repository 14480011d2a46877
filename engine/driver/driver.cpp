// Command parsing and answers of the driver protocol.
#include "engine/driver/driver.hpp"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <sstream>
#include <variant>
#include <vector>

#include "engine/device/text_field.hpp"
#include "engine/engine.hpp"
#include "engine/numbers.hpp"
#include "engine/render/label.hpp"
#include "engine/time.hpp"
#include "engine/touch_area.hpp"

namespace engine {
namespace {

std::vector<std::string> split_words(std::string_view line, std::size_t max_words) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < line.size() && out.size() + 1 < max_words) {
    while (i < line.size() && line[i] == ' ') ++i;
    if (i >= line.size()) break;
    const std::size_t j = line.find(' ', i);
    out.emplace_back(line.substr(i, j == std::string_view::npos ? std::string_view::npos : j - i));
    i = j == std::string_view::npos ? line.size() : j;
  }
  while (i < line.size() && line[i] == ' ') ++i;
  if (i < line.size()) out.emplace_back(line.substr(i));
  return out;
}

template <class T>
std::optional<T> parse_number(const std::string& s) {
  T v{};
  const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
  if (res.ec != std::errc{} || res.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<float> parse_float(const std::string& s) {
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  const float v = std::strtof(s.c_str(), &end);
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// The longest a single step or wait runs: one hour of game time. Far more than any test needs, and
// small enough that a mistyped number answers at once instead of running for days.
constexpr long kMaxTicks = 3600L * kTicksPerSecond;
constexpr long kMaxSeconds = kMaxTicks / kTicksPerSecond;

// A step's tick count: a whole number in 0..kMaxTicks, or the error to answer.
std::variant<long, std::string> step_ticks(const std::string& s) {
  long long v = 0;
  const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
  const bool whole = !s.empty() && res.ptr == s.data() + s.size();
  if (!whole || (res.ec != std::errc{} && res.ec != std::errc::result_out_of_range))
    return std::string("error: usage: step N (ticks, N >= 0)");
  if (res.ec != std::errc{} || v < 0 || v > kMaxTicks)
    return "error: step N takes 0 to " + std::to_string(kMaxTicks) + " ticks (one hour of game time), not '" +
           s + "'";
  return static_cast<long>(v);
}

// A wait's tick count: ceil(S x 60) for S seconds in 0..kMaxSeconds, or the error to answer.
std::variant<long, std::string> wait_ticks(const std::string& s) {
  char* end = nullptr;
  const double v = s.empty() ? std::nan("") : std::strtod(s.c_str(), &end);
  if (s.empty() || end != s.c_str() + s.size() || std::isnan(v))
    return std::string("error: usage: wait S (seconds, S >= 0)");
  // Checked in double before any conversion: 1e30 seconds has no tick count in a long.
  if (!(v >= 0.0 && v <= static_cast<double>(kMaxSeconds)))
    return "error: wait S takes 0 to " + std::to_string(kMaxSeconds) +
           " seconds (one hour of game time), not '" + s + "'";
  // The seconds are read as the float they always were, so 0.1 still makes six ticks.
  const float f = static_cast<float>(v);
  return static_cast<long>(std::ceil(static_cast<double>(f) * kTicksPerSecond - 1e-6));
}

std::string escape_lines(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\n') {
      out += "\\n";
    } else if (c != '\r') {
      out += c;
    }
  }
  return out;
}

std::string join(const std::vector<std::string>& parts) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += " | ";
    out += parts[i];
  }
  return out;
}

bool touchable(const Object& o) {
  if (!o.active_in_tree()) return false;
  const auto* area = o.get_component<TouchArea>();
  return area != nullptr && area->enabled() && area->touchable();
}

Vec2 touch_centre(const Object& o) {
  const auto* area = o.get_component<TouchArea>();
  const Vec3 p = o.world_matrix().transform_point({area->offset.x, area->offset.y, 0.0f});
  return {p.x, p.y};
}

// Front-most first: smaller world z, and later in tree order on ties.
std::vector<Object*> front_first(std::vector<Object*> v) {
  std::stable_sort(v.begin(), v.end(), [](Object* a, Object* b) { return a->world_position().z < b->world_position().z; });
  // Among equal depths the later object is on top: reverse each run of equal z.
  for (std::size_t i = 0; i < v.size();) {
    std::size_t j = i + 1;
    while (j < v.size() && v[j]->world_position().z == v[i]->world_position().z) ++j;
    std::reverse(v.begin() + static_cast<long>(i), v.begin() + static_cast<long>(j));
    i = j;
  }
  return v;
}

// The stored value as text, with its type found by reading it as each type in turn.
std::string describe_key(const Store& store, const std::string& key) {
  if (!store.has(key)) return "missing";
  if (store.get_int(key, INT_MIN) != INT_MIN || store.get_int(key, INT_MAX) != INT_MAX) {
    return int_text(store.get_int(key));
  }
  const float nan_probe = store.get_float(key, -1.0f);
  if (nan_probe != -1.0f || store.get_float(key, 1.0f) != 1.0f) return float_text(store.get_float(key));
  return escape_lines(store.get_string(key));
}

}  // namespace

std::string object_path(const Object& o) {
  std::vector<const Object*> chain;
  for (const Object* p = &o; p != nullptr && p->parent() != nullptr; p = p->parent()) chain.push_back(p);
  const Object* root = chain.empty() ? &o : chain.back()->parent();
  std::string out;
  if (root != nullptr && root == &o.engine().persistent_root()) out = root->name() + "/";
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    out += (*it)->name();
    if (std::next(it) != chain.rend()) out += "/";
  }
  return out;
}

void Driver::ticks(long n) {
  for (long i = 0; i < n && !engine_.quit_requested(); ++i) engine_.tick();
}

Object* Driver::find_touchable(std::string_view name) const {
  std::vector<Object*> all = engine_.find_all(name);
  std::erase_if(all, [](Object* o) { return !touchable(*o); });
  if (all.empty()) return nullptr;
  return front_first(std::move(all)).front();
}

Object* Driver::find_any(std::string_view name) const {
  std::vector<Object*> all = engine_.find_all(name);
  if (all.empty()) return nullptr;
  // An active match is preferred over a switched-off one of the same name.
  std::vector<Object*> active = all;
  std::erase_if(active, [](Object* o) { return !o->active_in_tree(); });
  return front_first(active.empty() ? std::move(all) : std::move(active)).front();
}

std::string Driver::touch(std::string_view name, bool down, bool up) {
  Object* target = find_touchable(name);
  if (target == nullptr) return "error: no active touchable object named '" + std::string(name) + "'";
  const Vec2 p = touch_centre(*target);
  Object* hit = engine_.touch_target(p);
  const std::string answer = hit == target ? "ok" : "covered by " + (hit ? object_path(*hit) : std::string("nothing"));
  // A finger's press and release each reach the game in a tick of their own.
  if (down) {
    engine_.input().pointer_down(p);
    ticks(1);
  }
  if (up) {
    engine_.input().pointer_up(p);
    ticks(1);
  }
  return answer;
}

std::string Driver::drag(const std::string& args) {
  constexpr const char* kUsage = "error: usage: drag X1 Y1 X2 Y2 [TICKS] (scene units, 1 <= TICKS <= 3600)";
  // A quick swipe: the finger slides for a tenth of a second.
  constexpr long kDefaultTicks = 6;
  constexpr long kMaxTicks = 3600;
  const auto words = split_words(args, 5);
  if (words.size() != 4 && words.size() != 5) return kUsage;
  std::optional<float> v[4];
  for (std::size_t i = 0; i < 4; ++i) {
    v[i] = parse_float(words[i]);
    if (!v[i]) return kUsage;
  }
  long moves = kDefaultTicks;
  if (words.size() == 5) {
    const auto n = parse_number<long>(words[4]);
    if (!n || *n < 1 || *n > kMaxTicks) return kUsage;
    moves = *n;
  }
  const Vec2 from{*v[0], *v[1]};
  const Vec2 to{*v[2], *v[3]};
  const bool pressed_something = engine_.touch_target(from) != nullptr;
  // Press, one equal step of the line in each of `moves` ticks (the last reaching the end), release:
  // each reaches the game in a tick of its own, as a finger's would.
  engine_.input().pointer_down(from);
  ticks(1);
  for (long i = 1; i <= moves; ++i) {
    const float f = static_cast<float>(i) / static_cast<float>(moves);
    engine_.input().pointer_move({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
    ticks(1);
  }
  engine_.input().pointer_up(to);
  ticks(1);
  return pressed_something ? "ok" : "nothing to press at " + words[0] + " " + words[1];
}

std::string Driver::tappables() const {
  // The visible screen, 720 x 1280 pixels at 100 pixels a unit, centred on the scene's origin.
  constexpr float kHalfWidth = 3.6f;
  constexpr float kHalfHeight = 6.4f;
  std::vector<Object*> all;
  engine_.for_each_object([&](Object& o) {
    if (o.parent() == nullptr || !touchable(o)) return;
    const Vec2 p = touch_centre(o);
    if (std::abs(p.x) > kHalfWidth || std::abs(p.y) > kHalfHeight) return;
    // Covered at its centre by something in front: a tap there would reach the other object.
    if (engine_.touch_target(p) != &o) return;
    all.push_back(&o);
  });
  std::vector<std::string> paths;
  for (Object* o : front_first(std::move(all))) paths.push_back(object_path(*o));
  return join(paths);
}

std::string Driver::execute(std::string_view raw) {
  std::string_view line = raw;
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  const auto cmd_end = line.find(' ');
  const std::string cmd(line.substr(0, cmd_end));
  const std::string rest = cmd_end == std::string_view::npos ? std::string() : std::string(line.substr(cmd_end + 1));
  auto arg_error = [&](const char* usage) { return std::string("error: usage: ") + usage; };

  if (cmd.empty()) return "error: empty command";
  if (cmd == "step" || cmd == "wait") {
    const std::variant<long, std::string> n = cmd == "step" ? step_ticks(rest) : wait_ticks(rest);
    if (const auto* error = std::get_if<std::string>(&n)) return *error;
    ticks(std::get<long>(n));
    return "ok";
  }
  if (cmd == "scene") {
    // Before the first tick no scene is active yet: the answer is the one being started.
    const Scenes& scenes = engine_.scenes();
    if (scenes.active_name().empty() && scenes.pending_name()) return *scenes.pending_name();
    return scenes.active_name();
  }
  if (cmd == "load") {
    if (!engine_.scenes().exists(rest)) return "error: no scene named '" + rest + "'";
    engine_.scenes().load(rest);
    ticks(1);  // the switch happens at the end of the frame
    return "ok";
  }
  if (cmd == "tap" || cmd == "press" || cmd == "release") {
    if (rest.empty()) return arg_error("tap NAME");
    if (cmd == "release") {
      Object* target = find_touchable(rest);
      if (target == nullptr) return "error: no active touchable object named '" + rest + "'";
      // The release goes to the pressed object wherever it ends, as a finger's would.
      engine_.input().pointer_up(touch_centre(*target));
      ticks(1);
      return "ok";
    }
    return touch(rest, true, cmd == "tap");
  }
  if (cmd == "tap-at") {
    const auto words = split_words(rest, 2);
    if (words.size() != 2) return arg_error("tap-at X Y");
    const auto x = parse_float(words[0]);
    const auto y = parse_float(words[1]);
    if (!x || !y) return arg_error("tap-at X Y");
    engine_.input().pointer_down({*x, *y});
    ticks(1);
    engine_.input().pointer_up({*x, *y});
    ticks(1);
    return "ok";
  }
  if (cmd == "drag") return drag(rest);
  if (cmd == "tappables") return tappables();
  if (cmd == "back") {
    engine_.input().back_key();
    ticks(1);
    return "ok";
  }
  if (cmd == "type") {
    TextField* field = nullptr;
    engine_.for_each_object([&](Object& o) {
      if (field == nullptr && o.active_in_tree()) {
        if (auto* f = o.get_component<TextField>(); f != nullptr && f->enabled()) field = f;
      }
    });
    if (field == nullptr) return "error: no text entry is visible";
    field->set_text(rest);
    return "ok";
  }
  if (cmd == "compose") {
    // As an input method would: the text being composed reaches the entry being typed in, uncommitted.
    if (engine_.focused_text_field() == nullptr) return "error: no text entry is being typed in";
    engine_.input().push({InputKind::text_editing, {}, rest});
    ticks(1);
    return "ok";
  }
  if (cmd == "global") {
    const auto v = fields_.get(rest);
    return v ? *v : "error: no field named '" + rest + "'";
  }
  if (cmd == "set-global") {
    const auto words = split_words(rest, 2);
    if (words.size() != 2) return arg_error("set-global FIELD VALUE");
    if (!fields_.get(words[0])) return "error: no field named '" + words[0] + "'";
    return fields_.set(words[0], words[1]) ? "ok" : "error: '" + words[1] + "' does not fit field " + words[0];
  }
  if (cmd == "key") {
    if (rest.empty()) return arg_error("key NAME");
    return describe_key(engine_.store(), rest);
  }
  if (cmd == "set-key") {
    const auto words = split_words(rest, 3);
    if (words.size() < 2) return arg_error("set-key NAME int|float|string VALUE");
    const std::string value = words.size() == 3 ? words[2] : std::string();
    if (words[1] == "int") {
      const auto v = parse_number<int>(value);
      if (!v) return "error: '" + value + "' is not an int";
      engine_.store().set_int(words[0], *v);
    } else if (words[1] == "float") {
      const auto v = parse_float(value);
      if (!v) return "error: '" + value + "' is not a float";
      engine_.store().set_float(words[0], *v);
    } else if (words[1] == "string") {
      engine_.store().set_string(words[0], value);
    } else {
      return arg_error("set-key NAME int|float|string VALUE");
    }
    engine_.store().end_of_tick();
    return "ok";
  }
  if (cmd == "del-key") {
    if (rest.empty()) return arg_error("del-key NAME");
    engine_.store().remove(rest);
    engine_.store().end_of_tick();
    return "ok";
  }
  if (cmd == "text" || cmd == "active" || cmd == "pos" || cmd == "children" || cmd == "components") {
    if (rest.empty()) return arg_error((cmd + " NAME").c_str());
    Object* o = find_any(rest);
    if (o == nullptr) return "error: no object named '" + rest + "'";
    if (cmd == "text") {
      if (auto* l = o->get_component<Label>()) return escape_lines(l->text);
      if (auto* f = o->get_component<TextField>()) return escape_lines(f->text());
      return "error: '" + rest + "' has no label";
    }
    if (cmd == "active") return o->active_in_tree() ? "true" : "false";
    if (cmd == "pos") {
      const Vec3& p = o->local_position();
      return float_text(p.x) + " " + float_text(p.y) + " " + float_text(p.z);
    }
    std::vector<std::string> names;
    if (cmd == "children") {
      for (const auto& c : o->children()) names.push_back(c->name());
    } else {
      for (const auto& c : o->components()) names.emplace_back(c->type_name());
    }
    return join(names);
  }
  if (cmd == "count") {
    if (rest.empty()) return arg_error("count NAME");
    return int_text(static_cast<std::int64_t>(engine_.find_all(rest).size()));
  }
  if (cmd == "touchables") {
    std::vector<Object*> all;
    engine_.for_each_object([&](Object& o) {
      if (o.parent() != nullptr && touchable(o)) all.push_back(&o);
    });
    std::vector<std::string> paths;
    for (Object* o : front_first(std::move(all))) paths.push_back(object_path(*o));
    return join(paths);
  }
  if (cmd == "timescale") return float_text(engine_.time_scale());
  if (cmd == "popup") {
    const auto v = fields_.get("balloonstate");
    return v ? *v : "error: the game has no popup number";
  }
  if (cmd == "seed") {
    const auto v = parse_number<std::uint64_t>(rest);
    if (!v) return arg_error("seed N");
    engine_.random().seed(*v);
    return "ok";
  }
  if (cmd == "screenshot") {
    if (rest.empty()) return arg_error("screenshot FILE");
    engine_.draw();
    std::string error;
    if (!engine_.renderer().screenshot(rest, error)) return "error: " + error;
    return "ok";
  }
  if (cmd == "quit") {
    quit_ = true;
    return "ok";
  }
  return "error: unknown command '" + cmd + "'";
}

void Driver::run(std::istream& in, std::ostream& out) {
  std::string line;
  while (!quit_ && !engine_.quit_requested() && std::getline(in, line)) {
    out << execute(line) << '\n' << std::flush;
    if (draw_each_command) engine_.draw();
  }
}

}  // namespace engine
