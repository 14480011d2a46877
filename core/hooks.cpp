// Keeps each engine's popup hooks on an object that survives scene loads, so they go with the engine.
#include "core/hooks.hpp"

#include "engine/engine.hpp"

namespace mandate {

namespace {

class PopupHooksKeeper final : public engine::Component {
 public:
  ENGINE_COMPONENT("PopupHooks")
  PopupHooks hooks;
};

constexpr const char* kKeeperName = "PopupHooks";

}  // namespace

PopupHooks& popup_hooks(engine::Engine& engine) {
  engine::Object& root = engine.persistent_root();
  if (engine::Object* o = root.find_child(kKeeperName)) {
    if (auto* keeper = o->get_component<PopupHooksKeeper>()) return keeper->hooks;
  }
  engine::Object& o = root.add_child(kKeeperName);
  return o.add_component<PopupHooksKeeper>().hooks;
}

}  // namespace mandate
