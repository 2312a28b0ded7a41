// Texture selection records: one texture of an atlas with the pivot to use, a texture to look
// for with the one to show instead (the packaged arguments of a character's texture
// replacement), and the component that keeps lists of both for the authoring tools.
#pragma once

#include "Kits/BoneAnimation/TextureAtlas.h"

namespace ZiruvoZedez
{
class TextureSelect : public ScriptObject
{
    SCRIPT_CLASS(TextureSelect, ScriptObject, kBoneAnimationAssemblyName, "ZiruvoZedez", "TextureSelect")
public:
    RevazErevav::ObjectRef<TextureAtlas> atlas;
    ScriptString* textureGUID;
    RevazErevav::Vector2 pivotOffset;
    bool useDefaultPivot;
};

class TextureSearchReplace : public ScriptObject
{
    SCRIPT_CLASS(TextureSearchReplace, ScriptObject, kBoneAnimationAssemblyName, "ZiruvoZedez",
                 "TextureSearchReplace")
public:
    RevazErevav::ObjectRef<TextureAtlas> searchAtlas;
    ScriptString* searchTextureGUID;
    RevazErevav::ObjectRef<TextureAtlas> replaceAtlas;
    ScriptString* replaceTextureGUID;
    RevazErevav::Vector2 replacePivotOffset;
    bool replaceUseDefaultPivot;
};

class TextureFunctionScriptBehaviour : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(TextureFunctionScriptBehaviour, RevazErevav::ScriptBehaviour, kBoneAnimationAssemblyName,
                 "ZiruvoZedez", "TextureFunctionScriptBehaviour")
public:
    int32_t textureSelectCount;
    BoneList<TextureSelect*>* textureSelectList;
    int32_t textureSearchReplaceCount;
    BoneList<TextureSearchReplace*>* textureSearchReplaceList;
};
}
