// Choosing the title picture of the language.
#include "core/labels/title_pictures.hpp"

#include "core/global.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"

namespace mandate {

// Puts the title string of the current language into the object's sprite, testing the language
// first because it indexes a two-element array without a bounds check.
void TitlePicture::start() {
  const int language = GlobalMember::Global::language;
  if (language != 0 && language != 1) return;
  if (spriteRenderer == nullptr) spriteRenderer = object().get_component<engine::Sprite>();
  if (spriteRenderer == nullptr) {
    engine::log_error(std::string(type_name()) + " on \"" + object().name() + "\": no sprite to set");
    return;
  }
  spriteRenderer->picture = _title[static_cast<std::size_t>(language)];
}

}  // namespace mandate
