/*
 * Expands the terrain entries of a demo data list in place into serialized terrain assets.
 * ExpandTerrainSources hands each source to BuildTerrain, which checks it through the Read
 * helpers, lets an engine heightmap derive its data and returns the asset's fields as JSON.
 * Textures take another path: a real Texture2D writes itself to hex bytes, and the results are
 * collected aside and appended once every terrain has succeeded. The first bad value stops the
 * work, and its message gains context on the way up. Later sections of BuildTerrain use sizes and
 * counts from earlier ones, so their order matters.
 */
#include "Tools/DemoDataBuilder/DemoTerrainSource.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/serialize/CopySerializedState.h"
#include "Runtime/serialize/TransferFlags.h"
#include "Runtime/terrain/TerrainData.h"
#include "Runtime/textures/Texture2D.h"
#include "Tools/DemoDataBuilder/DemoSourceFiles.h"

using SerializedTools::Json;

namespace DemoData
{
namespace
{
constexpr double kTerrainPi = 3.14159265358979323846;

// Objects made here are destroyed when the scope ends, whatever path leaves it.
template <class T>
struct TerrainObjectScope
{
    // The scope owns the object from its creation on. Ownership is single: a copied scope would
    // destroy the same object a second time.
    T* object = CreateObjectOfType<T>();
    ~TerrainObjectScope() { DestroySingleObject(object); }
};

// File id 0 means the same file, so the path id is the target's local id there. Reference(0) is
// the empty reference, which is why the readers below accept local ids from 1 up.
Json Reference(int localID)
{
    return Json{{"m_FileID", 0}, {"m_PathID", localID}};
}

Json Vector2Json(float x, float y)
{
    return Json{{"x", x}, {"y", y}};
}

Json Vector3Json(const Vector3f& v)
{
    return Json{{"x", v.x}, {"y", v.y}, {"z", v.z}};
}

Json ColorJson(const ColorRGBAf& color)
{
    return Json{{"r", color.r}, {"g", color.g}, {"b", color.b}, {"a", color.a}};
}

// Both limits are inclusive. A missing key is an error, not a default, and `value` is left
// untouched on failure.
bool ReadNumber(const Json& source, const char* key, double low, double high, double& value, std::string& error)
{
    // The order of the tests matters: the key must be known to exist before it is indexed on a
    // const object, and to be a number before get<double>() converts it.
    if (!source.is_object() || !source.contains(key) || !source[key].is_number() || source[key].get<double>() < low ||
        source[key].get<double>() > high)
    {
        error = std::string("\"") + key + "\" must be a number from " + std::to_string(low) + " to " +
                std::to_string(high);
        return false;
    }
    value = source[key].get<double>();
    return true;
}

bool ReadInt(const Json& source, const char* key, int low, int high, int& value, std::string& error)
{
    // A value such as 4.0 is refused, since only numbers stored as integers pass. The range is
    // checked in 64 bits before the narrowing to int, so 5000000000 fails here instead of
    // wrapping.
    if (!source.is_object() || !source.contains(key) || !source[key].is_number_integer() ||
        source[key].get<int64_t>() < low || source[key].get<int64_t>() > high)
    {
        error = std::string("\"") + key + "\" must be a whole number from " + std::to_string(low) + " to " +
                std::to_string(high);
        return false;
    }
    value = source[key].get<int>();
    return true;
}

// A list of `count` numbers, each within low..high.
bool ReadNumbers(const Json& source, const char* key, size_t count, double low, double high,
                 std::vector<double>& values, std::string& error)
{
    // A bad element stops the loop and leaves the list short, so the one size test after it
    // catches a missing key, a wrong length and an element out of range alike. After a failure the
    // list may hold the elements before the bad one.
    values.clear();
    if (source.is_object() && source.contains(key) && source[key].is_array() && source[key].size() == count)
    {
        for (const Json& value : source[key])
        {
            if (!value.is_number() || value.get<double>() < low || value.get<double>() > high)
                break;
            values.push_back(value.get<double>());
        }
    }
    if (values.size() != count)
    {
        error = std::string("\"") + key + "\" must be " + std::to_string(count) + " numbers from " +
                std::to_string(low) + " to " + std::to_string(high);
        return false;
    }
    return true;
}

// The list length must match exactly: with `withAlpha` false a list of four is refused, and the
// alpha becomes 255.
bool ReadColor32(const Json& source, const char* key, bool withAlpha, ColorRGBA32& color, std::string& error)
{
    std::vector<double> channels;
    if (!ReadNumbers(source, key, withAlpha ? 4 : 3, 0, 255, channels, error))
        return false;
    // The range check has already kept every channel within a byte. The casts drop fractions, so
    // 127.9 becomes 127.
    color = ColorRGBA32(static_cast<uint8_t>(channels[0]), static_cast<uint8_t>(channels[1]),
                        static_cast<uint8_t>(channels[2]), withAlpha ? static_cast<uint8_t>(channels[3]) : 255);
    return true;
}

// A texture of one colour stored by its own transfer: RGBA32 with mipmaps.
Json TextureObject(int localID, const std::string& name, int width, int height,
                   const std::vector<ColorRGBA32>& texels, int wrapMode)
{
    // `texels` must hold width * height colours, row after row, because the copy below fills the
    // largest mip level from it without a size check of its own.
    TerrainObjectScope<Texture2D> scope;
    Texture2D& texture = *scope.object;
    texture.Reset();
    texture.SetName(name.c_str());
    texture.InitTexture(width, height, kTexFormatRGBA32, kTextureInitMipMap);
    // RGBA32 takes four bytes a texel in the order of ColorRGBA32, so the colours can be copied
    // straight into the image data.
    std::copy(texels.begin(), texels.end(), reinterpret_cast<ColorRGBA32*>(texture.GetRawImageData()));
    // The smaller levels are derived from the largest one, so this has to follow the copy.
    texture.RebuildMipMap();
    texture.SetWrapMode(wrapMode);
    DynamicArray<uint8_t> bytes(kMemTempAlloc);
    // The object is stored as a class id with raw bytes, unlike the terrain, which is stored as a
    // class name with readable fields.
    WriteObjectToMemory(texture, bytes, kTransferReadWriteFromSerializedFile);
    return Json{{"localID", localID}, {"classID", Texture2D::kClassID}, {"data", BytesAsHex(bytes)}};
}

Json SolidTexture(int localID, const std::string& name, ColorRGBA32 color, int wrapMode)
{
    constexpr int kSide = 8;
    return TextureObject(localID, name, kSide, kSide, std::vector<ColorRGBA32>(kSide * kSide, color), wrapMode);
}

// Fills a square grid of raw heights from the formula. All four numbers are required, and the
// period starts at 1, which keeps the divisions below away from zero.
bool BuildHeights(const Json& terrain, int levels, std::vector<int16_t>& heights, std::string& error)
{
    const Json& formula = terrain.value("heights", Json());
    double slopeX = 0, hillHeight = 0, hillPeriod = 1, hillsFromZ = 0;
    if (!ReadNumber(formula, "slopeX", -32766, 32766, slopeX, error) ||
        !ReadNumber(formula, "hillHeight", 0, 32766, hillHeight, error) ||
        !ReadNumber(formula, "hillPeriod", 1, 1e6, hillPeriod, error) ||
        !ReadNumber(formula, "hillsFromZ", 0, 1e6, hillsFromZ, error))
    {
        error = "\"heights\": " + error;
        return false;
    }
    // Sixteen steps a patch, doubled for each level, plus the closing sample: levels 3 gives 16 *
    // 8 + 1 = 129, and the allowed 0 to 8 give 17 to 4097.
    const int side = 16 * (1 << levels) + 1;
    heights.resize(static_cast<size_t>(side) * side);
    for (int x = 0; x < side; ++x)
    {
        for (int z = 0; z < side; ++z)
        {
            double raw = slopeX * x;
            if (z >= hillsFromZ)
            {
                // Squared sines keep the hills at or above the slope and bring them back to it at
                // every multiple of the period. With slopeX 100, hillHeight 6000, hillPeriod 32
                // and hillsFromZ 64, the sample x = 16, z = 80 has both sines at 1, so raw is 1600
                // + 6000 = 7600.
                const double across = std::sin(kTerrainPi * x / hillPeriod);
                const double along = std::sin(kTerrainPi * (z - hillsFromZ) / hillPeriod);
                raw += hillHeight * across * across * along * along;
            }
            // Samples run along z first, so a step in x skips a whole `side`. Clamping comes
            // before rounding and keeps the result within int16_t.
            heights[static_cast<size_t>(z) + static_cast<size_t>(x) * side] =
                static_cast<int16_t>(std::lround(std::clamp(raw, 0.0, 32766.0)));
        }
    }
    return true;
}

// Sets `fields` only at the very end, so a failure leaves it as it was. `textures` grows along the
// way and may already hold this terrain's first textures when a later section fails; the caller
// then drops the whole list.
bool BuildTerrain(const Json& terrain, Json& fields, Json& textures, std::string& error)
{
    if (!terrain.is_object() || !terrain.contains("name") || !terrain["name"].is_string())
    {
        error = "a terrain source needs a \"name\"";
        return false;
    }
    const std::string name = terrain["name"].get<std::string>();
    int levels = 0;
    std::vector<double> scale;
    std::vector<int16_t> heights;
    if (!ReadInt(terrain, "levels", 0, 8, levels, error) || !ReadNumbers(terrain, "scale", 3, 1e-3, 1e5, scale, error) ||
        !BuildHeights(terrain, levels, heights, error))
        return false;

    // The engine's heightmap computes what the asset stores beside the samples.
    TerrainObjectScope<TerrainData> scope;
    Heightmap& heightmap = scope.object->GetHeightmap();
    // Samples and scale must both be in place before the patches are recomputed and the size is
    // read. That size limits the tree positions and sets the patch bounds further down.
    heightmap.SetHeights(levels, heights);
    heightmap.SetScale(Vector3f(static_cast<float>(scale[0]), static_cast<float>(scale[1]), static_cast<float>(scale[2])));
    std::vector<int> patches;
    heightmap.RecomputeDirtyPatches(patches);
    const Vector3f size = heightmap.GetSize();

    // Splat layers and their alphamap.
    const Json& layers = terrain.value("layers", Json::array());
    // One alphamap texture carries one layer in each of its four channels, hence the limit of
    // four. The weights loop relies on it when it indexes `channels` by layer.
    if (!layers.is_array() || layers.empty() || layers.size() > 4)
    {
        error = "\"layers\" must list one to four layers";
        return false;
    }
    Json splats = Json::array();
    for (size_t i = 0; i < layers.size(); ++i)
    {
        int localID = 0;
        ColorRGBA32 color;
        std::vector<double> tile;
        if (!ReadInt(layers[i], "localID", 1, 1 << 30, localID, error) || !ReadColor32(layers[i], "color", false, color, error) ||
            !ReadNumbers(layers[i], "tileSize", 2, 1e-3, 1e6, tile, error))
        {
            error = "layer " + std::to_string(i) + ": " + error;
            return false;
        }
        textures.push_back(SolidTexture(localID, name + " layer " + std::to_string(i), color, kTexWrapRepeat));
        splats.push_back(Json{{"texture", Reference(localID)},
                              {"normalMap", Reference(0)},
                              {"tileSize", Vector2Json(static_cast<float>(tile[0]), static_cast<float>(tile[1]))},
                              {"tileOffset", Vector2Json(0, 0)}});
    }
    const Json& alphamap = terrain.value("alphamap", Json());
    int alphamapID = 0, resolution = 0, baseMapResolution = 0;
    std::vector<double> fromColumn;
    // The tests run from left to right, and the third needs the result of the second: a start
    // column may be at most resolution - 1. There must be exactly one start column for each layer.
    if (!ReadInt(alphamap, "localID", 1, 1 << 30, alphamapID, error) ||
        !ReadInt(alphamap, "resolution", 1, 4096, resolution, error) ||
        !ReadNumbers(alphamap, "layerFromColumn", layers.size(), 0, resolution - 1, fromColumn, error) ||
        !ReadInt(terrain, "baseMapResolution", 1, 4096, baseMapResolution, error))
    {
        error = "alphamap: " + error;
        return false;
    }
    std::vector<ColorRGBA32> weights(static_cast<size_t>(resolution) * resolution);
    for (int y = 0; y < resolution; ++y)
    {
        for (int x = 0; x < resolution; ++x)
        {
            // The last layer whose start column has been reached wins. With starts [0, 16], column
            // 15 gets layer 0 and column 16 gets layer 1. The starts should ascend: with [0, 20,
            // 10], column 25 gets layer 2 and layer 1 never shows. Columns before every start fall
            // to layer 0.
            size_t layer = 0;
            for (size_t i = 0; i < fromColumn.size(); ++i)
                if (x >= fromColumn[i])
                    layer = i;
            // Full weight goes to a single layer, so the weights of a texel add up to one without
            // blending.
            uint8_t channels[4] = {0, 0, 0, 0};
            channels[layer] = 255;
            weights[static_cast<size_t>(y) * resolution + x] = ColorRGBA32(channels[0], channels[1], channels[2], channels[3]);
        }
    }
    // Clamped, so that filtering at one edge doesn't mix in the layer of the opposite edge.
    textures.push_back(TextureObject(alphamapID, "SplatAlpha 0", resolution, resolution, weights, kTexWrapClamp));

    // Trees, standing on the ground.
    Json treePrototypes = Json::array();
    // Without this key the list is empty and the loop does nothing. The prototypes come before the
    // trees because a tree's index is checked against their number.
    for (const Json& prototype : terrain.value("treePrototypes", Json::array()))
    {
        int prefab = 0;
        double bendFactor = 1;
        if (!ReadInt(prototype, "prefab", 1, 1 << 30, prefab, error) ||
            !ReadNumber(prototype, "bendFactor", 0, 100, bendFactor, error))
        {
            error = "tree prototype: " + error;
            return false;
        }
        treePrototypes.push_back(Json{{"prefab", Reference(prefab)}, {"bendFactor", bendFactor}});
    }
    Json trees = Json::array();
    for (const Json& tree : terrain.value("trees", Json::array()))
    {
        double x = 0, z = 0, widthScale = 1, heightScale = 1;
        int prototype = 0;
        ColorRGBA32 color(255, 255, 255, 255);
        // Positions are in world units within the terrain. Without prototypes the index range is 0
        // to -1, so any tree is refused. A missing colour stays white, but a malformed one is an
        // error.
        if (!ReadNumber(tree, "x", 0, size.x, x, error) || !ReadNumber(tree, "z", 0, size.z, z, error) ||
            !ReadInt(tree, "prototype", 0, static_cast<int>(treePrototypes.size()) - 1, prototype, error) ||
            !ReadNumber(tree, "widthScale", 0, 1000, widthScale, error) ||
            !ReadNumber(tree, "heightScale", 0, 1000, heightScale, error) ||
            (tree.contains("color") && !ReadColor32(tree, "color", true, color, error)))
        {
            error = "tree: " + error;
            return false;
        }
        // Trees are stored as fractions of the terrain size: x = 64 on a terrain 128 wide becomes
        // 0.5. The height is divided by size.y in the same way.
        const float u = static_cast<float>(x) / size.x;
        const float v = static_cast<float>(z) / size.z;
        const Vector3f position(u, heightmap.GetInterpolatedHeight(u, v) / size.y, v);
        trees.push_back(Json{{"position", Vector3Json(position)},
                             {"widthScale", widthScale},
                             {"heightScale", heightScale},
                             {"color", {{"rgba", color.GetPacked()}}},
                             {"lightmapColor", {{"rgba", ColorRGBA32(255, 255, 255, 255).GetPacked()}}},
                             {"index", prototype}});
    }

    // Details: quads of one colour, every cell of every patch wanting the same count.
    Json detailPrototypes = Json::array();
    Json preload = Json::array();
    // Supplies the sizes, noise and colours that the source doesn't give. Its maxHeight also
    // raises the patch bounds below, which keeps them in step with the stored prototypes.
    const DetailPrototype defaults;
    for (const Json& prototype : terrain.value("detailPrototypes", Json::array()))
    {
        int localID = 0, renderMode = 0;
        ColorRGBA32 color;
        if (!ReadInt(prototype, "localID", 1, 1 << 30, localID, error) ||
            !ReadColor32(prototype, "color", false, color, error) ||
            !ReadInt(prototype, "renderMode", 0, 2, renderMode, error))
        {
            error = "detail prototype: " + error;
            return false;
        }
        // The number in the name is the prototype's index, since the entry itself is pushed only
        // afterwards.
        textures.push_back(SolidTexture(localID, name + " detail " + std::to_string(detailPrototypes.size()), color,
                                        kTexWrapClamp));
        preload.push_back(Reference(localID));
        detailPrototypes.push_back(Json{{"prototype", Reference(0)},
                                        {"prototypeTexture", Reference(localID)},
                                        {"minWidth", defaults.minWidth},
                                        {"maxWidth", defaults.maxWidth},
                                        {"minHeight", defaults.minHeight},
                                        {"maxHeight", defaults.maxHeight},
                                        {"noiseSpread", defaults.noiseSpread},
                                        {"bendFactor", defaults.bendFactor},
                                        {"healthyColor", ColorJson(defaults.healthyColor)},
                                        {"dryColor", ColorJson(defaults.dryColor)},
                                        {"lightmapFactor", defaults.lightmapFactor},
                                        {"renderMode", renderMode},
                                        {"usePrototypeMesh", 0}});
    }
    const Json& details = terrain.value("details", Json::object());
    int patchCount = 0, patchSamples = 8, count = 0;
    // Without prototypes the "details" entry isn't read at all: patchCount stays 0, the patch
    // loops don't run and an empty patch list is stored.
    if (!detailPrototypes.empty() &&
        (!ReadInt(details, "patchCount", 1, 64, patchCount, error) ||
         !ReadInt(details, "patchSamples", 1, 64, patchSamples, error) || !ReadInt(details, "count", 0, 255, count, error)))
    {
        error = "details: " + error;
        return false;
    }
    Json detailPatches = Json::array();
    // Patches are stored row by row, with x running fastest: the patch at x, z has index z *
    // patchCount + x.
    for (int z = 0; z < patchCount; ++z)
    {
        for (int x = 0; x < patchCount; ++x)
        {
            // The patch's rectangle, from its lowest ground to the tallest detail on its highest.
            float low = size.y, high = 0.0f;
            // Multiplying before dividing spreads the remainder and makes the last patch end on
            // the last sample. With 129 samples and 3 patches the borders are 0, 42, 85 and 128.
            // Both ends are inclusive, so neighbours share their border samples.
            const int first = x * (heightmap.GetSampleCountX() - 1) / patchCount;
            const int last = (x + 1) * (heightmap.GetSampleCountX() - 1) / patchCount;
            const int firstZ = z * (heightmap.GetSampleCountZ() - 1) / patchCount;
            const int lastZ = (z + 1) * (heightmap.GetSampleCountZ() - 1) / patchCount;
            for (int sx = first; sx <= last; ++sx)
                for (int sz = firstZ; sz <= lastZ; ++sz)
                {
                    low = std::min(low, heightmap.GetHeight(sx, sz));
                    high = std::max(high, heightmap.GetHeight(sx, sz));
                }
            // Added after the scan, once for the patch, and before the centre and extent are
            // worked out from `low` and `high`.
            high += defaults.maxHeight;
            const float width = size.x / static_cast<float>(patchCount);
            const float depth = size.z / static_cast<float>(patchCount);
            Json layerIndices = Json::array();
            Json numberOfObjects = Json::array();
            for (size_t layer = 0; layer < detailPrototypes.size(); ++layer)
            {
                // The counts lie in one flat list, a full block of cells for each layer in the
                // order of layerIndices. Two prototypes with 8 samples a side make 2 * 64 = 128
                // entries.
                layerIndices.push_back(layer);
                for (int cell = 0; cell < patchSamples * patchSamples; ++cell)
                    numberOfObjects.push_back(count);
            }
            // Bounds are a centre and half sizes: patch x = 1 with a width of 32 spans 32 to 64,
            // so its centre is 48 and its extent 16.
            detailPatches.push_back(Json{
                {"bounds",
                 {{"m_Center", Vector3Json(Vector3f((x + 0.5f) * width, (low + high) / 2, (z + 0.5f) * depth))},
                  {"m_Extent", Vector3Json(Vector3f(width / 2, (high - low) / 2, depth / 2))}}},
                {"layerIndices", layerIndices},
                {"numberOfObjects", numberOfObjects}});
        }
    }

    // The sample counts, errors, ranges and scale are read back from the heightmap, so they agree
    // with each other.
    fields = Json{{"m_Name", name},
                  {"m_SplatDatabase",
                   {{"m_Splats", splats},
                    {"m_AlphaTextures", Json::array({Reference(alphamapID)})},
                    {"m_AlphamapResolution", resolution},
                    {"m_BaseMapResolution", baseMapResolution}}},
                  {"m_DetailDatabase",
                   {{"m_Patches", detailPatches},
                    {"m_DetailPrototypes", detailPrototypes},
                    {"m_PatchCount", patchCount},
                    {"m_PatchSamples", patchSamples},
                    {"m_TreeInstances", trees},
                    {"m_TreePrototypes", treePrototypes},
                    {"m_PreloadTextureAtlasData", preload}}},
                  {"m_Heightmap",
                   {{"m_Heights", Json(heights)},
                    {"m_PrecomputedError", Json(heightmap.GetPrecomputedError())},
                    {"m_MinMaxPatchHeights", Json(heightmap.GetMinMaxPatchHeights())},
                    {"m_Width", heightmap.GetSampleCountX()},
                    {"m_Height", heightmap.GetSampleCountZ()},
                    {"m_Levels", levels},
                    {"m_Scale", Vector3Json(heightmap.GetScale())}}}};
    return true;
}
} // namespace

// Entries without a "terrain" key pass through unchanged. On failure the terrains before the bad
// one are already replaced, but no texture has been appended, so the list shouldn't be used
// further.
bool ExpandTerrainSources(Json& objects, std::string& error)
{
    if (!objects.is_array())
        return true;
    // Kept apart because pushing onto `objects` inside the loop would invalidate the iterators it
    // runs on.
    Json textures = Json::array();
    for (Json& object : objects)
    {
        if (!object.is_object() || !object.contains("terrain"))
            continue;
        Json fields;
        if (!BuildTerrain(object["terrain"], fields, textures, error))
        {
            error = "terrain " + object.value("localID", Json()).dump() + ": " + error;
            return false;
        }
        // Erased only after BuildTerrain is done, since that reads the source by reference. The
        // entry's other keys, such as its local id, stay.
        object.erase("terrain");
        object["class"] = TerrainData::kClassName;
        object["fields"] = std::move(fields);
    }
    for (Json& texture : textures)
        objects.push_back(std::move(texture));
    return true;
}
}
