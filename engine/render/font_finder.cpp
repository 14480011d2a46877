// Font lookup through fontconfig: a regular and (when the family has one) a bold face covering Hangul.
#include "engine/render/font_finder.hpp"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <filesystem>

namespace engine {
namespace {

// Two syllables that any font claiming Korean must have: 가 and 한.
constexpr FcChar32 kHangulProbe[] = {0xAC00, 0xD55C};

// A pattern without a character set counts as not covering, so list_faces has to ask for
// FC_CHARSET. The set still belongs to the pattern and is not freed here.
bool covers_hangul(FcPattern* font) {
  FcCharSet* cs = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &cs) != FcResultMatch || cs == nullptr) return false;
  for (FcChar32 c : kHangulProbe) {
    if (!FcCharSetHasChar(cs, c)) return false;
  }
  return true;
}

// Holds copies of the strings, because fontconfig's own go away with the font set at the end of
// list_faces.
struct Face {
  std::string file;
  std::string family;
  int weight = 0;
};

// Every scalable face matching `pattern` that covers Hangul, in fontconfig's order.
std::vector<Face> list_faces(FcConfig* cfg, FcPattern* pattern) {
  std::vector<Face> faces;
  // FcFontList fills in only the properties named here. Without FC_FILE or FC_CHARSET every face
  // would be rejected below; without the others the defaults below would apply unnoticed.
  FcObjectSet* os = FcObjectSetBuild(FC_FILE, FC_FAMILY, FC_WEIGHT, FC_CHARSET, FC_SCALABLE, FC_SLANT, nullptr);
  FcFontSet* set = FcFontList(cfg, pattern, os);
  FcObjectSetDestroy(os);
  if (set == nullptr) return faces;
  for (int i = 0; i < set->nfont; ++i) {
    FcPattern* f = set->fonts[i];
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    // These values stand when a face does not state the property, since a failed get leaves its
    // variable alone.
    int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    FcBool scalable = FcTrue;
    if (FcPatternGetString(f, FC_FILE, 0, &file) != FcResultMatch || file == nullptr) continue;
    FcPatternGetString(f, FC_FAMILY, 0, &family);
    FcPatternGetInteger(f, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(f, FC_SLANT, 0, &slant);
    FcPatternGetBool(f, FC_SCALABLE, 0, &scalable);
    if (!scalable || slant != FC_SLANT_ROMAN || !covers_hangul(f)) continue;
    // Skips a face that fontconfig still lists although its file is gone.
    if (!std::filesystem::exists(reinterpret_cast<const char*>(file))) continue;
    faces.push_back({reinterpret_cast<const char*>(file), family ? reinterpret_cast<const char*>(family) : "",
                     weight});
  }
  FcFontSetDestroy(set);
  return faces;
}

// The regular face (weight nearest to regular) and a bold one (weight at least bold) of a face list.
bool pick(const std::vector<Face>& faces, FontFiles& out) {
  const Face* regular = nullptr;
  const Face* bold = nullptr;
  for (const Face& f : faces) {
    // The strict comparison keeps the earlier face on a tie. With regular at 80, a medium face
    // (100, distance 20) wins over a light one (50, distance 30).
    if (regular == nullptr || std::abs(f.weight - FC_WEIGHT_REGULAR) < std::abs(regular->weight - FC_WEIGHT_REGULAR))
      regular = &f;
  }
  if (regular == nullptr) return false;
  for (const Face& f : faces) {
    // Bold comes from the family of the regular face, so the two are not mixed from different
    // designs. Without such a face `bold` is returned empty and the pick still succeeds.
    if (f.family != regular->family || f.weight < FC_WEIGHT_BOLD) continue;
    if (bold == nullptr || std::abs(f.weight - FC_WEIGHT_BOLD) < std::abs(bold->weight - FC_WEIGHT_BOLD)) bold = &f;
  }
  out.regular = regular->file;
  out.family = regular->family;
  out.bold = bold != nullptr ? bold->file : "";
  return true;
}

}  // namespace

std::vector<std::string> default_font_families() { return {"NanumGothic", "NanumBarunGothic"}; }

bool find_korean_font(const std::vector<std::string>& families, bool any_hangul_font, FontFiles& out,
                      std::string& error) {
  // This configuration is the caller's own and is destroyed below on the way to both results; the
  // picked files are string copies and outlive it.
  FcConfig* cfg = FcInitLoadConfigAndFonts();
  if (cfg == nullptr) {
    error = "fontconfig could not load its configuration, so no font covering Korean can be found";
    return false;
  }
  bool found = false;
  for (const std::string& family : families) {
    FcPattern* p = FcPatternCreate();
    // FcFontList returns real matches and puts no substitute in place of a missing family, so an
    // absent family gives an empty list, pick fails and the next one is tried.
    FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    found = pick(list_faces(cfg, p), out);
    FcPatternDestroy(p);
    if (found) break;
  }
  if (!found && any_hangul_font) {
    FcPattern* p = FcPatternCreate();
    FcCharSet* cs = FcCharSetCreate();
    // A font matches when its character set contains both probe syllables, whatever its family.
    for (FcChar32 c : kHangulProbe) FcCharSetAddChar(cs, c);
    FcPatternAddCharSet(p, FC_CHARSET, cs);
    std::vector<Face> faces = list_faces(cfg, p);
    FcCharSetDestroy(cs);
    FcPatternDestroy(p);
    found = pick(faces, out);
  }
  FcConfigDestroy(cfg);
  if (found) return true;
  // Reached only after every pick failed. As pick writes its result only once it has a regular
  // face, `out` is still as the caller passed it.
  std::string searched;
  for (const std::string& f : families) searched += (searched.empty() ? "" : ", ") + f;
  error = "no font covering Korean was found through fontconfig (searched the families " +
          (searched.empty() ? std::string("(none)") : searched) +
          (any_hangul_font ? ", then any scalable font with the Hangul syllables U+AC00 and U+D55C" : "") +
          "); install a Korean font such as the fonts-nanum package";
  return false;
}

}  // namespace engine
