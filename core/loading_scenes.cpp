// The four loading screens: a warm backdrop, the picture on a paper card in the middle, its text below
// and the progress bar at the bottom; the minigame screen adds its dots under the instruction.
#include <string>
#include <vector>

#include "core/loading/appoint_loading_image.hpp"
#include "core/loading/appoint_loading_text.hpp"
#include "core/loading/hearing_loading_image.hpp"
#include "core/loading/hearing_loading_text.hpp"
#include "core/loading/ingame_loading_image.hpp"
#include "core/loading/ingame_loading_text.hpp"
#include "core/loading/loading_bar.hpp"
#include "core/loading/mini_loading_dot.hpp"
#include "core/loading/mini_loading_image.hpp"
#include "core/loading/mini_loading_text.hpp"
#include "core/scenes.hpp"
#include "engine/engine.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"

namespace mandate {
namespace {

// Palette colours (assets/art/palette.md).
constexpr engine::Color kCream{1.0f, 0.945f, 0.839f, 1.0f};        // cream #FFF1D6
constexpr engine::Color kCreamLine{0.839f, 0.749f, 0.580f, 1.0f};  // its outline #D6BF94
constexpr engine::Color kPaper{1.0f, 0.992f, 0.965f, 1.0f};        // paper #FFFDF6
constexpr engine::Color kCharcoal{0.227f, 0.227f, 0.275f, 1.0f};   // charcoal #3A3A46
constexpr engine::Color kWoodLine{0.478f, 0.294f, 0.165f, 1.0f};   // wood outline #7A4B2A
constexpr engine::Color kOrange{0.957f, 0.537f, 0.294f, 1.0f};     // orange #F4894B

constexpr float kPictureY = 2.0f;
constexpr float kPictureSize = 6.0f;  // the 600 x 600 pictures at their own size
constexpr float kTextY = -2.9f;
constexpr float kDotY = -4.4f;
constexpr float kBarY = -5.3f;
constexpr float kBarWidth = 5.8f;
constexpr float kFillWidth = 5.6f;
constexpr float kFillHeight = 0.28f;

engine::Object& box(engine::Object& parent, std::string name, engine::Vec3 at, engine::Vec2 size,
                    engine::Color c, int order = 0) {
  auto& o = parent.add_child(std::move(name));
  o.set_local_position(at);
  auto& s = o.add_component<engine::Sprite>("", size);
  s.color = c;
  s.order = order;
  return o;
}

engine::Label& text_label(engine::Object& o, float font_px) {
  auto& l = o.add_component<engine::Label>("", font_px);
  l.color = kCharcoal;
  return l;
}

// Builds the common layout. The image comes first in the tree, so its random draw is made before the
// text's.
template <class Image, class Text>
void build_loading(engine::Object& root, std::vector<std::string> slots) {
  box(root, "background", {0, 0, 5}, {7.2f, 12.8f}, kCream);
  box(root, "picture_frame", {0, kPictureY, 1}, {kPictureSize + 0.4f, kPictureSize + 0.4f}, kCreamLine);
  box(root, "picture_card", {0, kPictureY, 1}, {kPictureSize + 0.25f, kPictureSize + 0.25f}, kPaper, 1);

  auto& picture = root.add_child("loading_image");
  picture.set_local_position({0, kPictureY, 0});
  auto& sprite = picture.add_component<engine::Sprite>("", engine::Vec2{kPictureSize, kPictureSize});
  auto& image = picture.add_component<Image>();
  image.spriteRenderer = &sprite;
  image._image = std::move(slots);

  auto& text = root.add_child("loading_text");
  text.set_local_position({0, kTextY, 0});
  text.add_component<Text>().textmesh = &text_label(text, 40.0f);

  auto& bar_object = root.add_child("loading_bar");
  bar_object.set_local_position({0, kBarY, 0});
  // A wooden rim around an empty cream groove that the orange fill runs along.
  box(bar_object, "back", {0, 0, 0}, {kBarWidth, 0.44f}, kWoodLine);
  box(bar_object, "groove", {0, 0, 0}, {kFillWidth, kFillHeight}, kCream, 1);
  auto& fill = box(bar_object, "fill", {0, 0, 0}, {kFillWidth, kFillHeight}, kOrange, 2);
  auto& bar = bar_object.add_component<loading_bar>();
  bar.fill = &fill;
  bar.fill_width = kFillWidth;
  bar.set_value(0.0f);
  image.slider = &bar;
}

std::vector<std::string> numbered(const std::string& base, int count, int slots) {
  std::vector<std::string> out(static_cast<std::size_t>(slots));
  for (int i = 0; i < count; ++i) out[static_cast<std::size_t>(i)] = base + std::to_string(i);
  return out;
}

}  // namespace

void build_ingame_loading_scene(engine::Engine&, engine::Object& root) {
  // Thirty slots, of which only the first eighteen hold pictures; the draw never reaches the others.
  build_loading<ingame_loading_image, ingame_loading_text>(
      root, numbered("loading/ingame_", ingame_loading_image::kDrawnSlots, ingame_loading_image::kSlots));
}

void build_minigame_loading_scene(engine::Engine&, engine::Object& root) {
  build_loading<mini_loading_image, mini_loading_text>(
      root, numbered("loading/minigame_", mini_loading_image::kSlots, mini_loading_image::kSlots));
  auto& dot = root.add_child("loading_dot");
  dot.set_local_position({0, kDotY, 0});
  auto& label = text_label(dot, 44.0f);
  label.bold = true;
  dot.add_component<mini_loading_dot>().textmesh = &label;
}

void build_hearings_loading_scene(engine::Engine&, engine::Object& root) {
  build_loading<hearing_loading_image, hearing_loading_text>(
      root, numbered("loading/hearings_", hearing_loading_image::kSlots, hearing_loading_image::kSlots));
}

void build_appoint_loading_scene(engine::Engine&, engine::Object& root) {
  build_loading<appoint_loading_image, appoint_loading_text>(
      root, numbered("loading/appoint_", appoint_loading_image::kSlots, appoint_loading_image::kSlots));
}

}  // namespace mandate
