// Layout of the tax cut: the minigame root "2_TaxDown" with its arrows, mark and documents, in the frame.
//
// Root children: 0 office, 1 arrows (children 0-1 up, 2-3 left, 4-5 right, 6-7 down), 2-3 combo labels,
// 4 mark, 5 documents holder (the two documents), 6 time bar, 7 judgement, 8 fever, 9 fever title.
#include "minigames/tax_down/tax_down_scene.hpp"

#include <array>
#include <string>

#include "core/ui/picture.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/engine.hpp"
#include "engine/render/sprite.hpp"
#include "engine/touch_area.hpp"
#include "minigames/frame/frame_builder.hpp"
#include "minigames/tax_down/document.hpp"

namespace mandate {

namespace {

struct ArrowPlace {
  float x, y, turn;  // turn: degrees about z from the picture, which points up
};
// Two arrows a direction around the resting document (0, -2), in the order up, left, right, down.
constexpr std::array<ArrowPlace, 8> kArrows = {{{-0.62f, 0.55f, 0.0f},
                                                {0.62f, 0.55f, 0.0f},
                                                {-2.72f, -1.35f, 90.0f},
                                                {-2.72f, -2.65f, 90.0f},
                                                {2.72f, -1.35f, -90.0f},
                                                {2.72f, -2.65f, -90.0f},
                                                {-0.62f, -4.6f, 180.0f},
                                                {0.62f, -4.6f, 180.0f}}};
constexpr engine::Vec2 kDocumentSize = {3.0f, 3.8f};

}  // namespace

void build_tax_down_scene(engine::Engine& e, engine::Object& scene_root) {
  auto& root = scene_root.add_child("2_TaxDown");
  FrameBuilder frame(e, scene_root, root);

  auto& office = root.add_child("office");
  office.set_local_position({0.0f, 0.0f, 0.4f});  // in front of the resting mark
  picture(office, "taxdown/office", {7.2f, 12.8f});

  // The arrows carry colour 1 up, 2 left, 3 right and 4 down until a shuffle.
  auto& arrows = root.add_child("document_arrow_manager");
  arrows.set_local_position({0.0f, 0.0f, -0.05f});
  for (std::size_t i = 0; i < kArrows.size(); ++i) {
    auto& a = arrows.add_child("document_arrow_" + std::to_string(i));
    a.set_local_position({kArrows[i].x, kArrows[i].y, 0.0f});
    a.set_local_rotation({0.0f, 0.0f, kArrows[i].turn});
    picture(a, "taxdown/arrow", {1.05f, 1.05f});
    a.add_component<document_arrow>().paint(static_cast<int>(i / 2) + 1, false);
  }
  auto& manager = arrows.add_component<document_arrow_manager>();

  frame.add_combo();

  auto& mark = root.add_child("OX_1");
  mark.set_local_position({kDocumentRestX, kDocumentRestY, 0.5f});
  picture(mark, "taxdown/mark_o", {2.6f, 2.6f});
  mark.add_component<OX_1>();

  // The two documents rest on the same spot; the one in front (z -0.2) is child `documentnum`.
  auto& holder = root.add_child("documents");
  std::array<document_1*, 2> documents{};
  for (std::size_t d = 0; d < 2; ++d) {
    auto& doc = holder.add_child("document_" + std::to_string(d));
    doc.set_local_position({kDocumentRestX, kDocumentRestY, d == 0 ? -0.2f : -0.1f});
    picture(doc, "taxdown/document", kDocumentSize);
    doc.add_component<engine::TouchArea>(kDocumentSize);
    doc.add_component<engine::AudioPlayer>();
    auto& patch = doc.add_child("document_color");
    patch.set_local_position({0.0f, 0.55f, -0.01f});
    picture(patch, "taxdown/color_patch", {2.3f, 1.5f});
    patch.add_component<document_color>();
    auto& lines = doc.add_child("document_lines");
    lines.set_local_position({0.0f, -0.95f, -0.01f});
    picture(lines, "taxdown/document_lines", {2.3f, 1.2f});
    documents[d] = &doc.add_component<document_1>();
  }
  manager._document = &holder;

  frame.add_time_bar();
  frame.add_decision();
  frame.add_fever();
  const FramePieces pieces = frame.finish();

  for (document_1* d : documents) {
    d->_arrow = &arrows;
    d->_Combo = pieces.links.combo;
    d->_Comboshadow = pieces.links.combo_shadow;
    d->_decision = pieces.links.decision;
    d->_timebar = pieces.links.timebar;
    d->_OX = &mark;
  }
}

}  // namespace mandate
