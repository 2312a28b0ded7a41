/*
 * Checks how a runtime shader settles its sub-shaders: which passes survive on the current device,
 * and what PostLoad then derives from the survivors. The tests feed shader text to Build, which
 * creates the shader, runs PostLoad and keeps the console output, and then read the results
 * through the pointer it returns. That shader belongs to the fixture, so another Build in the same
 * test destroys the previous one and its pointer must not be used again. Where a test sets the
 * device's fixed-function capability, it does so before Build, because the setting changes which
 * passes and sub-shaders are kept.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/ShaderTags.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Tests/Runtime/shaders/runtime/RuntimeShaderTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"

namespace sub_shader_tests
{
using namespace runtime_shader_test_support;

class SubShaderChecks : public RuntimeShaderTest
{
protected:
    // The shader's sub-shaders, then a last one that always runs, so the shader is built even
    // when the ones under test are dropped; its LOD is above any that a case sets.
    ShaderLab::RuntimeShader* Build(const std::string& subShaders)
    {
        const std::string text = "Shader \"Test/Filter\" { " + subShaders + " SubShader { LOD 1000 " +
                                 ProgramPass("LAST", "ok") + " } }";
        // Spans creation and PostLoad alike, so m_Console holds what either printed and an exact
        // comparison also catches a message nobody expected.
        ConsoleCapture console;
        m_Shader.reset(ShaderLab::CreateRuntimeShaderFromText(text.data(), text.size(), m_Dependencies, false,
                                                              m_Parsed, m_Errors, 8));
        // Creation can yield null; PostLoad is then skipped and the null reaches the caller's
        // ASSERT_NE.
        if (m_Shader)
            m_Shader->PostLoad();
        m_Console = console.Text();
        return m_Shader.get();
    }

    ShaderLab::ShaderDependencyList m_Dependencies;
    std::unique_ptr<ShaderLab::ParserShader> m_Parsed;
    ShaderErrors m_Errors;
    // Declared after m_Dependencies and m_Parsed, so it is destroyed before them: members go in
    // reverse order of declaration.
    std::unique_ptr<ShaderLab::RuntimeShader> m_Shader;
    std::string m_Console;
};

const std::string kCaster = "Tags { \"LightMode\" = \"ShadowCaster\" }";

TEST_F(SubShaderChecks, UnsupportedPassesAreRemovedOrDropTheirSubShader)
{
    const std::string header = "WARNING: Shader Unsupported: 'Test/Filter' - ";
    // This string and badState open with the quote that closes the pass name, so the rows join
    // them directly to "Pass 'A".
    const std::string noPrograms = "' has no shader programs (Fixed-Function not supported)\n";
    const std::string badState = "' shader state not supported\n";
    struct Case
    {
        bool fixedFunction;
        std::string passes;
        std::string console;
        bool kept;
        // The counts and the flag below are read only for a kept sub-shader; rows that expect a
        // drop leave them at their defaults.
        int validPasses = 0;
        int totalPasses = 0;
        bool onlyShadowPassesLeft = false;
    };
    // What survives decides the outcome. In the first row removing A leaves only the shadow caster
    // C, and the sub-shader stays. In the third row the ordinary pass G would be left after A and
    // B are removed, and the whole sub-shader is dropped. With fixed function, a broken
    // "vertexlmrgbm" pass is taken out alone, while a broken pass without a light mode drops its
    // sub-shader.
    const Case cases[] = {
        {false, ProgramPass("A", "broken") + ProgramPass("C", "ok", kCaster),
         header + "Pass 'A" + noPrograms + header + "Pass 'A' removed.\n", true, 1, 1, true},
        {false, ProgramPass("A", "broken"),
         header + "Pass 'A" + noPrograms + header + "Pass 'A' removed.\n" + header + "All passes removed\n", false},
        {false, ProgramPass("A", "broken") + ProgramPass("B", "broken") + ProgramPass("G", "ok"),
         header + "Pass 'A" + noPrograms + header + "Pass 'A' removed.\n" + header + "Pass 'B" + noPrograms +
             header + "Pass 'B' removed.\n" + header + "Has unsupported passes\n",
         false},
        // An unsupported shadow pass stays in place without a message of its own.
        {false, ProgramPass("G", "ok") + ProgramPass("C", "broken", kCaster), header + "Pass 'C" + noPrograms, true,
         1, 2, false},
        {true, ProgramPass("L", "broken", "Tags { \"LightMode\" = \"vertexlmrgbm\" }") + ProgramPass("G", "ok"),
         header + "Pass 'L" + badState, true, 1, 1, false},
        {true, ProgramPass("A", "broken") + ProgramPass("G", "ok"), header + "Pass 'A" + badState, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.passes);
        GetDeviceCapabilities().hasFixedFunction = c.fixedFunction;
        ShaderLab::RuntimeShader* shader = Build("SubShader { " + c.passes + " }");
        ASSERT_NE(shader, nullptr) << ShaderErrorsText(m_Errors);
        EXPECT_EQ(m_Console, c.console);
        // LAST accounts for one. Once the tested sub-shader is dropped, index 0 is LAST itself, so
        // the pass checks below would read the wrong sub-shader; hence the early continue.
        ASSERT_EQ(shader->GetSubShaderCount(), c.kept ? 2 : 1);
        if (!c.kept)
            continue;
        const ShaderLab::SubShader& subShader = shader->GetSubShader(0);
        // A broken shadow pass stays in the total but is not valid, so G with a broken C gives 1
        // of 2. A removed pass leaves both counts, as A does in the first row with 1 of 1.
        EXPECT_EQ(subShader.GetValidPassCount(), c.validPasses);
        EXPECT_EQ(subShader.GetTotalPassCount(), c.totalPasses);
        EXPECT_EQ(subShader.GetOnlyShadowPassesLeft(), c.onlyShadowPassesLeft);
    }
}

// A clone shares the source's Pass objects by reference count and copies its LOD and shadow
// setting, but not the outcome of the support check or the derived render path flags.
TEST_F(SubShaderChecks, ACloneCountsEveryPassUntilItIsCheckedAgain)
{
    GetDeviceCapabilities().hasFixedFunction = false;
    ShaderLab::RuntimeShader* shader =
        Build("SubShader { Tags { \"ForceNoShadowCasting\" = \"True\" } LOD 150 " + ProgramPass("G", "ok") +
              ProgramPass("C", "broken", kCaster) + " }");
    ASSERT_NE(shader, nullptr);
    ShaderLab::SubShader& source = shader->GetSubShader(0);
    // The broken caster sits at index 1, past the valid count, which is what makes the clone's
    // count of 2 tell the two apart.
    ASSERT_EQ(source.GetValidPassCount(), 1);
    EXPECT_FALSE(source.CastsShadows());

    std::unique_ptr<ShaderLab::SubShader> clone(ShaderLab::SubShader::Clone(source));
    EXPECT_EQ(clone->GetValidPassCount(), 2);
    EXPECT_EQ(clone->GetPass(1), source.GetPass(1));
    EXPECT_EQ(source.GetPass(1)->GetRefCount(), 2);
    EXPECT_EQ(clone->GetLOD(), 150);
    EXPECT_FALSE(clone->CastsShadows());
    EXPECT_EQ(clone->GetRenderPathFlags(), 0u) << "derived again by PostLoad";

    // Borrowed from LAST, which holds the one reference; the insertion adds a second and shifts
    // the clone's own passes back by one.
    ShaderLab::Pass* inserted = shader->GetSubShader(1).GetPass(0);
    clone->InsertPassAtFront(inserted);
    EXPECT_EQ(clone->GetPass(0), inserted);
    EXPECT_EQ(clone->GetValidPassCount(), 3);
    EXPECT_EQ(inserted->GetRefCount(), 2);
    // Destroying the clone must give back its reference on inserted and shared passes alike, or
    // the counts below would stay at 2.
    clone.reset();
    EXPECT_EQ(inserted->GetRefCount(), 1);
    EXPECT_EQ(source.GetPass(1)->GetRefCount(), 1);
}

TEST_F(SubShaderChecks, PostLoadDerivesPathsShadowPassesAndQueues)
{
    struct Case
    {
        std::string subShaders;
        // Bit n stands for render path n: 5 is 1 + 4, so paths 0 and 2.
        uint32_t flags; // of sub-shader 0
        // Indexed by render path; -1 means that no sub-shader is chosen for that path.
        std::vector<int> pathSubShaders;
        // "Transparent+1" gives 3000 + 1 = 3001. "Overlay-" has a sign without a number, so it is
        // reported and the queue falls back to 2000, the value used without a Queue tag.
        int queue;
        std::string console;
    };
    const std::string vertex = "Pass { Tags { \"LightMode\" = \"Vertex\" } }";
    const std::string forward = "Pass { Tags { \"LightMode\" = \"ForwardBase\" } }";
    // Order matters between the sub-shaders. With the forward one first, path 0 moves on to
    // sub-shader 1. With the vertex one first, path 2 stays at -1 although the next sub-shader has
    // a forward pass.
    const Case cases[] = {
        {"SubShader { Pass { } }", 5u, {0, -1, 0, -1}, 2000, ""},
        {"SubShader { Pass { Lighting On } }", 1u, {0, -1, -1, -1}, 2000, ""},
        {"SubShader { " + forward + " Pass { Tags { \"LightMode\" = \"ForwardAdd\" } } }", 4u, {1, -1, 0, -1}, 2000,
         ""},
        {"SubShader { " + forward + " } SubShader { " + vertex + " }", 4u, {1, -1, 0, -1}, 2000, ""},
        {"SubShader { " + vertex + " } SubShader { " + forward + " }", 1u, {0, -1, -1, -1}, 2000, ""},
        {"SubShader { Tags { \"Queue\" = \"Transparent+1\" } Pass { } }", 5u, {0, -1, 0, -1}, 3001, ""},
        {"SubShader { Tags { \"Queue\" = \"Overlay-\" } Pass { } }", 5u, {0, -1, 0, -1}, 2000,
         "Undefined Queue: 'Overlay-'"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.subShaders);
        ShaderLab::RuntimeShader* shader = Build(c.subShaders);
        ASSERT_NE(shader, nullptr) << ShaderErrorsText(m_Errors);
        EXPECT_EQ(shader->GetSubShader(0).GetRenderPathFlags(), c.flags);
        for (int path = 0; path < ShaderLab::kRenderPathCount; ++path)
        {
            EXPECT_EQ(shader->GetSubShaderIndexForRenderPath(path), c.pathSubShaders[static_cast<size_t>(path)])
                << "path " << path;
        }
        EXPECT_EQ(shader->GetRenderQueue(), c.queue);
        if (c.console.empty())
        {
            EXPECT_EQ(m_Console, "");
        }
        else
        {
            EXPECT_NE(m_Console.find(c.console), std::string::npos) << m_Console;
        }
    }

    ShaderLab::RuntimeShader* shader = Build(
        "SubShader { LOD 200 Pass { } Pass { Tags { \"LightMode\" = \"shadowcaster\" } } } "
        "SubShader { LOD 100 Tags { \"IgnoreProjector\" = \"Yes\" \"Extra\" = \"Here\" } Pass { } }");
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(shader->GetSubShader(0).GetShadowCasterPassIndex(), 1);
    EXPECT_EQ(shader->GetSubShader(0).GetShadowCollectorPassIndex(), -1);
    EXPECT_EQ(shader->GetActiveSubShaderIndex(), 0);
    // Sub-shader 0 is active and the tag sits in sub-shader 1, so the second argument decides:
    // false finds it there, true does not.
    EXPECT_EQ(shader->GetTag(GetShaderTagID("Extra"), false), GetShaderTagID("Here"));
    EXPECT_EQ(shader->GetTag(GetShaderTagID("Extra"), true), -1);

    // A limit of 150 rules out LOD 200 and admits LOD 100. PostLoad runs again before the new
    // choice is read.
    shader->SetLOD(150);
    shader->PostLoad();
    EXPECT_EQ(shader->GetActiveSubShaderIndex(), 1);
    EXPECT_FALSE(shader->GetIgnoreProjector()) << "only the value true counts";
    shader->SetLOD(50);
    shader->PostLoad();
    // With a limit of 50 the active index still names sub-shader 0, so only the path table shows
    // that nothing is eligible.
    EXPECT_EQ(shader->GetActiveSubShaderIndex(), 0) << "none eligible";
    for (int path = 0; path < ShaderLab::kRenderPathCount; ++path)
        EXPECT_EQ(shader->GetSubShaderIndexForRenderPath(path), -1);
}

TEST_F(SubShaderChecks, StateKeyPropertiesAndDeviceStatesComeFromTheSurvivingPasses)
{
    // With fixed function the first sub-shader's broken pass drops it silently.
    ShaderLab::RuntimeShader* shader = Build("SubShader { " + ProgramPass("A", "broken", "Blend [_Only] One") +
                                             " } SubShader { Pass { ZTest [_Kept] } }");
    ASSERT_NE(shader, nullptr);
    // Three sub-shaders were written, counting LAST; two remain, so the one naming _Kept is now
    // index 0 and LAST is index 1.
    ASSERT_EQ(shader->GetSubShaderCount(), 2);
    const std::vector<int32_t>& stateIds = shader->GetStatePropertyIDs();
    EXPECT_EQ(std::count(stateIds.begin(), stateIds.end(), InternPropertyName("_Kept")), 1);
    EXPECT_EQ(std::count(stateIds.begin(), stateIds.end(), InternPropertyName("_Only")), 0);

    ShaderLab::Pass& pass = *shader->GetSubShader(1).GetPass(0);
    const size_t records = pass.GetState().GetDeviceStateCount();
    // Preparing twice with the same arguments must add a single record; the second call finds the
    // first one's.
    shader->PrepareDeviceStates(5, &shader->GetDefaultProperties());
    shader->PrepareDeviceStates(5, &shader->GetDefaultProperties());
    EXPECT_EQ(pass.GetState().GetDeviceStateCount(), records + 1);

    // These assertions make the checks after the release meaningful: the program and combiners
    // existed before they were let go.
    ASSERT_NE(pass.GetState().GetProgram(kShaderVertex), nullptr);
    ASSERT_TRUE(pass.HasTextureCombiners());
    shader->ReleaseDeviceResources();
    EXPECT_EQ(pass.GetState().GetProgram(kShaderVertex), nullptr);
    EXPECT_FALSE(pass.HasTextureCombiners());
}
} // namespace sub_shader_tests
