// The browser's text entry: the input opened, placed and closed through the page's services
// (web/services/mandate_services.js), and its value handed to the focused entry as input events.
#include "engine/device/web_text_field.hpp"

#include <algorithm>
#include <string>

#include "engine/device/entry_value.hpp"
#include "engine/device/text_field.hpp"
#include "engine/engine.hpp"
#include "engine/render/draw_list.hpp"

#include <emscripten/emscripten.h>

extern "C" {
void mandate_web_entry_open(const char* text, int max_chars);
void mandate_web_entry_place(float x, float y, float w, float h);
void mandate_web_entry_close();
}

namespace engine {
namespace {
WebTextEntry* g_entry = nullptr;  // the one the page's callbacks reach
}  // namespace

WebTextEntry::WebTextEntry(Engine& engine) : engine_(engine) { g_entry = this; }

WebTextEntry::~WebTextEntry() {
  if (open_ != nullptr) mandate_web_entry_close();
  if (g_entry == this) g_entry = nullptr;
}

void WebTextEntry::frame() {
  const TextField* f = engine_.focused_text_field();
  if (f != open_) {
    if (open_ != nullptr) mandate_web_entry_close();
    open_ = f;
    if (f == nullptr) return;
    mandate_web_entry_open(f->text().c_str(), static_cast<int>(f->max_chars));
    std::fill(std::begin(rect_), std::end(rect_), -1.0f);
  }
  if (f == nullptr) return;
  // The entry's box on the 720 x 1280 canvas; the page letterboxes it into the canvas element.
  const CanvasQuad q = project_box(f->object().world_matrix(), f->size);
  float x0 = q.corner[0].x, y0 = q.corner[0].y, x1 = x0, y1 = y0;
  for (const Vec2& c : q.corner) {
    x0 = std::min(x0, c.x);
    y0 = std::min(y0, c.y);
    x1 = std::max(x1, c.x);
    y1 = std::max(y1, c.y);
  }
  const float rect[4] = {x0, y0, x1 - x0, y1 - y0};
  if (std::equal(std::begin(rect), std::end(rect), std::begin(rect_))) return;
  std::copy(std::begin(rect), std::end(rect), std::begin(rect_));
  mandate_web_entry_place(rect[0], rect[1], rect[2], rect[3]);
}

void WebTextEntry::changed(std::string_view value, std::size_t composition_begin, std::size_t composition_end,
                           bool submit) {
  const TextField* f = engine_.focused_text_field();
  if (f == nullptr) return;  // the entry was left already; it kept what it was handed before
  EntryValue v = entry_value(value, composition_begin, composition_end, f->max_chars);
  Input& in = engine_.input();
  in.push({InputKind::text_replace, {}, std::move(v.text)});
  if (!v.composition.empty()) in.push({InputKind::text_editing, {}, std::move(v.composition)});
  if (submit) in.push({InputKind::text_submit, {}, {}});
}

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void mandate_web_entry_changed(const char* value, int composition_begin,
                                                               int composition_end, int submit) {
  if (engine::g_entry == nullptr || value == nullptr) return;
  engine::g_entry->changed(value, static_cast<std::size_t>(std::max(0, composition_begin)),
                           static_cast<std::size_t>(std::max(0, composition_end)), submit != 0);
}
