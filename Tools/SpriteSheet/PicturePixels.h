// A picture the data sources paint from letters: "rows" (strings, top row first, one character a
// pixel) and a "palette" giving each character its [r, g, b, a] bytes, as a source writes it or a
// sprite sheet's frame becomes it (Tools/DemoDataBuilder/DemoSpriteSheetSource.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace SpriteSheet
{
// True when the object draws its picture from rows.
bool HasRows(const nlohmann::ordered_json& picture);
// The RGBA pixels, top row first, of a picture that must be `width` x `height`; false with the
// reason (the size, a row of another width, a character without a colour of four bytes), which
// names the picture's "drawnAt" when it has one.
bool PicturePixels(const nlohmann::ordered_json& picture, int width, int height, std::vector<uint8_t>& pixels,
                   std::string& error);
}
