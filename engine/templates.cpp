// Instantiating object templates under a parent.
#include "engine/templates.hpp"

#include "engine/engine.hpp"

namespace engine {

// Adds a child named after the last path segment ("Minigame/people" gives "people") and hands the
// engine a callback running the registered builder. Unknown paths leave parent untouched.
Object* Templates::instantiate(const std::string& path, Object& parent) {
  auto it = registry_.find(path);
  if (it == registry_.end()) return nullptr;
  const std::size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  Object& made = parent.add_child(name);
  engine_.construct(made, [&](Object& root) { it->second(engine_, root); });
  return &made;
}

}  // namespace engine
