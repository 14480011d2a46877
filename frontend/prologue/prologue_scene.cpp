// The prologue "S_prologue": a fiction notice, then the country's story in six typed texts over eight
// pictures.
#include <array>
#include <string>

#include "core/scenes.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/engine.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "frontend/prologue/prologue_components.hpp"

namespace mandate {

namespace {

// The notice shown before the story, Korean and English.
constexpr const char* kFictionKo =
    "이 게임은 허구입니다.\n등장하는 인물, 국가, 단체와 사건은\n실제와 아무런 관련이 없습니다.";
constexpr const char* kFictionEn =
    "This game is a work of fiction.\nIts people, countries, parties\nand events are all made up.";

// The backdrop is 7.2 wide and ends at x = 3.6; a picture 6 wide centred at 8 begins at 5, fully
// outside it.
constexpr float kHiddenX = 8.0f;
const engine::Vec2 kPictureSize{6.0f, 6.0f};

// The name is more than a label: prolgue_image::awake turns it into the picture number that
// decides position, text start and ending. The Sprite is added before the component because awake
// looks it up. The picture begins parked and with alpha 0 until go places it and fades it in.
prolgue_image& add_picture(engine::Object& parent, const char* name, const char* picture) {
  auto& o = parent.add_child(name);
  o.set_local_position({kHiddenX, 2.3f, -1.0f});
  o.add_component<engine::Sprite>(picture, kPictureSize).color = {1.0f, 1.0f, 1.0f, 0.0f};
  return o.add_component<prolgue_image>();
}

}  // namespace

// Creates the objects first and links them afterwards, because the links are plain pointers to
// components. At run time the notice starts itself, each fade-out calls go on the _next picture,
// most pictures start the typing, and a finished text calls stop on the picture then showing.
void build_prologue_scene(engine::Engine&, engine::Object& root) {
  root.add_component<engine::AudioPlayer>("music/prologue_theme", true);
  // Its awake takes the AudioPlayer from the same object, so the player is added first. The
  // notice's fade-out finds this component by searching from the scene root.
  root.add_component<proluge_sound>();

  auto& backdrop = root.add_child("backdrop");
  backdrop.set_local_position({0.0f, 0.0f, 5.0f});
  backdrop.add_component<engine::Sprite>("", engine::Vec2{7.2f, 12.8f}).color = {0.06f, 0.06f, 0.09f, 1.0f};

  // The fiction notice: one text per language, the one of the device's language shown.
  auto& fiction = root.add_child("0_fiction");
  fiction.set_local_position({kHiddenX, 0.0f, -3.0f});
  auto& fiction_image = fiction.add_component<prolgue_image>();
  std::array<const char*, 2> notices{kFictionKo, kFictionEn};
  std::array<const char*, 2> notice_names{"fiction_ko", "fiction_en"};
  for (std::size_t i = 0; i < 2; ++i) {
    // Both notices are created with false; prolgue_image::start activates the one for the current
    // language.
    auto& notice = fiction.add_child(notice_names[i], false);
    auto& label = notice.add_component<engine::Label>(notices[i], 34.0f);
    // Only the alpha is changed by the fade, so this tint lasts.
    label.color = {0.92f, 0.92f, 0.9f, 0.0f};
    fiction_image._fiction[i] = &notice;
  }

  auto& ensign = add_picture(root, "1_ensign", "prologue/prologue_0");
  auto& space = add_picture(root, "2_space", "prologue/prologue_1");
  // As a child of "2_space" it is placed relative to that picture: its shown offset of 0, 0 covers
  // the parent exactly, and it leaves the screen together with it.
  auto& build = add_picture(space.object(), "2_2build", "prologue/prologue_2");
  auto& crisis = add_picture(root, "3_crisis", "prologue/prologue_3");
  auto& frustration = add_picture(root, "4_frustration", "prologue/prologue_4");
  auto& politician = add_picture(root, "5_1politician", "prologue/prologue_5");
  auto& businessman = add_picture(politician.object(), "5_2businessman", "prologue/prologue_6");
  auto& election = add_picture(root, "6_election", "prologue/prologue_7");

  auto& text_object = root.add_child("text");
  text_object.set_local_position({0.0f, -1.5f, -1.0f});
  auto& label = text_object.add_component<engine::Label>("", 36.0f);
  label.anchor = engine::TextAnchor::top;  // the first line stays put while the text grows
  label.color = {0.95f, 0.95f, 0.92f, 1.0f};
  text_object.add_component<engine::AudioPlayer>("sfx/typing");
  auto& text = text_object.add_component<prolgue_text>();
  // The order is the order of showing, since the text walks this array with imagenum and starts a
  // cover at imagenum + 1. Each covering picture must directly follow the one it covers.
  text._image = {&ensign, &space, &build, &crisis, &frustration, &politician, &businessman, &election};

  // The covering pictures (2_2build, 5_2businessman) are started by the text; the rest follow on.
  fiction_image._next = &ensign;
  ensign._next = &space;
  // space and politician get no _next: once covered they are not the picture the text stops, so
  // the chain continues from their covers.
  build._next = &crisis;
  crisis._next = &frustration;
  frustration._next = &politician;
  businessman._next = &election;
  for (prolgue_image* p : {&fiction_image, &ensign, &space, &build, &crisis, &frustration, &politician,
                           &businessman, &election}) {
    p->_text = &text;
  }
}

}  // namespace mandate
