// Checks that every label on screen can be read whole: its ink lies inside the picture it is placed
// on (with a small margin) and nothing drawn in front covers part of it. Works on real pixels of the
// off-screen renderer, so round corners, tails and transparent margins count as they look.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Engine;
class SdlRenderer;
}  // namespace engine

namespace testing_support {

struct LabelFault {
  std::string path;  // the label's object, from below the scene root
  std::string text;
  std::string what;  // "covered 35%" or "outside its box by 4 px rows/columns"
};

// Draws the current state a few times with colours changed and puts everything back afterwards.
// A label under a sheet over most of the screen, or covered by more than 60% (the office behind a dialog, a
// hidden object behind the backdrop), is not being read and passes; one covered in part reads as cut.
std::vector<LabelFault> label_faults(engine::Engine& engine, engine::SdlRenderer& renderer);

std::string describe(const std::vector<LabelFault>& faults);

}  // namespace testing_support
