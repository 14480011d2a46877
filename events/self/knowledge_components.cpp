// Drawing and showing a knowledge card.
#include "events/self/knowledge_components.hpp"

#include <algorithm>

#include "core/global.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "events/self/self_event_texts.hpp"

namespace mandate {

using GlobalMember::Global;

namespace {

// Clears the array first, so a missing table, a short table or a row without the field leaves
// empty strings. Table rows beyond N are ignored.
template <std::size_t N>
void fill_from(std::array<std::string, N>& out, std::string_view table, std::string_view field) {
  out.fill({});
  const engine::TextTable* t = load_table_logged(table);
  if (t == nullptr) return;
  const std::size_t n = std::min(N, t->size());
  for (std::size_t i = 0; i < n; ++i) {
    if (t->has_text(i, field)) out[i] = t->text(i, field).in(Global::language);
  }
}

void set_label(engine::Component& c, const std::string& text) {
  if (auto* l = c.object().get_component<engine::Label>()) l->text = text;
}

}  // namespace

void knowledge_title::awake() { fill_from(_text, "knowledge_guard", "title"); }

void knowledge_title::on_enable() {
  if (Global::guard_bool) {
    knowledge_ran = engine().random().range(0, kGuardCards);
    set_label(*this, _text[static_cast<std::size_t>(knowledge_ran)]);
  } else {
    // The draw also happens for the secretary, who shows no title, because knowledge_explan reads
    // knowledge_ran for its text in both cases.
    knowledge_ran = engine().random().range(0, kSecretaryCards);
    set_label(*this, "");
  }
}

void knowledge_explan::awake() {
  fill_from(guard_text, "knowledge_guard", "text");
  fill_from(secretary_text, "knowledge_secretary", "text");
}

// The title must have drawn before this runs; otherwise the text belongs to the previous draw, or
// to card 0 at the first showing. Global::guard_bool must also stay unchanged in between, since
// the number fits one deck only: card 60 exists for the secretary but not for the bodyguard.
void knowledge_explan::on_enable() {
  const engine::Object* parent = object().parent();
  const engine::Object* holder = parent != nullptr ? parent->child(2) : nullptr;
  const knowledge_title* title = holder != nullptr ? holder->get_component<knowledge_title>() : nullptr;
  if (title == nullptr) {
    engine::log_error("knowledge_explan: the third child of '" + (parent ? parent->name() : std::string()) +
                      "' has no knowledge_title");
    return;
  }
  // A negative number is raised to 0 before the cast, which would otherwise make it a huge index.
  const std::size_t k = static_cast<std::size_t>(std::max(0, title->knowledge_ran));
  if (Global::guard_bool) {
    set_label(*this, k < guard_text.size() ? guard_text[k] : std::string());
  } else {
    set_label(*this, k < secretary_text.size() ? secretary_text[k] : std::string());
  }
}

void knowledge_image::on_enable() {
  // Language 1 selects the second set; by default both sets name the same two pictures.
  const auto& pictures = Global::language == 1 ? _image_en : _image;
  if (auto* s = object().get_component<engine::Sprite>()) s->picture = pictures[Global::guard_bool ? 0 : 1];
}

}  // namespace mandate
