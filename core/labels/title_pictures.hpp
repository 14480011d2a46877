// The title pictures that come in a Korean and an English drawing: main menu, selection, investment.
#pragma once

#include <array>
#include <string>

#include "engine/component.hpp"
#include "engine/render/sprite.hpp"

namespace mandate {

// When it first becomes active it shows `_title`[`language`]; a language other than 0 or 1 leaves
// the picture the scene gave it.
class TitlePicture : public engine::Component {
 public:
  engine::Sprite* spriteRenderer = nullptr;  // the Sprite of its object; taken from the object when unset
  std::array<std::string, 2> _title;         // 0 the Korean picture, 1 the English picture

  void start() final;

 protected:
  TitlePicture(std::string korean, std::string english) : _title{std::move(korean), std::move(english)} {}
};

class trans_main_title final : public TitlePicture {
 public:
  trans_main_title() : TitlePicture("title/title_ko", "title/title_en") {}
  ENGINE_COMPONENT("trans_main_title")
};

class trans_select_title final : public TitlePicture {
 public:
  trans_select_title() : TitlePicture("title/select_ko", "title/select_en") {}
  ENGINE_COMPONENT("trans_select_title")
};

class trans_ingame_invest_title final : public TitlePicture {
 public:
  trans_ingame_invest_title() : TitlePicture("title/invest_ko", "title/invest_en") {}
  ENGINE_COMPONENT("trans_ingame_invest_title")
};

}  // namespace mandate
