/*
 * Checks how built-in shader parameters are found by name and by index, how object-level
 * parameters are recorded for a program, and what a new device holds before anything is set. Names
 * and indices are tested in both directions, yet they are not exact inverses: several names can
 * lead to one index, while the index gives back a single name. The middle test needs only a bare
 * BuiltinParamIndices; the last one reads values and indices through a RecordingGfxDevice.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/gfxdevice/BuiltinShaderParams.h"
#include "Tests/Support/RecordingGfxDevice.h"

TEST(BuiltinShaderParams, LookupsResolveNamesAndAliasesExactly)
{
    struct Case
    {
        const char* name;
        char kind; // v vector, m matrix, t texture, - none
        int index;
    };
    // Three spellings lead to matrix 5, and the suffix 3 leads to 5 + 3 = 8. Case matters, so
    // "_time" is not "_Time". "darev_Scale" belongs to none of the three lookups because
    // CheckVectorParam handles it as an object entry.
    const Case cases[] = {
        {"glstate_light2_position", 'v', 10}, {"_Time", 'v', 63},          {"_time", '-', 0},
        {"_World2Shadow", 'm', 5},            {"darev_World2Shadow", 'm', 5}, {"darev_World2Shadow0", 'm', 5},
        {"darev_World2Shadow3", 'm', 8},      {"bump", 't', 7},           {"darev_Scale", '-', 0},
        {"glstate_matrix_mvp", '-', 0},       {"_LightTextureB0_TexelSize", 'v', 97},
        {"_GUIClipTexture_TexelSize", 'v', 98}, {"_LightTextureB0", '-', 0}, {"_glesFogParams", 'v', 117},
        {"glstate_light3_spotDirection", 'v', 19}, {"_LightMatrix0", 'm', 14},
    };
    for (const Case& c : cases)
    {
        // No row expects -7, so a lookup that returns true without writing its index fails the
        // comparison below.
        int vector = -7, matrix = -7, texture = -7;
        const bool isVector = IsVectorBuiltinParam(c.name, vector);
        const bool isMatrix = IsMatrixBuiltinParam(c.name, matrix);
        const bool isTexture = IsTexEnvBuiltinParam(c.name, texture);
        EXPECT_EQ(isVector, c.kind == 'v') << c.name;
        EXPECT_EQ(isMatrix, c.kind == 'm') << c.name;
        EXPECT_EQ(isTexture, c.kind == 't') << c.name;
        const int found = c.kind == 'v' ? vector : c.kind == 'm' ? matrix : c.kind == 't' ? texture : -7;
        EXPECT_EQ(found, c.kind == '-' ? -7 : c.index) << c.name;
    }
    // Index 10 was found above through "glstate_light2_position", but the reverse lookup answers
    // with the table's own name.
    EXPECT_STREQ(GetBuiltinVectorParamName(10), "darev_LightPosition2");
    EXPECT_STREQ(GetBuiltinMatrixParamName(5), "_World2Shadow");
    EXPECT_STREQ(GetBuiltinTexEnvParamName(13), "darev_RandomRotation16");
    EXPECT_STREQ(GetBuiltinObjectMatrixParamName(14), "_glesNormalMatrix");
    EXPECT_STREQ(GetBuiltinVectorParamName(0), "darev_LightColor0");
    EXPECT_STREQ(GetBuiltinVectorParamName(117), "_glesFogParams");
    for (int index : {-1, 0x3FFFFFFF})
    {
        EXPECT_EQ(GetBuiltinTexEnvParamName(index), nullptr) << index;
        EXPECT_EQ(GetBuiltinMatrixParamName(index), nullptr) << index;
        EXPECT_EQ(GetBuiltinObjectMatrixParamName(index), nullptr) << index;
        EXPECT_EQ(GetBuiltinVectorParamName(index), nullptr) << index;
    }
    // Each count is the first index past its table, where an off-by-one bound would show.
    EXPECT_EQ(GetBuiltinTexEnvParamName(kBuiltinTexEnvCount), nullptr);
    EXPECT_EQ(GetBuiltinMatrixParamName(kBuiltinMatrixCount), nullptr);
    EXPECT_EQ(GetBuiltinObjectMatrixParamName(kBuiltinObjectMatrixCount), nullptr);
    EXPECT_EQ(GetBuiltinVectorParamName(kBuiltinVectorCount), nullptr);
}

TEST(BuiltinShaderParams, ObjectEntriesAreRecognisedByText)
{
    BuiltinParamIndices indices;
    // The four numbers differ, so fields stored in the wrong order would be noticed.
    EXPECT_TRUE(indices.CheckMatrixParam("_Object2World", 12, 4, 3, 2));
    EXPECT_EQ(indices.objectMatrices[2].gpuIndex, 12);
    EXPECT_EQ(indices.objectMatrices[2].rows, 4);
    EXPECT_EQ(indices.objectMatrices[2].columns, 3);
    EXPECT_EQ(indices.objectMatrices[2].bufferIndex, 2);
    // A refused name must leave the whole record as it was, not just entry 2.
    const BuiltinParamIndices before = indices;
    EXPECT_FALSE(indices.CheckMatrixParam("darev_MatrixV", 1, 4, 4, -1));
    EXPECT_EQ(std::memcmp(&before, &indices, sizeof(indices)), 0);
    EXPECT_TRUE(indices.CheckVectorParam("darev_Scale", 3, 4, -1));
    EXPECT_EQ(indices.objectVector[0].gpuIndex, 3);
    EXPECT_FALSE(indices.CheckVectorParam("_Time", 3, 4, -1));
}

TEST(BuiltinShaderParams, NewDeviceStartsWithLightsOnXAndZeroElsewhere)
{
    RecordingGfxDevice device;
    const BuiltinParamValues& values = device.GetBuiltinParamValues();
    for (int i = 0; i < kBuiltinVectorCount; ++i)
    {
        const BuiltinVector& v = values.GetVector(i);
        // Only the eight light positions start with x at 1.
        const float x = i >= kBuiltinLightPosition0 && i < kBuiltinLightPosition0 + 8 ? 1.0f : 0.0f;
        EXPECT_EQ(v.x, x) << i;
        EXPECT_EQ(v.y + v.z + v.w, 0.0f) << i;
    }
    for (int m = 0; m < kBuiltinMatrixCount; ++m)
    {
        for (int e = 0; e < 16; ++e)
            EXPECT_EQ(values.GetMatrix(m)[e], 0.0f);
    }
    for (int type = 0; type < kShaderTypeCount; ++type)
        EXPECT_EQ(device.GetBuiltinParamIndices(type)->objectMatrices[0].gpuIndex, -1);
}
