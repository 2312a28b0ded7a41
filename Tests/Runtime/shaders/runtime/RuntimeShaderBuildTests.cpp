/*
 * Builds runtime shaders from short shader texts and checks what comes out: default properties,
 * states, texture stages, passes, queue, error text and console text. Build replaces the fixture's
 * shader, parsed tree and console text, so a shader pointer taken from one call is dead once the
 * next call returns. Tests that refer to other shaders create a ShaderLibrary first, because its
 * constructor installs the lookup functions that UsePass, Fallback and Dependency go through.
 * Passes taken from another shader are the same objects with one more reference, which the tests
 * check by pointer and by reference count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/shaders/ShaderTags.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Tests/Runtime/shaders/runtime/RuntimeShaderTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"

namespace runtime_shader_build_tests
{
using namespace runtime_shader_test_support;

// The binary search needs the pass to keep its used ids in ascending order; on an unsorted list it
// can miss an id that is present.
bool Uses(ShaderLab::Pass& pass, const char* property)
{
    const std::vector<int32_t>& used = pass.GetUsedProperties();
    return std::binary_search(used.begin(), used.end(), InternPropertyName(property));
}

class RuntimeShaderBuild : public RuntimeShaderTest
{
protected:
    // Builds text on its own (no lookup table entry), keeping the console text.
    ShaderLab::RuntimeShader* Build(const std::string& text)
    {
        // Created ahead of the build so that what parsing and pass removal print lands in it. It
        // ends with this function, so the text is copied to m_Console before returning.
        ConsoleCapture console;
        // The argument is evaluated before reset runs, so the previous shader still exists while
        // the new one is built and is deleted right after, even when the result is null.
        // References it held on shared passes are therefore gone by the time Build returns.
        m_Shader.reset(ShaderLab::CreateRuntimeShaderFromText(text.data(), text.size(), m_Dependencies, false,
                                                              m_Parsed, m_Errors, 8));
        m_Console = console.Text();
        return m_Shader.get();
    }

    ShaderLab::ShaderDependencyList m_Dependencies;
    std::unique_ptr<ShaderLab::ParserShader> m_Parsed;
    ShaderErrors m_Errors;
    // Members of this class are destroyed before the RuntimeShaderTest destructor runs, so the
    // shader is freed while the fixture's device is still the current one.
    std::unique_ptr<ShaderLab::RuntimeShader> m_Shader;
    std::string m_Console;
};

TEST_F(RuntimeShaderBuild, PropertiesStatesStagesAndGrabPassesCarryOver)
{
    ShaderLab::RuntimeShader* shader = Build(R"(Shader "Test/Build" {
        Properties {
            _Color ("Colour", Color) = (1, 0.5, 0.25, 1)
            _Dir ("Direction", Vector) = (1, 0.5, 0.25, 1)
            _Cut ("Cut", Range(0, 1)) = 0.3
            _Cut ("Cut again", Float) = 0.7
            _MainTex ("Texture", 2D) = "white" {}
        }
        SubShader {
            Tags { "Queue" = "Transparent+1" "IgnoreProjector" = "TRUE" }
            Pass {
                Name "Base"
                Color [_Color]
                Blend [_Src] [_Dst]
                AlphaTest Greater [_Cut]
                SetTexture [_MainTex] { combine texture }
                SetTexture [darev_Lightmap] { constantColor (1, [_Tint], 0, 1) combine constant }
            }
            GrabPass { }
            GrabPass { "_Grabbed" }
        }
    })");
    ASSERT_NE(shader, nullptr) << ShaderErrorsText(m_Errors) << m_Console;
    EXPECT_NE(m_Parsed, nullptr) << "the parsed tree goes to the caller";

    const ShaderLab::PropertySheet& defaults = shader->GetDefaultProperties();
    // _Color and _Dir have the same four numbers, so only the declared type can set the colour
    // flag.
    EXPECT_TRUE(defaults.IsColorProperty(InternPropertyName("_Color")));
    EXPECT_FALSE(defaults.IsColorProperty(InternPropertyName("_Dir")));
    ASSERT_NE(defaults.GetFloatPtr(InternPropertyName("_Cut")), nullptr);
    EXPECT_FLOAT_EQ(*defaults.GetFloatPtr(InternPropertyName("_Cut")), 0.7f) << "the later declaration wins";
    EXPECT_NE(defaults.GetTexEnv(InternPropertyName("_MainTex")), nullptr);
    // The text declares no _MainTex_ST; the vector enters the defaults along with the texture
    // property.
    EXPECT_NE(defaults.GetVectorPtr(InternPropertyName("_MainTex_ST")), nullptr);
    // The caller receives a reference of its own and has to release it.
    ShaderLab::PropertySheet* materialSheet = shader->CreateMaterialSheet();
    EXPECT_TRUE(materialSheet->IsColorProperty(InternPropertyName("_Color")));
    materialSheet->Release();

    ASSERT_EQ(shader->GetSubShaderCount(), 1);
    ShaderLab::SubShader& subShader = shader->GetSubShader(0);
    // The three are the ordinary pass and the two grab passes, indexed in the order of the text.
    ASSERT_EQ(subShader.GetValidPassCount(), 3);
    ShaderLab::Pass& pass = *subShader.GetPass(0);
    EXPECT_EQ(pass.GetName(), "BASE");
    // Bracketed values stay references: the state stores the interned property id, to be resolved
    // from a property sheet later.
    EXPECT_EQ(pass.GetState().color.nameId, InternPropertyName("_Color"));
    EXPECT_EQ(pass.GetState().blend[0].nameId, InternPropertyName("_Src"));
    // The four ids come from different places: _Color from the Color command, _Cut from the alpha
    // test, _MainTex from a texture stage and _Tint from a single component of a constant colour.
    EXPECT_TRUE(Uses(pass, "_Color") && Uses(pass, "_Cut") && Uses(pass, "_MainTex") && Uses(pass, "_Tint"));
    EXPECT_FALSE(Uses(pass, "_Src") || Uses(pass, "_Dst") || Uses(pass, "darev_Lightmap"))
        << "blend factors and built-in textures are not recorded";
    ASSERT_EQ(pass.GetTextureStages().size(), 2u);
    EXPECT_FALSE(pass.GetTextureStages()[0].hasConstantColor);
    const TextureCombinerDesc& constant = pass.GetTextureStages()[1].combiner;
    EXPECT_TRUE(pass.GetTextureStages()[1].hasConstantColor);
    // -1 says that no single property supplies the whole vector. Each component then stands for
    // itself: the first is the literal 1, the second refers to _Tint.
    EXPECT_EQ(constant.constantColorNameId, -1);
    EXPECT_EQ(constant.constantColor[1].nameId, InternPropertyName("_Tint"));
    EXPECT_FLOAT_EQ(constant.constantColor[0].value, 1.0f);

    EXPECT_EQ(subShader.GetPass(1)->GetKind(), ShaderLab::kPassGrab);
    // A grab pass without a texture name reports -1, while a named one reports the interned id of
    // that name.
    EXPECT_EQ(subShader.GetPass(1)->GetGrabTextureName(), -1);
    EXPECT_EQ(subShader.GetPass(2)->GetGrabTextureName(), InternPropertyName("_Grabbed"));

    // The queue and projector values are read only after PostLoad. "Transparent+1" gives 3000 + 1
    // = 3001, and "TRUE" in capitals still counts as true.
    shader->PostLoad();
    EXPECT_EQ(shader->GetRenderQueue(), 3001);
    EXPECT_EQ(shader->GetSubShaderQueue(0), 3001);
    EXPECT_TRUE(shader->GetIgnoreProjector());
    EXPECT_EQ(subShader.GetRenderPathFlags(), 5u) << "unlit always-passes serve vertex-lit and forward";
}

TEST_F(RuntimeShaderBuild, ErrorsFailTheBuildButWarningsDoNot)
{
    struct Case
    {
        const char* text;
        bool built;
        // Null means the row leaves the text unchecked. Otherwise it must match the whole list in
        // the form that ShaderErrorsText writes: line, kind, message.
        const char* errors;
    };
    const Case cases[] = {
        {R"(Shader "Test/E" { SubShader { Pass { } } } junk)", false, "1 error: Parse error: syntax error\n"},
        {"Shader \"Test/E\" {\n#error stop here\nSubShader { Pass { } } }", false, nullptr},
        {"Shader \"Test/E\" {\n#warning only a warning\nSubShader { Pass { } } }", true, nullptr},
        {R"(Shader "Test/E" { SubShader { Pass { } } Fallback "Test/E" })", true,
         "0 warning: can't fallback to the same shader name 'Test/E'\n"},
    };
    for (const Case& c : cases)
    {
        ShaderLab::RuntimeShader* shader = Build(c.text);
        EXPECT_EQ(shader != nullptr, c.built) << c.text << "\n" << ShaderErrorsText(m_Errors);
        // A warning must not make HasErrors true, so the two warning rows have to build with it
        // false.
        EXPECT_EQ(m_Errors.HasErrors(), !c.built) << c.text;
        if (c.errors != nullptr)
        {
            EXPECT_EQ(ShaderErrorsText(m_Errors), c.errors) << c.text;
        }
        if (shader != nullptr)
        {
            // A fallback to the shader's own name is dropped with the warning, leaving the name as
            // empty as in the row that has no Fallback command.
            EXPECT_EQ(shader->GetFallbackName(), "") << c.text;
        }
    }
}

TEST_F(RuntimeShaderBuild, APassWhoseProgramFailsLeavesNoSubShaderWithoutFixedFunction)
{
    // With this off, a pass can run only through its programs. The fixture's destructor puts the
    // saved capabilities back, so the change ends with the test.
    GetDeviceCapabilities().hasFixedFunction = false;
    const std::string header = "WARNING: Shader Unsupported: 'Test/Bad' - ";
    for (const char* fallback : {"", "Fallback Off"})
    {
        SCOPED_TRACE(fallback);
        // "broken" in the source makes StandInProgram mark itself unsupported. The failure then
        // climbs from the programs to the pass, to its sub-shader and finally to the shader, which
        // comes back null.
        EXPECT_EQ(Build("Shader \"Test/Bad\" { SubShader { " + ProgramPass("P", "broken") + " } " + fallback + " }"),
                  nullptr);
        EXPECT_EQ(m_Console, header + "Pass 'P' has no shader programs (Fixed-Function not supported)\n" + header +
                                 "Pass 'P' removed.\n" + header + "All passes removed\n");
        // The console text is the same for both rows, but the error list differs: the text without
        // a Fallback command gets the warning, and "Fallback Off" silences it.
        EXPECT_EQ(ShaderErrorsText(m_Errors),
                  fallback[0] == '\0' ? "-1 warning: No subshaders can run on this graphics card\n" : "");
    }
}

// UsePass references against "Other": sub-shader 0 holds two passes named FORWARD (one written
// in lower case, which the parser upper-cases), one named BASE and one without a name; its
// sub-shader 1 has a FORWARD pass that is never consulted.
TEST_F(RuntimeShaderBuild, UsePassSharesThePassesOfSubShaderZeroByExactName)
{
    ShaderLibrary library;
    library.Add("Other", R"(Shader "Other" {
        SubShader { Pass { Name "FORWARD" } Pass { Name "BASE" } Pass { Name "forward" } Pass { } }
        SubShader { Pass { Name "FORWARD" } }
    })");
    struct Case
    {
        const char* reference;
        std::vector<int> otherPasses; // empty: the sub-shader holding the reference is dropped
        const char* errors;
    };
    // The first row has to be one that finds "Other", since that lookup builds its runtime shader
    // and the loop below dereferences it in every row. "Other/" has an empty pass name and so
    // matches the unnamed pass 3, while "Other/Forward" matches nothing because references are not
    // upper-cased.
    const Case cases[] = {
        {"Other/FORWARD", {0, 2}, ""},
        {"Other/BASE", {1}, ""},
        {"Other/", {3}, ""},
        {"Other/Forward", {}, ""},
        {"Nope/FORWARD", {}, ""},
        {"NoSlash", {}, "-1 error: UsePass: unable to separate shader/passname part in 'NoSlash'\n"},
        {"/FORWARD", {}, "-1 error: UsePass: unable to separate shader/passname part in '/FORWARD'\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reference);
        // OWN comes before the reference, so shared passes start at index 1. The second sub-shader
        // keeps the shader buildable when the first is dropped.
        ShaderLab::RuntimeShader* shader = Build(std::string("Shader \"Test/Use\" { SubShader { Pass { Name \"OWN\" } "
                                                             "UsePass \"") +
                                                 c.reference + "\" } SubShader { Pass { Name \"KEPT\" } } }");
        ASSERT_NE(shader, nullptr) << ShaderErrorsText(m_Errors);
        EXPECT_EQ(ShaderErrorsText(m_Errors), c.errors);
        ShaderLab::SubShader& otherSubShader = library.Get("Other").runtime->GetSubShader(0);
        // An unresolved reference removes the whole sub-shader, OWN included, so KEPT moves up to
        // index 0.
        if (c.otherPasses.empty())
        {
            ASSERT_EQ(shader->GetSubShaderCount(), 1);
            EXPECT_EQ(shader->GetSubShader(0).GetPass(0)->GetName(), "KEPT");
            continue;
        }
        ASSERT_EQ(shader->GetSubShaderCount(), 2);
        ShaderLab::SubShader& subShader = shader->GetSubShader(0);
        ASSERT_EQ(subShader.GetValidPassCount(), 1 + static_cast<int>(c.otherPasses.size()));
        for (size_t i = 0; i < c.otherPasses.size(); ++i)
        {
            ShaderLab::Pass* shared = otherSubShader.GetPass(c.otherPasses[i]);
            EXPECT_EQ(subShader.GetPass(1 + static_cast<int>(i)), shared);
            // One reference belongs to "Other" and one to the shader just built; the shader of the
            // previous row has already let go of its own.
            EXPECT_EQ(shared->GetRefCount(), 2);
        }
    }
    m_Shader.reset();
    EXPECT_EQ(library.Get("Other").runtime->GetSubShader(0).GetPass(0)->GetRefCount(), 1);

    // Shader names in references are not cut at any length.
    const std::string longName(300, 'L');
    library.Add(longName, "Shader \"" + longName + "\" { SubShader { Pass { Name \"FORWARD\" } } }");
    // The library is a local and goes before m_Shader does, so in the end the shared pass is held
    // by this shader's reference alone.
    ShaderLab::RuntimeShader* shader =
        Build("Shader \"Test/Use\" { SubShader { UsePass \"" + longName + "/FORWARD\" } }");
    ASSERT_NE(shader, nullptr) << ShaderErrorsText(m_Errors) << m_Console;
    EXPECT_EQ(shader->GetSubShader(0).GetPass(0), library.Get(longName).runtime->GetSubShader(0).GetPass(0));
}

TEST_F(RuntimeShaderBuild, FallbackSubShadersAreSharedCopiesAndAMissingOneIsReportedOnce)
{
    ShaderLab::RuntimeShader* shader =
        Build(R"(Shader "Test/F" { SubShader { Pass { Name "OWN" } } Fallback "Nope" })");
    ASSERT_NE(shader, nullptr);
    // The whole console text is compared, so a second report of the same missing fallback would
    // fail here. The shader is still built from its own sub-shader.
    EXPECT_EQ(m_Console, "Shader 'Test/F': fallback shader 'Nope' not found\n");
    EXPECT_EQ(shader->GetSubShaderCount(), 1);

    // Without fixed function the own sub-shader cannot run, so the fallback's copy, which
    // goes through the same removal, becomes sub-shader 0.
    GetDeviceCapabilities().hasFixedFunction = false;
    ShaderLibrary library;
    library.Add("Base", "Shader \"Base\" { SubShader { Tags { \"Queue\" = \"Overlay\" } LOD 300 " +
                            ProgramPass("B", "ok") + " } }");
    shader = Build(R"(Shader "Test/F" { SubShader { Pass { Name "OWN" } } Fallback "Base" })");
    ASSERT_NE(shader, nullptr) << ShaderErrorsText(m_Errors) << m_Console;
    ShaderLab::RuntimeShader& base = *library.Get("Base").runtime;
    ASSERT_EQ(shader->GetSubShaderCount(), 1);
    ShaderLab::SubShader& copy = shader->GetSubShader(0);
    // The sub-shader is a copy with its own LOD and tags, but its pass is the very object that
    // "Base" holds.
    EXPECT_EQ(copy.GetPass(0), base.GetSubShader(0).GetPass(0));
    EXPECT_EQ(copy.GetPass(0)->GetRefCount(), 2);
    EXPECT_EQ(copy.GetLOD(), 300);
    shader->PostLoad();
    // The queue comes from the fallback's "Overlay" tag, which stands for 4000, as the shader's
    // own sub-shader is gone.
    EXPECT_EQ(shader->GetRenderQueue(), 4000);
    EXPECT_EQ(library.Get("Base").lookups, 1);

    m_Shader.reset();
    EXPECT_EQ(base.GetSubShader(0).GetPass(0)->GetRefCount(), 1) << "the passes live on with their first owner";
}

TEST_F(RuntimeShaderBuild, AFallbackCycleEndsAtTheShaderBeingBuilt)
{
    ShaderLibrary library;
    // The missing dependency is there to show that it is reported without failing the build.
    library.Add("Test/A", R"(Shader "Test/A" { Dependency "X" = "Nope" SubShader { Pass { Name "A" } } Fallback "Test/B" })");
    library.Add("Test/B", R"(Shader "Test/B" { SubShader { Pass { Name "B" } } Fallback "Test/A" })");
    for (int build = 0; build < 2; ++build)
    {
        SCOPED_TRACE(build);
        ConsoleCapture console;
        // ShaderLibrary::Build marks the entry as built and drops its runtime shader before
        // parsing. When B looks up A during that time it gets an entry with a null runtime shader
        // instead of starting another build, which is what ends the cycle.
        ShaderLab::RuntimeShader* a = library.Build("Test/A");
        ASSERT_NE(a, nullptr);
        // The first build parses B inside A's; the rebuild finds B built and A's old runtime
        // shader already gone, so nothing reads it.
        const std::string cycle = build == 0 ? "Shader 'Test/B': fallback shader 'Test/A' not found\n" : "";
        // B's message comes first although the Dependency line precedes the Fallback in A's text:
        // B is built when the fallback is looked up, and A's missing dependency is reported after
        // that.
        EXPECT_EQ(console.Text(), cycle + "Shader 'Test/A': dependency 'X' shader 'Nope' not found\n");
        ASSERT_EQ(a->GetSubShaderCount(), 2);
        EXPECT_EQ(a->GetSubShader(1).GetPass(0), library.Get("Test/B").runtime->GetSubShader(0).GetPass(0));
        // B has only its own sub-shader, because A had none to offer while B was being built.
        EXPECT_EQ(library.Get("Test/B").runtime->GetSubShaderCount(), 1);
    }
    EXPECT_EQ(ShaderLab::CurrentShaderName, "Test/A");
}
} // namespace runtime_shader_build_tests
