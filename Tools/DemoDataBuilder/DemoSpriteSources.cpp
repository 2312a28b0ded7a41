/*
 * Turns two kinds of source into the form the serialized writer takes. For an atlas, BuildAtlas
 * paints a pixel buffer, copies it into a temporary Texture2D and stores that object's bytes as
 * hex. For a script, ScriptLayout reads the class's layout from a probe instance and
 * CompleteScriptValue fits the given fields to it, recursing through lists and nested records.
 * Both expanders rewrite `objects` in place and stop at the first failure, so the objects before
 * the failing one are already changed by then.
 */
#include "Tools/DemoDataBuilder/DemoSpriteSources.h"

#include <algorithm>
#include <map>
#include <vector>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptFieldFormerNames.h"
#include "Runtime/serialize/CopySerializedState.h"
#include "Runtime/serialize/TransferFlags.h"
#include "Runtime/serialize/TypeTree.h"
#include "Runtime/textures/Texture2D.h"
#include "Tools/DemoDataBuilder/DemoSourceFiles.h"
#include "Tools/SerializedWriter/SerializedEngineTypes.h"
#include "Tools/SpriteSheet/PicturePixels.h"

using SerializedTools::Json;
using SerializedTools::TypeNode;

namespace DemoData
{
namespace
{
// Owns the temporary texture, so that each way out of BuildAtlas after its creation destroys it,
// the failed InitTexture included.
struct AtlasTextureScope
{
    Texture2D* texture = CreateObjectOfType<Texture2D>();
    ~AtlasTextureScope() { DestroySingleObject(texture); }
};

// Takes a list of exactly `count` integers, none negative. Callers index `values` only after a
// true result: a refused list leaves it untouched or partly filled.
bool ReadAtlasNumbers(const Json& list, size_t count, std::vector<int>& values)
{
    if (!list.is_array() || list.size() != count)
        return false;
    values.clear();
    for (const Json& value : list)
    {
        if (!value.is_number_integer() || value.get<int>() < 0)
            return false;
        values.push_back(value.get<int>());
    }
    return true;
}

bool BuildAtlas(const Json& atlas, DynamicArray<uint8_t>& bytes, std::string& error)
{
    // value() with a null default makes a missing key fail the integer test just as a wrong type
    // does, so one message serves both.
    if (!atlas.is_object() || !atlas.contains("name") || !atlas["name"].is_string() ||
        !atlas.value("width", Json()).is_number_integer() || !atlas.value("height", Json()).is_number_integer())
    {
        error = "an atlas source needs a \"name\", a \"width\" and a \"height\"";
        return false;
    }
    const int width = atlas["width"].get<int>();
    const int height = atlas["height"].get<int>();
    const int filterMode = atlas.value("filterMode", static_cast<int>(kTexFilterBilinear));
    // The size limits are checked before the buffer is allocated and keep it to at most 4096 x
    // 4096 x 4 = 67,108,864 bytes.
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096 || filterMode < 0 || filterMode > kTexFilterTrilinear)
    {
        error = "an atlas must be 1 to 4096 pixels on each side with a filter mode from 0 to 2";
        return false;
    }
    // Four bytes per texel, all zero, which leaves uncovered texels transparent. Regions are
    // painted in list order without blending, so where two overlap the later one replaces the
    // earlier, alpha included.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    for (const Json& region : atlas.value("regions", Json::array()))
    {
        std::vector<int> rect;
        std::vector<int> color;
        // Rows are looked for first, so a region that has both rows and a "color" is drawn from
        // its rows.
        if (SpriteSheet::HasRows(region))
        {
            std::vector<uint8_t> picture;
            if (!ReadAtlasNumbers(region.value("rect", Json()), 4, rect) || rect[0] + rect[2] > width ||
                rect[1] + rect[3] > height)
            {
                error = "an atlas region needs a \"rect\" [x, y, w, h] inside the atlas";
                return false;
            }
            // A "scale" that is no integer becomes 0, which the range test refuses. That test
            // stands before the remainders, so they never divide by zero.
            const Json& scaleValue = region.value("scale", Json(1));
            const int scale = scaleValue.is_number_integer() ? scaleValue.get<int>() : 0;
            if (scale < 1 || scale > 16 || rect[2] % scale != 0 || rect[3] % scale != 0)
            {
                error = "the atlas region at " + region["rect"].dump() +
                        " needs a \"scale\" from 1 to 16 that divides its width and height";
                return false;
            }
            // With rect [0, 0, 16, 16] and scale 2 the picture is 8 x 8. Row 5, column 7 of the
            // region then reads picture row 2, column 3, which is pixel 2 * 8 + 3 = 19 at byte 76,
            // and lands in atlas row 0 + 16 - 1 - 5 = 10.
            const int pictureWidth = rect[2] / scale;
            if (!SpriteSheet::PicturePixels(region, pictureWidth, rect[3] / scale, picture, error))
            {
                // PicturePixels' own reason is kept as the end of the sentence, after the region
                // it belongs to.
                error = "the atlas region at " + region["rect"].dump() + " " + error;
                return false;
            }
            // The picture's rows run from the top; the atlas counts from the bottom. Each of its
            // pixels covers scale x scale texels.
            for (int row = 0; row < rect[3]; ++row)
                for (int column = 0; column < rect[2]; ++column)
                    std::copy_n(picture.begin() + (static_cast<ptrdiff_t>(row / scale) * pictureWidth + column / scale) * 4, 4,
                                pixels.begin() +
                                    (static_cast<ptrdiff_t>(rect[1] + rect[3] - 1 - row) * width + rect[0] + column) * 4);
            continue;
        }
        // The order matters: the channel and bounds tests index `rect` and `color`, which hold
        // four values only once both lists have been accepted.
        if (!region.is_object() || !ReadAtlasNumbers(region.value("rect", Json()), 4, rect) ||
            !ReadAtlasNumbers(region.value("color", Json()), 4, color) ||
            std::any_of(color.begin(), color.end(), [](int channel) { return channel > 255; }) ||
            rect[0] + rect[2] > width || rect[1] + rect[3] > height)
        {
            error = "an atlas region needs a \"rect\" [x, y, w, h] inside the atlas and a \"color\" of four bytes";
            return false;
        }
        // No flip here, unlike for pictures: y counts from the bottom as the atlas does. In an
        // atlas 64 wide, texel (3, 2) starts at byte (2 * 64 + 3) * 4 = 524. A rect of zero width
        // or height paints nothing.
        for (int y = rect[1]; y < rect[1] + rect[3]; ++y)
            for (int x = rect[0]; x < rect[0] + rect[2]; ++x)
                for (int channel = 0; channel < 4; ++channel)
                    pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 +
                           static_cast<size_t>(channel)] = static_cast<uint8_t>(color[static_cast<size_t>(channel)]);
    }
    // The texture is made only now, after the regions have passed, so a refused source creates no
    // engine object.
    AtlasTextureScope stored;
    Texture2D& texture = *stored.texture;
    texture.SetName(atlas["name"].get<std::string>().c_str());
    if (!texture.InitTexture(width, height, kTexFormatRGBA32, 0) || texture.GetRawImageData() == nullptr)
    {
        error = "the atlas is too large for a texture";
        return false;
    }
    // The buffer already has RGBA32's layout, four bytes per texel in the same row order, so it is
    // copied as it stands.
    std::copy(pixels.begin(), pixels.end(), texture.GetRawImageData());
    texture.SetFilterMode(filterMode);
    texture.SetWrapMode(kTexWrapClamp);
    WriteObjectToMemory(texture, bytes, kTransferReadWriteFromSerializedFile);
    return true;
}

// The value given for a field: under its name, else under one of the names the script class
// stored it under before (the current name wins when both are given). Null when neither is.
const Json* GivenFieldValue(const Json& given, const std::string& name, ScriptClass* klass)
{
    // The result points into `given` and holds only as long as `given` does. Anything but an
    // object, such as the null passed for a field left out, gives no values.
    if (!given.is_object())
        return nullptr;
    if (given.contains(name))
        return &given[name];
    if (klass == nullptr)
        return nullptr;
    for (const std::string& former : GetScriptFieldFormerNames(klass, name.c_str()))
        if (given.contains(former))
            return &given[former];
    return nullptr;
}

// Whether a given key names one of the node's fields, under its name or a former one.
bool NamesAField(const TypeNode& node, const std::string& key, ScriptClass* klass)
{
    // Accepts the same names GivenFieldValue looks up. A field given under both its current and a
    // former name therefore passes, and the former one's value is dropped.
    for (const TypeNode& child : node.children)
    {
        if (child.name == key)
            return true;
        if (klass == nullptr)
            continue;
        for (const std::string& former : GetScriptFieldFormerNames(klass, child.name.c_str()))
            if (former == key)
                return true;
    }
    return false;
}

// The value a node stores, the given parts kept and the rest empty. `klass` is the script class
// whose fields the node's children are (null where none is known), so a field given under a
// former name lands in the field. A given field the node does not have is refused, as the engine
// objects' fields are: the data would be built without it. `path` names the value in the message.
bool CompleteScriptValue(const TypeNode& node, const Json& given, ScriptClass* klass, const std::string& path,
                         Json& value, std::string& error)
{
    // children[1] is the element's layout. A string is kept whole, and a value that is neither
    // list nor string becomes an empty list. Elements are completed in place, so `given` and
    // `value` are then the same object; this works because each branch assigns `value` last, once
    // it has finished with `given`.
    if (node.isArray)
    {
        Json elements = given.is_array() || given.is_string() ? given : Json::array();
        if (elements.is_array())
            for (size_t i = 0; i < elements.size(); ++i)
                if (!CompleteScriptValue(node.children[1], elements[i], klass,
                                         path + "[" + std::to_string(i) + "]", elements[i], error))
                    return false;
        value = std::move(elements);
        return true;
    }
    // A node whose single child is an array, as strings and lists are, has no level of its own in
    // the data: the JSON value is the list or string itself. The class is passed through, so it
    // reaches the list's elements.
    if (node.children.size() == 1 && node.children[0].isArray)
    {
        if (!given.is_null())
            return CompleteScriptValue(node.children[0], given, klass, path, value, error);
        value = node.children[0].children[1].type == "char" ? Json("") : Json::array();
        return true;
    }
    if (!node.children.empty())
    {
        // Unknown keys are looked for before any child is completed. The path builds up with the
        // recursion, so a bad key in a list's third record is reported as 'm_items[2].speed'.
        if (given.is_object())
            for (auto entry = given.begin(); entry != given.end(); ++entry)
                if (!NamesAField(node, entry.key(), klass))
                {
                    error = "no field '" + (path.empty() ? entry.key() : path + "." + entry.key()) + "'";
                    return false;
                }
        // Follows the layout, not the given object, so that every child of the node gets a value.
        Json fields = Json::object();
        for (const TypeNode& child : node.children)
        {
            const Json* childGiven = GivenFieldValue(given, child.name, klass);
            // Former names belong to the class that declares the field, so each child is completed
            // with the class of its own value, or null when that is unknown.
            ScriptClass* childClass = klass != nullptr ? GetScriptFieldValueClass(klass, child.name.c_str()) : nullptr;
            // A child that was not given is completed from null, which fills a nested record down
            // to its last number.
            if (!CompleteScriptValue(child, childGiven != nullptr ? *childGiven : Json(), childClass,
                                     path.empty() ? child.name : path + "." + child.name, fields[child.name], error))
                return false;
        }
        value = std::move(fields);
        return true;
    }
    // A plain value is stored as given, without a check against the node's type.
    value = given.is_null() ? Json(0) : given;
    return true;
}

// The layout a live instance of the class stores, from a probe made and destroyed here.
bool ScriptLayout(const Json& script, TypeNode& layout, ScriptClass*& klass, std::string& error)
{
    const std::string assembly = script.value("assembly", std::string());
    const std::string nameSpace = script.value("namespace", std::string());
    const std::string name = script.value("class", std::string());
    // An assembly that does not open leaves the class null, so it ends in the same message as a
    // class that is not found.
    ScriptAssembly* opened = ScriptRuntime::OpenAssembly(ScriptRuntime::GetDomain(), assembly.c_str());
    klass = opened != nullptr ? ScriptRuntime::ClassFromName(ScriptRuntime::GetAssemblyImage(opened),
                                                             nameSpace.c_str(), name.c_str())
                              : nullptr;
    if (klass == nullptr)
    {
        error = "no script class " + nameSpace + (nameSpace.empty() ? "" : ".") + name + " in " + assembly;
        return false;
    }
    ScriptBehaviour* probe = CreateObjectOfType<ScriptBehaviour>();
    // The class must be set before the type tree is built, since the script's fields come from it.
    // The tree outlives the probe and is converted after the probe is gone.
    probe->SetScriptClass(klass);
    TypeTree tree;
    BuildTypeTree(*probe, tree, kTransferReadWriteFromSerializedFile);
    DestroySingleObject(probe);
    return SerializedTools::TypeNodeFromTypeTree(tree, layout, error);
}
}

bool ExpandAtlasSources(Json& objects, std::string& error)
{
    if (!objects.is_array())
        return true;
    for (Json& object : objects)
    {
        if (!object.is_object() || !object.contains("atlas"))
            continue;
        DynamicArray<uint8_t> bytes;
        if (!BuildAtlas(object["atlas"], bytes, error))
        {
            error = "atlas " + object.value("localID", Json()).dump() + ": " + error;
            return false;
        }
        // Erased only after BuildAtlas, which reads the source by reference.
        object.erase("atlas");
        object["classID"] = Texture2D::kClassID;
        object["data"] = BytesAsHex(bytes);
    }
    return true;
}

bool ExpandScriptSources(Json& objects, Json& types, std::string& error)
{
    if (!objects.is_array())
        return true;
    // Kept per class name for the length of the call, so a class used by ten objects is probed
    // once and adds one entry to `types`.
    struct ScriptSourceClass
    {
        TypeNode layout;
        ScriptClass* klass = nullptr;
    };
    std::map<std::string, ScriptSourceClass> classes;
    for (Json& object : objects)
    {
        if (!object.is_object() || !object.contains("script"))
            continue;
        // A copy, since "script" is erased from the object further down. A "script" that is no
        // object yields an empty name and is refused below.
        const Json script = object["script"];
        const std::string name = script.is_object() ? script.value("class", std::string()) : std::string();
        if (name.empty())
        {
            error = "object " + object.value("localID", Json()).dump() + ": \"script\" must name a class";
            return false;
        }
        if (classes.count(name) == 0)
        {
            ScriptSourceClass source;
            if (!ScriptLayout(script, source.layout, source.klass, error))
            {
                error = "object " + object.value("localID", Json()).dump() + ": " + error;
                return false;
            }
            // Only the root's children are listed: the entry itself stands for the root, with the
            // class name and ID beside them.
            types.push_back(Json{{"class", name}, {"classID", 114}, {"fields", SerializedTools::TypeNodeToJson(source.layout)["children"]}});
            classes[name] = source;
        }
        object.erase("script");
        object["class"] = name;
        object["classID"] = 114;
        const ScriptSourceClass& source = classes[name];
        Json fields;
        // The empty path marks the top level, so messages there name 'speed' and not '.speed'. The
        // result goes to a separate value and replaces the object's "fields" only on success.
        if (!CompleteScriptValue(source.layout, object.value("fields", Json::object()), source.klass, std::string(),
                                 fields, error))
        {
            error = "object " + object.value("localID", Json()).dump() + " (" + name + "): " + error;
            return false;
        }
        object["fields"] = std::move(fields);
    }
    return true;
}
}
