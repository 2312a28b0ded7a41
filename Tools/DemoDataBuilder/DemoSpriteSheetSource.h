// Pixel art for the demo data's painted images: wherever a source paints one picture (an atlas
// region, an interface atlas sprite, a bone character's atlas cell), it may name a frame of a
// sprite sheet, a text grid beside the source (Tools/SpriteSheet/SpriteSheet.h), instead of a colour:
//   {"rect": [0, 0, 8, 8], "spriteSheet": "Art/coin.txt", "frame": "coin1"}
// Before the other sources expand, every such object anywhere in the data takes the frame's
// "rows" (top row first) and a "palette" of the characters it uses ('.' clear) in place of the
// two names, the form the painters draw, and "drawnAt" ("Art/coin.txt:12", the frame's line), which
// a painter's refusal names. Sheets are read once per data file.
#pragma once

#include <string>

#include "Tools/SerializedWriter/SerializedTypeNode.h"

namespace DemoData
{
bool ExpandSpriteSheetFrames(SerializedTools::Json& objects, const std::string& sourceFolder, std::string& error);
}
