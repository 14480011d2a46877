// The font in a browser: the page carries its own subset of NanumGothic (built by scripts/play-web.sh)
// in its packaged files, where the desktop asks fontconfig.
#include <filesystem>

#include "engine/render/font_finder.hpp"

namespace engine {
namespace {

constexpr const char* kRegular = "/fonts/NanumGothic.ttf";
constexpr const char* kBold = "/fonts/NanumGothicBold.ttf";

}  // namespace

std::vector<std::string> default_font_families() { return {"NanumGothic"}; }

bool find_korean_font(const std::vector<std::string>&, bool, FontFiles& out, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(kRegular, ec)) {
    error = std::string("the page's font ") + kRegular + " is missing from its packaged files";
    return false;
  }
  out.regular = kRegular;
  // Without the bold face, bold text is synthesised from the regular one.
  out.bold = std::filesystem::is_regular_file(kBold, ec) ? kBold : "";
  out.family = "NanumGothic";
  return true;
}

}  // namespace engine
