// The object pool's queues, per template path.
#include "core/pool/object_pool.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/log.hpp"

namespace mandate {

// Recycles template-made objects through one queue of ids per path. make() tags each object with
// its path in a Prop, ReleaseInstance() uses that tag to pick the queue, and
// TryGetInstanceFromPool() takes from its front. Creating tries the queue first and falls back on
// make(). The Async calls do the same work in sequences, a frame later. Objects handed out are not
// tracked: they return only through ReleaseInstance().
void ObjectPool::awake() {
  if (root == nullptr) root = &object();
}

engine::Object& ObjectPool::root_object() {
  // Repeats the default of awake(), so the pool can be used before it has woken.
  if (root == nullptr) root = &object();
  return *root;
}

bool ObjectPool::has_template(const std::string& path, std::string_view operation) {
  if (engine().templates().exists(path)) return true;
  engine::log_error("[ObjectPool] " + std::string(operation) + ": no template at path '" + path + "'");
  return false;
}

engine::Object* ObjectPool::make(const std::string& path, engine::Object& parent,
                                 std::string_view operation) {
  if (!has_template(path, operation)) return nullptr;
  engine::Object* o = engine().templates().instantiate(path, parent);
  if (o == nullptr) return nullptr;
  auto* prop = o->get_component<Prop>();
  if (prop == nullptr) prop = &o->add_component<Prop>();
  // Without this key a later release could not find the right queue.
  prop->Key = path;
  return o;
}

void ObjectPool::ReserveInstance(const std::string& path, int count) {
  // Tested once before the loop, so a missing template logs one error instead of `count` of them.
  if (!has_template(path, "ReserveInstance")) return;
  for (int i = 0; i < count; ++i) {
    // Releasing the new object is what switches it off and queues it.
    if (engine::Object* o = make(path, root_object(), "ReserveInstance")) ReleaseInstance(*o);
  }
}

engine::Object* ObjectPool::CreateInstance(const std::string& path, engine::Object& parent) {
  engine::Object* pooled = nullptr;
  if (TryGetInstanceFromPool(path, pooled)) {
    pooled->set_parent(parent);
    return pooled;
  }
  return make(path, parent, "CreateInstance");
}

bool ObjectPool::TryGetInstanceFromPool(const std::string& key, engine::Object*& out) {
  out = nullptr;
  auto it = pooledObjectDic.find(key);
  if (it == pooledObjectDic.end()) return false;
  std::deque<engine::ObjectId>& queue = it->second;
  while (!queue.empty()) {
    engine::Object* o = engine().object_by_id(queue.front());
    // The id leaves the queue whether or not its object is still usable, so stale ids are cleared
    // on the way: if the first of three is destroyed, the second is returned and one remains.
    queue.pop_front();
    if (o != nullptr && !o->destroy_pending()) {
      out = o;
      return true;
    }
  }
  return false;
}

void ObjectPool::ReleaseInstance(engine::Object& object) {
  // An object without a Prop is still switched off and moved under the root, but it joins no queue
  // and is never handed out from here.
  if (auto* prop = object.get_component<Prop>()) {
    std::deque<engine::ObjectId>& queue = pooledObjectDic[prop->Key];
    // Released twice, it is still only one object to hand out.
    if (std::find(queue.begin(), queue.end(), object.id()) == queue.end()) queue.push_back(object.id());
  }
  object.set_active(false);
  object.set_parent(root_object());
}

void ObjectPool::ReserveInstanceAsync(const std::string& path, int count) {
  start_sequence(reserve_later(path, count));
}

void ObjectPool::CreateInstanceAsync(const std::string& path, engine::Object& parent,
                                     std::function<void(engine::Object*)> done) {
  // The parent is passed on as an id because it may be destroyed before the sequence resumes.
  start_sequence(create_later(path, parent.id(), std::move(done)));
}

// The path is taken by value: the sequence outlives the call that started it, and a reference
// could dangle after the wait.
engine::Sequence ObjectPool::reserve_later(std::string path, int count) {
  co_await engine::next_frame();
  if (!has_template(path, "ReserveInstanceAsync")) co_return;
  for (int i = 0; i < count; ++i) {
    if (engine::Object* o = make(path, root_object(), "ReserveInstanceAsync")) ReleaseInstance(*o);
  }
}

engine::Sequence ObjectPool::create_later(std::string path, engine::ObjectId parent_id,
                                          std::function<void(engine::Object*)> done) {
  co_await engine::next_frame();
  engine::Object* parent = engine().object_by_id(parent_id);
  engine::Object* made = nullptr;
  if (parent == nullptr) {
    engine::log_error("[ObjectPool] CreateInstanceAsync: the parent for '" + path + "' is gone");
  } else if (TryGetInstanceFromPool(path, made)) {
    made->set_parent(*parent);
  } else {
    made = make(path, *parent, "CreateInstanceAsync");
  }
  // Called on failure too, with null, so a caller waiting for the answer gets one.
  if (done) done(made);
}

void ObjectPool::ClearPool() {
  for (auto& [key, queue] : pooledObjectDic) {
    for (engine::ObjectId id : queue) {
      // Only queued objects are destroyed; those in use stay alive and start a new queue when
      // released.
      if (engine::Object* o = engine().object_by_id(id)) o->destroy();
    }
  }
  pooledObjectDic.clear();
}

}  // namespace mandate
