// The components of the downfall popups: the game-over screen "11_die" (the leader's picture, a drop
// of sweat, the two words faded in one after the other, then the buttons) and the explanation screen
// "12_die_explan" (the story of the fall, the term reached, the start-money bonus, start again, share).
#pragma once

#include <array>
#include <string>

#include "engine/component.hpp"

namespace engine {
class Label;
class Object;
class Sprite;
}  // namespace engine

namespace mandate {

// `die_president`: the fallen leader's picture, `_image`[presidentnum].
class die_president final : public engine::Component {
 public:
  ENGINE_COMPONENT("die_president")

  std::array<std::string, 12> _image;
  void on_enable() override;
};

// `die_sweat`: a drop that slides down and fades, then starts again from `tempy`.
class die_sweat final : public engine::Component {
 public:
  ENGINE_COMPONENT("die_sweat")

  float x = 0.0f;
  float y = 0.0f;
  float a = 1.0f;
  float tempy = 0.0f;  // the start height, read when created

  void awake() override;
  void on_enable() override;
  void update() override;
};

// `die_gameover`: one word of the game-over art. The one with an `_over` fades in by itself when the
// popup opens and then starts the fade of `_over`; the one with the buttons, once faded in, waits 60
// frames and shows them.
class die_gameover final : public engine::Component {
 public:
  ENGINE_COMPONENT("die_gameover")

  engine::Object* _over = nullptr;
  engine::Object* _okBtn = nullptr;
  engine::Object* _adsBtn = nullptr;
  float a = 0.0f;
  int frame = 0;

  void on_enable() override;
  void update() override;
  // Starts the fade-in (the first word starts its own when the popup opens).
  void begin();

 private:
  void show_alpha();
  bool running_ = false;
  bool shown_ = false;
};

// The three stories of each statistic, as in the downfall table (row = statistic x 3 + story).
struct DownfallStories {
  std::array<std::string, 3> _money;
  std::array<std::string, 3> _popularity;
  std::array<std::string, 3> _power;
  std::array<std::string, 3> _diplomacy;
  const std::string& of(int dienum, int die_ran) const;
};

// `die_title`: the title of the story of `dienum`, [`die_ran`].
class die_title final : public engine::Component {
 public:
  ENGINE_COMPONENT("die_title")

  DownfallStories stories;
  engine::Label* textmesh = nullptr;
  void on_enable() override;
};

// `die_explan`: the explanation of that story.
class die_explan final : public engine::Component {
 public:
  ENGINE_COMPONENT("die_explan")

  DownfallStories stories;
  engine::Label* textmesh = nullptr;
  void on_enable() override;
};

// `die_image`: the picture of that story.
class die_image final : public engine::Component {
 public:
  ENGINE_COMPONENT("die_image")

  DownfallStories stories;
  int dieran = 0;
  int dienum = 0;
  engine::Sprite* spriteRenderer = nullptr;
  // The fallen leader's own figure, in the two stories that show the leader (walking out of the
  // party house, alone on the island); hidden in the others.
  engine::Sprite* _leader = nullptr;
  void on_enable() override;
};

// `die_week_money`: the term reached (`num` 0, the object "3_week") or the start-money bonus of the
// next term (`num` 1).
class die_week_money final : public engine::Component {
 public:
  ENGINE_COMPONENT("die_week_money")

  int num = 0;
  engine::Label* textmesh = nullptr;
  void awake() override;
  void on_enable() override;
};

// `die_button`: start again (`num` 0, "6_replay") or share (1 "7_twitter", 2 "8_facebook").
class die_button final : public engine::Component {
 public:
  ENGINE_COMPONENT("die_button")

  int num = 0;
  bool die = false;
  void awake() override;
  void on_touch_up() override;
};

// The post-composer page with an empty message and the language code "kor", escaped for a URL query.
std::string share_post_url(const std::string& page);
// Percent-escapes `text` for a URL query (unreserved characters stay).
std::string url_escape(const std::string& text);

}  // namespace mandate
