// The hearing room's components: the examination bar, the question balloon and its two buttons, the
// leader's and the witness's typed lines, the verdict mark, the fade and the two looks.
//
// One examination: the bar names the hearing and the hour -> five times (the leader asks, two
// questions are offered, the witness answers) -> the bar shows the citizen's tip -> "True!" or
// "False!" -> mark, result line and the leader's remark. Three examinations, then the closing banner.
#pragma once

#include <array>
#include <string>

#include "engine/component.hpp"
#include "engine/sequence.hpp"
#include "events/hearings_table.hpp"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace mandate {

class hearings_result;

// Types `text` into `label`, one code point every `step` seconds with the typing sound of `o`.
engine::Sequence type_text(engine::Object& o, engine::Label& label, std::string text, double step);

// The witness's answers, on the witness balloon (its child "text" holds the label). Hides its
// balloon when created; each time the balloon is shown it answers `question_num`.
class hearings_witness_text final : public engine::Component {
 public:
  ENGINE_COMPONENT("hearings_witness_text")

  events::HearingsTable::Line data{};  // truthful answers of the current object
  int question_num = 0;                // the question asked
  int textnum = 0;                     // 0 "Yes", 1 "No", 2 "I can't remember"
  int trueran = 0;                     // the last draw
  bool falsebool = false;              // has lied in this examination
  int question_count = 0;              // answers given in this examination, 0..5
  std::array<std::string, 3> texts;
  std::array<int, 3> textLength{};
  double typingspeed = 0.07;
  engine::Object* _black_bar = nullptr;
  engine::Object* _president_balloon = nullptr;

  void awake() override;
  void on_enable() override;

 private:
  engine::Sequence answer();
};

// The leader's lines (Table C), on child 0 of the question balloon: activated with the balloon.
class hearing_president_text final : public engine::Component {
 public:
  ENGINE_COMPONENT("hearing_president_text")

  std::array<std::string, 6> texts;
  std::array<int, 6> textLength{};
  int textnum = 0;
  int charnum = 0;
  int question_count = 0;  // lines spoken in this examination's cycle, 0..6 (6: the verdict is due)
  int question_num = 0;    // examinations finished, 0..2
  double typingspeed = 0.05;
  bool firstbool = true;
  engine::Object* _black_bar = nullptr;
  engine::Object* _gameover = nullptr;

  void awake() override;
  void on_enable() override;
  // The remark on a verdict (line 2..5); afterwards the next examination or the end.
  void remark(int line);

 private:
  engine::Sequence ask();
  engine::Sequence after_verdict(int line);
  engine::SequenceHandle typing_;
};

// The question balloon: offers two questions each time it is shown, remembers the last four asked.
class hearing_president_balloon final : public engine::Component {
 public:
  ENGINE_COMPONENT("hearing_president_balloon")

  std::array<int, 2> textnum{};
  std::array<int, 4> textnum_temp{-1, -1, -1, -1};
  int question_count = 0;  // ring position 0..4
  int question_num = 0;    // the question just chosen

  void awake() override;
  void on_enable() override;
  // Remembers a question asked (the fifth of each cycle is not kept).
  void record(int question);

 private:
  engine::Sequence hide_after_start();
  int draw_question(int other);
  bool first_ = true;
};

// One of the two offered questions (children 1 and 2 of the balloon); "True!"/"False!" at the verdict.
class question_button final : public engine::Component {
 public:
  ENGINE_COMPONENT("question_button")

  engine::Object* _witness_balloon = nullptr;
  engine::Object* _president_text = nullptr;
  engine::Object* _Judgement = nullptr;
  engine::Object* _result = nullptr;
  int question_num = 0;
  bool falsebool = false;

  void on_touch_up() override;

 private:
  void ask();
  void judge();
};

// The text child of a question button (the first button's is "text_0").
class question final : public engine::Component {
 public:
  ENGINE_COMPONENT("question")

  int question_num = 0;
  int question_count = 0;
  std::array<std::string, 40> question_text;
  std::string answer;  // "True!" on "text_0", "False!" on the other
  bool firstbool = true;

  void awake() override;
  void on_enable() override;
};

// The examination bar: starts an examination (object drawn, witness's answers loaded) or shows the tip.
class hearings_black_bar final : public engine::Component {
 public:
  ENGINE_COMPONENT("hearings_black_bar")

  engine::Object* _witness_text = nullptr;
  engine::Object* _president_balloon = nullptr;
  std::string fileFullPath = "Csv/hearings";
  int csv_hag = events::kHearingObjects;
  int csv_yel = events::kHearingQuestions;
  int answer = 0;                          // the object drawn
  std::array<int, 2> answer_temp{-1, -1};  // objects of the first two examinations
  float a = 0.0f;
  int num = 0;              // activations so far
  int answer_num = 0;       // examination 0..2
  bool reportbool = false;  // this activation shows the tip

  void on_enable() override;

 private:
  engine::Sequence fade();
  void start_examination();
};

// The bar's text: "1st hearing\n9:00 AM", or the tip naming the hidden object.
class hearings_black_bar_text final : public engine::Component {
 public:
  ENGINE_COMPONENT("hearings_black_bar_text")

  float a = 0.0f;
  float x = 0.0f;
  float speed = 0.05f;
  int num = 0;            // the hidden object
  int hearing_count = 0;  // month / 12
  int answer_num = 0;     // examination 0..2
  std::array<std::string, events::kHearingObjects> answer;
  std::string count_text;  // "1st", "2nd", ...
  std::array<std::string, 3> hearing_time{"9:00 AM", "2:00 PM", "7:00 PM"};

  void awake() override;
  void show_heading(int examination);
  void show_tip(int object_index);
  void set_alpha(float alpha);
};

// The verdict mark: O (right) or X (wrong) with its sound, gone after a second.
class hearing_judgment final : public engine::Component {
 public:
  ENGINE_COMPONENT("hearing_judgment")

  std::array<std::string, 2> _OX{"hearings/mark_o", "hearings/mark_x"};
  std::array<std::string, 2> _OXsound{"sfx/correct", "sfx/wrong"};
  bool truebool = false;

  void awake() override;
  void on_enable() override;

 private:
  engine::Sequence hide_later();
};

// The scene's fade-in from black.
class hearings_black final : public engine::Component {
 public:
  ENGINE_COMPONENT("hearings_black")
  float a = 1.0f;

  void awake() override;

 private:
  engine::Sequence fade_in();
};

// The witness's look: one of nine.
class hearings_witness_ani final : public engine::Component {
 public:
  ENGINE_COMPONENT("hearings_witness_ani")
  int witness_ran = 1;  // "witness_num", 1..9
  void awake() override;
};

// The leader's look at the rostrum.
class hearings_president_ani final : public engine::Component {
 public:
  ENGINE_COMPONENT("hearings_president_ani")
  int presidentnum = 0;
  void awake() override;
};

// The room's title line.
class hearings_title final : public engine::Component {
 public:
  ENGINE_COMPONENT("hearings_title")
  void awake() override;
};

// The hearings' keyed texts (hearing_labels), in the current language.
std::string hearing_label(const char* key);
// The bar's heading for examination 0..2 in `month`: "1st hearing\n9:00 AM" / "제 1차 청문회\n9:00 AM".
std::string hearing_heading(int month, int examination, int language);

}  // namespace mandate
