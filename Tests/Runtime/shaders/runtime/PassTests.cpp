/*
 * Checks a shader pass on a device that records instead of rendering: the light mode worked out
 * from its tags, the warnings given when it cannot run, what applying it returns, and how its
 * state hash varies. The tests build passes by hand, change global capabilities and the current
 * shader name, and compare results with console text captured around single calls. The fixture
 * puts those globals back afterwards, so the tests do not depend on their order.
 */
#include <gtest/gtest.h>

#include <string>

#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/shaders/ShaderPlatforms.h"
#include "Runtime/shaders/ShaderTags.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace
{
// Passes are freed by their last release.
struct PassReference
{
    ShaderLab::Pass* pass;
    // Takes the creator's reference of a new pass; the destructor gives it up once, so one
    // PassReference must own one pass.
    explicit PassReference(int kind) : pass(new ShaderLab::Pass(kind)) {}
    ~PassReference() { pass->Release(); }
    ShaderLab::Pass* operator->() const { return pass; }
};

class PassTest : public ::testing::Test
{
protected:
    PassTest() : m_SavedCaps(GetDeviceCapabilities()), m_SavedName(ShaderLab::CurrentShaderName) {}
    ~PassTest() override
    {
        // Assigns through the returned reference, which overwrites the global capabilities. Being
        // in the destructor, this also happens after a failed assertion.
        GetDeviceCapabilities() = m_SavedCaps;
        ShaderLab::CurrentShaderName = m_SavedName;
    }

    DeviceCapabilities m_SavedCaps;
    std::string m_SavedName;
    // Declared last, so the capabilities and the name are copied before the recording device is
    // constructed.
    ScopedRecordingGfxDevice m_Device;
};
} // namespace

TEST_F(PassTest, LightModeComesFromTheTagsCaseInsensitively)
{
    struct Case
    {
        const char* lightMode; // null: no tag
        const char* options;
        bool lighting;
        int mode;
        // The mode sits in the upper 16 bits and the option bits below it: mode 9 with
        // softvegetation gives (9 << 16) | 1.
        uint32_t word;
        const char* logged;
    };
    // Without a tag the lighting flag decides between modes 0 and 1. A known tag wins over the
    // flag, as ShadowCollector gives 9 with lighting on. An unknown tag is logged and gives 0, not
    // the lit default of 1.
    const Case cases[] = {
        {nullptr, nullptr, false, 0, 0, ""},
        {nullptr, nullptr, true, 1, 1u << 16, ""},
        {"forwardbase", nullptr, false, 4, 4u << 16, ""},
        {"ShadowCollector", "softvegetation", true, 9, (9u << 16) | 1u, ""},
        {"Forward", nullptr, true, 0, 0, "Invalid lightMode: Forward"},
    };
    for (const Case& c : cases)
    {
        PassReference pass(ShaderLab::kPassNormal);
        pass->GetState().lighting = c.lighting;
        if (c.lightMode != nullptr)
            pass->GetTags()[GetShaderTagID("LIGHTMODE")] = GetShaderTagID(c.lightMode);
        if (c.options != nullptr)
            pass->GetTags()[GetShaderTagID("REQUIREOPTIONS")] = GetShaderTagID(c.options);
        ConsoleCapture console;
        EXPECT_EQ(pass->ComputeLightMode(), c.mode);
        EXPECT_EQ(pass->GetLightModeWord(), c.word);
        // Searching for an empty string succeeds in any text, so the cases that expect silence
        // need the separate comparison below.
        EXPECT_NE(console.Text().find(c.logged), std::string::npos) << console.Text();
        if (c.logged[0] == '\0')
        {
            EXPECT_EQ(console.Text(), "");
        }
    }
}

TEST_F(PassTest, SupportTestReportsWhatTheDeviceCannotRun)
{
    ShaderLab::CurrentShaderName = "S";
    PassReference placeholder(ShaderLab::kPassUsePassPlaceholder);
    EXPECT_FALSE(placeholder->IsSupported(nullptr));

    PassReference pass(ShaderLab::kPassNormal);
    pass->SetName("P");
    pass->GetState().GetDeviceStates(0, nullptr);
    // The pass has no programs, so without fixed function there is nothing to run it with.
    GetDeviceCapabilities().hasFixedFunction = false;
    {
        ConsoleCapture console;
        EXPECT_FALSE(pass->IsSupported(nullptr));
        EXPECT_EQ(console.Text(),
                  "WARNING: Shader Unsupported: 'S' - Pass 'P' has no shader programs (Fixed-Function not supported)\n");
    }
    // Fixed function is allowed again so that the check gets as far as the texture stages.
    GetDeviceCapabilities().hasFixedFunction = true;
    pass->GetTextureStages().resize(2);
    {
        // The recording device makes no combiners.
        ConsoleCapture console;
        EXPECT_FALSE(pass->IsSupported(nullptr));
        EXPECT_FALSE(pass->HasTextureCombiners());
        EXPECT_EQ(console.Text(), "WARNING: Shader Unsupported: 'S' - Invalid texture combiner\n");
    }

    // The invalid combiner stages are still in place, yet only the state message is expected, so
    // this flag has to be tested before them.
    pass->GetState().unsupported = true;
    ConsoleCapture console;
    EXPECT_FALSE(pass->IsSupported(nullptr));
    EXPECT_EQ(console.Text(), "WARNING: Shader Unsupported: 'S' - Pass 'P' shader state not supported\n");
}

TEST_F(PassTest, ApplyDrawsWithThePassBindingsWithoutAVertexProgram)
{
    PassReference pass(ShaderLab::kPassNormal);
    pass->GetState().GetDeviceStates(0, nullptr);
    pass->GetState().lighting = true;
    pass->GetTextureStages().resize(1);
    const uint32_t mask = pass->PrepareChannelBindings(nullptr);
    // Lighting brings in the normal and the single texture stage brings in the first texture
    // coordinate, next to the vertex position.
    EXPECT_EQ(mask, (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal) | (1u << kShaderChannelTexCoord0));
    // Apply returns the address of the pass's own bindings, so the pointer lasts no longer than
    // the pass. Grab and placeholder passes return null.
    EXPECT_EQ(pass->Apply(0, nullptr, nullptr), &pass->GetChannels());

    PassReference grab(ShaderLab::kPassGrab);
    EXPECT_EQ(grab->Apply(0, nullptr, nullptr), nullptr);
    PassReference placeholder(ShaderLab::kPassUsePassPlaceholder);
    EXPECT_EQ(placeholder->Apply(0, nullptr, nullptr), nullptr);
}

TEST_F(PassTest, StateHashTellsPassesAndKeywordSetsApart)
{
    PassReference first(ShaderLab::kPassNormal);
    PassReference second(ShaderLab::kPassNormal);
    EXPECT_EQ(first->ComputeStateHash(1, nullptr, nullptr), first->ComputeStateHash(1, nullptr, nullptr));
    EXPECT_NE(first->ComputeStateHash(1, nullptr, nullptr), first->ComputeStateHash(2, nullptr, nullptr));
    // Both passes are built alike and hashed with the same key, so the hash must include something
    // particular to each pass and not just its contents.
    EXPECT_NE(first->ComputeStateHash(1, nullptr, nullptr), second->ComputeStateHash(1, nullptr, nullptr));
}
