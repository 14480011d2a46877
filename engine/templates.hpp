// Object templates by path ("Minigame/people", "key_ani"): a builder that fills a new object's subtree.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine {

class Engine;
class Object;

using TemplateBuilder = std::function<void(Engine&, Object& root)>;

class Templates {
 public:
  explicit Templates(Engine& engine) : engine_(engine) {}
  void add(const std::string& path, TemplateBuilder build) { registry_[path] = std::move(build); }
  bool exists(const std::string& path) const { return registry_.count(path) != 0; }
  // Makes a copy under `parent` (named after the last path segment); nullptr when the path is unknown.
  // The copy's hooks run as for any object added to a live tree.
  Object* instantiate(const std::string& path, Object& parent);

 private:
  Engine& engine_;
  std::map<std::string, TemplateBuilder> registry_;
};

}  // namespace engine
