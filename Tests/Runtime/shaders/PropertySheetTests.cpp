/*
 * Checks the sheet that holds a material's floats, vectors, arrays and texture slots, and the
 * lookups that go on to other places when the sheet has no answer. Setting a texture also writes
 * vectors derived from it, and the slot enters itself in the texture's list of users. Every test
 * calls InitShaderLab before it makes a sheet, since lookups use the global sheet and the default
 * slots. These are shared by the whole process, so a test that fills the global sheet clears it
 * again.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Runtime/gfxdevice/BuiltinShaderParams.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/shaders/ShaderPlatforms.h"
#include "Tests/Runtime/shaders/FakeSlotTexture.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace property_sheet_tests
{
using ShaderLab::PropertySheet;

// Copies the four floats so that a whole vector can be compared at once. The sheet must already
// hold the name, as the pointer is read without a check.
std::vector<float> VectorOf(const PropertySheet& sheet, const std::string& name)
{
    const float* values = sheet.GetVectorPtr(InternPropertyName(name.c_str()));
    return {values[0], values[1], values[2], values[3]};
}

TEST(PropertySheet, SettingATextureMakesItsDerivedVectors)
{
    ShaderLab::InitShaderLab();
    PropertySheet sheet;
    const int mainTex = InternPropertyName("_MainTex");
    // Different sizes for width and height show a swap: 1 / 8 = 0.125 and 1 / 16 = 0.0625,
    // followed by the sizes themselves.
    FakeSlotTexture texture(12, kTexDim2D, 8, 16);
    sheet.SetTexture(mainTex, &texture);
    EXPECT_EQ(VectorOf(sheet, "_MainTex_ST"), (std::vector<float>{1, 1, 0, 0}));
    EXPECT_EQ(VectorOf(sheet, "_MainTex_TexelSize"), (std::vector<float>{0.125f, 0.0625f, 8, 16}));
    EXPECT_EQ(sheet.GetTexEnv(mainTex)->GetTextureID(), 12u);
    // The slot has entered itself with the texture. The copy test below relies on the same count.
    EXPECT_EQ(texture.GetTexEnvUserCount(), 1u);

    // A "_ST" vector set before the slot existed keeps its value.
    PropertySheet preset;
    preset.SetVector(InternPropertyName("_MainTex_ST"), 2, 3, 0.5f, 0.25f);
    preset.SetTexture(mainTex, &texture);
    EXPECT_EQ(VectorOf(preset, "_MainTex_ST"), (std::vector<float>{2, 3, 0.5f, 0.25f}));

    // Tiling and offset setters keep the vector in step; null resets the texel size.
    sheet.SetTextureScale(mainTex, 2, 4);
    sheet.SetTextureOffset(mainTex, 0.5f, 0);
    EXPECT_EQ(VectorOf(sheet, "_MainTex_ST"), (std::vector<float>{2, 4, 0.5f, 0}));
    // Only the texel size belongs to the texture. Scale and offset belong to the slot and outlast
    // the removal.
    sheet.SetTexture(mainTex, nullptr);
    EXPECT_EQ(VectorOf(sheet, "_MainTex_TexelSize"), (std::vector<float>{1, 1, 1, 1}));
    EXPECT_EQ(VectorOf(sheet, "_MainTex_ST"), (std::vector<float>{2, 4, 0.5f, 0}));
}

TEST(PropertySheet, ATextureOfAnotherDimensionIsReportedAndBound)
{
    ShaderLab::InitShaderLab();
    PropertySheet sheet;
    const int mainTex = InternPropertyName("_MainTex");
    // The slot is created with its dimension before any texture is set, so that the cubemap meets
    // a declared 2D slot.
    sheet.GetOrCreateTexEnv(mainTex).texEnv->SetDeclaredDimension(kTexDim2D);
    FakeSlotTexture cubemap(13, kTexDimCube);
    ConsoleCapture console;
    sheet.SetTexture(mainTex, &cubemap);
    EXPECT_NE(console.Text().find(
                  "Error assigning cubemap texture to 2D texture property '_MainTex': Dimensions must match"),
              std::string::npos)
        << console.Text();
    // The mismatch is only reported: the cubemap is bound all the same.
    EXPECT_EQ(sheet.GetTexEnv(mainTex)->GetTextureID(), 13u);

    // A slot declared "any" takes every dimension silently.
    console.Clear();
    const int anyTex = InternPropertyName("_AnyDimensionTex");
    sheet.SetTextureWithPlacement(anyTex, &cubemap, 1, 1, 0, 0);
    EXPECT_EQ(console.Text(), "");
}

TEST(PropertySheet, FloatArraysKeepTheirPlaceWhileTheyFit)
{
    ShaderLab::InitShaderLab();
    PropertySheet sheet;
    const int id = InternPropertyName("_SheetArray");
    // Holds 1 to 16, so a value read back shows which position it came from.
    float values[16];
    for (int i = 0; i < 16; ++i)
        values[i] = static_cast<float>(i + 1);
    sheet.SetFloatArray(id, 16, values);
    int count = 0;
    const float* first = sheet.GetFloatArray(id, count);
    // Eight floats fit in the place of sixteen, so the address stays the same and the store keeps
    // its size of 16.
    sheet.SetFloatArray(id, 8, values + 8);
    EXPECT_EQ(sheet.GetFloatArray(id, count), first);
    EXPECT_EQ(count, 8);
    EXPECT_EQ(sheet.GetArrayStoreSize(), 16u);
    // The entry now counts 8 floats, not the 16 it began with, so 12 do not fit. They go behind
    // the old ones and the store grows to 16 + 12 = 28.
    sheet.SetFloatArray(id, 12, values);
    EXPECT_EQ(sheet.GetArrayStoreSize(), 28u) << "12 floats did not fit the entry's 8: moved to the end";
    EXPECT_EQ(sheet.GetFloatArray(id, count)[11], 12.0f);

    // A short array serves requests for more than 16 floats only.
    const int shortId = InternPropertyName("_SheetShortArray");
    sheet.SetFloatArray(shortId, 4, values);
    // The array has 4 floats and 16 are asked for. The answer is "not found" with substitute
    // values, although the sheet does hold the id.
    const FloatArrayLookup asked16 = PropertySheet::FindFloatArraySource(&sheet, shortId, 16);
    EXPECT_EQ(asked16.source, kPropertySourceNotFound);
    EXPECT_EQ(asked16.values[0], 1.0f);
    EXPECT_EQ(asked16.values[1], 0.0f) << "the identity matrix";
    // Above 16 the short array itself is returned, with its real count of 4. A caller must go by
    // that count and not by the number it asked for.
    const FloatArrayLookup asked17 = PropertySheet::FindFloatArraySource(&sheet, shortId, 17);
    EXPECT_EQ(asked17.source, kPropertySourceSheet);
    EXPECT_EQ(asked17.count, 4);
    // Without a valid id the count is the number asked for.
    EXPECT_EQ(PropertySheet::FindFloatArraySource(&sheet, -1, 9).count, 9);
}

TEST(PropertySheet, ATextureSlotFallsBackThroughItsDefaultTheGlobalSheetAndTheDefaultSlot)
{
    // Made first because the built-in texture set below belongs to this device.
    ScopedRecordingGfxDevice device;
    ShaderLab::InitShaderLab();
    PropertySheet& global = ShaderLab::GetGlobalPropertySheet();
    device->GetBuiltinParamValues().textures[7].SetTexture(70, kTexDim2D, nullptr, nullptr); // "bump"
    const int bumped = InternPropertyName("_SheetBumpDefaulted");
    const int globalDefault = InternPropertyName("_SheetGlobalDefault");
    const int shared = InternPropertyName("_SheetSharedTexture");
    const int bare = InternPropertyName("_SheetBareTexture");
    // The same id exists in the global sheet and, without a texture, in the local one. The lookup
    // must pass the local slot and return the global one.
    global.SetTextureID(globalDefault, 71, 4, 4, 0.25f, 0.25f, 1, 1);
    global.SetTextureID(shared, 72, 4, 4, 0.25f, 0.25f, 1, 1);

    PropertySheet sheet;
    sheet.AddTexEnv(bumped, TexEnv(kTexDimAny, "bump", "", 0));
    sheet.AddTexEnv(globalDefault, TexEnv(kTexDimAny, "_SheetGlobalDefault", "", 0));
    sheet.AddTexEnv(shared, TexEnv(kTexDimAny, "", "", 0));
    sheet.AddTexEnv(bare, TexEnv(kTexDimAny, "", "", 0));
    struct Case
    {
        int id;
        const TexEnv* slot;
        PropertySource source;
    };
    // The cases follow the search: a default that is a built-in texture, a default in the global
    // sheet, the same id in the global sheet, and last the default slot. The final two ids have no
    // slot in the sheet; "_Time" is built in but not a texture, so it ends at the default slot.
    const Case cases[] = {
        {bumped, &device->GetBuiltinParamValues().textures[7], kPropertySourceBuiltin},
        {globalDefault, global.GetTexEnv(globalDefault), kPropertySourceGlobal},
        {shared, global.GetTexEnv(shared), kPropertySourceGlobal},
        {bare, ShaderLab::GetDefaultTexEnv(kTexDimAny), kPropertySourceNotFound},
        {InternPropertyName("bump"), &device->GetBuiltinParamValues().textures[7], kPropertySourceBuiltin},
        {InternPropertyName("_Time"), ShaderLab::GetDefaultTexEnv(kTexDimAny), kPropertySourceNotFound},
    };
    for (const Case& c : cases)
    {
        // Starts as a value that none of the cases expects, so a source that was never written
        // shows up.
        PropertySource source = kPropertySourceNoId;
        EXPECT_EQ(PropertySheet::FindTexEnv(&sheet, c.id, kTexDimAny, &source), c.slot) << GetPropertyNameText(c.id);
        EXPECT_EQ(source, c.source) << GetPropertyNameText(c.id);
    }
    // Asked for a cubemap, a 2D slot does not fit and the cube default answers.
    EXPECT_EQ(PropertySheet::FindTexEnv(&sheet, shared, kTexDimCube), ShaderLab::GetDefaultTexEnv(kTexDimCube));
    EXPECT_EQ(PropertySheet::GetTexEnvInfo(&sheet, bare).dimension, kTexDimAny);

    // The global sheet outlives this test, and its slots would otherwise answer lookups in later
    // ones.
    global.Clear();
}

// Copying must enter the new slots with the texture, and releasing the copy must take them out
// again: the count goes from 1 to 2 and back to 1.
TEST(PropertySheet, ACopiedSheetsSlotsFollowTheirTexturesUserLists)
{
    ShaderLab::InitShaderLab();
    FakeSlotTexture texture(21, kTexDim2D);
    const int mainTex = InternPropertyName("_MainTex");
    const int tint = InternPropertyName("_SheetCopyTint");
    PropertySheet source;
    source.SetTextureWithPlacement(mainTex, &texture, 2, 2, 0.5f, 0);
    source.SetVector(tint, 1, 0, 0, 1);
    source.AddColorProperty(tint);
    {
        // Created with new because the copy ends through Release and not at the end of a scope.
        PropertySheet* copy = new PropertySheet(source);
        EXPECT_EQ(texture.GetTexEnvUserCount(), 2u);
        // A slot that still named the source as its owner would tie the copy to the wrong sheet.
        EXPECT_EQ(copy->GetTexEnv(mainTex)->GetOwnerSheet(), copy);
        EXPECT_EQ(VectorOf(*copy, "_MainTex_ST"), (std::vector<float>{2, 2, 0.5f, 0}));
        EXPECT_TRUE(copy->IsColorProperty(tint));
        EXPECT_TRUE(copy->HasProperty(tint));
        copy->Release();
    }
    EXPECT_EQ(texture.GetTexEnvUserCount(), 1u);
    EXPECT_FALSE(source.HasProperty(InternPropertyName("_SheetCopyNothing")));
    // One vector and the slot's two derived ones, one slot, one colour id.
    EXPECT_EQ(source.GetMemoryUsage(), 344 + 8 * 1 + 20 * 3 + 28 * 1);
}

// The shut-down clears process-wide state, so it runs in a child process.
TEST(PropertySheet, ShutDownForgetsTheGlobalsAndTheShaderName)
{
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // In this style the child starts the test program afresh and runs this test up to the exit
    // statement, so the lines before it are executed there too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string savedName = ShaderLab::CurrentShaderName;
    ShaderLab::InitShaderLab();
    ShaderLab::CurrentShaderName = "Test/ShutDown";
    // The exit code tells the failures apart: 1 means that a global sheet or default slot is left,
    // 2 that only the shader name is. A mismatch does not end the test, so the lines below still
    // restore the state.
    EXPECT_EXIT(
        {
            ShaderLab::CleanupShaderLab();
            const bool sheets =
                ShaderLab::GetGlobalPropertySheetIfExists() == nullptr && ShaderLab::GetDefaultTexEnv(2) == nullptr;
            std::exit(!sheets ? 1 : ShaderLab::CurrentShaderName.empty() ? 0 : 2);
        },
        testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
    EXPECT_EQ(ShaderLab::CurrentShaderName, "Test/ShutDown") << "this process keeps its state";
    // The name is shared by the process, so later tests would see the test's value without this.
    ShaderLab::CurrentShaderName = savedName;
}
} // namespace property_sheet_tests
