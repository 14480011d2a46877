// The hearing room's behaviour: examinations, questions, the witness's (sometimes false) answers and
// the verdicts.
#include "events/hearings/hearings_components.hpp"

#include <optional>
#include <sstream>
#include <string>

#include "core/global.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "engine/text/text_table.hpp"
#include "engine/utf8.hpp"
#include "events/hearings/hearings_result.hpp"
#include "minigames/frame/ending.hpp"
#include "minigames/frame/minigame_table.hpp"

namespace mandate {

using GlobalMember::Global;

namespace {

constexpr const char* kTyping = "sfx/typing";

// Turns a load failure into a log line and an empty optional, so callers go on with empty texts.
std::optional<engine::TextTable> load_table(const char* name) {
  try {
    return engine::TextTable::load(name);
  } catch (const std::exception& error) {
    engine::log_error(std::string("hearings: ") + error.what());
    return std::nullopt;
  }
}

// Every text row of a table in the current language (empty strings when the table is unreadable).
template <std::size_t N>
std::array<std::string, N> texts_of(const char* name) {
  std::array<std::string, N> out;
  if (auto table = load_table(name)) {
    // Rows beyond N are ignored, and a table shorter than N leaves the last strings empty.
    for (std::size_t i = 0; i < N && i < table->size(); ++i) out[i] = table->text(i).in(Global::language);
  }
  return out;
}

engine::Label* label_of(engine::Object* o) {
  return o != nullptr ? o->get_component<engine::Label>() : nullptr;
}

}  // namespace

// Loads the table and searches it row by row at each call, so it suits awake() and single changes
// of text, not per-frame use. An unreadable table or an unknown key is logged and gives an empty
// string.
std::string hearing_label(const char* key) {
  if (auto table = load_table("hearing_labels")) {
    for (std::size_t i = 0; i < table->size(); ++i) {
      if (table->row(i).value("key", std::string()) == key) return table->text(i).in(Global::language);
    }
    engine::log_error(std::string("hearings: hearing_labels has no key '") + key + "'");
  }
  return {};
}

std::string hearing_heading(int month, int examination, int language) {
  // Whole years of the term: month 24 with examination 1 gives n = 2 and the heading "2nd
  // hearing", then "2:00 PM" on the next line.
  const int n = month / 12;
  const char* suffix = "th";
  if (month >= 12 && month <= 23)
    suffix = "st";
  else if (month >= 24 && month <= 35)
    suffix = "nd";
  else if (month >= 36 && month <= 47)
    suffix = "rd";
  static constexpr std::array<const char*, 3> kTimes{"9:00 AM", "2:00 PM", "7:00 PM"};
  // at() throws for an examination other than 0, 1 or 2.
  const std::string time = kTimes.at(static_cast<std::size_t>(examination));
  if (language == 0) return "제 " + std::to_string(n) + "차" + " 청문회\n" + time;
  return std::to_string(n) + suffix + " hearing\n" + time;
}

// `text` is taken by value because the sequence outlives the caller's full expression and needs
// its own copy. `o` and `label` are references and have to stay alive until the last character.
engine::Sequence type_text(engine::Object& o, engine::Label& label, std::string text, double step) {
  label.text.clear();
  // Counted and cut by UTF-8 characters rather than bytes, so a Korean syllable is not split. The
  // typing lasts length x step: 20 characters at 0.05 take about one second, and an empty text
  // ends at once.
  const std::size_t n = engine::utf8::length(text);
  for (std::size_t i = 1; i <= n; ++i) {
    co_await engine::seconds(step);
    label.text = engine::utf8::prefix(text, i);
    play_sound(o, kTyping);
  }
}

// ---- Witness -------------------------------------------------------------------------------------

void hearings_witness_text::awake() {
  // The order fixes the meaning of `textnum`: 0 yes, 1 no, 2 unknown.
  texts = {hearing_label("answer_yes"), hearing_label("answer_no"), hearing_label("answer_unknown")};
  for (std::size_t i = 0; i < texts.size(); ++i)
    textLength[i] = static_cast<int>(engine::utf8::length(texts[i]));
  // Hidden until question_button::ask() activates it, which runs on_enable with the chosen
  // question.
  object().set_active(false);
}

void hearings_witness_text::on_enable() {
  // The reset waits for the first question of the next examination. Doing it right after the fifth
  // answer would wipe `falsebool` before judge() has read it for the verdict.
  if (question_count == 5) {  // a new examination
    question_count = 0;
    falsebool = false;
  }
  // A number outside the question list is answered with "unknown" instead of reading past `data`.
  const int v = (question_num >= 0 && question_num < events::kHearingQuestions)
                    ? data[static_cast<std::size_t>(question_num)]
                    : events::kAnswerUnknown;
  engine::Random& random = engine().random();
  switch (v) {
    case events::kAnswerYes:
      // The first lie of an examination can only fall on a question whose true answer is yes: a
      // draw of 0 answers no and sets `falsebool`. After that, yes questions are answered
      // truthfully.
      if (!falsebool) {
        trueran = random.range(0, 10);
        if (trueran == 0) {
          textnum = 1;  // the first lie
          falsebool = true;
        } else {
          textnum = 0;
        }
      } else {
        textnum = 0;
      }
      break;
    case events::kAnswerNo:
      // Before the first lie a no is always told truthfully. Afterwards a draw of 0 turns it into
      // a yes, so one examination can hold several false answers.
      if (!falsebool) {
        textnum = 1;
      } else {
        trueran = random.range(0, 10);
        textnum = trueran == 0 ? 0 : 1;
      }
      break;
    case events::kAnswerUnknown:
      textnum = 2;
      break;
    default:
      break;  // the previous answer again
  }
  start_sequence(answer());
}

engine::Sequence hearings_witness_text::answer() {
  engine::Object* text = object().find_child("text");
  if (engine::Label* label = label_of(text)) {
    co_await type_text(*text, *label, texts[static_cast<std::size_t>(textnum)], typingspeed);
  }
  // Counted even when there is no label to type into, so the examination still moves on.
  question_count += 1;
  co_await engine::seconds(1.5);
  // Answers one to four bring back the leader's balloon with new questions; the fifth brings the
  // bar, whose next showing is the tip before the verdict.
  engine::Object* next = question_count == 5 ? _black_bar : _president_balloon;
  if (next != nullptr) next->set_active(true);
  object().set_active(false);
}

// ---- Leader ----------------------------------------------------------------------------------------

void hearing_president_text::awake() {
  texts = texts_of<6>("hearing_leader_lines");
  for (std::size_t i = 0; i < texts.size(); ++i)
    textLength[i] = static_cast<int>(engine::utf8::length(texts[i]));
  typingspeed = Global::language == 1 ? 0.04 : 0.05;
}

void hearing_president_text::on_enable() {
  if (firstbool) {  // the activation with the scene's creation
    firstbool = false;
    return;
  }
  // `question_count` goes from 1 to 5 while questions are put and to 6 for the verdict, the value
  // on which question_button switches from ask() to judge(). The activation after a verdict finds
  // 6 and starts again from 0, which becomes 1 below.
  if (question_count == 5) {
    textnum = 1;  // the verdict is next
  } else {
    if (question_count == 6) question_count = 0;
    textnum = 0;
  }
  question_count += 1;
  // An earlier typing still under way would write into the same label as the new one.
  stop_sequence(typing_);
  typing_ = start_sequence(ask());
}

engine::Sequence hearing_president_text::ask() {
  if (engine::Label* label = label_of(&object())) {
    co_await type_text(object(), *label, texts[static_cast<std::size_t>(textnum)], typingspeed);
  }
  charnum = textLength[static_cast<std::size_t>(textnum)];
  if (engine::Object* balloon = object().parent()) {
    // Children 1 and 2 are the two buttons. They appear only after the line is typed, and
    // activating them is what makes their texts fill in through question::on_enable.
    for (std::size_t i : {std::size_t{1}, std::size_t{2}}) {
      if (engine::Object* b = balloon->child(i)) b->set_active(true);
    }
  }
}

void hearing_president_text::remark(int line) {
  textnum = line;
  stop_sequence(typing_);
  typing_ = start_sequence(after_verdict(line));
}

engine::Sequence hearing_president_text::after_verdict(int line) {
  if (engine::Label* label = label_of(&object())) {
    co_await type_text(object(), *label, texts[static_cast<std::size_t>(line)], typingspeed);
  }
  charnum = textLength[static_cast<std::size_t>(line)];
  co_await engine::seconds(1.5);
  // `question_num` counts verdicts here, not questions: at 2 this was the last one and the banner
  // ends the game. Otherwise the bar opens the next examination.
  if (question_num == 2) {
    if (_gameover != nullptr) {
      if (auto* banner = _gameover->get_component<gameover>()) banner->go();
    }
    co_return;
  }
  question_num += 1;
  if (_black_bar != nullptr) _black_bar->set_active(true);
  // The balloon goes with its last remark; the bar shows it again for the next examination.
  if (engine::Object* balloon = object().parent()) balloon->set_active(false);
}

// ---- Question balloon ------------------------------------------------------------------------------

void hearing_president_balloon::awake() { start_sequence(hide_after_start()); }

engine::Sequence hearing_president_balloon::hide_after_start() {
  // The short wait lets the children have their first activation, which hearing_president_text and
  // question skip through `firstbool`. Hiding at once could use up that skip on the first real
  // showing.
  co_await engine::seconds(0.01);
  object().set_active(false);
}

// Draws until the number is neither `other` nor among the remembered questions. The loop ends only
// while there are more questions than excluded numbers, so keep the list larger than
// `textnum_temp` plus one.
int hearing_president_balloon::draw_question(int other) {
  engine::Random& random = engine().random();
  for (;;) {
    const int q = random.range(0, events::kHearingQuestions);
    bool fresh = q != other;
    for (int t : textnum_temp) fresh = fresh && q != t;
    if (fresh) return q;
  }
}

void hearing_president_balloon::on_enable() {
  // -1 excludes nothing, since draws start at 0. The second draw excludes the first, so the two
  // buttons differ.
  textnum[0] = draw_question(-1);
  textnum[1] = draw_question(textnum[0]);
  for (std::size_t i = 0; i < 2; ++i) {
    engine::Object* button = object().child(i + 1);
    if (button == nullptr) continue;
    // The number goes to both the button, which passes it to the witness, and its text, which
    // shows it. The two must agree, or the answer would belong to another question.
    if (auto* b = button->get_component<question_button>()) b->question_num = textnum[i];
    if (engine::Object* text = button->child(0)) {
      if (auto* q = text->get_component<question>()) q->question_num = textnum[i];
    }
    // With the scene's creation the buttons make their own first activation; the balloon hides with
    // them a moment later.
    if (!first_) button->set_active(false);
  }
  first_ = false;
}

void hearing_president_balloon::record(int q) {
  question_num = q;
  // The first four picks are stored in slots 0 to 3. The fifth ends the examination, so it only
  // resets the count; the stored picks stay excluded until new ones overwrite them.
  if (question_count == 4) {
    question_count = 0;
    return;
  }
  textnum_temp[static_cast<std::size_t>(question_count)] = q;
  question_count += 1;
}

// ---- Question buttons ------------------------------------------------------------------------------

void question_button::on_touch_up() {
  // A release that ends after the balloon has gone (or during its moment at the scene's creation,
  // before the leader has spoken) asks nothing.
  if (!object().active_in_tree()) return;
  auto* leader =
      _president_text != nullptr ? _president_text->get_component<hearing_president_text>() : nullptr;
  // A count of 0 means that the leader has not spoken yet.
  if (leader == nullptr || leader->question_count == 0) return;
  if (leader->question_count == 6) {
    judge();
  } else {
    ask();
  }
}

void question_button::ask() {
  if (_witness_balloon != nullptr) {
    // Set before the activation, because the witness's on_enable reads it to choose the answer.
    if (auto* w = _witness_balloon->get_component<hearings_witness_text>()) w->question_num = question_num;
    _witness_balloon->set_active(true);
  }
  engine::Object* balloon = object().parent();
  if (balloon == nullptr) return;
  if (auto* b = balloon->get_component<hearing_president_balloon>()) b->record(question_num);
  balloon->set_active(false);
}

void question_button::judge() {
  if (_witness_balloon != nullptr) {
    // Read from the witness now, as it holds whether a lie was told in the examination just ended.
    if (auto* w = _witness_balloon->get_component<hearings_witness_text>()) falsebool = w->falsebool;
  }
  engine::Object* text = object().child(0);
  // The button whose text object is "text_0" stands for "true", as in question::awake; the other
  // stands for "false".
  const bool said_true = text != nullptr && text->name() == "text_0";
  int line = 0;
  bool right = false;
  if (said_true) {
    line = falsebool ? 2 : 3;
    right = !falsebool;
  } else {
    line = falsebool ? 4 : 5;
    right = falsebool;
  }
  if (_Judgement != nullptr) {
    if (auto* mark = _Judgement->get_component<hearing_judgment>()) mark->truebool = right;
    // Off and on again, so that the mark's on_enable runs even if it is still showing. `truebool`
    // has to be set before this.
    _Judgement->set_active(false);
    _Judgement->set_active(true);
  }
  if (_result != nullptr) {
    if (auto* result = _result->get_component<hearings_result>()) result->show(right);
  }
  if (engine::Object* balloon = object().parent()) {
    // With the buttons gone, a second verdict cannot be tapped while the leader makes the remark.
    for (std::size_t i : {std::size_t{1}, std::size_t{2}}) {
      if (engine::Object* b = balloon->child(i)) b->set_active(false);
    }
  }
  if (_president_text != nullptr) {
    if (auto* leader = _president_text->get_component<hearing_president_text>()) leader->remark(line);
  }
}

void question::awake() {
  question_text = texts_of<40>("hearing_questions");
  answer = hearing_label(object().name() == "text_0" ? "verdict_true" : "verdict_false");
}

void question::on_enable() {
  if (firstbool) {
    firstbool = false;
    return;
  }
  engine::Label* label = label_of(&object());
  // After five questions the sixth showing carries the verdict word instead. This count runs in
  // step with the leader's, so the words appear exactly when the buttons lead to judge().
  if (question_count == 5) {
    question_count = 0;
    if (label != nullptr) label->text = answer;
    return;
  }
  if (label != nullptr && question_num >= 0 && question_num < static_cast<int>(question_text.size())) {
    label->text = question_text[static_cast<std::size_t>(question_num)];
  }
  question_count += 1;
}

// ---- Examination bar -------------------------------------------------------------------------------

void hearings_black_bar::on_enable() {
  // Even showings open an examination and odd ones give its tip: 0 and 1 belong to the first, 2
  // and 3 to the second, 4 and 5 to the third.
  reportbool = num % 2 == 1;
  // Comes before the text is set, since it works out the `answer_num` that the heading uses. A tip
  // showing keeps the `answer` drawn at the heading before it.
  if (!reportbool) start_examination();
  auto* text =
      object().child(0) != nullptr ? object().child(0)->get_component<hearings_black_bar_text>() : nullptr;
  if (text != nullptr) {
    if (reportbool) {
      text->show_tip(answer);
      text->set_alpha(1.0f);
    } else {
      text->show_heading(answer_num);
      text->set_alpha(0.0f);
    }
  }
  num += 1;
  a = 0.0f;
  start_sequence(fade());
}

void hearings_black_bar::start_examination() {
  answer_num = num / 2;
  // Loaded again for every examination, so a corrected table is picked up at once.
  std::ostringstream problems;
  const events::HearingsTable table = events::HearingsTable::load(problems);
  std::istringstream lines(problems.str());
  // Problems found in the table are logged line by line and do not stop the examination.
  for (std::string line; std::getline(lines, line);) engine::log_warning("hearings answers: " + line);
  engine::Random& random = engine().random();
  for (;;) {
    answer = random.range(0, events::kHearingObjects);
    bool fresh = true;
    // Compares only with the objects of earlier examinations: none for the first, one for the
    // second, two for the third. The third is not stored, as no later draw needs it.
    for (int i = 0; i < answer_num && i < 2; ++i)
      fresh = fresh && answer != answer_temp[static_cast<std::size_t>(i)];
    if (fresh) break;
  }
  if (answer_num < 2) answer_temp[static_cast<std::size_t>(answer_num)] = answer;
  if (_witness_text != nullptr) {
    // Gives the witness the true answers for the drawn object; its on_enable looks them up by
    // question number.
    if (auto* w = _witness_text->get_component<hearings_witness_text>()) w->data = table.line(answer);
  }
}

engine::Sequence hearings_black_bar::fade() {
  auto* sprite = object().get_component<engine::Sprite>();
  auto* text =
      object().child(0) != nullptr ? object().child(0)->get_component<hearings_black_bar_text>() : nullptr;
  const bool text_fades = !reportbool;
  auto apply = [&] {
    // The bar stays partly see-through at its strongest: `a` = 0.5 gives 0.41 and the peak is
    // 0.82. The clamp is needed because both loops step just past their limit.
    if (sprite != nullptr) sprite->color.a = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a) * 0.82f;
    // A heading fades with the bar, while a tip keeps the full alpha set in on_enable.
    if (text_fades && text != nullptr) text->set_alpha(a);
  };
  // About 100 frames up, two seconds held and about 100 frames down; the fades depend on the frame
  // rate, the hold does not.
  while (a <= 1.0f) {
    a += 0.01f;
    apply();
    co_await engine::next_frame();
  }
  co_await engine::seconds(2.0);
  while (a >= 0.0f) {
    a -= 0.01f;
    apply();
    co_await engine::next_frame();
  }
  // Both kinds of showing lead back to the balloon, where the leader's own count decides between a
  // question and the verdict.
  if (_president_balloon != nullptr) _president_balloon->set_active(true);
  object().set_active(false);
}

void hearings_black_bar_text::awake() { answer = texts_of<events::kHearingObjects>("hearing_objects"); }

void hearings_black_bar_text::show_heading(int examination) {
  answer_num = examination;
  hearing_count = Global::month / 12;
  const std::string heading = hearing_heading(Global::month, examination, 1);
  // Taken from the English heading whatever the language is: "2nd hearing" is cut at its first
  // space to "2nd".
  count_text = heading.substr(0, heading.find(' '));
  if (auto* l = label_of(&object())) l->text = hearing_heading(Global::month, examination, Global::language);
}

void hearings_black_bar_text::show_tip(int object_index) {
  num = object_index;
  if (auto* l = label_of(&object()))
    l->text = hearing_label("tip") + answer[static_cast<std::size_t>(object_index)];
}

void hearings_black_bar_text::set_alpha(float alpha) {
  // Keeps the value as given and clamps only what the label gets, since fade() passes numbers
  // slightly outside 0 to 1.
  a = alpha;
  if (auto* l = label_of(&object())) l->color.a = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha);
}

// ---- Verdict mark, fade, looks, title --------------------------------------------------------------

void hearing_judgment::awake() { object().set_active(false); }

void hearing_judgment::on_enable() {
  // Index 0 of the pictures and sounds is for a right verdict, 1 for a wrong one.
  const std::size_t k = truebool ? 0 : 1;
  if (auto* s = object().get_component<engine::Sprite>()) s->picture = _OX[k];
  play_sound(object(), _OXsound[k]);
  start_sequence(hide_later());
}

engine::Sequence hearing_judgment::hide_later() {
  co_await engine::seconds(1.0);
  object().set_active(false);
}

void hearings_black::awake() {
  a = 1.0f;
  if (auto* s = object().get_component<engine::Sprite>()) s->color.a = a;
  start_sequence(fade_in());
}

engine::Sequence hearings_black::fade_in() {
  auto* s = object().get_component<engine::Sprite>();
  while (a >= 0.0f) {
    // About 200 frames from opaque to clear; the object then switches itself off and no longer
    // covers the room.
    a -= 0.005f;
    if (s != nullptr) s->color.a = a < 0.0f ? 0.0f : a;
    co_await engine::next_frame();
  }
  object().set_active(false);
}

void hearings_witness_ani::awake() {
  witness_ran = engine().random().range(1, 10);
  if (auto* s = object().get_component<engine::Sprite>())
    s->picture = "hearings/witness_" + std::to_string(witness_ran);
}

void hearings_president_ani::awake() {
  presidentnum = Global::presidentnum;
  // Any number outside 0 to 11 shows leader 0.
  if (presidentnum < 0 || presidentnum > 11) presidentnum = 0;
  if (auto* s = object().get_component<engine::Sprite>())
    s->picture = "leaders/leader_" + std::to_string(presidentnum);
}

void hearings_title::awake() {
  if (auto* l = label_of(&object())) l->text = hearing_label("title");
}

}  // namespace mandate
