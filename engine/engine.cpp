// The engine context and the logic tick.
#include "engine/engine.hpp"

#include <algorithm>
#include <cmath>

#include "engine/device/text_field.hpp"
#include "engine/store/store.hpp"
#include "engine/touch_area.hpp"
#include "engine/utf8.hpp"

namespace engine {
namespace {
// Visits `o` and its subtree, skipping switched-off branches entirely (cheaper than asking each
// object whether its ancestors are active).
template <class F>
void visit_active(Object& o, F&& fn) {
  if (!o.active_self()) return;
  fn(o);
  for (std::size_t i = 0; i < o.child_count(); ++i) visit_active(*o.child(i), fn);
}
}  // namespace

// The ads and game_service slots stay empty here, which is allowed: tick() tests both before using
// them.
Backends null_backends() {
  Backends b;
  b.store = std::make_unique<MemoryStore>();
  b.renderer = std::make_unique<NullRenderer>();
  b.audio = std::make_unique<SilentAudio>();
  b.device = std::make_unique<HeadlessDevice>();
  return b;
}

// Store, renderer, audio and device are filled in when the caller leaves them empty, since the
// engine uses the store and renderer without a null check. Ads and game service stay optional.
Engine::Engine(Backends backends, std::uint64_t seed) : backends_(std::move(backends)), random_(seed) {
  if (!backends_.store) backends_.store = std::make_unique<MemoryStore>();
  if (!backends_.renderer) backends_.renderer = std::make_unique<NullRenderer>();
  if (!backends_.audio) backends_.audio = std::make_unique<SilentAudio>();
  if (!backends_.device) backends_.device = std::make_unique<HeadlessDevice>();
  scene_root_ = std::make_unique<Object>(*this, "", nullptr);
  persistent_root_ = std::make_unique<Object>(*this, "DontDestroyOnLoad", nullptr);
}

Engine::~Engine() {
  tearing_down_ = true;
  // Run the teardown hooks while every backend still exists.
  for (Object* root : {scene_root_.get(), persistent_root_.get()}) {
    // The root is marked inactive before the disable pass, as in run_destruction() and
    // replace_scene(), so the hooks already find it switched off.
    root->active_ = false;
    root->propagate_disable();
  }
  // Both trees have had their disable pass by now, and no object is freed until every on_destroy
  // has run, so a hook in one tree can still reach objects in the other. A parent's components go
  // before its children's.
  auto destroy_hooks = [](Object& root) {
    std::function<void(Object&)> rec = [&](Object& o) {
      for (auto& c : o.components_) c->on_destroy();
      for (auto& ch : o.children_) rec(*ch);
    };
    rec(root);
  };
  destroy_hooks(*scene_root_);
  destroy_hooks(*persistent_root_);
  scene_root_.reset();
  persistent_root_.reset();
  // Comes after both trees are gone, so that what the teardown hooks wrote to the store is covered
  // by this last call.
  backends_.store->end_of_tick();
}

// Ids only count up, so an id kept after its object has died finds nothing rather than a newer
// object. pressed_ and destroy_queue_ rely on this.
void Engine::register_object(Object& o) {
  o.id_ = next_id_++;
  objects_[o.id_] = &o;
}

// Drops the raw pointers the engine still holds to the object and its components; one left behind
// would dangle. The focus is cleared directly, without telling the device: TextField::on_destroy
// normally blurs a focused field before this point.
void Engine::unregister_object(Object& o) {
  objects_.erase(o.id_);
  for (auto& c : o.components_) {
    if (is_physics_component(*c)) --physics_components_;
    sequences_.stop_all_of(*c);
    std::erase(pending_starts_, c.get());
    if (focused_field_ == c.get()) focused_field_ = nullptr;
  }
  physics_.forget(o);
}

Object* Engine::object_by_id(ObjectId id) const {
  if (id == 0) return nullptr;
  auto it = objects_.find(id);
  return it == objects_.end() ? nullptr : it->second;
}

// The two flags keep a component from being queued twice or started again, however often this is
// called.
void Engine::schedule_start(Component& c) {
  if (c.start_pending_ || c.started_) return;
  c.start_pending_ = true;
  pending_starts_.push_back(&c);
}

// Only the id is queued; the object lives on until run_destruction(), so code still running in
// this tick can keep using it.
void Engine::queue_destroy(Object& o) { destroy_queue_.push_back(o.id()); }

// Builds may nest. Only the outermost call, with the count back at 0, enables its root, so
// enabling waits until the whole tree stands. If a build throws, the count is restored and nothing
// is enabled.
void Engine::construct(Object& root, const std::function<void(Object&)>& build) {
  ++constructing_;
  try {
    build(root);
  } catch (...) {
    --constructing_;
    throw;
  }
  --constructing_;
  if (constructing_ == 0) root.propagate_enable();
}

// The order matters: input comes before game logic so that updates see this tick's events, starts
// come before updates, and destruction and the scene switch wait until no component is being
// iterated. The store closes the tick last, after everything that may write to it.
void Engine::tick() {
  clock_.advance();
  sequences_.set_clock(clock_.tick(), clock_.scaled_ticks());
  run_input();
  if (clock_.time_scale() > 0.0f && physics_components_ > 0) {
    live_list_.clear();
    auto collect = [&](Object& o) {
      for (const auto& c : o.components_) {
        if (is_physics_component(*c)) {
          live_list_.push_back(&o);
          // One entry per object, even if it carries several physics components.
          break;
        }
      }
    };
    visit_active(*scene_root_, collect);
    visit_active(*persistent_root_, collect);
    physics_.step(live_list_, clock_.delta_time());
  }
  run_starts();
  run_updates();
  sequences_.resume_due();
  if (backends_.ads) backends_.ads->tick();
  if (backends_.game_service) backends_.game_service->tick();
  run_destruction();
  if (scenes_.apply_pending()) {
    backends_.store->checkpoint();
    backends_.renderer->scene_changed();
  }
  backends_.store->end_of_tick();
}

void Engine::draw() { backends_.renderer->draw(*this); }

void Engine::run_input() {
  // The back key reads as down for one tick only: the one in which its event is taken from the
  // queue.
  input_.back_down_ = false;
  // The whole queue is drained, including events that handlers push meanwhile. A press and release
  // queued together are both handled in this tick and held_ ends false, so updates never see the
  // finger down.
  while (!input_.queue_.empty()) {
    InputEvent e = std::move(input_.queue_.front());
    input_.queue_.pop_front();
    switch (e.kind) {
      case InputKind::pointer_down: {
        input_.pointer_ = e.point;
        input_.held_ = true;
        Object* target = touch_target(e.point);
        pressed_ = target != nullptr ? target->id() : 0;
        if (target != nullptr) {
          // The index and size are read afresh each round, so a handler that adds a component does
          // not invalidate the loop.
          for (std::size_t i = 0; i < target->components_.size(); ++i) {
            Component& c = *target->components_[i];
            if (c.is_active_and_enabled()) c.on_touch_down();
          }
        }
        break;
      }
      case InputKind::pointer_up: {
        input_.pointer_ = e.point;
        input_.held_ = false;
        // The release goes to the object that was pressed, wherever the finger lifts. Clearing
        // pressed_ in the same step means a second release without a press finds id 0 and does
        // nothing; a target destroyed since the press also comes back null.
        Object* target = object_by_id(std::exchange(pressed_, 0));
        if (target != nullptr && target->active_in_tree()) {
          for (std::size_t i = 0; i < target->components_.size(); ++i) {
            Component& c = *target->components_[i];
            if (c.is_active_and_enabled()) c.on_touch_up();
          }
        }
        break;
      }
      case InputKind::pointer_move:
        input_.pointer_ = e.point;
        break;
      case InputKind::back_key:
        input_.back_down_ = true;
        break;
      case InputKind::text_input:
        if (focused_field_ != nullptr) focused_field_->insert(e.text);
        break;
      case InputKind::text_editing:
        if (focused_field_ != nullptr) focused_field_->set_composition(e.text);
        break;
      case InputKind::text_backspace:
        if (focused_field_ != nullptr) focused_field_->backspace();
        break;
      case InputKind::text_submit:
        if (focused_field_ != nullptr) focused_field_->blur();
        break;
      case InputKind::text_replace:
        if (focused_field_ != nullptr) {
          // The new text may already contain the syllable that was being composed. With "ab" plus
          // composition "c", a commit arrives as "abc"; if "c" were kept, blur() would append it
          // again and give "abcc".
          focused_field_->set_composition({});
          focused_field_->set_text(e.text);
        }
        break;
    }
  }
}

void Engine::run_starts() {
  // Starts scheduled while starting run in the same phase, so every component starts before its update.
  for (std::size_t i = 0; i < pending_starts_.size(); ++i) {
    Component* c = pending_starts_[i];
    if (c->started_) continue;
    if (!c->is_active_and_enabled()) continue;  // stays pending until it is switched on
    // The flags are set before start() runs, so a schedule_start() call from inside it does not
    // queue the component again.
    c->started_ = true;
    c->start_pending_ = false;
    c->start();
  }
  // Removal waits until the loop is over so that its index stays valid while start() appends
  // entries. What remains are components that are still switched off.
  std::erase_if(pending_starts_, [](Component* c) {
    if (c->started_) {
      c->start_pending_ = false;
      return true;
    }
    return false;
  });
}

// Works on a snapshot: components added by an update wait for the next tick. Parents come before
// their children, and the scene before the survivors.
void Engine::run_updates() {
  update_list_.clear();
  auto collect = [&](Object& o) {
    for (auto& c : o.components_) {
      if (c->enabled_ && c->started_) update_list_.push_back(c.get());
    }
  };
  visit_active(*scene_root_, collect);
  visit_active(*persistent_root_, collect);
  for (Component* c : update_list_) {
    // Checked again because an earlier update in this pass may have disabled the component or
    // queued its object for destruction.
    if (c->is_active_and_enabled() && !c->object().destroy_pending()) c->update();
  }
}

// Takes ownership. The hooks run over the whole subtree, parents first, before any of it is freed,
// and each component's sequences stop before its on_destroy.
void Engine::destroy_now(std::unique_ptr<Object> o) {
  if (!o) return;
  std::function<void(Object&)> hooks = [&](Object& x) {
    for (auto& c : x.components_) {
      sequences_.stop_all_of(*c);
      c->on_destroy();
    }
    for (auto& ch : x.children_) hooks(*ch);
  };
  hooks(*o);
  o.reset();
}

void Engine::run_destruction() {
  while (!destroy_queue_.empty()) {
    std::vector<ObjectId> queue;
    // The swap lets hooks queue further objects while this batch is walked; the outer loop
    // destroys those in the same tick.
    queue.swap(destroy_queue_);
    for (ObjectId id : queue) {
      Object* o = object_by_id(id);
      // An object queued twice, or freed along with its parent, is simply skipped. With parent 5
      // and child 7 both queued, destroying 5 also removes 7, whose lookup then gives null.
      if (o == nullptr) continue;
      if (o->active_in_tree()) {
        // on_disable carries game logic, so it runs before the object goes.
        o->active_ = false;
        o->propagate_disable();
      }
      destroy_now(o->detach_from_parent());
    }
  }
}

void Engine::replace_scene(const std::string& name, const SceneInfo& info) {
  // The old scene goes first: its objects see on_disable and on_destroy before the new one exists.
  std::unique_ptr<Object> old = std::move(scene_root_);
  // scene_root_ is empty while the old scene's hooks run, so searches from them reach only the
  // survivors; for_each_object() tests the roots for this reason.
  old->active_ = false;
  old->propagate_disable();
  destroy_now(std::move(old));
  destroy_queue_.clear();
  // A press begun before the switch gets no release afterwards, even if the pressed object
  // survived it.
  pressed_ = 0;
  scene_root_ = std::make_unique<Object>(*this, name, nullptr);
  scene_root_->active_ = true;
  Object& root = *scene_root_;
  construct(root, [&](Object& r) { info.build(*this, r); });
}

// Visits switched-off objects and the two nameless-to-search roots as well, so callers filter by
// active state and parent. The order, parents first and later siblings after, is what find() and
// touch_target() use to settle ties.
void Engine::for_each_object(const std::function<void(Object&)>& fn) const {
  std::function<void(Object&)> rec = [&](Object& o) {
    fn(o);
    for (std::size_t i = 0; i < o.children_.size(); ++i) rec(*o.children_[i]);
  };
  if (scene_root_) rec(*scene_root_);
  if (persistent_root_) rec(*persistent_root_);
}

namespace {
// Whether `o`'s path ends with the segments of `path` ("a/b", "#2" for the third child).
bool matches_suffix(const Object& o, std::string_view path) {
  std::vector<std::string_view> segs;
  while (true) {
    const std::size_t slash = path.find('/');
    segs.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path = path.substr(slash + 1);
  }
  const Object* cur = &o;
  // Segments are compared from the last one upwards: for "menu/#2/label" the object must be named
  // "label", its parent must have sibling index 2, and its grandparent must be named "menu".
  for (std::size_t k = segs.size(); k-- > 0;) {
    if (cur == nullptr) return false;
    const std::string_view seg = segs[k];
    if (cur->parent() == nullptr) {
      // A root is never a match by itself, but the survivors' root may lead a path
      // ("DontDestroyOnLoad/kept"), as the driver writes their paths.
      return k == 0 && cur == &cur->engine().persistent_root() && cur->name() == seg;
    }
    // A lone "#" is compared as a name. Otherwise the digits build a zero-based index, "#12" going
    // 1, then 12; any other character makes the match fail.
    if (seg.size() > 1 && seg[0] == '#') {
      std::size_t idx = 0;
      for (char ch : seg.substr(1)) {
        if (ch < '0' || ch > '9') return false;
        idx = idx * 10 + static_cast<std::size_t>(ch - '0');
      }
      if (cur->sibling_index() != idx) return false;
    } else if (cur->name() != seg) {
      return false;
    }
    cur = cur->parent();
  }
  return true;
}
}  // namespace

std::vector<Object*> Engine::find_all(std::string_view path) const {
  std::vector<Object*> out;
  // Without this, an empty path would split into one empty segment and match objects with an empty
  // name.
  if (path.empty()) return out;
  for_each_object([&](Object& o) {
    if (o.parent() != nullptr && matches_suffix(o, path)) out.push_back(&o);
  });
  return out;
}

Object* Engine::find(std::string_view path) const {
  const auto all = find_all(path);
  Object* best = nullptr;
  float best_z = 0.0f;
  for (Object* o : all) {
    const float z = o->world_position().z;
    // The smallest z wins and a tie goes to the later object: depths 1, 0, 0 give the third.
    // Inactive objects count too.
    if (best == nullptr || z <= best_z) {
      best = o;
      best_z = z;
    }
  }
  return best;
}

Object* Engine::touch_target(Vec2 p) const {
  Object* best = nullptr;
  float best_z = 0.0f;
  for_each_object([&](Object& o) {
    if (!o.active_in_tree()) return;
    const TouchArea* area = o.get_component<TouchArea>();
    if (area == nullptr || !area->enabled() || !area->touchable()) return;
    const Mat4 m = o.world_matrix();
    // Invert the on-screen (x, y) part of the transform to find the point in local units.
    const float a = m.m[0][0], b = m.m[1][0], c = m.m[0][1], d = m.m[1][1];
    const float det = a * d - b * c;
    // An object scaled flat on screen has no inverse and cannot be touched.
    if (std::abs(det) < 1e-9f) return;
    const float dx = p.x - m.m[3][0], dy = p.y - m.m[3][1];
    // For scale 2 at x = 3 and a touch at x = 4: dx = 1, det = 4, so lx = 2 * 1 / 4 = 0.5 before
    // the offset. A box 1 wide is still hit, as its edge counts as inside.
    const float lx = (d * dx - b * dy) / det - area->offset.x;
    const float ly = (-c * dx + a * dy) / det - area->offset.y;
    if (std::abs(lx) > area->size.x * 0.5f || std::abs(ly) > area->size.y * 0.5f) return;
    const float z = m.m[3][2];
    // Smaller z is nearer; on a tie the later object in tree order is drawn on top.
    if (best == nullptr || z <= best_z) {
      best = &o;
      best_z = z;
    }
  });
  return best;
}

void Engine::set_focused_text_field(TextField* f) {
  // Setting the same field again makes no device call. Moving from one field straight to another
  // starts text input again without a stop in between.
  if (focused_field_ == f) return;
  focused_field_ = f;
  if (f != nullptr) {
    device().start_text_input();
  } else {
    device().stop_text_input();
  }
}

}  // namespace engine
