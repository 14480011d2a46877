// Named hand-over points from the popup buttons to the features that do the work behind them.
//
// The close and OK buttons of the in-game popups (`ingame_balloon_x`) decide what a touch means, but
// the month end, the rewarded advertisements and the tutorial live in other parts of the game. Those
// parts set these hooks when they are installed on an engine. An unset hook logs what was asked and
// does the safe thing, stated beside each hook. The hooks belong to one engine: a fresh engine (each
// test) starts with none set.
#pragma once

#include <functional>

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace mandate {

struct PopupHooks {
  using ButtonHook = std::function<void(engine::Object& button)>;

  // OK of the result popup "2_result": apply the result, choose the next popup, advance the month.
  // Unset: the popup is closed (time scale 1, popup -1).
  ButtonHook month_end;
  // The button "ads" of the result popup: a rewarded video that doubles the result, then the month
  // end. Unset: nothing happens and the popup stays open.
  ButtonHook result_ads;
  // The advertisement button of the downfall popup "11_die": a rewarded video that revives the leader.
  // Unset: nothing happens and the popup stays open.
  ButtonHook resurrection_ads;
  // The close button of the status popup "3_status" while the tutorial is unfinished: one tutorial
  // step. The popup is closed afterwards in either case. Unset: nothing but the close.
  ButtonHook tutorial_step;
};

// The hooks of this engine (created empty on first use).
PopupHooks& popup_hooks(engine::Engine& engine);

}  // namespace mandate
