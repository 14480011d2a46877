// The name-to-component table of the localised labels and title pictures.
#include "core/labels/label_factory.hpp"

#include <array>
#include <string>
#include <vector>

#include "core/labels/title_pictures.hpp"
#include "core/labels/trans_labels.hpp"
#include "engine/log.hpp"

namespace mandate {
namespace {

// Pairs the name each listed component reports with a function that adds that component, so a
// scene builder can attach labels and title pictures by string. The table is built on the first
// call that needs it and then kept. Lookups and the published name list both read it, so a type
// becomes attachable, and listed, by gaining one line there.
struct Maker {
  std::string_view name;
  void (*add)(engine::Object&);
};

template <class T>
Maker maker() {
  // The name comes from a temporary T, yet the view is kept for the rest of the process, so
  // type_name() must return text that outlives the object, as TableLabel does with its template
  // argument. The lambda captures nothing, which lets it convert to the plain function pointer in
  // Maker.
  return {T{}.type_name(), [](engine::Object& o) { o.add_component<T>(); }};
}

const auto& makers() {
  static const auto all = std::to_array<Maker>({
      maker<trans_main_button>(),
      maker<trans_main_patch>(),
      maker<trans_main_infinity>(),
      maker<trans_select_start>(),
      maker<trans_select_open>(),
      maker<trans_select_play>(),
      maker<trans_select_select>(),
      maker<trans_select_bar>(),
      maker<trans_ingame_select>(),
      maker<trans_ingame_state_0>(),
      maker<trans_ingame_state_1>(),
      maker<trans_ingame_status_balloon>(),
      maker<trans_ingame_result>(),
      maker<trans_ingame_invest_start>(),
      maker<trans_ingame_invest_explain>(),
      maker<trans_ingame_review>(),
      maker<trans_ingame_self>(),
      maker<trans_ingame_self_buttontext>(),
      maker<trans_ingame_die>(),
      maker<trans_resurrection>(),
      maker<trans_ok>(),
      maker<trans_ingame_yes>(),
      maker<trans_ingame_no>(),
      maker<trans_minigame_quest>(),
      maker<trans_ingame_games_title>(),
      maker<trans_main_title>(),
      maker<trans_select_title>(),
      maker<trans_ingame_invest_title>(),
  });
  return all;
}

}  // namespace

bool add_label_component(engine::Object& o, std::string_view component_name) {
  for (const Maker& m : makers()) {
    if (m.name == component_name) {
      m.add(o);
      return true;
    }
  }
  engine::log_error("no label component named \"" + std::string(component_name) + "\" for \"" + o.name() +
                    "\"");
  return false;
}

std::span<const std::string_view> label_component_names() {
  // Static because the returned span points into this vector.
  static const auto names = [] {
    std::vector<std::string_view> n;
    for (const Maker& m : makers()) n.push_back(m.name);
    return n;
  }();
  return names;
}

}  // namespace mandate
