// The demo's fonts: generated bitmap fonts for the kits, and the engine's dynamic fonts over a
// font file of the system.
//
// A block font: {"localID": n, "blockFont": {"codes": 128, "advance": 1.5, "lineHeight": 1},
//                "script": {...sk2dFontData...}, "fields": {...}}
// fills the font data's glyph table: codes 0 to codes - 1, each a quad (0, 0)-(1, 1) over the
// whole atlas, advancing `advance`; `lineHeight` becomes the font's. The object then goes on as a
// script source (DemoSpriteSources.h).
//
// A dynamic font: {"localID": n, "class": "Font", "dynamicFont": {"system": "DejaVuSans.ttf",
//                  "size": 16, "texture": t}, "fields": {...}}
// stores the bytes of that file, found in the system's font folders (no font file is kept in
// the sources), as the font's data, renders at `size` (m_ConvertCase -2, m_Kerning 1, the ascent
// and line spacing of the face at that size) and draws into a new Alpha8 256 x 256 texture, the
// object `t`. Names default to the face's family; "fields" may give others (and any other field).
//
// A toolkit bitmap font: {"localID": g, "bitmapFont": {"name": "Font16", "face": "DejaVuSans.ttf",
//                         "size": 16, "first": 32, "last": 126, "atlas": a, "rect": [x, y, w, h],
//                         "transform": tr, "component": c, "script": {...UIFont's script asset...},
//                         "symbols": [{"sequence": "(EN)", "spriteName": "FlagEN"}, ...]}}
// renders the characters first to last (default 32-126) of the system font file at `size` pixels
// as white coverage-alpha glyphs packed into a sprite `name` of the UI atlas source a, over `rect`
// (bottom row first, DemoUIAtlasSource.h), and becomes a prefab game object g with its transform
// and a UIFont on that sprite: every glyph's place in the sprite (top row first), offsets from the
// line's top and the pen, advance and the face's kerning pairs, the ascent as the base, and the
// symbols. It expands before the atlases do.
#pragma once

#include <string>

#include "Tools/SerializedWriter/SerializedTypeNode.h"

namespace DemoData
{
bool ExpandBitmapFontSources(SerializedTools::Json& objects, std::string& error);
bool ExpandBlockFontSources(SerializedTools::Json& objects, std::string& error);
bool ExpandDynamicFontSources(SerializedTools::Json& objects, std::string& error);
}
