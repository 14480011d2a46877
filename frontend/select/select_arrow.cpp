// Card pages and the key count.
#include "frontend/select/select_arrow.hpp"

#include <cmath>

#include "core/keys.hpp"
#include "engine/engine.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"

namespace mandate {

void select_arrow_text::awake() {
  if (textmesh == nullptr) textmesh = object().get_component<engine::Label>();
}

void select_arrow_text::trans(int num) {
  if (textmesh != nullptr) textmesh->text = std::to_string(num + 1) + " / 2";
}

void select_arrow::awake() {
  obname = object().name();
  sprite_ = object().get_component<engine::Sprite>();
  if (_character != nullptr) x = page_origin_ = _character->local_position().x;
}

void select_arrow::update() {
  // The arrow that has nowhere to go is drawn faint.
  if (sprite_ == nullptr) return;
  const bool usable = obname == "arrow_left" ? page == 1 : page == 0;
  sprite_->color.a = usable ? 1.0f : 0.3f;
}

void select_arrow::on_touch_down() {
  if (_character == nullptr) return;
  const bool left = obname == "arrow_left";
  if (left ? page != 1 : page != 0) return;
  page = left ? 0 : 1;
  if (_twins != nullptr) _twins->page = page;
  if (_text != nullptr) _text->trans(page);
  // A turn while the row is still sliding the other way takes over from where the row stands.
  if (_twins != nullptr) _twins->stop_all_sequences();
  stop_all_sequences();
  start_sequence(slide(left ? 1.0f : -1.0f));
}

engine::Sequence select_arrow::slide(float direction) {
  tempx = _character->local_position().x;
  x = tempx;
  // Page 0 stands at the row's place when the scene was made, page 1 one page width to the left.
  const float target = page_origin_ - static_cast<float>(page) * kPageWidth;
  const float distance = std::abs(target - tempx);
  for (;;) {
    x += direction * kStep;
    if (std::abs(x - tempx) >= distance) {
      x = target;
      _character->set_local_position({x, kRowY, kRowZ});
      co_return;
    }
    _character->set_local_position({x, kRowY, kRowZ});
    co_await engine::next_frame();
  }
}

void select_key::awake() {
  if (textmesh == nullptr) textmesh = object().get_component<engine::Label>();
}

void select_key::update() {
  key = keys::read_int(engine().store(), keys::key);
  if (key == oldkey) return;
  oldkey = key;
  if (textmesh != nullptr) textmesh->text = std::to_string(key);
}

}  // namespace mandate
