// Label fit on real pixels: each label drawn alone in magenta gives its ink, its picture drawn alone
// gives the box, and the whole frame drawn with the label in magenta and then in green shows how much
// of its ink is still seen.
#include "tests/support/label_fit.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <unordered_map>

#include "engine/device/text_field.hpp"
#include "engine/engine.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sdl_renderer.hpp"
#include "engine/render/sprite.hpp"

namespace testing_support {

namespace {

constexpr int kW = engine::kCanvasWidth;
constexpr int kH = engine::kCanvasHeight;
// Ink must stay this many pixels inside its picture: text that touches an outline looks clipped.
constexpr int kMarginPx = 3;

using Pixels = std::vector<std::uint32_t>;
int red(std::uint32_t p) { return static_cast<int>(p >> 24); }
int green(std::uint32_t p) { return static_cast<int>((p >> 16) & 0xFF); }
int blue(std::uint32_t p) { return static_cast<int>((p >> 8) & 0xFF); }

// Every colour the frame draws with, so that a check can change them and put them back.
struct Palette {
  std::unordered_map<engine::Component*, engine::Color*> colour;
  std::unordered_map<engine::Component*, engine::Color> saved;

  explicit Palette(engine::Engine& e) {
    e.for_each_object([&](engine::Object& o) {
      for (const auto& c : o.components()) {
        engine::Color* col = nullptr;
        if (auto* s = dynamic_cast<engine::Sprite*>(c.get())) col = &s->color;
        if (auto* l = dynamic_cast<engine::Label*>(c.get())) col = &l->color;
        if (auto* f = dynamic_cast<engine::TextField*>(c.get())) col = &f->color;
        if (col == nullptr) continue;
        colour[c.get()] = col;
        saved[c.get()] = *col;
      }
    });
  }
  void restore() {
    for (auto& [c, col] : colour) *col = saved[c];
  }
  void hide_all() {
    for (auto& [c, col] : colour) col->a = 0.0f;
  }
  void set(const engine::Component* c, engine::Color v) { *colour.at(const_cast<engine::Component*>(c)) = v; }
};

bool draw(engine::Engine& e, engine::SdlRenderer& r, Pixels& px) {
  r.draw(e);
  std::string error;
  return r.read_canvas(px, error) && px.size() == static_cast<std::size_t>(kW * kH);
}

std::string path_of(const engine::Object& o) {
  std::string p = o.name();
  for (const engine::Object* up = o.parent(); up != nullptr && up->parent() != nullptr; up = up->parent()) {
    p = up->name() + "/" + p;
  }
  return p;
}

// The canvas rectangle a sprite item covers (its picture's box); false when it draws nothing.
bool sprite_rect(const engine::DrawItem& it, engine::SdlRenderer& r, float& x0, float& y0, float& x1,
                 float& y1) {
  const auto& s = static_cast<const engine::Sprite&>(*it.component);
  if (s.color.a <= 0.05f) return false;
  engine::Vec2 size = s.size;
  const engine::Vec2 natural = s.picture.empty() ? engine::Vec2{} : r.picture_size(s.picture);
  if (size.x <= 0.0f && size.y <= 0.0f) size = natural;
  if (size.x <= 0.0f && natural.y > 0.0f) size.x = size.y * natural.x / natural.y;
  if (size.y <= 0.0f && natural.x > 0.0f) size.y = size.x * natural.y / natural.x;
  if (size.x <= 0.0f || size.y <= 0.0f) return false;
  const engine::CanvasQuad q = engine::project_box(it.world, size);
  x0 = x1 = q.corner[0].x, y0 = y1 = q.corner[0].y;
  for (const engine::Vec2& c : q.corner) {
    x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
  }
  return true;
}

// True when a picture drawn after item `i` covers most of the canvas: a popup's or the tutorial's
// sheet, behind which the screen waits.
bool under_sheet(const std::vector<engine::DrawItem>& items, std::size_t i, engine::SdlRenderer& r) {
  for (std::size_t j = i + 1; j < items.size(); ++j) {
    float x0, y0, x1, y1;
    if (items[j].kind != engine::DrawKind::sprite || !sprite_rect(items[j], r, x0, y0, x1, y1)) continue;
    const float w = std::min(x1, static_cast<float>(kW)) - std::max(x0, 0.0f);
    const float h = std::min(y1, static_cast<float>(kH)) - std::max(y0, 0.0f);
    if (w > 0.0f && h > 0.0f && w * h >= 0.6f * kW * kH) return true;
  }
  return false;
}

// Whether a picture on `o` can be what a label on `label` is placed on: its own object, an ancestor,
// or a sibling (a ribbon or plate laid under the text).
bool family(const engine::Object* o, const engine::Object* label) {
  if (o->parent() == label->parent()) return true;
  for (const engine::Object* up = label; up != nullptr; up = up->parent()) {
    if (up == o) return true;
  }
  return false;
}

// True when a label with the same words is drawn in front of item `i`, a few pixels off: `i` is its
// drop shadow.
bool shadowed(const std::vector<engine::DrawItem>& items, std::size_t i) {
  const std::string& text = static_cast<const engine::Label&>(*items[i].component).text;
  for (std::size_t j = i + 1; j < items.size(); ++j) {
    if (items[j].kind != engine::DrawKind::label) continue;
    if (static_cast<const engine::Label&>(*items[j].component).text != text) continue;
    const engine::Vec3 a = items[i].world.origin(), b = items[j].world.origin();
    if (std::abs(a.x - b.x) < 0.1f && std::abs(a.y - b.y) < 0.1f) return true;
  }
  return false;
}

bool has_ink(const std::string& text) { return text.find_first_not_of(" \n") != std::string::npos; }

}  // namespace

std::vector<LabelFault> label_faults(engine::Engine& e, engine::SdlRenderer& r) {
  std::vector<LabelFault> faults;
  std::vector<engine::DrawItem> items;
  engine::collect_draw_list(e, items);
  Palette palette(e);

  std::vector<std::size_t> labels;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const engine::DrawItem& it = items[i];
    if (it.kind == engine::DrawKind::label) {
      const auto& l = static_cast<const engine::Label&>(*it.component);
      if (l.color.a > 0.05f && has_ink(l.text)) labels.push_back(i);
    }
  }

  // A label in two colours: where its ink shows, the two frames differ (also under a veil); where
  // something in front covers it, they do not.
  Pixels pink, green_frame, solo, box;
  auto shows = [&](std::size_t at) {
    const std::uint32_t a = pink[at], b = green_frame[at];
    return std::abs(red(a) - red(b)) + std::abs(green(a) - green(b)) + std::abs(blue(a) - blue(b)) >= 120;
  };

  for (std::size_t i : labels) {
    const engine::DrawItem& it = items[i];
    const auto& label = static_cast<const engine::Label&>(*it.component);
    if (under_sheet(items, i, r)) continue;  // a popup's sheet is in front: the label is not being read
    if (shadowed(items, i)) continue;        // a drop shadow lies under its own words on purpose
    palette.set(it.component, {1.0f, 0.0f, 1.0f, 1.0f});
    const bool drawn = draw(e, r, pink);
    palette.set(it.component, {0.0f, 1.0f, 0.0f, 1.0f});
    if (!drawn || !draw(e, r, green_frame))
      return {{path_of(*it.object), label.text, "the frame could not be drawn"}};
    palette.restore();
    palette.hide_all();
    palette.set(it.component, {1.0f, 0.0f, 1.0f, 1.0f});
    draw(e, r, solo);
    int strong = 0, seen = 0, x0 = kW, y0 = kH, x1 = -1, y1 = -1;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        const std::size_t at = static_cast<std::size_t>(y * kW + x);
        const std::uint32_t p = solo[at];
        if (red(p) < 100) continue;
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        if (red(p) < 200) continue;
        ++strong;
        if (shows(at)) ++seen;
      }
    }
    palette.restore();
    if (strong == 0) continue;  // off the canvas
    const float shown = static_cast<float>(seen) / static_cast<float>(strong);
    // Mostly covered reads as lying under what is in front (the office behind a dialog); partly
    // covered reads as cut.
    if (shown < 0.4f) continue;
    if (shown < 0.97f) {
      faults.push_back({path_of(*it.object), label.text,
                        "covered " + std::to_string(static_cast<int>((1.0f - shown) * 100.0f + 0.5f)) + "%"});
    }

    // The picture the label is placed on: the front-most picture of its family drawn behind it under
    // the middle of its ink (a caption beside a button is placed on what holds both).
    const engine::DrawItem* holder = nullptr;
    const int mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
    for (std::size_t j = i; j-- > 0 && holder == nullptr;) {
      float bx0, by0, bx1, by1;
      if (items[j].kind != engine::DrawKind::sprite || !family(items[j].object, it.object)) continue;
      if (!sprite_rect(items[j], r, bx0, by0, bx1, by1)) continue;
      if (mx < bx0 || mx > bx1 || my < by0 || my > by1) continue;
      palette.hide_all();
      palette.set(items[j].component, {0.0f, 1.0f, 0.0f, 1.0f});
      draw(e, r, box);
      palette.restore();
      auto on = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < kW && y < kH && green(box[static_cast<std::size_t>(y * kW + x)]) >= 8;
      };
      if (!on(mx, my)) continue;
      // A sibling is a plate under the text only when it lies under the whole text (a statistic's
      // fill that ends under its percentage is not).
      const bool sibling = items[j].object != it.object && items[j].object->parent() == it.object->parent();
      const int m = kMarginPx;
      if (sibling && !(on(x0 - m, my) && on(x1 + m, my) && on(mx, y0 - m) && on(mx, y1 + m))) continue;
      holder = &items[j];
    }
    if (holder == nullptr) continue;  // placed on the scene itself: the canvas clips nothing it shows
    auto inside = [&](int x, int y) {
      if (x < 0 || y < 0 || x >= kW || y >= kH) return false;
      return green(box[static_cast<std::size_t>(y * kW + x)]) >= 8;
    };
    int out_rows = 0, out_cols = 0;
    for (int y = y0; y <= y1; ++y) {
      bool row_out = false;
      for (int x = x0; x <= x1; ++x) {
        if (red(solo[static_cast<std::size_t>(y * kW + x)]) < 100) continue;
        if (!inside(x, y - kMarginPx) || !inside(x, y + kMarginPx)) row_out = true;
      }
      out_rows += row_out ? 1 : 0;
    }
    for (int x = x0; x <= x1; ++x) {
      bool col_out = false;
      for (int y = y0; y <= y1; ++y) {
        if (red(solo[static_cast<std::size_t>(y * kW + x)]) < 100) continue;
        if (!inside(x - kMarginPx, y) || !inside(x + kMarginPx, y)) col_out = true;
      }
      out_cols += col_out ? 1 : 0;
    }
    if (out_rows > 0 || out_cols > 0) {
      faults.push_back({path_of(*it.object), label.text,
                        "outside " + path_of(*holder->object) + " in " + std::to_string(out_rows) +
                            " rows, " + std::to_string(out_cols) + " columns"});
    }
  }
  return faults;
}

std::string describe(const std::vector<LabelFault>& faults) {
  std::ostringstream s;
  for (const LabelFault& f : faults) {
    std::string text = f.text;
    for (std::size_t p = text.find('\n'); p != std::string::npos; p = text.find('\n', p))
      text.replace(p, 1, "\\n");
    s << "  " << f.path << " \"" << text << "\": " << f.what << "\n";
  }
  return s.str();
}

}  // namespace testing_support
