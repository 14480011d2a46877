// Rewarded videos and keys: asking for a video, counting the completed ones (a key every tenth), the
// key animation "key_ani" and the page addresses of the settings.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Engine;
class Object;
class Store;
}  // namespace engine

namespace mandate {

inline constexpr const char* kKeyAnimation = "key_ani";

// Shows a rewarded video when one is ready and returns whether it asked. When the video is watched to
// the end the view is counted first (with its key) and then `on_finished` gets the button back, if the
// button still exists. A failed or skipped video grants nothing (the service logs why).
using RewardHandler = std::function<void(engine::Object& button)>;
bool ask_rewarded_video(engine::Object& button, RewardHandler on_finished);

// One more completed video: "viewnum" counts 0..9; the tenth gives a key and the key animation
// (placed for `button`, may be null: then no animation).
void count_completed_view(engine::Engine& e, engine::Object* button);

// Adds `delta` to "key", never going below 0; returns the new count.
int add_keys(engine::Store& store, int delta);

// The key animation under the in-game root that holds `button`'s popup (the button's
// great-grandparent), at (0, 0, -2). Registers the template first when needed.
engine::Object* play_key_animation(engine::Object& button, const std::string& template_name = kKeyAnimation);

// Puts the template "key_ani" in the engine's templates (once; later calls do nothing).
void register_key_animation(engine::Engine& e);

// A text of assets/settings.json at a dotted path, or "" after logging what is missing.
std::string setting_text(const std::string& path);

}  // namespace mandate
