// Sources of the demo's sprite-kit data.
//
// An atlas texture painted from coloured regions: {"localID": n, "atlas": {...}} becomes a
// Texture2D of uncompressed RGBA32 pixels (transparent where no region lies).
//   "atlas": {"name": "DemoAtlas", "width": 64, "height": 64,
//             "filterMode": 0,                                  optional, as for images
//             "regions": [{"rect": [x, y, w, h], "color": [r, g, b, a]}, ...]}   bottom row first
// A region may draw a picture instead of a colour: "rows" and a "palette" as w x h letters, top
// row first (Tools/SpriteSheet/PicturePixels.h), or a sprite sheet's frame
// ("spriteSheet": "Art/tiles.txt", "frame": "grass"; DemoSpriteSheetSource.h); with "scale": n
// (1 to 16, default 1) each of its pixels covers n x n texels, so the picture is w / n x h / n.
//
// A script component or scriptable object stored with its class's own layout:
//   {"localID": n, "script": {"assembly": "Sk2d.dll", "namespace": "", "class": "sk2dTileMap"},
//    "fields": {...}}
// The builder asks the scripting runtime for the class, builds the layout a live instance
// stores, adds it to the file's "types" and completes the fields: those the source leaves out
// hold empty values (zero numbers, empty strings and lists, null references).
#pragma once

#include <string>

#include "Tools/SerializedWriter/SerializedTypeNode.h"

namespace DemoData
{
bool ExpandAtlasSources(SerializedTools::Json& objects, std::string& error);
// `types` gets one entry per script class named; the objects become class-114 objects.
bool ExpandScriptSources(SerializedTools::Json& objects, SerializedTools::Json& types, std::string& error);
}
