/*
 * Converts a picture given as JSON rows of letters and a palette into a flat RGBA byte vector.
 * PicturePixels checks the shape first, then each row's width and each letter's colour while it
 * appends, and every failure leaves through Refuse, which builds the message and returns false.
 */
#include "Tools/SpriteSheet/PicturePixels.h"

namespace SpriteSheet
{
bool HasRows(const nlohmann::ordered_json& picture)
{
    return picture.is_object() && picture.contains("rows");
}

namespace
{
bool Refuse(const nlohmann::ordered_json& picture, const std::string& reason, std::string& error)
{
    // value() throws on anything but an object, so the type is tested before "drawnAt" is looked
    // up.
    const nlohmann::ordered_json drawnAt = picture.is_object() ? picture.value("drawnAt", nlohmann::ordered_json())
                                                               : nlohmann::ordered_json();
    error = drawnAt.is_string() ? reason + " (the frame at " + drawnAt.get<std::string>() + ")" : reason;
    return false;
}
}

bool PicturePixels(const nlohmann::ordered_json& picture, int width, int height, std::vector<uint8_t>& pixels,
                   std::string& error)
{
    if (!picture.is_object())
        return Refuse(picture, "needs \"rows\" and a \"palette\"", error);
    // A missing key becomes null here and is then refused by the type tests below.
    const nlohmann::ordered_json rows = picture.value("rows", nlohmann::ordered_json());
    const nlohmann::ordered_json palette = picture.value("palette", nlohmann::ordered_json());
    if (!rows.is_array() || static_cast<int>(rows.size()) != height || !palette.is_object())
        return Refuse(picture, "needs " + std::to_string(height) + " \"rows\", one a pixel of its height, and a \"palette\"",
                      error);
    // Cleared only once the shape is accepted; a later refusal leaves the pixels appended so far.
    // A 16 x 16 picture reserves 1024 bytes.
    pixels.clear();
    pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (const nlohmann::ordered_json& row : rows)
    {
        // Width is counted in bytes, so a character that takes two bytes in UTF-8 counts as two
        // pixels.
        if (!row.is_string() || static_cast<int>(row.get_ref<const std::string&>().size()) != width)
            return Refuse(picture, "every row must be " + std::to_string(width) + " pixels wide, as wide as the picture",
                          error);
        for (char c : row.get_ref<const std::string&>())
        {
            const std::string letter(1, c);
            const nlohmann::ordered_json& color = palette.value(letter, nlohmann::ordered_json());
            bool bytes = color.is_array() && color.size() == 4;
            // Starting from the size test keeps color[k] from being indexed on null or a short
            // list. [255, 0, 0, 255] passes, while [255, 0, 0] and [256, 0, 0, 255] are refused.
            for (size_t k = 0; bytes && k < 4; ++k)
                bytes = color[k].is_number_integer() && color[k].get<int>() >= 0 && color[k].get<int>() <= 255;
            if (!bytes)
                return Refuse(picture, "the letter '" + letter + "' has no colour of four bytes", error);
            for (size_t k = 0; k < 4; ++k)
                pixels.push_back(static_cast<uint8_t>(color[k].get<int>()));
        }
    }
    return true;
}
}
