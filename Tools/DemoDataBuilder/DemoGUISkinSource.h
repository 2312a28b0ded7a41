// The built-in GUI skin: an object {"guiSkin": "GameSkin"} of a demo data file becomes the
// skin "GameSkin/GameSkin.guiskin" (a GUISkin script object, local id 11000), its script asset
// ("GUISkin", 12001) and the solid textures its styles draw: box (64, 64, 64), button (128, 128,
// 128) with hover (150, 150, 150) and active (90, 90, 90), both with margins of 4, toggle on (0,
// 160, 0), a slider thumb 10 wide over a trough without padding, a window (32, 32, 32) on and off
// with padding 8, 8, 20, 5. Expanded before the images and the script objects.
#pragma once

#include <string>

#include "Tools/SerializedWriter/SerializedTypeNode.h"

namespace DemoData
{
bool ExpandGUISkinSources(SerializedTools::Json& objects, std::string& error);
}
