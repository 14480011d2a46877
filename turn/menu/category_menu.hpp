// The monthly menu: three category buttons open the menu popup with the four actions of their
// category, and an action button starts its minigame.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/component.hpp"

namespace engine {
class Label;
class Object;
class Sprite;
}  // namespace engine

namespace mandate {

// The label of the action at `position` 0..3 of `category` 0..2 in `language` (0 Korean, 1 English).
std::string_view action_title(int category, int position, int language);

// The play-count tier reached with `count` starts from tier `tier`: 1 at 5, 2 at 10, 3 at 20, one
// tier at a time; `tier` itself when no new tier is reached.
int play_count_tier(int tier, int count);

// `select_0`: a category button (its category is its position among its parent's children).
class select_0 final : public engine::Component {
 public:
  ENGINE_COMPONENT("select_0")

  int selectnum = 0;
  engine::Object* _selectballoon = nullptr;  // the picture object of the menu popup

  void awake() override;
  void on_touch_up() override;
};

// `ingame_selectballoon`: the picture of the menu popup, one per category in each language.
class ingame_selectballoon final : public engine::Component {
 public:
  ENGINE_COMPONENT("ingame_selectballoon")

  engine::Sprite* spriteRenderer = nullptr;  // taken from the object when left unset
  std::array<std::string, 3> _image = {"ingame/category_0", "ingame/category_1", "ingame/category_2"};
  std::array<std::string, 3> _image_eg = {"ingame/category_0", "ingame/category_1", "ingame/category_2"};
  std::array<std::string, 3> _image_temp;

  void awake() override;
  void show(int category);
};

// `ingame_select_title`: the label of an action button; its action is the position of the label's
// grandparent among that one's siblings.
class ingame_select_title final : public engine::Component {
 public:
  ENGINE_COMPONENT("ingame_select_title")

  engine::Label* textmesh = nullptr;  // taken from the object when left unset
  int selectnum = 0;

  void awake() override;
  void show(int category);
};

// `startmini`: an action button inside the menu popup; its action is the position of its parent
// among the grandparent's children.
class startmini final : public engine::Component {
 public:
  ENGINE_COMPONENT("startmini")

  int selectnum = 0;
  int tempnum = 0;  // the category's new play count

  void awake() override;
  void on_touch_up() override;
};

}  // namespace mandate
