// The demo's generated bitmap fonts.
//
// A block font: {"localID": n, "blockFont": {"codes": 128, "advance": 1.5, "lineHeight": 1},
//                "script": {...sk2dFontData...}, "fields": {...}}
// fills the font data's glyph table: codes 0 to codes - 1, each a quad (0, 0)-(1, 1) over the
// whole atlas, advancing `advance`; `lineHeight` becomes the font's. The object then goes on as a
// script source (DemoSpriteSources.h).
#pragma once

#include <string>

#include "Tools/SerializedWriter/SerializedTypeNode.h"

namespace DemoData
{
bool ExpandBlockFontSources(SerializedTools::Json& objects, std::string& error);
}
