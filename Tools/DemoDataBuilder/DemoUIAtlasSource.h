// The interface toolkit's atlases in the demo data, painted by the atlas painter
// (DemoSpriteSources.h). {"localID": g, "uiAtlas": {...}} becomes five objects: the texture
// (point filtering), its material, and a prefab game object g with its transform and a UIAtlas
// whose sprite table lists the sprites in order, their rows counted from the texture's top.
//   "uiAtlas": {"name": "TitleAtlas", "width": 64, "height": 64,
//               "texture": t, "material": m, "transform": tr, "component": c,   local ids
//               "vaderSize": n,   optional, default 1: interface pixels a texel (tiles and borders)
//               "shader": {...reference...}, "script": {...reference to UIAtlas's script asset...},
//               "sprites": [{"name": "White", "rect": [x, y, w, h],     bottom row first
//                            "color": [r, g, b, a],                   solid, or
//                            "color": [...], "edge": n, "edgeColor": [...],   a fill inside an edge of n texels, or
//                            "rows": ["RR..", ...], "palette": {"R": [r, g, b, a]},   top row first, or
//                            "spriteSheet": "Art/hud.txt", "frame": "heart",   a sheet's frame
//                            "coverage": [a, ...],   white at each alpha, one a texel, top row first
//                            "border": [l, b, r, t], "padding": [l, b, r, t]}, ...]}   optional, texels
#pragma once

#include <string>

#include "Tools/SerializedWriter/SerializedTypeNode.h"

namespace DemoData
{
bool ExpandUIAtlasSources(SerializedTools::Json& objects, std::string& error);
}
