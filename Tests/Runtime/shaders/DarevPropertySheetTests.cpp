/*
 * Checks the saved form of a property sheet as exact bytes, then how saved values and shader
 * defaults complete each other, and last the sRGB conversion functions. The expected bytes are
 * built by hand with AppendValue and AppendName, then compared with WriteValue's output or fed to
 * ReadValue. The stream holds texture slots, floats and colours in that order, each group led by
 * its count. Interned names are shared by the whole process, so where the order of ids matters a
 * test makes up its own names.
 */
#include <gtest/gtest.h>

#include <string>

#include "Runtime/shaders/ColorSpaceConversion.h"
#include "Runtime/shaders/DarevPropertySheet.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Tests/Runtime/serialize/SerializeTestUtilities.h"

namespace darev_property_sheet_tests
{
FastPropertyName NameOf(const std::string& text)
{
    return FastPropertyName(text.c_str());
}

// The length counts the characters without the padding. A name of 11 characters that starts at a
// multiple of four takes 4 + 11 bytes and then one zero.
void AppendName(Bytes& bytes, const std::string& name)
{
    AppendValue(bytes, static_cast<int32_t>(name.size()));
    bytes.insert(bytes.end(), name.begin(), name.end());
    // The padding depends on the size of the whole buffer, not of the name, so the buffer must
    // start at the beginning of the stream.
    while (bytes.size() % 4 != 0)
        bytes.push_back(0);
}

// Puts the previous colour-space query back when a test ends.
class ScopedColorSpace
{
public:
    // The initialiser list runs before the body, so the old query is read before it is replaced.
    explicit ScopedColorSpace(ActiveColorSpaceQuery query) : m_Previous(GetActiveColorSpaceQuery())
    {
        SetActiveColorSpaceQuery(query);
    }
    // Runs on every way out of the scope, also when a failed ASSERT leaves the test early.
    ~ScopedColorSpace() { SetActiveColorSpaceQuery(m_Previous); }

private:
    ActiveColorSpaceQuery m_Previous;
};

int LinearColorSpace()
{
    return kLinearColorSpace;
}

// B is interned before A, so walking the floats by id would write B first. The expected bytes have
// A first, which the writer can only reach by ordering on the text.
TEST(DarevPropertySheet, MapsAreWrittenInNameOrderWhateverTheInterningOrder)
{
    // An interned name keeps its id, so the seed gives a shuffled, repeated run new names that are
    // again interned in the order B, A.
    const std::string stem = "_SavedOrder" + std::to_string(::testing::UnitTest::GetInstance()->random_seed());
    DarevPropertySheet saved;
    saved.m_Floats[NameOf(stem + "B")] = 2.0f; // interned first: the smaller id
    saved.m_Floats[NameOf(stem + "A")] = 1.0f;
    ColorRGBAf red;
    red.r = 1.0f;
    red.a = 0.5f;
    saved.m_Colors[NameOf(stem + "C")] = red;

    Bytes expected;
    AppendValue(expected, 0); // no texture slots
    AppendValue(expected, 2);
    AppendName(expected, stem + "A");
    AppendValue(expected, 1.0f);
    AppendName(expected, stem + "B");
    AppendValue(expected, 2.0f);
    AppendValue(expected, 1);
    AppendName(expected, stem + "C");
    for (float component : {1.0f, 0.0f, 0.0f, 0.5f})
        AppendValue(expected, component);
    EXPECT_EQ(WriteValue(saved), expected);

    // Reads the bytes made by hand, not the writer's output, so the same mistake in writer and
    // reader cannot cancel out.
    DarevPropertySheet readBack;
    ASSERT_FALSE(ReadValue(expected, readBack).failed);
    EXPECT_EQ(readBack.m_Floats.at(NameOf(stem + "A")), 1.0f);
    EXPECT_EQ(readBack.m_Colors.at(NameOf(stem + "C")).a, 0.5f);
}

TEST(DarevPropertySheet, ATextureSlotTravelsAsReferenceScaleAndOffset)
{
    DarevPropertySheet saved;
    DarevTexEnv& slot = saved.m_TexEnvs[NameOf("_MainTex")];
    slot.m_Scale = {2.0f, 3.0f};
    slot.m_Offset = {0.5f, 0.25f};
    Bytes expected;
    AppendValue(expected, 1);
    AppendName(expected, "_MainTex");
    // The slot has no texture, yet its reference still takes its place in the stream as two zeros.
    AppendValue(expected, 0); // file id
    AppendValue(expected, 0); // path id
    for (float value : {2.0f, 3.0f, 0.5f, 0.25f})
        AppendValue(expected, value);
    // Empty float and colour maps still write their counts.
    AppendValue(expected, 0);
    AppendValue(expected, 0);
    EXPECT_EQ(WriteValue(saved), expected);
}

TEST(DarevPropertySheet, ARepeatedNameReadsItsFirstValue)
{
    Bytes bytes;
    AppendValue(bytes, 0);
    AppendValue(bytes, 2);
    AppendName(bytes, "_SavedTwice");
    AppendValue(bytes, 1.0f);
    AppendName(bytes, "_SavedTwice");
    AppendValue(bytes, 2.0f);
    AppendValue(bytes, 0);
    DarevPropertySheet saved;
    // Present before the read and absent from the bytes. The size of 1 below shows that reading
    // replaces the old content instead of adding to it.
    saved.m_Floats[NameOf("_SavedStale")] = 9.0f;
    ASSERT_FALSE(ReadValue(bytes, saved).failed);
    ASSERT_EQ(saved.m_Floats.size(), 1u);
    EXPECT_EQ(saved.m_Floats.at(NameOf("_SavedTwice")), 1.0f);
}

TEST(DarevPropertySheet, ShaderDefaultsFillWhatIsMissingAndSavedValuesFillTheSheet)
{
    ShaderLab::InitShaderLab();
    ShaderLab::PropertySheet defaults;
    const FastPropertyName mainTex = NameOf("_MainTex");
    const FastPropertyName tint = NameOf("_SavedTint");
    const FastPropertyName gloss = NameOf("_SavedGloss");
    defaults.AddTexEnv(mainTex.index, TexEnv(kTexDim2D, "white", "", 0));
    // The tint is stored as a plain vector. Only the AddColorProperty call on the next line marks
    // it as a colour, which is how it comes to be counted among m_Colors.
    defaults.SetVector(tint.index, 0.5f, 0.5f, 0.5f, 1.0f);
    defaults.AddColorProperty(tint.index);
    defaults.SetFloat(gloss.index, 0.25f);

    DarevPropertySheet saved;
    saved.m_Floats[gloss] = 0.75f;
    EXPECT_TRUE(saved.AddNewShaderProperties(defaults));
    EXPECT_EQ(saved.m_Floats.at(gloss), 0.75f) << "a saved value is kept";
    ASSERT_EQ(saved.m_TexEnvs.count(mainTex), 1u);
    EXPECT_EQ(saved.m_TexEnvs.at(mainTex).m_Scale.x, 1.0f);
    EXPECT_EQ(saved.m_TexEnvs.at(mainTex).m_Offset.y, 0.0f);
    EXPECT_TRUE(saved.m_TexEnvs.at(mainTex).m_Texture.IsNull());
    EXPECT_EQ(saved.m_Colors.size(), 1u) << "the slot's _ST and _TexelSize vectors are not colours";
    // Everything was added by the first call, so a second one finds nothing missing and returns
    // false.
    EXPECT_FALSE(saved.AddNewShaderProperties(defaults));

    saved.m_TexEnvs[mainTex].m_Scale = {2.0f, 2.0f};
    ColorRGBAf color;
    // This is the top of the curve's straight part: 0.04045 / 12.92 = 0.0031308, the red expected
    // below.
    color.r = 0.04045f;
    color.g = 1.0f;
    color.a = 0.5f;
    saved.m_Colors[tint] = color;
    ScopedColorSpace linear(&LinearColorSpace);
    // Starts as a copy of the defaults, so gloss is 0.25 here until the saved 0.75 is assigned.
    ShaderLab::PropertySheet material(defaults);
    saved.AssignDefinedPropertiesTo(material);
    EXPECT_EQ(*material.GetFloatPtr(gloss.index), 0.75f);
    const float* tintValue = material.GetVectorPtr(tint.index);
    EXPECT_NEAR(tintValue[0], 0.0031308f, 1e-6f);
    EXPECT_EQ(tintValue[1], 1.0f);
    EXPECT_EQ(tintValue[3], 0.5f) << "alpha stays";
    EXPECT_EQ(material.GetTexEnv(mainTex.index)->GetScaleX(), 2.0f);
}

TEST(DarevPropertySheet, AddMissingFromNeverOverwrites)
{
    DarevPropertySheet mine;
    DarevPropertySheet other;
    mine.m_Floats[NameOf("_SavedShared")] = 1.0f;
    other.m_Floats[NameOf("_SavedShared")] = 2.0f;
    other.m_Floats[NameOf("_SavedOnlyOther")] = 3.0f;
    mine.AddMissingFrom(other);
    EXPECT_EQ(mine.m_Floats.at(NameOf("_SavedShared")), 1.0f);
    EXPECT_EQ(mine.m_Floats.at(NameOf("_SavedOnlyOther")), 3.0f);
}

TEST(ColorSpaceConversion, ComponentsFollowTheSrgbCurve)
{
    EXPECT_NEAR(GammaToLinearSpace(0.04045f), 0.0031308f, 1e-7f);
    EXPECT_EQ(GammaToLinearSpace(1.0f), 1.0f);
    // Above the straight part: ((0.5 + 0.055) / 1.055) ^ 2.4 = 0.21404.
    EXPECT_NEAR(GammaToLinearSpace(0.5f), 0.214041f, 1e-5f);
    // Negative input is clamped to 0.
    EXPECT_EQ(LinearToGammaSpace(-1.0f), 0.0f);
    // On the straight part: 0.001 * 12.92 = 0.01292.
    EXPECT_NEAR(LinearToGammaSpace(0.001f), 0.01292f, 1e-7f);
    EXPECT_NEAR(LinearToGammaSpace(GammaToLinearSpace(0.5f)), 0.5f, 1e-4f);
}
} // namespace darev_property_sheet_tests
