// libFuzzer entry over the serialized file reader: each input is opened as a serialized
// file held in memory blocks, every live object is created, read and destroyed, and the
// table operations run; the dump walks the same bytes with the seed corpus's type. Uses
// the engine's object model and SerializedFile and the writer tool's dump. Seeds: the
// readable descriptions in Fuzz/seeds/, written by the writer library, and a sprite with lightmap
// settings and a terrain asset described by the engine's own types.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "Fuzz/Support/FuzzSupport.h"
#include "Runtime/core/objects/NamedObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/process/StaticInitializers.h"
#include "Runtime/persistence/SerializedFile.h"
#include "Runtime/player/ClassCallbackList.h"
#include "Runtime/player/EngineLifecycle.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Tools/SerializedWriter/SerializedDescription.h"
#include "Tools/SerializedWriter/SerializedEngineObjects.h"

namespace
{
// The class of the seed corpus (Fuzz/seeds): small values, lists and a reference.
class FuzzHolder : public NamedObject
{
    DECLARE_OBJECT_CLASS(FuzzHolder, NamedObject, 175, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    using NamedObject::NamedObject;

    int m_Value = 0;
    float m_Scale = 0;
    bool m_Enabled = false;
    std::vector<float> m_Values;
    std::vector<std::string> m_Labels;
    std::vector<uint8_t> m_Bytes;
    int m_TargetFileID = 0;
    int m_TargetPathID = 0;
};

template <class TransferFunction>
void FuzzHolder::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Value);
    TRANSFER(m_Scale);
    TRANSFER(m_Enabled);
    transfer.Align();
    TRANSFER(m_Values);
    TRANSFER(m_Labels);
    TRANSFER(m_Bytes);
    transfer.Align();
    TRANSFER(m_TargetFileID);
    TRANSFER(m_TargetPathID);
}
IMPLEMENT_OBJECT_SERIALIZE(FuzzHolder)

const char* const kFuzzHolderType = R"({"types": [{"class": "FuzzHolder", "classID": 175, "fields": [
  {"name": "m_Name", "type": "string"}, {"name": "m_Value", "type": "int"}, {"name": "m_Scale", "type": "float"},
  {"name": "m_Enabled", "type": "bool", "align": true},
  {"name": "m_Values", "type": "vector", "element": {"type": "float"}},
  {"name": "m_Labels", "type": "vector", "element": {"type": "string"}},
  {"name": "m_Bytes", "type": "vector", "element": {"type": "UInt8"}},
  {"name": "m_Target", "type": "PPtr<FuzzHolder>"}]}]})";

std::vector<SerializedTools::ClassType> StartFuzzedEngine()
{
    EngineStartOptions options;
    options.extraClassRegistrations.push_back(&FuzzHolder::RegisterClass);
    // The reader needs no scripting runtime.
    options.startScripting = false;
    StartEngineForFuzzing(options);

    std::vector<SerializedTools::ClassType> types;
    std::string error;
    SerializedTools::ParseClassTypes(SerializedTools::Json::parse(kFuzzHolderType), types, error);
    return types;
}
}

namespace
{
// Started once, by the first input or by the seed writer, whichever comes first.
const std::vector<SerializedTools::ClassType>& FuzzedEngineTypes()
{
    static const std::vector<SerializedTools::ClassType> types = StartFuzzedEngine();
    return types;
}

// A sprite as bundles bring them (a texture reference, a quad and its indices, derived UVs) and
// a level's lightmap settings.
void AddEngineClassSeed(FuzzSeeds& seeds)
{
    FuzzedEngineTypes();
    const auto vertex = [](float x, float y) {
        return SerializedTools::Json{{"pos", {{"x", x}, {"y", y}, {"z", 0.0f}}}};
    };
    SerializedTools::Json description = {
        {"objects",
         SerializedTools::Json::array(
             {SerializedTools::Json{
                 {"localID", 1},
                 {"class", "Sprite"},
                 {"fields",
                  {{"m_Name", "Tobbin"},
                   {"m_Rect", {{"x", 0}, {"y", 0}, {"width", 16}, {"height", 16}}},
                   {"m_PixelsToUnits", 16},
                   {"m_RD",
                    {{"texture", {{"m_FileID", 0}, {"m_PathID", 2}}},
                     {"vertices", SerializedTools::Json::array({vertex(-0.5f, -0.5f), vertex(0.5f, -0.5f),
                                                                vertex(0.5f, 0.5f), vertex(-0.5f, 0.5f)})},
                     {"indices", SerializedTools::Json::array({0, 1, 2, 0, 2, 3})},
                     {"settingsRaw", 128},
                     {"uvTransform", {{"x", 16}, {"y", 8}, {"z", 16}, {"w", 8}}}}}}}},
              SerializedTools::Json{
                  {"localID", 3},
                  {"class", "LightmapSettings"},
                  {"fields",
                   {{"m_Lightmaps", SerializedTools::Json::array({SerializedTools::Json{
                                        {"m_Lightmap", {{"m_FileID", 0}, {"m_PathID", 2}}},
                                        {"m_IndirectLightmap", {{"m_FileID", 0}, {"m_PathID", 0}}}}})},
                    {"m_LightmapsMode", 1}}}}})}};
    std::string message;
    std::vector<uint8_t> bytes;
    if (SerializedTools::ExpandEngineObjects(description, message) &&
        SerializedTools::BuildSerializedFile(description, bytes, message))
        seeds.Add("sprite-lightmaps.assets", bytes);
    else
        seeds.Fail("sprite and lightmap seed: " + message);
}

// A terrain asset: a 17 x 17 heightmap with its one patch, a splat layer, a detail patch and a
// tree, described through the class's own type tree.
void AddTerrainSeed(FuzzSeeds& seeds)
{
    FuzzedEngineTypes();
    using SerializedTools::Json;
    const Json none = {{"m_FileID", 0}, {"m_PathID", 0}};
    const Json white = {{"r", 1}, {"g", 1}, {"b", 1}, {"a", 1}};
    std::vector<int> heights(17 * 17);
    for (size_t i = 0; i < heights.size(); ++i)
        heights[i] = static_cast<int>(i * 97 % 30000);
    Json description = {
        {"objects",
         Json::array({Json{
             {"localID", 1},
             {"class", "TerrainData"},
             {"fields",
              {{"m_Name", "Seed"},
               {"m_SplatDatabase",
                {{"m_Splats", Json::array({Json{{"texture", none},
                                                {"normalMap", none},
                                                {"tileSize", {{"x", 15}, {"y", 15}}},
                                                {"tileOffset", {{"x", 0}, {"y", 0}}}}})},
                 {"m_AlphaTextures", Json::array({none})},
                 {"m_AlphamapResolution", 8},
                 {"m_BaseMapResolution", 8}}},
               {"m_DetailDatabase",
                {{"m_Patches", Json::array({Json{
                                   {"bounds",
                                    {{"m_Center", {{"x", 8}, {"y", 1}, {"z", 8}}},
                                     {"m_Extent", {{"x", 8}, {"y", 1}, {"z", 8}}}}},
                                   {"layerIndices", Json::array({0})},
                                   {"numberOfObjects", Json(std::vector<int>(4, 2))}}})},
                 {"m_DetailPrototypes", Json::array({Json{{"prototype", none},
                                                          {"prototypeTexture", none},
                                                          {"minWidth", 1},
                                                          {"maxWidth", 2},
                                                          {"minHeight", 1},
                                                          {"maxHeight", 2},
                                                          {"noiseSpread", 10},
                                                          {"bendFactor", 1},
                                                          {"healthyColor", white},
                                                          {"dryColor", white},
                                                          {"lightmapFactor", 1},
                                                          {"renderMode", 0},
                                                          {"usePrototypeMesh", 0}}})},
                 {"m_PatchCount", 1},
                 {"m_PatchSamples", 2},
                 {"m_TreeInstances", Json::array({Json{{"position", {{"x", 0.5}, {"y", 0.2}, {"z", 0.5}}},
                                                       {"widthScale", 1},
                                                       {"heightScale", 1},
                                                       {"color", {{"rgba", 4278190335u}}},
                                                       {"lightmapColor", {{"rgba", 4294967295u}}},
                                                       {"index", 0}}})},
                 {"m_TreePrototypes", Json::array({Json{{"prefab", none}, {"bendFactor", 1}}})}}},
               {"m_Heightmap",
                {{"m_Heights", Json(heights)},
                 {"m_PrecomputedError", Json::array({0.0})},
                 {"m_MinMaxPatchHeights", Json::array({0.0, 0.9})},
                 {"m_Width", 17},
                 {"m_Height", 17},
                 {"m_Levels", 0}}}}}}})}};
    std::string message;
    std::vector<uint8_t> bytes;
    if (SerializedTools::ExpandEngineObjects(description, message) &&
        SerializedTools::BuildSerializedFile(description, bytes, message))
        seeds.Add("terrain.assets", bytes);
    else
        seeds.Fail("terrain seed: " + message);
}
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    AddEngineClassSeed(seeds);
    AddTerrainSeed(seeds);
    const std::filesystem::path folder = std::filesystem::path(FuzzSourceFolder()) / "Fuzz" / "seeds";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    {
        if (entry.path().extension() != ".json")
            continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        std::vector<uint8_t> bytes;
        std::string message;
        if (SerializedTools::BuildSerializedFileFromText(text.str(), bytes, message))
            seeds.Add(entry.path().stem().string() + ".assets", bytes);
        else
            seeds.Fail(entry.path().string() + ": " + message);
    }
    if (error)
        seeds.Fail(folder.string() + ": " + error.message());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<SerializedTools::ClassType>& types = FuzzedEngineTypes();

    // The input as a download would leave it: consecutive blocks of the memory block size,
    // each its own allocation, the last one no longer than the data so that the sanitizer
    // sees any read past the end.
    std::vector<std::vector<uint8_t>> storage;
    std::vector<uint8_t*> blocks;
    for (size_t start = 0; start < size || blocks.empty(); start += kSerializedFileMemoryBlockSize)
    {
        const size_t end = std::min(size, start + kSerializedFileMemoryBlockSize);
        storage.emplace_back(data + start, data + end);
        blocks.push_back(storage.back().data());
    }

    {
        SerializedFile file;
        if (file.InitializeMemoryBlocks("fuzz", blocks.data(), static_cast<uint32_t>(size), 0, 0))
        {
            std::vector<LocalIdentifierInFile> localIDs;
            file.GetAllLocalIDs(localIDs);
            // Every entry, also those of classes that cannot be created.
            std::vector<LocalIdentifierInFile> entries;
            for (const ObjectEntry& entry : file.GetObjectEntries())
                entries.push_back(entry.localID);
            for (LocalIdentifierInFile localID : entries)
            {
                Object* object = nullptr;
                bool typeTreeChanged = true;
                file.ReadObject(localID, 0, kCreateObjectDefault, true, nullptr, &typeTreeChanged, object);
                if (object != nullptr)
                    DestroySingleObject(object);
            }
            // An id the file does not hold (none is left above the largest possible one).
            if (file.GetHighestLocalID() < std::numeric_limits<LocalIdentifierInFile>::max())
                file.MarkDestroyed(file.GetHighestLocalID() + 1);
            if (!localIDs.empty())
                file.MarkDestroyed(localIDs.front());
        }
    }

    SerializedTools::Json description;
    std::string error;
    SerializedTools::DumpSerializedFile(std::vector<uint8_t>(data, data + size), "fuzz", types, description, error,
                                       true);
    return 0;
}
