/*
 * Expands a "uiAtlas" description into five objects: a texture with painted regions, a material, a
 * game object, its transform and a script component with the sprite table. ExpandUIAtlasSources
 * rebuilds the object list and hands each description to BuildUIAtlas, which checks it and has
 * PaintSprite turn each sprite into regions. PaintSprite also returns the checked rectangle, from
 * which the sprite's table entry is made. Rectangles in the source count y from the bottom of the
 * atlas, while the table counts from the top.
 */
#include "Tools/DemoDataBuilder/DemoUIAtlasSource.h"

#include <algorithm>
#include <vector>

#include "Tools/SpriteSheet/PicturePixels.h"

using SerializedTools::Json;

namespace DemoData
{
namespace
{
// Takes the id as JSON, so ids pass straight from the description; BuildUIAtlas has checked by
// then that they are whole numbers.
Json Ref(const Json& localID)
{
    return Json{{"m_FileID", 0}, {"m_PathID", localID}};
}

// Only whole numbers count: a component written as 255.0 is refused.
bool IsColor(const Json& color)
{
    return color.is_array() && color.size() == 4 &&
           std::all_of(color.begin(), color.end(),
                       [](const Json& c) { return c.is_number_integer() && c.get<int>() >= 0 && c.get<int>() <= 255; });
}

bool ReadTexels(const Json& list, std::vector<int>& values)
{
    // Filled with zeros up front, so callers can read all four values even when the entry is
    // absent, which arrives here as null.
    values.assign(4, 0);
    if (list.is_null())
        return true;
    if (!list.is_array() || list.size() != 4)
        return false;
    for (size_t i = 0; i < 4; ++i)
    {
        if (!list[i].is_number_integer() || list[i].get<int>() < 0)
            return false;
        values[i] = list[i].get<int>();
    }
    return true;
}

Json Region(int x, int y, int w, int h, const Json& color)
{
    return Json{{"rect", {x, y, w, h}}, {"color", color}};
}

// The painter's regions of one sprite, appended; false with the reason for a sprite it cannot draw.
bool PaintSprite(const Json& sprite, int width, int height, Json& regions, std::vector<int>& rect, std::string& error)
{
    const std::string name = sprite.value("name", std::string());
    const Json& r = sprite.value("rect", Json());
    rect.clear();
    // An entry that is no whole number becomes -1 and is turned away together with the negative
    // ones below.
    if (r.is_array() && r.size() == 4)
        for (const Json& v : r)
            rect.push_back(v.is_number_integer() ? v.get<int>() : -1);
    // The count comes first, since the later tests read the values by position. A sprite may touch
    // the atlas's edge: at a width of 64, x 60 with w 4 fits and w 5 doesn't.
    if (rect.size() != 4 || std::any_of(rect.begin(), rect.end(), [](int v) { return v < 0; }) ||
        rect[2] == 0 || rect[3] == 0 || rect[0] + rect[2] > width || rect[1] + rect[3] > height)
    {
        error = "sprite \"" + name + "\" needs a \"rect\" [x, y, w, h] inside the atlas";
        return false;
    }
    const int x = rect[0], y = rect[1], w = rect[2], h = rect[3];

    // "rows" comes before "coverage" and that before "color"; the first one present decides how
    // the sprite is drawn and the others are ignored.
    if (SpriteSheet::HasRows(sprite))
    {
        std::vector<uint8_t> picture;
        if (!SpriteSheet::PicturePixels(sprite, w, h, picture, error))
        {
            error = "sprite \"" + name + "\" " + error;
            return false;
        }
        // Checked here so that a fault names the sprite; the painter draws the rows.
        regions.push_back(Json{{"rect", {x, y, w, h}}, {"rows", sprite["rows"]}, {"palette", sprite["palette"]}});
        return true;
    }

    if (sprite.contains("coverage"))
    {
        const Json& coverage = sprite["coverage"];
        // Multiplied as size_t, so a large sprite can't overflow an int.
        if (!coverage.is_array() || coverage.size() != static_cast<size_t>(w) * static_cast<size_t>(h))
        {
            error = "sprite \"" + name + "\": \"coverage\" needs one value per texel";
            return false;
        }
        for (int row = 0; row < h; ++row)
            for (int column = 0; column < w; ++column)
            {
                const Json& alpha = coverage[static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(column)];
                if (!alpha.is_number_integer() || alpha.get<int>() < 0 || alpha.get<int>() > 255)
                {
                    error = "sprite \"" + name + "\": every coverage value is a byte";
                    return false;
                }
                // Coverage is listed from the sprite's top row, so the row is flipped. For a
                // sprite 8 wide and 4 high at (20, 10), value 10 is row 1, column 2 and lands on
                // (22, 12). Each covered texel is a white region of its own with the value as
                // alpha; a value of 0 adds none.
                if (alpha.get<int>() > 0)
                    regions.push_back(Region(x + column, y + h - 1 - row, 1, 1, Json::array({255, 255, 255, alpha})));
            }
        return true;
    }

    const Json& color = sprite.value("color", Json());
    if (!IsColor(color))
    {
        error = "sprite \"" + name + "\" needs a \"color\" of four bytes or \"rows\"";
        return false;
    }
    const int edge = sprite.value("edge", 0);
    if (edge == 0)
    {
        regions.push_back(Region(x, y, w, h, color));
        return true;
    }
    const Json& edgeColor = sprite.value("edgeColor", Json());
    // Twice the edge must leave some inside: a sprite 8 wide can have an edge of 3, which leaves 2
    // texels, but not 4.
    if (edge < 0 || edge * 2 >= w || edge * 2 >= h || !IsColor(edgeColor))
    {
        error = "sprite \"" + name + "\" needs an \"edge\" narrower than half the sprite and an \"edgeColor\"";
        return false;
    }
    // The edge is the full rectangle in its own colour with the inside laid over it, so this order
    // must stay. A 16 by 10 sprite with an edge of 2 gets an inside of 12 by 6.
    regions.push_back(Region(x, y, w, h, edgeColor));
    regions.push_back(Region(x + edge, y + edge, w - 2 * edge, h - 2 * edge, color));
    return true;
}

// Appends to `expanded` only after everything has been checked, so a failure adds no objects.
bool BuildUIAtlas(const Json& object, Json& expanded, std::string& error)
{
    const Json& source = object["uiAtlas"];
    const Json& gameObject = object.value("localID", Json());
    const char* const ids[] = {"texture", "material", "transform", "component"};
    // The test for an object comes first, as the entries can only be looked up in one. The four
    // ids are checked together and must be given by the description; none is made up here.
    if (!source.is_object() || !source.value("name", Json()).is_string() ||
        !source.value("width", Json()).is_number_integer() || !source.value("height", Json()).is_number_integer() ||
        !gameObject.is_number_integer() ||
        std::any_of(std::begin(ids), std::end(ids),
                    [&](const char* id) { return !source.value(id, Json()).is_number_integer(); }) ||
        !source.value("shader", Json()).is_object() || !source.value("script", Json()).is_object() ||
        !source.value("sprites", Json()).is_array())
    {
        error = "a UI atlas needs a \"name\", a \"width\", a \"height\", the local ids \"texture\", \"material\", "
                "\"transform\" and \"component\", \"shader\" and \"script\" references and a list of \"sprites\"";
        return false;
    }
    const std::string name = source["name"].get<std::string>();
    const int width = source["width"].get<int>();
    const int height = source["height"].get<int>();
    const Json vaderSize = source.value("vaderSize", Json(1));
    if (!vaderSize.is_number_integer() || vaderSize.get<int>() < 1 || vaderSize.get<int>() > 16)
    {
        error = "a UI atlas's \"vaderSize\" is a whole number of interface pixels a texel, from 1 to 16";
        return false;
    }

    // One list goes to the texture and the other to the component. A sprite may add many regions
    // but always exactly one table entry.
    Json regions = Json::array();
    Json table = Json::array();
    for (const Json& sprite : source["sprites"])
    {
        std::vector<int> rect, border, padding;
        if (!sprite.is_object() || !sprite.value("name", Json()).is_string())
        {
            error = "every sprite needs a \"name\"";
            return false;
        }
        if (!PaintSprite(sprite, width, height, regions, rect, error))
            return false;
        if (!ReadTexels(sprite.value("border", Json()), border) || !ReadTexels(sprite.value("padding", Json()), padding))
        {
            error = "sprite \"" + sprite["name"].get<std::string>() +
                    "\": \"border\" and \"padding\" are four texel counts (left, bottom, right, top)";
            return false;
        }
        // The top edge's distance from the atlas's top is height - y - h: in an atlas 256 high, a
        // sprite at y 200 with h 16 gets 40. The four counts come as left, bottom, right, top, so
        // right is index 2 and bottom is index 1.
        table.push_back(Json{{"name", sprite["name"]},
                             {"x", rect[0]},
                             {"y", height - rect[1] - rect[3]},
                             {"width", rect[2]},
                             {"height", rect[3]},
                             {"borderLeft", border[0]},
                             {"borderRight", border[2]},
                             {"borderTop", border[3]},
                             {"borderBottom", border[1]},
                             {"paddingLeft", padding[0]},
                             {"paddingRight", padding[2]},
                             {"paddingTop", padding[3]},
                             {"paddingBottom", padding[1]}});
    }

    expanded.push_back(Json{{"localID", source["texture"]},
                            {"atlas",
                             {{"name", name}, {"width", width}, {"height", height}, {"filterMode", 0}, {"regions", regions}}}});
    // Ties the chain together: the component refers to this material, and the material to the
    // texture above through "_MainTex".
    expanded.push_back(Json{
        {"localID", source["material"]},
        {"class", "Material"},
        {"fields",
         {{"m_Name", name},
          {"m_Shader", source["shader"]},
          {"m_SavedProperties",
           {{"m_TexEnvs", Json::array({Json{{"first", {{"name", "_MainTex"}}},
                                            {"second",
                                             {{"m_Texture", Ref(source["texture"])},
                                              {"m_Scale", {{"x", 1}, {"y", 1}}},
                                              {"m_Offset", {{"x", 0}, {"y", 0}}}}}}})}}}}}});
    // The game object takes over the description's own local id, so references to that id
    // elsewhere in the file lead to it.
    expanded.push_back(Json{{"localID", gameObject},
                            {"class", "GameObject"},
                            {"fields",
                             {{"m_Name", name},
                              {"m_IsActive", true},
                              {"m_Component", Json::array({Json{{"first", 4}, {"second", Ref(source["transform"])}},
                                                           Json{{"first", 114}, {"second", Ref(source["component"])}}})}}}});
    // The transform only names its game object; no parent and no position are written.
    expanded.push_back(Json{{"localID", source["transform"]},
                            {"class", "Transform"},
                            {"fields", {{"m_GameObject", Ref(gameObject)}}}});
    // "m_Script" comes from the description as given, while the class is named here.
    expanded.push_back(Json{{"localID", source["component"]},
                            {"script", {{"assembly", "InterfaceToolkit.dll"}, {"namespace", ""}, {"class", "UIAtlas"}}},
                            {"fields",
                             {{"m_GameObject", Ref(gameObject)},
                              {"m_Enabled", true},
                              {"m_Script", source["script"]},
                              {"material", Ref(source["material"])},
                              {"mSprites", table},
                              {"mVaderSize", vaderSize.get<int>()}}}});
    return true;
}
}

bool ExpandUIAtlasSources(Json& objects, std::string& error)
{
    if (!objects.is_array())
        return true;
    // A second list, as one description becomes several objects. The others are moved over in
    // their old order, and the new ones stand where the description was.
    Json result = Json::array();
    for (Json& object : objects)
    {
        if (!object.is_object() || !object.contains("uiAtlas"))
        {
            result.push_back(std::move(object));
            continue;
        }
        if (!BuildUIAtlas(object, result, error))
        {
            // The failing object has not been moved, so its id can still be read. The ones before
            // it may have been, so after false the caller must not go on using `objects`.
            error = "UI atlas " + object.value("localID", Json()).dump() + ": " + error;
            return false;
        }
    }
    objects = std::move(result);
    return true;
}
}
