// A name table over the record's fields.
#include "core/global_fields.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <variant>

#include "core/global.hpp"
#include "engine/numbers.hpp"

namespace mandate {
namespace {
using G = GlobalMember::Global;
using FieldPtr = std::variant<int*, float*, bool*>;

// Reads and writes the game-state record as text, by field name. The table pairs each name with a
// typed pointer to the static field; `get` formats what the pointer leads to, and `set` lets the
// pointer's type choose the parser, then writes through it. Both work on the live fields, so a
// change is seen at once by all code that reads the record. A field without a row here cannot be
// reached by name.
const std::map<std::string, FieldPtr, std::less<>>& table() {
  // Built once, on the first call. `std::less<>` lets `find` take a string_view without making a
  // string first.
  static const std::map<std::string, FieldPtr, std::less<>> t = {
      {"balloonstate", &G::balloonstate}, {"presidentnum", &G::presidentnum}, {"language", &G::language},
      {"select_0", &G::select_0}, {"minigamenum", &G::minigamenum}, {"S_mininum", &G::S_mininum},
      {"soundbool", &G::soundbool}, {"adsbool", &G::adsbool}, {"resultAdsBool", &G::resultAdsBool},
      {"admobnum", &G::admobnum}, {"diebool", &G::diebool}, {"tutorial_num", &G::tutorial_num},
      {"touchbool", &G::touchbool}, {"guard_bool", &G::guard_bool}, {"event_ran_bool", &G::event_ran_bool},
      {"self_event_ran", &G::self_event_ran}, {"self_success_bool", &G::self_success_bool},
      {"ox_num", &G::ox_num}, {"dienum", &G::dienum}, {"die_ran", &G::die_ran}, {"month", &G::month},
      {"election", &G::election}, {"money", &G::money}, {"popularity", &G::popularity},
      {"power", &G::power}, {"diplomacy", &G::diplomacy}, {"economic_power", &G::economic_power},
      {"charm", &G::charm}, {"charisma", &G::charisma}, {"diplomatic_power", &G::diplomatic_power},
      {"stamina", &G::stamina}, {"luck", &G::luck}, {"using_stamina", &G::using_stamina},
      {"point", &G::point}, {"perfect", &G::perfect}, {"miss", &G::miss}, {"combo", &G::combo},
      {"perfect_max", &G::perfect_max}, {"fever", &G::fever}, {"feverbool", &G::feverbool},
      {"documentnum", &G::documentnum}, {"stampednum", &G::stampednum}, {"downnum", &G::downnum},
      {"checknum", &G::checknum}, {"mapnum", &G::mapnum}, {"cctvbool", &G::cctvbool},
      {"culpritbool", &G::culpritbool},
  };
  return t;
}
}  // namespace

std::optional<std::string> GlobalFields::get(std::string_view field) const {
  const auto it = table().find(field);
  if (it == table().end()) return std::nullopt;
  // One overload for each pointer type in FieldPtr; a type added there without an overload here
  // does not compile.
  struct Visit {
    std::string operator()(int* p) const { return engine::int_text(*p); }
    std::string operator()(float* p) const { return engine::float_text(*p); }
    std::string operator()(bool* p) const { return *p ? "true" : "false"; }
  };
  return std::visit(Visit{}, it->second);
}

bool GlobalFields::set(std::string_view field, std::string_view value) {
  const auto it = table().find(field);
  if (it == table().end()) return false;
  // `strtof` needs a terminated string, which a string_view does not promise.
  const std::string v(value);
  if (auto* ip = std::get_if<int*>(&it->second)) {
    int parsed = 0;
    const auto res = std::from_chars(v.data(), v.data() + v.size(), parsed);
    // The whole text must be the number: "12x" stops at the x and is refused, as are an empty text
    // and a value too big for int. The field is written only after this test, so a refused value
    // leaves it as it was.
    if (res.ec != std::errc{} || res.ptr != v.data() + v.size()) return false;
    **ip = parsed;
    return true;
  }
  if (auto* fp = std::get_if<float*>(&it->second)) {
    char* end = nullptr;
    const float parsed = std::strtof(v.c_str(), &end);
    // An empty text needs its own test, because there `end` equals both the start and the end of
    // the string. "nan", "inf" and overflowing values such as "1e99" fail the finite test. No
    // range is applied: 250 is accepted for popularity.
    if (v.empty() || end != v.c_str() + v.size() || !std::isfinite(parsed)) return false;
    **fp = parsed;
    return true;
  }
  auto* bp = std::get<bool*>(it->second);
  if (v == "true" || v == "1") {
    *bp = true;
  } else if (v == "false" || v == "0") {
    *bp = false;
  } else {
    return false;
  }
  return true;
}

}  // namespace mandate
