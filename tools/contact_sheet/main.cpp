// contact_sheet OUT.png [ART_DIR]: every SVG under assets/art (or ART_DIR) rasterised into one grid,
// each cell captioned with the picture's name, so the whole art set can be reviewed at a glance.
// A picture that does not load gets a red cell and a message naming the file; the exit code is then 1.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Collects the SVG files below a folder, sorts them and draws them into a grid that is saved as
// one PNG. main sets up the caption font first, then sizes the sheet from the number of files and
// fills it cell by cell through load_fitted, which hands back either a surface the caller must
// free or a reason for the failure. A picture that fails is counted and the run goes on, so the
// sheet is still written. Wrong usage exits with 2, other failures with 1.
constexpr int kCell = 240;      // picture area of a cell, pixels
constexpr int kCaption = 30;    // caption strip below it
// The gap lies between cells and along the outer edges, hence one gap more than there are columns
// or rows.
constexpr int kGap = 12;
constexpr int kColumns = 6;

// A font for the captions (names are ASCII, but a Korean-capable one keeps it the game's look).
std::string caption_font() {
  // Stays empty when fontconfig cannot load or no family yields a file; main treats that as having
  // no font.
  std::string file;
  FcConfig* cfg = FcInitLoadConfigAndFonts();
  if (cfg == nullptr) return file;
  for (const char* family : {"NanumGothic", "NanumBarunGothic", "sans-serif"}) {
    FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    // Both substitutions have to run before FcFontMatch, which expects a completed pattern. The
    // match is the closest font installed, not necessarily the family asked for, so later names
    // are tried only when an earlier one gives no file path.
    FcConfigSubstitute(cfg, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    FcResult res = FcResultNoMatch;
    FcPattern* m = FcFontMatch(cfg, p, &res);
    FcChar8* path = nullptr;
    if (m != nullptr && FcPatternGetString(m, FC_FILE, 0, &path) == FcResultMatch && path != nullptr) {
      // The path belongs to the pattern m, so it is copied before m is destroyed.
      file = reinterpret_cast<const char*>(path);
    }
    if (m != nullptr) FcPatternDestroy(m);
    FcPatternDestroy(p);
    if (!file.empty()) break;
  }
  FcConfigDestroy(cfg);
  return file;
}

bool read_file(const fs::path& f, std::string& out) {
  std::ifstream in(f, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

// The picture fitted into a cell, keeping its proportions; nullptr with a reason when it fails.
SDL_Surface* load_fitted(const fs::path& file, std::string& reason) {
  std::string text;
  if (!read_file(file, text)) {
    reason = "cannot be read";
    return nullptr;
  }
  // Catches a file that was cut short and gives it a reason of its own. An empty file also stops
  // here.
  if (text.find("</svg>") == std::string::npos) {
    reason = "is not a complete SVG (no </svg>)";
    return nullptr;
  }
  // The stream reads straight from text without copying it, so text must stay alive and unchanged
  // until the load is done.
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  // This first pass serves to learn the natural size. The picture is then rasterised again at its
  // final size, which keeps edges sharp where scaling the bitmap would blur them.
  SDL_Surface* natural = IMG_LoadSVG_RW(rw);
  SDL_RWclose(rw);
  if (natural == nullptr || natural->w <= 0 || natural->h <= 0) {
    reason = std::string("is not a valid SVG: ") + IMG_GetError();
    if (natural != nullptr) SDL_FreeSurface(natural);
    return nullptr;
  }
  // The tighter side decides the scale: 480x120 gives min(0.5, 2) = 0.5 and becomes 240x60. Small
  // pictures grow too, 120x60 becoming 240x120. The lower bound of 1 keeps a very thin picture
  // from rounding down to no height or width.
  const double k = std::min(static_cast<double>(kCell) / natural->w, static_cast<double>(kCell) / natural->h);
  const int w = std::max(1, static_cast<int>(natural->w * k)), h = std::max(1, static_cast<int>(natural->h * k));
  SDL_FreeSurface(natural);
  rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  SDL_Surface* fitted = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  if (fitted == nullptr) reason = std::string("is not a valid SVG: ") + IMG_GetError();
  return fitted;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: contact_sheet OUT.png [ART_DIR]\n");
    return 2;
  }
  const fs::path out = argv[1];
  const fs::path art = argc == 3 ? fs::path(argv[2]) : fs::path(MANDATE_ASSET_DIR) / "art";
  std::error_code ec;
  if (!fs::is_directory(art, ec)) {
    std::fprintf(stderr, "contact_sheet: %s is not a folder\n", art.string().c_str());
    return 1;
  }
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(art, ec)) {
    if (e.is_regular_file() && e.path().extension() == ".svg") files.push_back(e.path());
  }
  // Directory iteration has no fixed order; sorting gives the same sheet for the same files.
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    std::fprintf(stderr, "contact_sheet: no SVG under %s\n", art.string().c_str());
    return 1;
  }
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "contact_sheet: SDL2_ttf could not start: %s\n", TTF_GetError());
    return 1;
  }
  const std::string font_file = caption_font();
  TTF_Font* font = font_file.empty() ? nullptr : TTF_OpenFont(font_file.c_str(), 16);
  if (font == nullptr) {
    std::fprintf(stderr, "contact_sheet: no caption font found through fontconfig (tried NanumGothic, NanumBarunGothic, sans-serif)\n");
    return 1;
  }

  // Fewer than six pictures make a narrower sheet. The list is not empty here, so cols is at least
  // 1 and the divisions by it hold. Rows round up: 8 files give 6 columns and (8 + 5) / 6 = 2
  // rows, a sheet of 1524 by 576 pixels.
  const int cols = std::min<int>(kColumns, static_cast<int>(files.size()));
  const int rows = (static_cast<int>(files.size()) + cols - 1) / cols;
  const int cell_h = kCell + kCaption;
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, kGap + cols * (kCell + kGap), kGap + rows * (cell_h + kGap), 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
  if (sheet == nullptr) {
    std::fprintf(stderr, "contact_sheet: %s\n", SDL_GetError());
    return 1;
  }
  SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 0x9a, 0x9a, 0x9a));
  int failures = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    // Cells fill row by row: index 7 with six columns is column 1, row 1, at x = 12 + 252 = 264
    // and y = 12 + 282 = 294.
    const int x = kGap + static_cast<int>(i % cols) * (kCell + kGap);
    const int y = kGap + static_cast<int>(i / cols) * (cell_h + kGap);
    std::string reason;
    SDL_Surface* pic = load_fitted(files[i], reason);
    SDL_Rect cell{x, y, kCell, cell_h};
    SDL_FillRect(sheet, &cell, pic != nullptr ? SDL_MapRGB(sheet->format, 255, 255, 255) : SDL_MapRGB(sheet->format, 255, 120, 120));
    if (pic != nullptr) {
      // Centres the picture in the square part of the cell: one of 240x60 starts 90 pixels down.
      SDL_Rect dst{x + (kCell - pic->w) / 2, y + (kCell - pic->h) / 2, pic->w, pic->h};
      SDL_SetSurfaceBlendMode(pic, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(pic, nullptr, sheet, &dst);
      SDL_FreeSurface(pic);
    } else {
      ++failures;
      std::fprintf(stderr, "contact_sheet: %s %s\n", files[i].string().c_str(), reason.c_str());
    }
    // The path relative to the art folder keeps pictures of the same name in different subfolders
    // apart.
    const std::string name = fs::relative(files[i], art).replace_extension().generic_string();
    if (SDL_Surface* cap = TTF_RenderUTF8_Blended(font, name.c_str(), SDL_Color{30, 30, 30, 255})) {
      // A caption wider than the cell starts 2 pixels in, not at a negative offset, so its
      // beginning stays readable; the clip below cuts off the rest before it reaches the next
      // cell.
      SDL_Rect dst{x + std::max(2, (kCell - cap->w) / 2), y + kCell + (kCaption - cap->h) / 2, cap->w, cap->h};
      SDL_Rect clip{x, y + kCell, kCell, kCaption};
      SDL_SetClipRect(sheet, &clip);
      SDL_BlitSurface(cap, nullptr, sheet, &dst);
      // Fills obey the clip as well, so it must be lifted before the next cell is painted.
      SDL_SetClipRect(sheet, nullptr);
      SDL_FreeSurface(cap);
    }
  }
  const int rc = IMG_SavePNG(sheet, out.string().c_str());
  SDL_FreeSurface(sheet);
  // The font has to be closed while SDL_ttf is still running.
  TTF_CloseFont(font);
  TTF_Quit();
  if (rc != 0) {
    std::fprintf(stderr, "contact_sheet: cannot write %s: %s\n", out.string().c_str(), IMG_GetError());
    return 1;
  }
  std::printf("%zu pictures, %d failed -> %s\n", files.size(), failures, out.string().c_str());
  return failures == 0 ? 0 : 1;
}
