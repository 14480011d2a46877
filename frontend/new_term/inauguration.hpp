// The inauguration group of the selection scene and the set-up of a new term (`backmove.stat`).
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/component.hpp"
#include "engine/sequence.hpp"

namespace engine {
class AudioPlayer;
class Engine;
class Object;
class Store;
}  // namespace engine

namespace mandate {

// The four leader abilities, in the order economic power, charm, charisma, diplomatic power.
struct Attributes {
  int economic_power = 0;
  int charm = 0;
  int charisma = 0;
  int diplomatic_power = 0;
  bool operator==(const Attributes&) const = default;
};

// The base abilities of leader 0..11 (what a fresh term starts with); nothing for any other index.
std::optional<Attributes> base_attributes(int leader);

// Every value a term starts with; written to the record and to the leader's keys by `backmove::stat`.
struct TermStart {
  Attributes attributes;
  float stamina = 5.0f;
  int money = 150;
  int election = 1;
  int point = 1;
  float popularity = 30.0f;
  float power = 30.0f;
  float diplomacy = 30.0f;
  int using_stamina = 0;
  int month = 1;
  bool operator==(const TermStart&) const = default;
};

// The start of a term for `leader`, from what the store holds of the previous one: a fresh term,
// or a re-election when "election_" + leader exists (abilities and stamina keep four fifths of what
// they gained, money grows by 50 a month served, the term number by one); month 61 once the leader
// has a clear level. For an index outside 0..11, `current` (the record's abilities) stands in for
// the base abilities, so they are left as they are.
TermStart compute_term_start(int leader, const engine::Store& store, const Attributes& current = {});

// Writes `start` to the record and to every key of the leader's term, in the game's order, sets the
// popup to -1 and clears the 33 document counters. Leaves name, clear level, lock, luck, keys and
// achievement counters alone.
void apply_term_start(int leader, const TermStart& start, engine::Store& store);

// On "main_0" (the rising leader picture, which also plays the inauguration music) and "main_1" (its
// shadow). Each time it is switched on it moves for 201 frames: the picture rises by 0.005 a frame
// after setting the term up, the shadow sinks by 0.01 a frame.
class backmove final : public engine::Component {
 public:
  ENGINE_COMPONENT("backmove")

  engine::AudioPlayer* audiosource = nullptr;
  std::string obname;
  int frame = 0;
  float y = 0.0f;
  float z = 0.0f;

  void awake() override;
  void on_enable() override;

  // The term set-up of the current leader (`presidentnum`): fresh, re-election or unlimited mode.
  void stat();

 private:
  engine::Sequence rise();
  engine::Sequence sink();
};

// Builds the inauguration group ("_story") under `parent`, switched off. Switching it on plays the
// inauguration: the term set-up, the leader's picture rising with its shadow under music, the speech
// typed out, then the in-game loading screen. When the selection scene is created with `diebool`
// true (a replay from the downfall screen), the group switches itself on at once.
// Returns the group's root object (the one the selection scene keeps as `_story`).
engine::Object& build_inauguration_group(engine::Engine& e, engine::Object& parent);

}  // namespace mandate
