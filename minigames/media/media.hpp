// The media manipulation minigame's pieces: the quest line, the board of nine photographs and its
// dealing, a photograph and its small mark, and the noise patches of a leader with a finished term.
#pragma once

#include <array>
#include <string>

#include "engine/component.hpp"
#include "engine/sequence.hpp"
#include "minigames/frame/ending.hpp"
#include "minigames/frame/judgement.hpp"

namespace mandate {

inline constexpr int kPhotoCount = 36;
inline constexpr int kBoardSize = 9;
inline constexpr int kQuestCount = 5;
inline constexpr float kCellPitch = 2.075f;  // between the centres of neighbouring photographs

// Kind of photograph `n` (0..35): 1 men only, 2 women only, 3 a couple.
int photo_kind(int n);
// Whether a photograph of `kind` answers quest `questnum`.
bool quest_fits(int questnum, int kind);
// The quest texts of one language (0 Korean, anything else English).
std::array<std::string, kQuestCount> quest_texts(int language);

// The quest line (root child 0): asks for one kind of photograph and starts every puzzle.
class media_quest final : public engine::Component, public QuestRecolour {
 public:
  ENGINE_COMPONENT("media_quest")
  engine::Object* _picture = nullptr;
  engine::Object* _noise = nullptr;
  engine::Object* _balloon_quest = nullptr;  // the intro balloon's quest line, which shows the first quest
  std::array<std::string, kQuestCount> quest;
  int questnum = 0;

  void start() override;
  // A new puzzle: quest, colour, board and noise.
  void init();
  // White while fever lasts, black otherwise.
  void colortrans() override;
};

// The board (root child 3): deals nine different photographs holding every kind, then counts the
// fitting ones, one photograph a frame.
class picture final : public engine::Component {
 public:
  ENGINE_COMPONENT("picture")
  std::array<int, kPhotoCount> picturenum{};  // 0 free, 1 taken, while dealing
  int num = 0;
  int childnum = 0;
  std::array<int, 3> _statecount{};

  void init();

 private:
  engine::Sequence counting();
  engine::SequenceHandle counting_;
};

// A photograph (children 0..8 of the board); child 0 is its small mark.
class picture_select final : public engine::Component, public InputLock {
 public:
  ENGINE_COMPONENT("picture_select")
  std::array<std::string, kPhotoCount> people;
  engine::Object* _quest = nullptr;
  engine::Object* _OX = nullptr;
  engine::Object* _bigOX = nullptr;  // the large right/wrong mark
  engine::Object* _timebar = nullptr;
  engine::Object* _Combo = nullptr;
  engine::Object* _Comboshadow = nullptr;
  engine::Object* _decision = nullptr;
  int picturenum = 0;
  int statenum = 1;
  int text = 0;
  bool buttonbool = true;

  void awake() override;
  void on_touch_down() override;
  void lock_input() override { buttonbool = false; }
  // Shows photograph `n`, touchable again, its mark behind it.
  void deal(int n);
  bool fits() const;

 private:
  engine::Sequence next_puzzle();
  engine::Sequence press_feel();
  engine::SequenceHandle feel_;
};

// The small mark of a photograph: behind it until the photograph is touched.
class media_OX final : public engine::Component {
 public:
  ENGINE_COMPONENT("media_OX")
  std::string _O = "media/small_o";
  std::string _X = "media/small_x";
  float x = 0.0f;
  float y = 0.0f;

  void awake() override;
  void hide();
  void show(bool right);
};

// The noise layer: counts the seconds of play and covers photographs with static at each puzzle.
class noise_manager final : public engine::Component {
 public:
  ENGINE_COMPONENT("noise_manager")
  int time = 0;
  std::array<int, 3> rannum{};
  float x = 0.0f;
  float y = 0.0f;

  void awake() override;
  void start() override;
  void lay();

 private:
  engine::Sequence clock();
};

// One noise patch: takes a new whiteness each time it is shown.
class noise final : public engine::Component {
 public:
  ENGINE_COMPONENT("noise")
  float a = 0.0f;

  void on_enable() override;
  void update() override;

 private:
  int frame_ = 0;
};

}  // namespace mandate
