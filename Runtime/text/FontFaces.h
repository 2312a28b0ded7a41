// The faces dynamic fonts render with: a face is a FreeType face found by family name and style,
// from a font's own font data, its fallback fonts, the operating system's fonts (OSFonts.h) or
// the built-in default font. A font keeps the faces it opened in its FontFaceMap. FreeType itself
// stays inside the text module's sources; this header only names its face type.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/core/objects/PPtr.h"

struct FT_FaceRec_;
using FontFace = FT_FaceRec_*;
class Font;

// A family and its style bits (1 bold, 2 italic), ordered by the family's bytes, then the style.
struct FontRef
{
    std::string family;
    int32_t style = 0;

    bool operator<(const FontRef& other) const
    {
        const int order = family.compare(other.family);
        return order != 0 ? order < 0 : style < other.style;
    }
    bool operator==(const FontRef& other) const { return family == other.family && style == other.style; }
};

// A key whose opening failed keeps a null face, so its file is not tried again.
using FontFaceMap = std::map<FontRef, FontFace>;

// FreeType's load flags for a font rendering mode: 0 and 3 unhinted, 1 hinted, 2 monochrome;
// other modes are reported and render unhinted.
int32_t GetLoadGlyphFlags(int32_t renderingMode);

// Character codes from the space up draw something (or at least advance).
inline bool IsRenderableCharacter(uint32_t character)
{
    return character >= 32;
}

// The face of ref: the map's own entry, else the same key in a fallback font's map (one level),
// else the operating system's face of that family and style, opened into the map.
FontFace GetFaceForFontRef(FontFaceMap& faces, const FontRef& ref, const std::vector<PPtr<Font>>& fallbacks);
// That face when it has the character, else (for a styled ref) the family's regular face.
FontFace GetFaceWithCharacter(FontFaceMap& faces, const FontRef& ref, const std::vector<PPtr<Font>>& fallbacks,
                              uint32_t character);
// The first face with the character among the names (each also tried with a " Bold" or
// " Italic" in its name taken as style), then among the operating system's fallback families.
FontFace GetFaceForCharacter(FontFaceMap& faces, const std::vector<std::string>& names,
                             const std::vector<PPtr<Font>>& fallbacks, int32_t style, uint32_t character);

// Closes every face of the map and empties it.
void CloseFontFaces(FontFaceMap& faces);
// The style bits a face declares (FreeType's bold and italic style flags).
int32_t GetFaceStyleBits(FontFace face);
