// Choosing and setting the text of a localised label.
#include "core/labels/localised_label.hpp"

#include <string>

#include "core/global.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"

namespace mandate {

// Sets the text once at start, leaving the label as it was when the language is neither 0 nor 1,
// the rows could not be read, or no row fits the name.
void LocalisedLabel::start() {
  const int language = GlobalMember::Global::language;
  if (language != 0 && language != 1) return;
  if (textmesh == nullptr) textmesh = object().get_component<engine::Label>();
  if (textmesh == nullptr) {
    engine::log_error(std::string(type_name()) + " on \"" + object().name() + "\": no label to set");
    return;
  }
  const LabelRows* table = rows();
  if (table == nullptr) return;
  std::string_view name = object().name();
  // A label without a parent looks up an empty name and so gets the "other" text, if there is one.
  if (rule_ == ChooseBy::parent_name) {
    const engine::Object* parent = object().parent();
    name = parent != nullptr ? std::string_view(parent->name()) : std::string_view();
  }
  if (const engine::LocalText* text = table->pick(name)) textmesh->text = text->in(language);
}

}  // namespace mandate
