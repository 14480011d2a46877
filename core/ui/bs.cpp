// The scene music starts with the sound switch applied and follows it every frame.
#include "core/ui/bs.hpp"

#include "core/global.hpp"
#include "engine/object.hpp"

namespace mandate {

void bs::awake() {
  if (audiosource == nullptr) audiosource = object().get_component<engine::AudioPlayer>();
  bsbool = oldbsbool = GlobalMember::Global::soundbool;
  if (audiosource == nullptr) return;
  audiosource->set_volume(bsbool ? 1.0f : 0.0f);
  audiosource->play();
}

void bs::update() {
  bsbool = GlobalMember::Global::soundbool;
  if (bsbool == oldbsbool) return;
  if (audiosource != nullptr) audiosource->set_volume(bsbool ? 1.0f : 0.0f);
  oldbsbool = bsbool;
}

}  // namespace mandate
