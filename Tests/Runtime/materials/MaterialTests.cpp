// Materials over fixed-function shaders on a recording device: the sheet built from the shader
// and the saved values, what setters save and what only the sheet keeps, colour conversion in
// linear space, keywords around a pass, per-renderer copies, queues and tags, the state key.
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/materials/Material.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/serialize/TypeTree.h"
#include "Runtime/shaders/ColorSpaceConversion.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/ShaderKeywords.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/ShaderObjectTestSupport.h"
#include "Tests/Runtime/serialize/SerializeTestUtilities.h"
#include "Tests/Runtime/shaders/runtime/RuntimeShaderTestSupport.h"

namespace material_tests
{
using Darev::Material;

// The properties differ in who reads them: _Cull feeds a render state, _Color and _MainTex feed
// the pass's colour and texture, and _Gloss is declared but read by nothing. The state key tests
// depend on that difference.
const char* const kTintedShader = R"(Shader "Test/Tinted" {
Properties {
 _Color ("Color", Color) = (1,1,1,1)
 _MainTex ("Base", 2D) = "white" {}
 _Cull ("Cull", Float) = 2
 _Gloss ("Gloss", Float) = 0.5
}
SubShader {
 Tags { "Queue"="Transparent" }
 Pass { Cull [_Cull] Color [_Color] SetTexture [_MainTex] { combine texture * primary } }
}
Fallback Off
})";

class MaterialTest : public runtime_shader_test_support::RuntimeShaderTest
{
protected:
    // Loaded for every test, because materials without a usable shader of their own resolve to it
    // and many checks compare against GetInternalErrorShader.
    void SetUp() override { m_Objects.LoadErrorShader(shader_object_test_support::kFixedFunctionErrorShader); }

    // Serialises the material into memory. InitWrite ties the writer to the cache before the
    // transfer, and Finish has to come before the array is read, since buffered bytes reach it
    // only then.
    Bytes Write(Material& material)
    {
        DynamicArray<uint8_t> array;
        MemoryCacheWriter cacher(array);
        BinaryWriteTransfer writer;
        writer.GetCachedWriter().InitWrite(cacher);
        material.VirtualTransferWrite(writer);
        writer.GetCachedWriter().Finish();
        return ToBytes(array);
    }
    // Sends the material through its binary form into a new one made without a shader, so the
    // shader, values and keywords found on the result can only have come from the bytes.
    Material* ReadBack(Material& material)
    {
        const Bytes bytes = Write(material);
        Material* read = m_Objects.MakeMaterial(nullptr);
        DynamicArray<uint8_t> array = ToArray(bytes);
        MemoryCacheReader cacher(array);
        BinaryReadTransfer reader;
        reader.GetCachedReader().InitRead(cacher, 0, array.size());
        read->VirtualTransferRead(reader);
        // Checked apart from the values, since a read that ran past the data could still leave
        // some fields looking right.
        EXPECT_FALSE(reader.HasFailed());
        // Completes the load the way a file load would. Reading fills in only the saved fields,
        // and what is derived from them has to be set up afterwards.
        read->AwakeFromLoad(kAwakeLoadedFromDisk);
        return read;
    }

    shader_object_test_support::ShaderObjects m_Objects;
    const int m_Color = FastPropertyName("_Color").index;
    // No shader in these tests declares this name, so a value set for it has no saved entry to go
    // to.
    const int m_Undeclared = FastPropertyName("_Undeclared").index;
};

TEST_F(MaterialTest, AMaterialFromCodeDrawsWithTheErrorShaderAndNoKeywords)
{
    Material* material = m_Objects.MakeMaterial(nullptr);
    EXPECT_EQ(material->GetShader(), Shader::GetInternalErrorShader());
    // The sheet already exists although nothing has been set or drawn: the error shader's
    // properties are enough to build it.
    EXPECT_NE(material->GetPropertiesIfBuilt(), nullptr);
    EXPECT_EQ(material->GetShaderKeywordSet().GetMask(), 0u);
    EXPECT_EQ(material->GetPassCount(), 1);
    EXPECT_EQ(material->GetStateKey(), 0) << "no shader of its own: no hashes";
    // Without a shader of its own the default text answers, even for the error shader's tag.
    EXPECT_EQ(material->GetTag("Mark", false, "none"), "none");
}

TEST_F(MaterialTest, SavedValuesSurviveAFileWhileUndeclaredOnesLiveOnlyInTheSheet)
{
    Material* material = m_Objects.MakeMaterial(m_Objects.Make(kTintedShader));
    material->SetName("Rock");
    material->SetColor(m_Color, ColorRGBAf{0.25f, 0.5f, 0.75f, 1.0f});
    material->SetColor(m_Undeclared, ColorRGBAf{1.0f, 0.0f, 0.0f, 1.0f});
    // Zero is a real queue, not a mark for "unset". It has to survive the file as zero, where a
    // test for non-zero would lose it.
    material->SetCustomRenderQueue(0);
    material->SetShaderKeywords({"SHINY"});
    EXPECT_FLOAT_EQ(material->GetColor(m_Undeclared).r, 1.0f);
    // The getter above answers from the sheet, while this looks at what would be written to a
    // file. The undeclared colour is in the first and not in the second.
    EXPECT_EQ(material->GetSavedProperties().m_Colors.count(FastPropertyName("_Undeclared")), 0u);
    EXPECT_EQ(material->GetActualRenderQueue(), 0) << "only a negative queue defers to the shader";

    Material* read = ReadBack(*material);
    EXPECT_STREQ(read->GetName(), "Rock");
    EXPECT_EQ(read->GetShaderInstanceID(), material->GetShaderInstanceID());
    EXPECT_EQ(read->GetShaderKeywords(), std::vector<std::string>{"SHINY"});
    EXPECT_EQ(read->GetActualRenderQueue(), 0);
    EXPECT_FLOAT_EQ(read->GetColor(m_Color).b, 0.75f);
    EXPECT_FALSE(read->HasProperty(m_Undeclared));
    // A colour that is missing reads as zero, alpha included. The one set before saving had alpha
    // 1, so 0 shows that it was lost and not merely changed.
    EXPECT_EQ(read->GetColor(m_Undeclared).a, 0.0f);

    read->SetCustomRenderQueue(-1);
    EXPECT_EQ(read->GetActualRenderQueue(), 3000) << "the shader's Transparent queue";
    EXPECT_EQ(read->GetTag("Queue", false, ""), "Transparent");
}

TEST_F(MaterialTest, InLinearSpaceColoursAreConvertedIntoTheSheetAndBack)
{
    // The query is global, so the old one is kept and set again on the last line. Later tests
    // would otherwise convert their colours too.
    const ActiveColorSpaceQuery previous = GetActiveColorSpaceQuery();
    SetActiveColorSpaceQuery([] { return kLinearColorSpace; });
    Material* material = m_Objects.MakeMaterial(m_Objects.Make(kTintedShader));
    material->SetColor(m_Color, ColorRGBAf{0.5f, 0.5f, 0.5f, 0.5f});
    const float* stored = material->GetPropertiesIfBuilt()->GetVectorPtr(m_Color);
    // The sRGB curve gives ((0.5 + 0.055) / 1.055) ^ 2.4 = 0.21404. This reads the sheet directly,
    // because GetColor would convert the value back and hide it.
    EXPECT_NEAR(stored[0], 0.21404f, 1e-5f);
    EXPECT_FLOAT_EQ(stored[3], 0.5f) << "alpha is not converted";
    const ColorRGBAf back = material->GetColor(m_Color);
    EXPECT_NEAR(back.r, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(back.a, 0.5f);
    material->SetColor(m_Color, ColorRGBAf{2.0f, 0.0f, 0.0f, 1.0f});
    // Values above 1 are not clamped but follow a plain power: 2 ^ 2.4 = 5.278.
    EXPECT_NEAR(material->GetPropertiesIfBuilt()->GetVectorPtr(m_Color)[0], 5.278f, 1e-3f);
    // A single component is converted whichever it is, alpha included.
    material->SetColorComponent(m_Color, 3, 0.5f);
    // The same 0.5 that SetColor left alone as alpha is stored as 0.21404 when it arrives as
    // component 3.
    EXPECT_NEAR(material->GetPropertiesIfBuilt()->GetVectorPtr(m_Color)[3], 0.21404f, 1e-5f);
    SetActiveColorSpaceQuery(previous);
}

TEST_F(MaterialTest, KeywordsJoinTheGlobalSetOnlyWhileAPassApplies)
{
    Material* material = m_Objects.MakeMaterial(m_Objects.Make(kTintedShader));
    material->EnableKeyword("SHINY");
    // Set and key are taken after the first enable. Enabling the same keyword again must add no
    // second entry and change neither of them.
    const ShaderKeywordSet set = material->GetShaderKeywordSet();
    const int32_t key = material->GetStateKey();
    material->EnableKeyword("SHINY");
    EXPECT_EQ(material->GetShaderKeywords().size(), 1u);
    EXPECT_EQ(material->GetShaderKeywordSet(), set);
    EXPECT_EQ(material->GetStateKey(), key);

    const ShaderKeywordSet before = g_ShaderKeywords;
    material->SetPass(0, 0);
    EXPECT_EQ(g_ShaderKeywords, before);
    // The keyword's index is its bit in the 64-bit mask. The 1 is widened before the shift, as an
    // index of 32 or more would overflow an int.
    EXPECT_NE(set.GetMask() & (uint64_t(1) << GetOrCreateShaderKeyword("SHINY")), 0u);
}

TEST_F(MaterialTest, ANullShaderKeepsTheSheetAndDrawsWithTheErrorShader)
{
    Material* material = m_Objects.MakeMaterial(m_Objects.Make(kTintedShader));
    material->SetColor(m_Color, ColorRGBAf{0.0f, 1.0f, 0.0f, 1.0f});
    // Comparing the pointer, not just the values, shows that the sheet itself is kept and not
    // rebuilt with equal content.
    const ShaderLab::PropertySheet* sheet = material->GetPropertiesIfBuilt();
    material->SetShader(nullptr);
    EXPECT_EQ(material->GetPropertiesIfBuilt(), sheet);
    EXPECT_FLOAT_EQ(material->GetColor(m_Color).g, 1.0f);
    EXPECT_EQ(material->GetShader(), Shader::GetInternalErrorShader());
}

TEST_F(MaterialTest, ARendererGetsItsOwnCopyOnceAndCopiesOfCopiesStackTheSuffix)
{
    Material* shared = m_Objects.MakeMaterial(m_Objects.Make(kTintedShader));
    shared->SetName("Rock");
    shared->SetColor(m_Color, ColorRGBAf{0.0f, 0.0f, 1.0f, 1.0f});
    // These two serve only as owners. A copy records its owner's instance id, and that decides
    // whether a later request gets the same copy or a new one.
    Material* owner = m_Objects.MakeMaterial(nullptr);
    Material* other = m_Objects.MakeMaterial(nullptr);

    EXPECT_EQ(Material::GetInstantiatedMaterial(shared, nullptr, 0), shared) << "a shared material with no owner";
    Material* copy = Material::GetInstantiatedMaterial(shared, owner, 0);
    // GetInstantiatedMaterial creates the copy outside the helper, so it is handed over here to be
    // destroyed with the others.
    m_Objects.Own(copy);
    EXPECT_STREQ(copy->GetName(), "Rock (Instance)");
    EXPECT_EQ(copy->GetOwnerInstanceID(), owner->GetInstanceID());
    EXPECT_FLOAT_EQ(copy->GetColor(m_Color).b, 1.0f);
    EXPECT_NE(copy->GetPropertiesIfBuilt(), shared->GetPropertiesIfBuilt());
    // A copy that already belongs to the asking owner is returned as it is, so repeated requests
    // do not pile up materials or name suffixes.
    EXPECT_EQ(Material::GetInstantiatedMaterial(copy, owner, 0), copy);

    // The copy belongs to another owner, so it is treated like a shared material: copied again,
    // with its name, suffix included, as the base for the next one.
    Material* copyOfCopy = Material::GetInstantiatedMaterial(copy, other, 0);
    m_Objects.Own(copyOfCopy);
    EXPECT_STREQ(copyOfCopy->GetName(), "Rock (Instance) (Instance)");
    copyOfCopy->SetColor(m_Color, ColorRGBAf{1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_FLOAT_EQ(copy->GetColor(m_Color).b, 1.0f) << "the source is not changed";
}

TEST_F(MaterialTest, OnlyPropertiesTheRenderStatesReadChangeTheStateKey)
{
    Material* material = m_Objects.MakeMaterial(m_Objects.Make(kTintedShader));
    const int32_t initial = material->GetStateKey();
    // Declared by the shader but read by no render state, so the change must leave the key alone.
    material->SetFloat(FastPropertyName("_Gloss").index, 0.9f);
    EXPECT_EQ(material->GetStateKey(), initial);
    material->SetFloat(FastPropertyName("_Cull").index, 0.0f);
    EXPECT_NE(material->GetStateKey(), initial);
    EXPECT_TRUE(material->ArePropertiesDirty());
    // Applying a pass is what clears the dirty mark. Reading the state key, as above, does not.
    material->SetPass(0, 0);
    EXPECT_FALSE(material->ArePropertiesDirty());
}
// Fixed function, no render state reading a property: no hash moves with _Cull.
const char* const kPlainShader = R"(Shader "Test/Plain" {
Properties { _Color ("Color", Color) = (1,1,1,1) _Cull ("Cull", Float) = 2 }
SubShader { Pass { Color [_Color] } }
Fallback Off
})";

// The state key follows the shader the material has now: another one set, its text parsed
// again with a render state that reads _Cull, and the shader destroyed.
TEST_F(MaterialTest, APropertyChangeFollowsTheShaderThroughChangesReloadsAndDestruction)
{
    const int cull = FastPropertyName("_Cull").index;
    Shader* tinted = m_Objects.Make(kTintedShader);
    // Made directly, not through m_Objects, because the test destroys this shader itself further
    // down.
    Shader* plain = CreateObjectOfType<Shader>();
    plain->SetScript(kPlainShader);
    Material* material = m_Objects.MakeMaterial(plain);
    material->SetFloat(cull, 0.0f);
    EXPECT_EQ(material->GetStateKey(), 0) << "no render state reads _Cull";

    material->SetShader(tinted);
    // The key is taken with _Cull at 0, then the property moves to 1. The material must now use
    // the new shader's list of state properties, as the old one lists none.
    const int32_t onTinted = material->GetStateKey();
    material->SetFloat(cull, 1.0f);
    EXPECT_NE(material->GetStateKey(), onTinted) << "the new shader's render state reads it";
    material->SetShader(plain);
    EXPECT_EQ(material->GetStateKey(), 0);

    // The text changes to one whose render state reads _Cull, parsed by a reload.
    std::string text = kPlainShader;
    // 14 is the length of "Color [_Color]". The Properties line has "Color" followed by a
    // parenthesis, so the first match is the one in the pass, which becomes "Cull [_Cull] Color
    // [_Color]".
    text.replace(text.find("Color [_Color]"), 14, "Cull [_Cull] Color [_Color]");
    // The qualified call goes to the base class and only replaces the stored text. Shader's own
    // SetScript would parse at once and leave nothing for the reload to show.
    plain->TextAsset::SetScript(text, false);
    Shader::ReloadAllShaders();
    const int32_t reloaded = material->GetStateKey();
    EXPECT_NE(reloaded, 0) << "the reload computes the hashes again";
    material->SetFloat(cull, 2.0f);
    EXPECT_NE(material->GetStateKey(), reloaded);

    // Destroyed while the material still refers to it. The next GetShader must fall back to the
    // error shader instead of returning the dead object.
    DestroySingleObject(plain);
    EXPECT_EQ(material->GetShader(), Shader::GetInternalErrorShader()) << "a destroyed shader is not kept";
    const int32_t before = material->GetStateKey();
    material->SetFloat(cull, 0.0f);
    EXPECT_EQ(material->GetStateKey(), before) << "no shader of its own: no hash moves";
    // The value is still stored and readable. Only its effect on the key has gone with the shader.
    EXPECT_FLOAT_EQ(material->GetFloat(cull), 0.0f);
}

TEST_F(MaterialTest, CopiedPropertiesAreTheSourcesSavedValuesAndAnIndependentSheet)
{
    const int cull = FastPropertyName("_Cull").index;
    Material* source = m_Objects.MakeMaterial(m_Objects.Make(kTintedShader));
    source->SetColor(m_Color, ColorRGBAf{0.0f, 1.0f, 0.0f, 1.0f});
    // Lives in the source's sheet alone, so releasing that sheet drops it and the copy has nothing
    // to receive.
    source->SetColor(m_Undeclared, ColorRGBAf{0.0f, 0.0f, 1.0f, 1.0f});
    source->SetFloat(cull, 0.0f);
    // Queue and keywords get values that differ from a new material's -1 and empty list, so the
    // checks on the target would notice if they were copied.
    source->SetCustomRenderQueue(5);
    source->SetShaderKeywords({"SHINY"});
    source->ReleasePropertySheet(); // the copy builds the source's sheet first

    Shader* tinted = source->GetShader();
    Material* target = m_Objects.MakeMaterial(m_Objects.Make(kPlainShader));
    Shader* plain = target->GetShader();
    target->CopyPropertiesFromMaterial(*source);
    EXPECT_EQ(target->GetShader(), plain) << "the shader is not copied";
    EXPECT_EQ(target->GetCustomRenderQueue(), -1);
    EXPECT_TRUE(target->GetShaderKeywords().empty());
    EXPECT_TRUE(target->ArePropertiesDirty());
    EXPECT_FLOAT_EQ(target->GetColor(m_Color).g, 1.0f);
    EXPECT_FLOAT_EQ(target->GetFloat(cull), 0.0f);
    EXPECT_EQ(target->GetSavedProperties().m_Colors.size(), source->GetSavedProperties().m_Colors.size());
    EXPECT_FALSE(target->HasProperty(m_Undeclared)) << "the rebuilt source sheet holds only saved values";
    EXPECT_EQ(target->GetStateKey(), 0) << "hashed with its own shader, which reads no state property";

    // Two pointers to one sheet would make the copied values match trivially, and the change to
    // the source below would reach the target.
    ASSERT_NE(target->GetPropertiesIfBuilt(), source->GetPropertiesIfBuilt());
    source->SetColor(m_Color, ColorRGBAf{1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_FLOAT_EQ(target->GetColor(m_Color).g, 1.0f) << "the sheets are independent";
    target->SetShader(tinted);
    // The copied _Cull had no effect on the key under the plain shader. It counts as soon as a
    // shader whose render state reads it is set.
    EXPECT_NE(target->GetStateKey(), 0);
}

TEST_F(MaterialTest, MemorySizeIsTheObjectsPlusItsSheets)
{
    Material* material = m_Objects.MakeMaterial(m_Objects.Make(kTintedShader));
    // Taken while the sheet exists, so the size after releasing it must be smaller by exactly this
    // amount.
    const int sheet = material->GetPropertiesIfBuilt()->GetMemoryUsage();
    EXPECT_GT(sheet, 0);
    const int64_t withSheet = material->GetRuntimeMemorySize();
    material->ReleasePropertySheet();
    EXPECT_EQ(material->GetRuntimeMemorySize(), withSheet - sheet);
    // Setting a value builds the released sheet again. It now holds the undeclared colour besides
    // the shader's own properties, so the total ends above the first one.
    material->SetColor(m_Undeclared, ColorRGBAf{1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(material->GetRuntimeMemorySize(), withSheet - sheet + material->GetPropertiesIfBuilt()->GetMemoryUsage());
    EXPECT_GT(material->GetRuntimeMemorySize(), withSheet) << "one more vector";
}

// An animated binding's component comes from stored data and may name a fifth value or more.
TEST_F(MaterialTest, ComponentSettersRefuseAComponentPastTheFourthAndChangeNothing)
{
    const FastPropertyName mainTex("_MainTex");
    Material* material = m_Objects.MakeMaterial(m_Objects.Make(kTintedShader));
    material->SetColor(m_Color, ColorRGBAf{0.25f, 0.5f, 0.75f, 1.0f});
    material->SetPass(0, 0); // clears the dirty mark
    ConsoleCapture console;
    // 4 is the first index past the end, 15 lies well beyond it, and -1 catches a check that tests
    // only the upper bound.
    for (int component : {4, 15, -1})
    {
        material->SetColorComponent(m_Color, component, 9.0f);
        material->SetTextureScaleOffsetComponent(mainTex.index, component, 9.0f);
    }
    EXPECT_NE(console.Text().find("Material::SetColorComponent: component 15 is not 0 to 3."), std::string::npos);
    EXPECT_NE(console.Text().find("Material::SetTextureScaleOffsetComponent: component -1 is not 0 to 3."),
              std::string::npos);
    // The saved values are compared apart from the sheet, since a setter writes to both and either
    // could have been changed.
    const ColorRGBAf saved = material->GetSavedProperties().m_Colors.at(FastPropertyName("_Color"));
    EXPECT_EQ(std::vector<float>({saved.r, saved.g, saved.b, saved.a}), std::vector<float>({0.25f, 0.5f, 0.75f, 1.0f}));
    const DarevTexEnv& slot = material->GetSavedProperties().m_TexEnvs.at(mainTex);
    // Scale 1, 1 and offset 0, 0 are the values of a slot nobody has set. A 9 in any of them would
    // mean a refused component was written after all.
    EXPECT_EQ(std::vector<float>({slot.m_Scale.x, slot.m_Scale.y, slot.m_Offset.x, slot.m_Offset.y}),
              std::vector<float>({1.0f, 1.0f, 0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(material->GetColor(m_Color).b, 0.75f);
    // A refused call must not mark the material dirty either. The SetPass above is needed for this
    // check, because the earlier SetColor had already set the mark.
    EXPECT_FALSE(material->ArePropertiesDirty());
}

// One ordinary pass and one tagged as shadow caster, with no collector pass, so a single shader
// gives both the case that applies and the one that is refused.
const char* const kCasterShader = R"(Shader "Test/Caster" {
SubShader {
 Pass { Color (1,1,1,1) }
 Pass { Tags { "LightMode"="ShadowCaster" } Color (0,0,0,1) }
}
Fallback Off
})";

// The shadow loops ask for the pass first; one that is not there is refused, not applied.
TEST_F(MaterialTest, ShadowPassesApplyWithTheMaterialsKeywordsAndAMissingOneIsRefused)
{
    Shader* caster = m_Objects.Make(kCasterShader);
    Material* material = m_Objects.MakeMaterial(caster);
    material->EnableKeyword("SHINY");
    const ShaderKeywordSet before = g_ShaderKeywords;
    EXPECT_NE(material->SetShadowCasterPass(0), nullptr);
    // The material's SHINY keyword counts only while the pass is applied, so the global set is
    // unchanged afterwards, as with SetPass.
    EXPECT_EQ(g_ShaderKeywords, before);

    ConsoleCapture console;
    EXPECT_EQ(material->SetShadowCollectorPass(0), nullptr);
    EXPECT_NE(console.Text().find("Material: no shadow collector pass of sub-shader 0 to apply."), std::string::npos);
    // The shader has a single sub-shader, index 0, so 3 must be turned down and not used to reach
    // past the end.
    EXPECT_EQ(material->SetShadowCasterPass(3), nullptr) << "no such sub-shader";
    EXPECT_EQ(material->SetShadowCasterPassWithShader(nullptr, 0), nullptr);

    // A shader still pending has no runtime shader to take a pass from.
    Material* onPending = m_Objects.MakeMaterial(m_Objects.MakePending("Test/Pending", kCasterShader));
    // Emptied so that the search below can match only messages from the pending shader and not
    // those of the refusals above.
    console.Clear();
    EXPECT_EQ(onPending->SetShadowCasterPass(0), nullptr);
    EXPECT_EQ(onPending->SetShadowCollectorPassWithShader(caster, 0), nullptr);
    EXPECT_NE(console.Text().find("Material: no shadow caster pass of sub-shader 0 to apply."), std::string::npos);
    // Refused calls must leave the global keywords alone too. One that returned early with the
    // material's set still joined would fail here.
    EXPECT_EQ(g_ShaderKeywords, before);
}

} // namespace material_tests
