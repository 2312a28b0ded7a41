// Texture atlases: the stored asset describing one packed atlas (its material and, per packed
// texture, the rectangle, GUID, size, default pivot, name and source path) with its look-ups by
// GUID and name and its data-version upgrade, and the string-keyed atlas collection of the data
// asset. Uses the kit helpers, ScriptableObject, PlayerPrefs.
#pragma once

#include <gc/gc_allocator.h>

#include <string>
#include <unordered_map>

#include "Kits/BoneAnimation/BoneKit.h"
#include "ScriptEngine/EngineAssembly.h"

namespace ZiruvoZedez
{
class TextureAtlas : public RevazErevav::ScriptableObject
{
    SCRIPT_CLASS(TextureAtlas, RevazErevav::ScriptableObject, kBoneAnimationAssemblyName, "ZiruvoZedez",
                 "TextureAtlas")
public:
    static constexpr int32_t kCurrentDataVersion = 4;

    RevazErevav::ObjectRef<RevazErevav::Material> material;
    BoneList<RevazErevav::Rect>* uvs;
    BoneList<ScriptString*>* textureGUIDs;
    BoneList<RevazErevav::Vector2>* textureSizes;
    BoneList<RevazErevav::Vector2>* defaultPivotOffsets;
    BoneList<ScriptString*>* textureNames;
    BoneList<ScriptString*>* texturePaths;
    ScriptString* lastBuildID;
    int32_t needsRebuilt;
    int32_t dataVersion;
    int32_t maxAtlasSize;
    int32_t padding;
    bool forceSquare;

    // Position of the first entry of textureGUIDs equal to guid (exact); -1 when absent.
    int32_t GetTextureIndex(ScriptString* guid);
    // (0, 0) outside the list.
    RevazErevav::Vector2 GetTextureSize(int32_t textureIndex);
    RevazErevav::Vector2 LookupDefaultPivotOffset(int32_t textureIndex);
    RevazErevav::Vector2 LookupDefaultPivotOffset(ScriptString* textureGUID);
    // "" when the name or its GUID is absent.
    ScriptString* GetTextureGUIDFromName(ScriptString* name);
    ScriptString* GetNameFromTextureGUID(ScriptString* guid);
    // Brings an older layout to version 4, filling the packing settings from the player
    // preferences; true when dataVersion changed.
    bool UpdateDataVersion();
};

struct BoneStringHash
{
    std::size_t operator()(const std::u16string& key) const { return std::hash<std::u16string>()(key); }
};

// The (key, atlas) pairs of a TextureAtlasDictionary. Its nodes live in memory the collector
// scans, so the atlases it names stay alive while it does.
using TextureAtlasMap =
    std::unordered_map<std::u16string, TextureAtlas*, BoneStringHash, std::equal_to<std::u16string>,
                       traceable_allocator<std::pair<const std::u16string, TextureAtlas*>>>;

class TextureAtlasDictionary : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(TextureAtlasDictionary, ScriptObject, kBoneAnimationAssemblyName, "ZiruvoZedez",
                                   "TextureAtlasDictionary")
public:
    TextureAtlasDictionary();

    BoneList<ScriptString*>* keys;
    BoneList<RevazErevav::ObjectRef<TextureAtlas>>* data;

    // Appends the pair; a key already present is not checked.
    void Add(ScriptString* k, TextureAtlas* d);
    void Clear();
    bool ContainsKey(ScriptString* key);
    // Every pair in list order; false without keys. A repeated key raises
    // System.ArgumentException, a missing atlas entry the list's range error.
    bool ToDictionary(TextureAtlasMap& result);
    ScriptArrayOf<RevazErevav::ObjectRef<TextureAtlas>>* ToArray();
};
}
