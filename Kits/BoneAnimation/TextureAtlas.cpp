/*
 * Answers look-ups on a packed atlas and keeps a string-keyed collection of atlases. The
 * per-texture lists of an atlas are parallel: a GUID or name is first turned into a position by a
 * linear search, and that position then reads the size, pivot, GUID or name from another list.
 * Failed look-ups give -1, (0, 0) or the empty string rather than an error. The collection holds
 * its pairs in two lists of its own, filled together by Add, and raises script exceptions only
 * when it is turned into a map.
 */
#include "Kits/BoneAnimation/TextureAtlas.h"

namespace ZiruvoZedez
{
namespace
{
// The position of the first entry equal to text in the list; -1 when absent or without a list.
int32_t IndexOfString(const BoneList<ScriptString*>* list, const ScriptString* text)
{
    // The scan stops at the first match, so with duplicate entries the lowest position wins.
    for (int32_t i = 0; i < BoneListCount(list); ++i)
        if (BoneStringEquals((*list)[i], text))
            return i;
    return -1;
}

RevazErevav::Vector2 VectorAtOrZero(const BoneList<RevazErevav::Vector2>* list, int32_t index)
{
    // The -1 of a failed search ends here as well, so an unknown GUID yields the same (0, 0) as a
    // position past the end.
    if (index < 0 || index >= BoneListCount(list))
        return RevazErevav::Vector2(0.0f, 0.0f);
    return (*list)[index];
}
}

int32_t TextureAtlas::GetTextureIndex(ScriptString* guid)
{
    return IndexOfString(textureGUIDs, guid);
}

RevazErevav::Vector2 TextureAtlas::GetTextureSize(int32_t textureIndex)
{
    return VectorAtOrZero(textureSizes, textureIndex);
}

RevazErevav::Vector2 TextureAtlas::LookupDefaultPivotOffset(int32_t textureIndex)
{
    return VectorAtOrZero(defaultPivotOffsets, textureIndex);
}

RevazErevav::Vector2 TextureAtlas::LookupDefaultPivotOffset(ScriptString* textureGUID)
{
    // Two steps: GUID to position, then position to pivot. A caller cannot tell an unknown GUID
    // from a texture whose stored pivot is (0, 0).
    return LookupDefaultPivotOffset(GetTextureIndex(textureGUID));
}

ScriptString* TextureAtlas::GetTextureGUIDFromName(ScriptString* name)
{
    if (textureNames == nullptr || textureGUIDs == nullptr)
        return BoneEmptyString();
    const int32_t index = IndexOfString(textureNames, name);
    // The position was found in textureNames but is used on textureGUIDs, so it is checked against
    // that list's own count: name 5 of 6 with only 4 GUIDs gives the empty string.
    if (index < 0 || index >= textureGUIDs->Count())
        return BoneEmptyString();
    return (*textureGUIDs)[index];
}

ScriptString* TextureAtlas::GetNameFromTextureGUID(ScriptString* guid)
{
    if (textureNames == nullptr || textureGUIDs == nullptr)
        return BoneEmptyString();
    // The reverse of GetTextureGUIDFromName, with the same bounds check against the list being
    // read.
    const int32_t index = IndexOfString(textureGUIDs, guid);
    if (index < 0 || index >= textureNames->Count())
        return BoneEmptyString();
    return (*textureNames)[index];
}

bool TextureAtlas::UpdateDataVersion()
{
    // Also leaves an atlas with a higher version untouched, so its packing settings are not
    // overwritten.
    if (dataVersion >= kCurrentDataVersion)
        return false;
    // Versions 1 and 2 (and anything older) carry nothing the packing settings step needs.
    using RevazErevav::PlayerPrefs;
    // A preference that was not saved falls back to the second argument: size 1024, padding 1, not
    // square.
    maxAtlasSize = PlayerPrefs::GetInt(BoneString("SMAtlas.maxAtlasSize"), 1024);
    padding = PlayerPrefs::GetInt(BoneString("SMAtlas.atlasPadding"), 1);
    // Only a stored 1 turns the flag on; any other number reads as false.
    forceSquare = PlayerPrefs::GetInt(BoneString("SMAtlas.forceSquare"), 0) == 1;
    dataVersion = kCurrentDataVersion;
    return true;
}

TextureAtlasDictionary::TextureAtlasDictionary()
    : keys(NewBoneList<ScriptString*>()), data(NewBoneList<RevazErevav::ObjectRef<TextureAtlas>>())
{
}

void TextureAtlasDictionary::Add(ScriptString* k, TextureAtlas* d)
{
    // Both lists grow by one even when d is null, which keeps a key and its atlas at the same
    // position.
    keys->Add(k);
    data->Add(d);
}

void TextureAtlasDictionary::Clear()
{
    keys->Clear();
    data->Clear();
}

bool TextureAtlasDictionary::ContainsKey(ScriptString* key)
{
    return IndexOfString(keys, key) >= 0;
}

bool TextureAtlasDictionary::ToDictionary(TextureAtlasMap& result)
{
    // Emptied before the keys check, so a false return also leaves an empty map. If an exception
    // is raised further down, the pairs added so far stay in the map.
    result.clear();
    if (keys == nullptr)
        return false;
    for (int32_t i = 0; i < keys->Count(); ++i)
    {
        ScriptString* key = (*keys)[i];
        if (key == nullptr)
            ScriptRuntime::RaiseNew("System", "ArgumentNullException", "Value cannot be null.\nParameter name: key");
        TextureAtlas* atlas = BoneListAt(data, i).Get();
        // The map key is a copy of the characters, taken by length, so comparison is by content
        // and not by string object.
        std::u16string text(key->GetChars(), key->GetLength());
        if (!result.emplace(std::move(text), atlas).second)
            ScriptRuntime::RaiseNew("System", "ArgumentException", "An element with the same key already exists in the dictionary.");
    }
    return true;
}

ScriptArrayOf<RevazErevav::ObjectRef<TextureAtlas>>* TextureAtlasDictionary::ToArray()
{
    // Sized by data and not by keys; a missing list gives an empty array.
    const int32_t count = BoneListCount(data);
    auto* array = ScriptNewArray<RevazErevav::ObjectRef<TextureAtlas>>(count);
    for (int32_t i = 0; i < count; ++i)
        (*array)[i] = (*data)[i];
    return array;
}

SCRIPT_MEMBERS(TextureAtlas)
{
    BONE_STORED_FIELD(material);
    BONE_STORED_FIELD(uvs);
    BONE_STORED_FIELD(textureGUIDs);
    BONE_STORED_FIELD(textureSizes);
    BONE_STORED_FIELD(defaultPivotOffsets);
    BONE_STORED_FIELD(textureNames);
    BONE_STORED_FIELD(texturePaths);
    BONE_STORED_FIELD(lastBuildID);
    BONE_STORED_FIELD(needsRebuilt);
    BONE_STORED_FIELD(dataVersion);
    BONE_STORED_FIELD(maxAtlasSize);
    BONE_STORED_FIELD(padding);
    BONE_STORED_FIELD(forceSquare);
    SCRIPT_METHOD(GetTextureIndex);
    SCRIPT_METHOD(GetTextureSize);
    // The casts pick one of the two LookupDefaultPivotOffset overloads, as the bare name would be
    // ambiguous; both are registered under the same script name.
    builder.Method<static_cast<RevazErevav::Vector2 (TextureAtlas::*)(int32_t)>(
        &TextureAtlas::LookupDefaultPivotOffset)>("LookupDefaultPivotOffset");
    builder.Method<static_cast<RevazErevav::Vector2 (TextureAtlas::*)(ScriptString*)>(
        &TextureAtlas::LookupDefaultPivotOffset)>("LookupDefaultPivotOffset");
    SCRIPT_METHOD(GetTextureGUIDFromName);
    SCRIPT_METHOD(GetNameFromTextureGUID);
    SCRIPT_METHOD(UpdateDataVersion);
}

SCRIPT_MEMBERS(TextureAtlasDictionary)
{
    builder.Serializable();
    BONE_STORED_FIELD(keys);
    BONE_STORED_FIELD(data);
    SCRIPT_METHOD(Add);
    SCRIPT_METHOD(Clear);
    SCRIPT_METHOD(ContainsKey);
    SCRIPT_METHOD(ToArray);
}
}
