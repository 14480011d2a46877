// Device services: system language, screen set-up, quitting, opening a web page, text input.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Device {
 public:
  virtual ~Device() = default;
  // The system language as a tag ("ko", "ko_KR.UTF-8", "en-US"); `--lang` replaces it.
  virtual std::string system_language() = 0;
  virtual void set_screen(int width_px, int height_px, bool fullscreen) = 0;
  virtual void set_target_fps(int fps) = 0;
  // Opens a web page in the user's browser, never through a shell. False when it cannot.
  virtual bool open_url(const std::string& url) = 0;
  virtual void start_text_input() = 0;
  virtual void stop_text_input() = 0;
};

// The device of headless runs and tests: it records what it was asked.
class HeadlessDevice final : public Device {
 public:
  explicit HeadlessDevice(std::string language = "en") : language(std::move(language)) {}
  std::string system_language() override { return language; }
  void set_screen(int w, int h, bool fs) override {
    width = w;
    height = h;
    fullscreen = fs;
  }
  void set_target_fps(int fps) override { target_fps = fps; }
  bool open_url(const std::string& url) override {
    opened_urls.push_back(url);
    return true;
  }
  void start_text_input() override { text_input = true; }
  void stop_text_input() override { text_input = false; }

  std::string language;
  int width = 0, height = 0, target_fps = 0;
  bool fullscreen = false;
  bool text_input = false;
  std::vector<std::string> opened_urls;
};

// True when a language tag names Korean ("ko", "ko-KR", "ko_KR.UTF-8").
bool is_korean(const std::string& tag);
// The language tag of the environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), "en" when none is set.
std::string environment_language();

}  // namespace engine
