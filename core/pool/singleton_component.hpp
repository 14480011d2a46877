// `SingletonComponent<T>`: a component of which one instance exists per engine, kept across scene loads.
//
// The instance is looked up on the objects that survive scene loads, and made there when missing: an
// instance found in a scene would die with that scene. The bookkeeping (instance, lock, shutting-down
// flag) belongs to the engine, so a fresh engine starts with none; once the instance has been destroyed
// or the application has begun to quit, asking for it logs a warning and yields null.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/component.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"

namespace mandate {

// The single-instance bookkeeping of one engine, on an object that survives scene loads.
class SingletonRegistry final : public engine::Component {
 public:
  ENGINE_COMPONENT("SingletonRegistry")

  struct Slot {
    engine::Component* m_Instance = nullptr;
    std::mutex m_Lock;
    bool m_ShuttingDown = false;
  };

  // The registry of `engine`, made on first use.
  static SingletonRegistry& of(engine::Engine& engine);
  Slot& slot(std::type_index type);
  // The engine switching everything off means it is going away.
  void on_disable() override { quitting = true; }
  bool quitting = false;

 private:
  std::unordered_map<std::type_index, std::unique_ptr<Slot>> slots_;
};

// T derives from SingletonComponent<T> and names itself with `static constexpr std::string_view
// component_name`.
template <class T>
class SingletonComponent : public engine::Component {
 public:
  // The one instance of T in `engine`, or null during shutdown.
  static T* Instance(engine::Engine& engine) {
    SingletonRegistry& registry = SingletonRegistry::of(engine);
    SingletonRegistry::Slot& slot = registry.slot(typeid(T));
    if (slot.m_ShuttingDown || registry.quitting || engine.quit_requested()) {
      engine::log_warning("[Singleton] Instance '" + std::string(T::component_name) +
                          "' already destroyed. Returning null.");
      return nullptr;
    }
    std::lock_guard<std::mutex> guard(slot.m_Lock);
    if (slot.m_Instance == nullptr) {
      T* found = find_surviving(engine.persistent_root());
      if (found == nullptr) {
        engine::Object& o =
            engine.persistent_root().add_child(std::string(T::component_name) + " (Singleton)");
        o.survive_scene_loads();
        found = &o.add_component<T>();
      }
      slot.m_Instance = found;
    }
    return static_cast<T*>(slot.m_Instance);
  }

  // Once its instance is gone, the type is not made again in this engine.
  void on_destroy() final {
    SingletonRegistry& registry = SingletonRegistry::of(engine());
    SingletonRegistry::Slot& slot = registry.slot(typeid(T));
    if (slot.m_Instance == this) slot.m_Instance = nullptr;
    slot.m_ShuttingDown = true;
  }

 private:
  static T* find_surviving(engine::Object& o) {
    if (auto* t = o.get_component<T>(); t != nullptr && !o.destroy_pending()) return t;
    for (const auto& child : o.children()) {
      if (T* t = find_surviving(*child)) return t;
    }
    return nullptr;
  }
};

}  // namespace mandate
