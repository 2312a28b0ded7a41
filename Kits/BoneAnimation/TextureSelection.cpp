/*
 * Registers the fields of a texture choice, of a search-and-replace pair and of the component that
 * holds lists of both; the two records are plain script objects and are marked serializable in
 * their own blocks, the component is not.
 */
#include "Kits/BoneAnimation/TextureSelection.h"

namespace ZiruvoZedez
{
SCRIPT_MEMBERS(TextureSelect)
{
    builder.Serializable();
    BONE_STORED_FIELD(atlas);
    BONE_STORED_FIELD(textureGUID);
    BONE_STORED_FIELD(pivotOffset);
    BONE_STORED_FIELD(useDefaultPivot);
}

SCRIPT_MEMBERS(TextureSearchReplace)
{
    builder.Serializable();
    BONE_STORED_FIELD(searchAtlas);
    BONE_STORED_FIELD(searchTextureGUID);
    BONE_STORED_FIELD(replaceAtlas);
    BONE_STORED_FIELD(replaceTextureGUID);
    BONE_STORED_FIELD(replacePivotOffset);
    BONE_STORED_FIELD(replaceUseDefaultPivot);
}

SCRIPT_MEMBERS(TextureFunctionScriptBehaviour)
{
    BONE_STORED_FIELD(textureSelectCount);
    BONE_STORED_FIELD(textureSelectList);
    BONE_STORED_FIELD(textureSearchReplaceCount);
    BONE_STORED_FIELD(textureSearchReplaceList);
}
}
