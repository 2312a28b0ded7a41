/*
 * Replaces each picture object that names a sprite sheet frame with the frame's own rows and
 * palette. ExpandSpriteSheetFrames starts a recursive walk at each object, ResolveFrames looks for
 * a string "spriteSheet" at each level, ResolveFrame rewrites the picture in place, and LoadSheet
 * serves the sheets from a cache that lives for one call. The first failure stops the walk, and
 * the objects before it stay rewritten.
 */
#include "Tools/DemoDataBuilder/DemoSpriteSheetSource.h"

#include <map>

#include "Tools/DemoDataBuilder/DemoSourceFiles.h"
#include "Tools/SpriteSheet/SpriteSheet.h"

using SerializedTools::Json;

namespace DemoData
{
namespace
{
using SheetCache = std::map<std::string, SpriteSheet::Sheet>;

bool LoadSheet(const std::string& sourceFolder, const std::string& fileName, SheetCache& sheets,
               const SpriteSheet::Sheet*& sheet, std::string& error)
{
    // Callers get a pointer into the map. std::map does not move its entries on insert, so the
    // pointer holds while other sheets are added.
    const auto known = sheets.find(fileName);
    if (known != sheets.end())
    {
        sheet = &known->second;
        return true;
    }
    // A sheet enters the cache only once it is both read and parsed, so a failed one leaves no
    // entry.
    std::string text;
    SpriteSheet::Sheet read;
    if (!ReadSourceFile(sourceFolder, fileName, "spriteSheet", text, error) ||
        !SpriteSheet::ReadSpriteSheet(text, fileName, read, error))
        return false;
    sheet = &(sheets[fileName] = std::move(read));
    return true;
}

bool ResolveFrame(Json& picture, const std::string& sourceFolder, SheetCache& sheets, std::string& error)
{
    const std::string fileName = picture["spriteSheet"].get<std::string>();
    if (!picture.value("frame", Json()).is_string())
    {
        error = "the picture from " + fileName + " needs the name of its \"frame\"";
        return false;
    }
    const SpriteSheet::Sheet* sheet = nullptr;
    if (!LoadSheet(sourceFolder, fileName, sheets, sheet, error))
        return false;
    const std::string name = picture["frame"].get<std::string>();
    const SpriteSheet::Frame* frame = sheet->FindFrame(name);
    if (frame == nullptr)
    {
        error = fileName + ": no frame \"" + name + "\"";
        return false;
    }
    // Only the characters this frame uses are copied: rows "aab" and "bca" give entries for 'a',
    // 'b' and 'c', whatever else the sheet's palette holds.
    Json palette = Json::object();
    for (const std::string& row : frame->rows)
        for (char c : row)
        {
            const std::string letter(1, c);
            if (!palette.contains(letter))
            {
                const SpriteSheet::Rgba& color = sheet->palette.at(c);
                palette[letter] = Json::array({color[0], color[1], color[2], color[3]});
            }
        }
    picture.erase("spriteSheet");
    picture.erase("frame");
    picture["rows"] = frame->rows;
    picture["palette"] = std::move(palette);
    picture["drawnAt"] = fileName + ":" + std::to_string(frame->line);
    return true;
}

bool ResolveFrames(Json& value, const std::string& sourceFolder, SheetCache& sheets, std::string& error)
{
    // The picture is rewritten before its children are walked, so the walk goes on over the new
    // rows and palette.
    if (value.is_object() && value.value("spriteSheet", Json()).is_string() &&
        !ResolveFrame(value, sourceFolder, sheets, error))
        return false;
    if (value.is_object() || value.is_array())
        for (Json& child : value)
            if (!ResolveFrames(child, sourceFolder, sheets, error))
                return false;
    return true;
}
}

bool ExpandSpriteSheetFrames(Json& objects, const std::string& sourceFolder, std::string& error)
{
    if (!objects.is_array())
        return true;
    SheetCache sheets;
    for (Json& object : objects)
        if (!ResolveFrames(object, sourceFolder, sheets, error))
        {
            error = "object " + (object.is_object() ? object.value("localID", Json()).dump() : std::string("null")) +
                    ": " + error;
            return false;
        }
    return true;
}
}
