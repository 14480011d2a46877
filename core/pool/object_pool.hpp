// `ObjectPool`: objects made from a template again and again are kept and handed out again instead.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/pool/singleton_component.hpp"
#include "engine/object.hpp"

namespace mandate {

class ObjectPool final : public SingletonComponent<ObjectPool> {
 public:
  static constexpr std::string_view component_name = "ObjectPool";
  ENGINE_COMPONENT("ObjectPool")

  // Put on every object the pool makes: the template path it was made from.
  class Prop final : public engine::Component {
   public:
    ENGINE_COMPONENT("Prop")
    std::string Key;
  };

  // Per template path, the inactive objects waiting to be handed out, oldest first (by object id, so an
  // object destroyed by someone else is simply skipped).
  std::map<std::string, std::deque<engine::ObjectId>> pooledObjectDic;
  // Parent of the pooled objects; the pool's own object when left unset. It must survive scene loads.
  engine::Object* root = nullptr;

  void awake() override;

  // Makes `count` objects of the template at `path` and puts them into the pool.
  void ReserveInstance(const std::string& path, int count);
  // The oldest pooled object of `path` moved under `parent` (still inactive: the caller activates it),
  // or a new one made there; null when the template is missing.
  engine::Object* CreateInstance(const std::string& path, engine::Object& parent);
  // The oldest pooled object of `key`, taken out of the pool.
  bool TryGetInstanceFromPool(const std::string& key, engine::Object*& out);
  // Switches the object off and moves it under `root`; one the pool made is queued for reuse.
  void ReleaseInstance(engine::Object& object);

  // The same, with the template made ready in the background (from the next frame); the object of the
  // background create goes to `done` (null on failure).
  void ReserveInstanceAsync(const std::string& path, int count);
  void CreateInstanceAsync(const std::string& path, engine::Object& parent,
                           std::function<void(engine::Object*)> done);
  // Destroys every pooled object and forgets every queue.
  void ClearPool();

 private:
  engine::Object& root_object();
  // Logs an error naming the operation and the path when the template is missing.
  bool has_template(const std::string& path, std::string_view operation);
  engine::Object* make(const std::string& path, engine::Object& parent, std::string_view operation);
  engine::Sequence reserve_later(std::string path, int count);
  engine::Sequence create_later(std::string path, engine::ObjectId parent,
                                std::function<void(engine::Object*)> done);
};

}  // namespace mandate
