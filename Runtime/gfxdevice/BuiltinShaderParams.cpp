#include "Runtime/gfxdevice/BuiltinShaderParams.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// One constant list: the per-object vector, textures, matrices, per-object matrices, vectors.
const char* const kBuiltinParamNameList[] = {
    "darev_Scale",
    // textures
    "white", "black", "red", "gray", "grey", "grayscaleRamp", "greyscaleRamp", "bump", "lightmap", "darev_Lightmap",
    "darev_LightmapInd", "darev_LightmapThird", "_DitherMaskLOD", "darev_RandomRotation16",
    // matrices
    "darev_MatrixV", "glstate_matrix_projection", "darev_MatrixVP", "_WorldToCamera", "_CameraToWorld",
    "_World2Shadow", "_World2Shadow1", "_World2Shadow2", "_World2Shadow3", "darev_LightmapMatrix", "_Projector",
    "_ProjectorDistance", "_ProjectorClip", "_GUIClipTextureMatrix", "_LightMatrix0",
    // per-object matrices
    "glstate_matrix_mvp", "glstate_matrix_modelview0", "_Object2World", "_World2Object",
    "glstate_matrix_transpose_modelview0", "glstate_matrix_invtrans_modelview0", "glstate_matrix_texture0",
    "glstate_matrix_texture1", "glstate_matrix_texture2", "glstate_matrix_texture3", "glstate_matrix_texture4",
    "glstate_matrix_texture5", "glstate_matrix_texture6", "glstate_matrix_texture7", "_glesNormalMatrix",
    // vectors
    "darev_LightColor0", "darev_LightColor1", "darev_LightColor2", "darev_LightColor3", "darev_LightColor4",
    "darev_LightColor5", "darev_LightColor6", "darev_LightColor7", "darev_LightPosition0", "darev_LightPosition1",
    "darev_LightPosition2", "darev_LightPosition3", "darev_LightPosition4", "darev_LightPosition5",
    "darev_LightPosition6", "darev_LightPosition7", "darev_SpotDirection0", "darev_SpotDirection1",
    "darev_SpotDirection2", "darev_SpotDirection3", "darev_SpotDirection4", "darev_SpotDirection5",
    "darev_SpotDirection6", "darev_SpotDirection7", "darev_LightAtten0", "darev_LightAtten1", "darev_LightAtten2",
    "darev_LightAtten3", "darev_LightAtten4", "darev_LightAtten5", "darev_LightAtten6", "darev_LightAtten7",
    "glstate_lightmodel_ambient", "_WorldSpaceLightPos0", "_LightColor0", "_WorldSpaceCameraPos",
    "_ProjectionParams", "_ScreenParams", "_ZBufferParams", "_LightPositionRange", "darev_Ambient",
    "darev_LightmapFade", "_ShadowOffsets0", "_ShadowOffsets1", "_ShadowOffsets2", "_ShadowOffsets3",
    "_LightShadowData", "darev_LightShadowBias", "_LightSplitsNear", "_LightSplitsFar",
    "darev_ShadowSplitSpheres0", "darev_ShadowSplitSpheres1", "darev_ShadowSplitSpheres2",
    "darev_ShadowSplitSpheres3", "darev_ShadowSplitSqRadii", "darev_ShadowFadeCenterAndType", "darev_SHAr",
    "darev_SHAg", "darev_SHAb", "darev_SHBr", "darev_SHBg", "darev_SHBb", "darev_SHC", "_Time", "_SinTime",
    "_CosTime", "_PiTime", "darev_DeltaTime", "darev_4LightPosX0", "darev_4LightPosY0", "darev_4LightPosZ0",
    "darev_4LightAtten0", "darev_LightmapST", "darev_FogStart", "darev_FogEnd", "darev_FogDensity",
    "darev_FogColor", "darev_ColorSpaceGrey", "darev_NPOTScale", "darev_CameraWorldClipPlanes0",
    "darev_CameraWorldClipPlanes1", "darev_CameraWorldClipPlanes2", "darev_CameraWorldClipPlanes3",
    "darev_CameraWorldClipPlanes4", "darev_CameraWorldClipPlanes5", "white_TexelSize", "black_TexelSize",
    "red_TexelSize", "gray_TexelSize", "grey_TexelSize", "grayscaleRamp_TexelSize", "greyscaleRamp_TexelSize",
    "bump_TexelSize", "lightmap_TexelSize", "darev_Lightmap_TexelSize", "darev_LightmapInd_TexelSize",
    "darev_LightmapThird_TexelSize", "_LightTextureB0_TexelSize", "_GUIClipTexture_TexelSize",
    "_DitherMaskLOD_TexelSize", "darev_RandomRotation16_TexelSize", "_glesFFColor", "_glesTextureEnvColor0",
    "_glesTextureEnvColor1", "_glesTextureEnvColor2", "_glesTextureEnvColor3", "_glesTextureEnvColor4",
    "_glesTextureEnvColor5", "_glesTextureEnvColor6", "_glesTextureEnvColor7", "_glesFrontMaterial.emission",
    "_glesFrontMaterial.ambient", "_glesFrontMaterial.diffuse", "_glesFrontMaterial.specular",
    "_glesFrontMaterial.shininess", "_glesAlphaTestReference", "_glesFogColor", "_glesFogParams",
};
static_assert(sizeof(kBuiltinParamNameList) / sizeof(kBuiltinParamNameList[0]) == 163);

constexpr int kObjectVectorNamesStart = 0;
constexpr int kTexEnvNamesStart = kObjectVectorNamesStart + kBuiltinObjectVectorCount;
constexpr int kMatrixNamesStart = kTexEnvNamesStart + kBuiltinTexEnvCount;
constexpr int kObjectMatrixNamesStart = kMatrixNamesStart + kBuiltinMatrixCount;
constexpr int kVectorNamesStart = kObjectMatrixNamesStart + kBuiltinObjectMatrixCount;

struct BuiltinNameAlias
{
    const char* name;
    int index;
};

const BuiltinNameAlias kBuiltinVectorAliases[] = {
    {"glstate_light0_diffuse", 0},       {"glstate_light1_diffuse", 1},       {"glstate_light2_diffuse", 2},
    {"glstate_light3_diffuse", 3},       {"glstate_light0_position", 8},      {"glstate_light1_position", 9},
    {"glstate_light2_position", 10},     {"glstate_light3_position", 11},     {"glstate_light0_attenuation", 24},
    {"glstate_light1_attenuation", 25},  {"glstate_light2_attenuation", 26},  {"glstate_light3_attenuation", 27},
    {"glstate_light0_spotDirection", 16}, {"glstate_light1_spotDirection", 17}, {"glstate_light2_spotDirection", 18},
    {"glstate_light3_spotDirection", 19},
};

const BuiltinNameAlias kBuiltinMatrixAliases[] = {
    {"darev_World2Shadow", 5},  {"darev_World2Shadow0", 5}, {"darev_World2Shadow1", 6},
    {"darev_World2Shadow2", 7}, {"darev_World2Shadow3", 8},
};

using BuiltinNameTable = std::vector<BuiltinNameAlias>;

struct BuiltinParamNameTables
{
    BuiltinNameTable objectMatrices;
    BuiltinNameTable objectVector;
    BuiltinNameTable vectors;
    BuiltinNameTable matrices;
    BuiltinNameTable textures;
};

BuiltinParamNameTables* gBuiltinParamNameTables = nullptr;

void FillBuiltinNameTable(BuiltinNameTable& table, int start, int count, const BuiltinNameAlias* aliases,
                          size_t aliasCount)
{
    table.resize(count);
    for (int i = 0; i < count; ++i)
        table[i] = {kBuiltinParamNameList[start + i], i};
    table.insert(table.end(), aliases, aliases + aliasCount);
    std::sort(table.begin(), table.end(), [](const BuiltinNameAlias& a, const BuiltinNameAlias& b) {
        return std::strcmp(a.name, b.name) < 0;
    });
}

bool FindInBuiltinNameTable(const BuiltinNameTable BuiltinParamNameTables::*table, const char* name, int& index)
{
    if (name == nullptr)
        return false;
    // Parameter lists may ask before the first property name is interned.
    InitializeBuiltinShaderParamNames();
    for (const BuiltinNameAlias& entry : gBuiltinParamNameTables->*table)
    {
        if (std::strcmp(entry.name, name) == 0)
        {
            index = entry.index;
            return true;
        }
    }
    return false;
}
} // namespace

void InitializeBuiltinShaderParamNames()
{
    if (gBuiltinParamNameTables != nullptr)
        return;
    gBuiltinParamNameTables = new BuiltinParamNameTables();
    BuiltinParamNameTables& tables = *gBuiltinParamNameTables;
    FillBuiltinNameTable(tables.objectMatrices, kObjectMatrixNamesStart, kBuiltinObjectMatrixCount, nullptr, 0);
    FillBuiltinNameTable(tables.objectVector, kObjectVectorNamesStart, kBuiltinObjectVectorCount, nullptr, 0);
    FillBuiltinNameTable(tables.vectors, kVectorNamesStart, kBuiltinVectorCount, kBuiltinVectorAliases,
                         std::size(kBuiltinVectorAliases));
    FillBuiltinNameTable(tables.matrices, kMatrixNamesStart, kBuiltinMatrixCount, kBuiltinMatrixAliases,
                         std::size(kBuiltinMatrixAliases));
    FillBuiltinNameTable(tables.textures, kTexEnvNamesStart, kBuiltinTexEnvCount, nullptr, 0);
}

void CleanupBuiltinShaderParamNames()
{
    delete gBuiltinParamNameTables;
    gBuiltinParamNameTables = nullptr;
}

bool IsVectorBuiltinParam(const char* name, int& index)
{
    return FindInBuiltinNameTable(&BuiltinParamNameTables::vectors, name, index);
}

bool IsMatrixBuiltinParam(const char* name, int& index)
{
    return FindInBuiltinNameTable(&BuiltinParamNameTables::matrices, name, index);
}

bool IsTexEnvBuiltinParam(const char* name, int& index)
{
    return FindInBuiltinNameTable(&BuiltinParamNameTables::textures, name, index);
}

bool IsObjectMatrixParamName(const char* name, int& index)
{
    return FindInBuiltinNameTable(&BuiltinParamNameTables::objectMatrices, name, index);
}

bool IsObjectVectorParamName(const char* name, int& index)
{
    return FindInBuiltinNameTable(&BuiltinParamNameTables::objectVector, name, index);
}

// A property id that a script makes up can carry any index in its low bits, so an index
// outside the kind's range names nothing rather than reading past the list.
static const char* GetBuiltinParamNameInRange(int start, int count, int index)
{
    return index >= 0 && index < count ? kBuiltinParamNameList[start + index] : nullptr;
}

const char* GetBuiltinVectorParamName(int index)
{
    return GetBuiltinParamNameInRange(kVectorNamesStart, kBuiltinVectorCount, index);
}

const char* GetBuiltinMatrixParamName(int index)
{
    return GetBuiltinParamNameInRange(kMatrixNamesStart, kBuiltinMatrixCount, index);
}

const char* GetBuiltinTexEnvParamName(int index)
{
    return GetBuiltinParamNameInRange(kTexEnvNamesStart, kBuiltinTexEnvCount, index);
}

const char* GetBuiltinObjectMatrixParamName(int index)
{
    return GetBuiltinParamNameInRange(kObjectMatrixNamesStart, kBuiltinObjectMatrixCount, index);
}

bool BuiltinParamIndices::CheckMatrixParam(const char* name, int gpuIndex, int rows, int columns, int bufferIndex)
{
    int index = 0;
    if (!IsObjectMatrixParamName(name, index))
        return false;
    objectMatrices[index] = {gpuIndex, static_cast<int16_t>(rows), static_cast<int16_t>(columns), bufferIndex};
    return true;
}

bool BuiltinParamIndices::CheckVectorParam(const char* name, int gpuIndex, int dimension, int bufferIndex)
{
    int index = 0;
    if (!IsObjectVectorParamName(name, index))
        return false;
    objectVector[index] = {gpuIndex, static_cast<int16_t>(dimension), bufferIndex};
    return true;
}

BuiltinParamValues::BuiltinParamValues() : vectors{}, matrices{}, objectScale{0, 0, 0, 0}
{
    for (int light = 0; light < 8; ++light)
        vectors[kBuiltinLightPosition0 + light].x = 1.0f;
}
