// Judgement, combo, fever and the fever title.
#include "minigames/frame/judgement.hpp"

#include "core/global.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/engine.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "minigames/frame/minigame_table.hpp"

namespace mandate {

using GlobalMember::Global;

// ---- Decision -------------------------------------------------------------------------------------

void Decision::awake() {
  // The counters live on Global rather than on this component, so they are zeroed here before the
  // first attempt is judged.
  Global::perfect = 0;
  Global::miss = 0;
  Global::combo = 0;
  Global::perfect_max = 0;
  // The scale set in the layout becomes the rest size: every pop starts from `oldS` and returns to
  // it. Zero opacity keeps the sprite unseen until the first report.
  oldS = object().local_scale().x;
  S = oldS;
  A = 0.0f;
  apply();
}

void Decision::apply() {
  object().set_local_scale({S, S, 1.0f});
  if (auto* s = object().get_component<engine::Sprite>()) s->color = {R, G, B, A};
}

// Reads `perfectbool`, so the caller sets that flag first. Each call restarts the pop at rest size
// and full opacity, even when the last one is still running.
void Decision::textselect() {
  auto* sprite = object().get_component<engine::Sprite>();
  auto* player = object().get_component<engine::AudioPlayer>();
  if (perfectbool) {
    if (sprite != nullptr) sprite->picture = _perfect;
    if (player != nullptr) {
      player->set_clip(sound[0]);
      if (Global::soundbool) player->play();
    }
    Global::perfect += 1;
    Global::perfect_max += 1;
    // `perfect_max` is the current run and `combo` the best one so far. With a best of 7, a new
    // run of 5 leaves `combo` at 7, and its eighth success lifts it to 8.
    if (Global::perfect_max >= Global::combo) Global::combo = Global::perfect_max;
  } else {
    if (sprite != nullptr) sprite->picture = _miss;
    if (player != nullptr) {
      player->set_clip(sound[1]);
      if (Global::soundbool) player->play();
    }
    // A miss ends fever: the flag and the effect object go off together, and the music follows the
    // flag.
    if (_fever != nullptr && _fever->active_self()) {
      Global::feverbool = false;
      _fever->set_active(false);
    }
    Global::miss += 1;
    Global::perfect_max = 0;
  }
  A = 1.0f;
  S = oldS;
  R = G = B = 1.0f;
  apply();
  // The earlier pop has to stop first, or two sequences would change `S` and `A` in the same frame
  // and the swell and fade would run too fast.
  stop_sequence(running_);
  running_ = start_sequence(pop());
}

// From a rest size of 1.0 the swell takes 12 frames and stops at about 1.27, the first value above
// 1.25. After the hold the picture fades.
engine::Sequence Decision::pop() {
  while (S <= 1.25f) {
    S *= 1.02f;
    apply();
    co_await engine::next_frame();
  }
  co_await engine::seconds(0.2);
  for (;;) {
    A -= 0.05f;
    // The fade is cut at half opacity: about ten steps of 0.05, then straight to 0, with the size
    // put back for the next pop.
    if (A < 0.5f) {
      A = 0.0f;
      S = oldS;
      apply();
      co_return;
    }
    apply();
    co_await engine::next_frame();
  }
}

// ---- Combo ----------------------------------------------------------------------------------------

bool Combo::is_shadow() const { return object().name() == "Combo_shadow"; }

void Combo::awake() {
  combonum = 0;
  // Converts the object's scale to text units, so a scale of 1 gives `S` = 0.1; `apply` divides by
  // the same unit on the way back.
  oldS = object().local_scale().x * kTextUnit;
  S = oldS;
  const float c = is_shadow() ? 0.0f : 1.0f;
  R = G = B = c;
  A = 0.0f;
  apply();
}

void Combo::apply() {
  const float k = S / kTextUnit;
  object().set_local_scale({k, k, 1.0f});
  if (auto* l = object().get_component<engine::Label>()) l->color = {R, G, B, A};
  // The burst behind the number follows its opacity.
  for (const auto& child : object().children()) {
    if (auto* s = child->get_component<engine::Sprite>()) s->color.a = A;
  }
}

void Combo::textselect() {
  A = 1.0f;
  S = oldS;
  combonum += 1;
  if (auto* l = object().get_component<engine::Label>()) l->text = std::to_string(combonum);
  // The shadow runs this same method for each success, so only the main label may touch the fever
  // state; otherwise each success in fever would be counted twice.
  if (!is_shadow()) {
    // The test is for equality, so fever starts once in a run, on its tenth success. A later start
    // needs the run to go back to 0 first.
    if (combonum == 10) {
      Global::feverbool = true;
      if (_fever != nullptr) _fever->set_active(true);
      if (_fever_title != nullptr) _fever_title->set_active(true);
      play_sound(object(), "sfx/fever");
      engine::Object* parent = object().parent();
      if (parent != nullptr && parent->name() == "5_Media_manipulation") {
        if (engine::Object* quest = parent->child(0)) {
          for (const auto& c : quest->components()) {
            // The lookup goes through the `QuestRecolour` interface, so this code need not know
            // which component draws the quest line.
            if (auto* r = dynamic_cast<QuestRecolour*>(c.get())) r->colortrans();
          }
        }
      }
    }
    // Counts the successes made during fever. The tenth of a run is included, because the flag was
    // raised just above.
    if (Global::feverbool) Global::fever += 1;
    test = Global::fever;
  }
  apply();
  stop_sequence(running_);
  running_ = start_sequence(pop());
}

// From 0.1 the number grows for 12 frames to about 0.143, which is an object scale of about 1.43.
engine::Sequence Combo::pop() {
  while (S <= 0.14f) {
    S *= 1.03f;
    apply();
    co_await engine::next_frame();
  }
  co_await engine::seconds(0.2);
  const bool shadow = is_shadow();
  for (;;) {
    // The shadow fades faster but all the way to 0, in nine steps, while the number is cut at half
    // opacity after about ten, so the two vanish at nearly the same time.
    A -= shadow ? 0.12f : 0.05f;
    if (shadow ? A < 0.0f : A < 0.5f) {
      A = 0.0f;
      S = oldS;
      apply();
      co_return;
    }
    apply();
    co_await engine::next_frame();
  }
}

// ---- minigame_fever_title -------------------------------------------------------------------------

void minigame_fever_title::awake() {
  oldS = object().local_scale().x;
  S = oldS;
  object().set_active(false);
  // Set last, so that an `on_enable` arriving before this point does not play the title.
  awake_done_ = true;
}

void minigame_fever_title::apply() {
  object().set_local_scale({S, S, 1.0f});
  if (auto* s = object().get_component<engine::Sprite>()) s->color = {1.0f, 1.0f, 1.0f, A};
  for (const auto& child : object().children()) {
    if (auto* l = child->get_component<engine::Label>()) l->color.a = A;
  }
}

void minigame_fever_title::on_enable() {
  if (!awake_done_) return;
  A = 1.0f;
  S = oldS;
  apply();
  start_sequence(show());
}

// Eleven frames of growth take a size of 1.0 to about 1.38. After the hold it keeps growing while
// it fades for about 25 frames. The size is left enlarged at the end, since `on_enable` restores
// it.
engine::Sequence minigame_fever_title::show() {
  while (S <= 1.35f) {
    S *= 1.03f;
    apply();
    co_await engine::next_frame();
  }
  co_await engine::seconds(0.5);
  for (;;) {
    S *= 1.01f;
    A -= 0.04f;
    if (A < 0.0f) {
      A = 0.0f;
      apply();
      object().set_active(false);
      co_return;
    }
    apply();
    co_await engine::next_frame();
  }
}

}  // namespace mandate
