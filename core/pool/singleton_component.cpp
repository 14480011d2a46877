// Where each engine keeps its single-instance bookkeeping.
#include "core/pool/singleton_component.hpp"

namespace mandate {

namespace {
// Finds or builds the registry under the engine's persistent root and gives out one bookkeeping
// slot per component type, each made on first request.
constexpr const char* kRegistryName = "SingletonRegistry";
}

SingletonRegistry& SingletonRegistry::of(engine::Engine& engine) {
  engine::Object& root = engine.persistent_root();
  if (engine::Object* o = root.find_child(kRegistryName)) {
    if (auto* r = o->get_component<SingletonRegistry>()) return *r;
  }
  return root.add_child(kRegistryName).add_component<SingletonRegistry>();
}

SingletonRegistry::Slot& SingletonRegistry::slot(std::type_index type) {
  // A new type starts with a null pointer, filled below; later calls get the same Slot.
  std::unique_ptr<Slot>& s = slots_[type];
  if (!s) s = std::make_unique<Slot>();
  return *s;
}

}  // namespace mandate
