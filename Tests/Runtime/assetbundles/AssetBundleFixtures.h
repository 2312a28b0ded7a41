// Serialized descriptions of a bundle file for the writer library: the AssetBundle type and a
// "CAB" file whose bundle (local id 1) names test assets with preload ranges.
#pragma once

#include <cstdint>

#include "Tools/SerializedWriter/SerializedDescription.h"

namespace asset_bundle_fixtures
{
using SerializedTools::Json;

// A file id of 0 points into the same file, so pathID is the local id of another object in the
// description.
inline Json Reference(int pathID)
{
    return Json{{"m_FileID", 0}, {"m_PathID", pathID}};
}

// Left without a name because the type is used for two fields; AssetBundleType names one copy
// "m_MainAsset" and the other "second".
inline Json AssetInfoType()
{
    return Json{{"type", "AssetInfo"},
                {"fields",
                 Json::array({Json{{"name", "preloadIndex"}, {"type", "int"}},
                              Json{{"name", "preloadSize"}, {"type", "int"}},
                              Json{{"name", "asset"}, {"type", "PPtr<Object>"}}})}};
}

inline Json AssetBundleType()
{
    Json mainAsset = AssetInfoType();
    mainAsset["name"] = "m_MainAsset";
    Json scriptInfo = {{"type", "AssetBundleScriptInfo"},
                       {"fields",
                        Json::array({Json{{"name", "className"}, {"type", "string"}},
                                     Json{{"name", "nameSpace"}, {"type", "string"}},
                                     Json{{"name", "assemblyName"}, {"type", "string"}},
                                     Json{{"name", "hash"}, {"type", "unsigned int"}}})}};
    Json classPair = {{"type", "pair"},
                      {"fields", Json::array({Json{{"name", "first"}, {"type", "int"}},
                                              Json{{"name", "second"}, {"type", "unsigned int"}}})}};
    // A map is described by its element, a pair of first and second. Only the key is listed here;
    // the value is appended once its copy of the asset info type has been named.
    Json containerPair = {{"type", "pair"}, {"fields", Json::array({Json{{"name", "first"}, {"type", "string"}}})}};
    Json second = AssetInfoType();
    second["name"] = "second";
    containerPair["fields"].push_back(second);
    return Json{{"class", "AssetBundle"},
                {"classID", 142},
                {"fields",
                 Json::array({Json{{"name", "m_Name"}, {"type", "string"}},
                              Json{{"name", "m_PreloadTable"}, {"type", "vector"}, {"element", {{"type", "PPtr<Object>"}}}},
                              Json{{"name", "m_Container"}, {"type", "map"}, {"element", containerPair}},
                              mainAsset,
                              Json{{"name", "m_ScriptCompatibility"}, {"type", "vector"}, {"element", scriptInfo}},
                              Json{{"name", "m_ClassCompatibility"}, {"type", "vector"}, {"element", classPair}},
                              Json{{"name", "m_RuntimeCompatibility"}, {"type", "unsigned int"}}})}};
}

// The range covers preload table entries from index up to, but not including, index + size.
// Info(0, 2, 2) means entries 0 and 1, then the asset with local id 2. Nothing is checked here, so
// tests can pass ranges that lie outside the table.
inline Json Info(int index, int size, int pathID)
{
    return Json{{"preloadIndex", index}, {"preloadSize", size}, {"asset", Reference(pathID)}};
}

// The class name must match an entry in the description's type list, where TestNamedAsset has the
// single field m_Name.
inline Json NamedAsset(int localID, const char* name)
{
    return Json{{"localID", localID}, {"class", "TestNamedAsset"}, {"fields", {{"m_Name", name}}}};
}

// "hero" (local id 2) preloads the sword and the shield; two entries share the key "twin";
// the capitalised key "Hero" is never found by a lower-cased lookup.
inline Json BundleDescription(bool withBundle, uint32_t runtimeCompatibility = 1)
{
    // Local ids start at 2, which leaves 1 free for the bundle object.
    Json objects = Json::array({NamedAsset(2, "hero"), NamedAsset(3, "sword"), NamedAsset(4, "shield"),
                                NamedAsset(5, "twin-a"), NamedAsset(6, "twin-b")});
    // Without the bundle object the file is still a valid serialized file. Tests use it as a
    // second file of an archive and for the case where no bundle is found.
    if (withBundle)
    {
        // The first "twin" entry starts at table index 2 and asks for five entries, but the table
        // has three, so only entry 2 (object 5) lies inside. The second "twin" has an empty range,
        // and its place after the first matters to the tests that take the first match.
        Json container = Json::array({Json{{"first", "Hero"}, {"second", Info(0, 0, 6)}},
                                      Json{{"first", "hero"}, {"second", Info(0, 2, 2)}},
                                      Json{{"first", "twin"}, {"second", Info(2, 5, 5)}},
                                      Json{{"first", "twin"}, {"second", Info(0, 0, 6)}}});
        // Appended last: StoredPreloadRangesAreCutToTheTable reaches the bundle object through
        // objects.back().
        objects.push_back(Json{{"localID", 1},
                               {"class", "AssetBundle"},
                               {"fields",
                                {{"m_Name", ""},
                                 {"m_PreloadTable", Json::array({Reference(3), Reference(4), Reference(5)})},
                                 {"m_Container", container},
                                 {"m_MainAsset", Info(0, 0, 2)},
                                 {"m_ScriptCompatibility", Json::array()},
                                 {"m_ClassCompatibility", Json::array({Json{{"first", 142}, {"second", 7}}})},
                                 {"m_RuntimeCompatibility", runtimeCompatibility}}}});
    }
    // The bundle type is listed even when no bundle object is written.
    Json types = Json::array({AssetBundleType(), Json{{"class", "TestNamedAsset"},
                                                      {"classID", 201},
                                                      {"fields", Json::array({Json{{"name", "m_Name"},
                                                                                   {"type", "string"}}})}}});
    return Json{{"types", types}, {"objects", objects}};
}
} // namespace asset_bundle_fixtures
