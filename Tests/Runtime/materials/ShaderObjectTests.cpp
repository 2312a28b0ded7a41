// Shader objects over fixed-function texts on a recording device: falling back to the error
// shader with its messages, other shaders named by UsePass and Fallback through the script
// mapper (a cycle included), light-mode passes, scheduled error shaders and the stored form.
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/materials/Shader.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/serialize/TypeTree.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/shaders/ShaderPlatforms.h"
#include "Runtime/shaders/ShaderTags.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/ShaderObjectTestSupport.h"
#include "Tests/Runtime/serialize/SerializeTestUtilities.h"
#include "Tests/Runtime/shaders/runtime/RuntimeShaderTestSupport.h"

namespace shader_object_tests
{
using shader_object_test_support::kFixedFunctionErrorShader;

class ShaderObjectTest : public runtime_shader_test_support::RuntimeShaderTest
{
protected:
    // Make parses the text at once and can hand back what was printed. MakePending leaves the
    // shader unparsed, without a runtime shader, until something asks for the parse.
    shader_object_test_support::ShaderObjects m_Objects;
};

// The search goes on one character after each match, so overlapping matches count: "aa" is found
// twice in "aaa". An empty part is found at each position and at the end, which gives the length
// plus one.
size_t CountOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST_F(ShaderObjectTest, TextThatDoesNotParseDrawsWithTheErrorShader)
{
    // The error shader has to be there before the broken one is made, because the default runtime
    // shader is handed over when a parse fails. The next test shows the other order.
    Shader* error = m_Objects.LoadErrorShader(kFixedFunctionErrorShader);
    ASSERT_NE(error, nullptr);
    ASSERT_NE(Shader::GetDefaultRuntimeShader(), nullptr);
    std::string console;
    Shader* broken = m_Objects.Make("Shader \"Test/Broken\" { SubShader { Pass { Colour } } }", &console);
    // The whole console text is compared, so a second message of any kind would fail the test as
    // well.
    EXPECT_EQ(console, "WARNING: Shader Unsupported: 'Test/Broken' - Setting to default shader.\n");
    EXPECT_FALSE(broken->IsSupported());
    EXPECT_EQ(broken->GetRuntimeShader(), Shader::GetDefaultRuntimeShader());
    // The name survives although the text gave no runtime shader of its own.
    EXPECT_STREQ(broken->GetName(), "Test/Broken");

    Darev::Material* material = m_Objects.MakeMaterial(broken);
    // The single pass is that of the error shader, reached through the broken shader.
    EXPECT_EQ(material->GetPassCount(), 1);
    EXPECT_NE(material->GetPropertiesIfBuilt(), nullptr);
}

TEST_F(ShaderObjectTest, BeforeTheErrorShaderAFailedShaderHasNoRuntimeShader)
{
    Shader* broken = m_Objects.Make("Shader \"Test/Broken\" { SubShader { Pass { Colour } } }");
    EXPECT_EQ(broken->GetRuntimeShader(), nullptr);
    EXPECT_FALSE(broken->IsSupported());
    // With no runtime shader to build from, the material has no property sheet either. Callers
    // have to expect null here.
    EXPECT_EQ(m_Objects.MakeMaterial(broken)->GetPropertiesIfBuilt(), nullptr);
}

TEST_F(ShaderObjectTest, UsePassTakesTheNamedPassesOfTheOtherShadersFirstSubShader)
{
    m_Objects.Make(R"(Shader "Other" {
 SubShader { Pass { Name "Forward" } Pass { Name "Forward" } Pass { Name "Other" } }
 SubShader { Pass { Name "Forward" } } })");
    // The first sub-shader takes both passes named "Forward" from the first sub-shader of Other
    // and adds its own, which makes three. The pass named "Other" and the second sub-shader of
    // Other are left alone. The two sub-shaders after it each hold a reference that finds nothing.
    Shader* user = m_Objects.Make(R"(Shader "Test/User" {
 SubShader { UsePass "Other/FORWARD" Pass { } }
 SubShader { UsePass "Other/Forward" }
 SubShader { UsePass "NoSlash" } })");
    ASSERT_TRUE(user->IsSupported());
    ShaderLab::RuntimeShader& runtime = *user->GetRuntimeShader();
    ASSERT_EQ(runtime.GetSubShaderCount(), 1) << "a reference that finds nothing drops its sub-shader";
    EXPECT_EQ(runtime.GetSubShader(0).GetValidPassCount(), 3);
    ShaderLab::Pass* shared = runtime.GetSubShader(0).GetPass(0);
    // Pass names are kept in upper case while the reference is compared as written. That is why
    // "Other/FORWARD" matches and "Other/Forward" does not.
    EXPECT_EQ(shared->GetName(), "FORWARD");
    EXPECT_GE(shared->GetRefCount(), 2) << "the pass is shared with Other";
    bool noSlash = false;
    // The list may hold other errors too, so it is searched for this one. The line is -1 because
    // the message belongs to no line of the text.
    for (const ShaderError& error : user->GetErrors())
        noSlash = noSlash || (error.line == -1 &&
                              error.message == "UsePass: unable to separate shader/passname part in 'NoSlash'");
    EXPECT_TRUE(noSlash);
    // Two references name Other but it is listed once, and the reference without a slash adds
    // nothing.
    ASSERT_EQ(user->GetDependencies().size(), 1u);
    EXPECT_STREQ(user->GetDependencies()[0]->GetName(), "Other");
}

TEST_F(ShaderObjectTest, AMissingFallbackIsReportedOnceAndACycleEndsWithoutOne)
{
    std::string console;
    // The shader stays supported, since its own sub-shader is enough. A missing fallback costs
    // only the message.
    Shader* lone = m_Objects.Make("Shader \"Test/F\" { SubShader { Pass { } } Fallback \"Nope\" }", &console);
    EXPECT_TRUE(lone->IsSupported());
    EXPECT_EQ(CountOf(console, "Shader 'Test/F': fallback shader 'Nope' not found\n"), 1u) << console;

    // A names B and B names A: B is parsed while A is, and A, being parsed, has no runtime
    // shader to lend.
    Shader* a = m_Objects.MakePending("A", "Shader \"A\" { SubShader { Pass { } } Fallback \"B\" }");
    // Both shaders exist before either is parsed. Had A been parsed as soon as it was made, B
    // would not have been there to find.
    Shader* b = m_Objects.MakePending("B", "Shader \"B\" { SubShader { Pass { } } Fallback \"A\" }");
    {
        // The capture covers just this parse, and its text has to be taken before the scope
        // closes.
        ConsoleCapture capture;
        ParseShaderIfNeeded(a);
        console = capture.Text();
    }
    ASSERT_TRUE(a->IsSupported());
    ASSERT_TRUE(b->IsSupported());
    EXPECT_EQ(a->GetRuntimeShader()->GetSubShaderCount(), 2) << "its own and a copy of B's";
    // B was parsed at a moment when A had nothing to give, so it holds only its own sub-shader
    // even though A has succeeded since.
    EXPECT_EQ(b->GetRuntimeShader()->GetSubShaderCount(), 1);
    EXPECT_EQ(CountOf(console, "Shader 'B': fallback shader 'A' not found\n"), 1u) << console;

    // Parsing A again frees its old runtime shader before anything can reach it.
    a->SetScript(a->GetScript());
    EXPECT_EQ(a->GetRuntimeShader()->GetSubShaderCount(), 2);
}

TEST_F(ShaderObjectTest, ReferencesResolveByNameOnceOrThroughTheBakedListAlone)
{
    Shader* diffuse = m_Objects.Make("Shader \"Diffuse\" { SubShader { Pass { } } }");
    std::vector<PPtr<Shader>> dependencies;
    // With the last argument false the name goes to the script mapper, and the shader found is
    // added to the list.
    EXPECT_EQ(ResolveShaderReference(" Diffuse", dependencies, false), diffuse) << "a superseded name";
    EXPECT_EQ(ResolveShaderReference("Diffuse", dependencies, false), diffuse);
    ASSERT_EQ(dependencies.size(), 1u) << "listed once";

    // Baked: the mapper is not asked, and the list is not changed.
    std::vector<PPtr<Shader>> baked;
    // The same name was found a moment ago through the mapper. With baked true only the given list
    // counts, and an empty list gives null.
    EXPECT_EQ(ResolveShaderReference("Diffuse", baked, true), nullptr);
    EXPECT_TRUE(baked.empty());
    baked.push_back(PPtr<Shader>(diffuse));
    // Superseded names are translated in the baked case as well: " Diffuse" becomes "Diffuse" and
    // is then compared with the name of each listed shader.
    EXPECT_EQ(ResolveShaderReference(" Diffuse", baked, true), diffuse);
    EXPECT_EQ(ResolveShaderReference("diffuse", baked, true), nullptr) << "names differ in letter case";
    EXPECT_EQ(baked.size(), 1u);
}

TEST_F(ShaderObjectTest, ShadowPassesAreFoundByLightModeInAnyLetterCase)
{
    Shader* shader = m_Objects.Make(R"(Shader "Test/Shadows" {
 SubShader { Pass { Tags { "LightMode"="Vertex" } } }
 SubShader { Pass { } Pass { Tags { "LightMode"="shadowcaster" } } } })");
    // The search does not stop at the first sub-shader. That one has only a "Vertex" pass, so the
    // caster comes from the second pass of the second sub-shader.
    ShaderLab::Pass* caster = shader->FindPassWithLightMode(ShaderLab::kLightModeShadowCaster);
    ASSERT_NE(caster, nullptr);
    EXPECT_EQ(caster, shader->GetRuntimeShader()->GetSubShader(1).GetPass(1));
    EXPECT_EQ(shader->GetShadowCasterPass(), caster);
    EXPECT_EQ(shader->GetShadowCollectorPass(), nullptr);
    // A tag value that no sub-shader has gives -1, so callers must test the index before they use
    // it.
    EXPECT_EQ(shader->GetSubShaderWithTagValue(GetShaderTagID("Nothing"), GetShaderTagID("x")), -1);
}

TEST_F(ShaderObjectTest, ShadowPassesToUseAreNoneForAMissingSubShaderOrRuntimeShader)
{
    const char* text = R"(Shader "Test/OneCaster" {
 SubShader { Pass { Tags { "LightMode"="ShadowCaster" } } Pass { Tags { "LightMode"="ShadowCollector" } } } })";
    Shader* shader = m_Objects.Make(text);
    // For a sub-shader that exists, the pass to use is the one the shader found over all its
    // sub-shaders.
    EXPECT_EQ(shader->GetShadowCasterPassToUse(0), shader->GetShadowCasterPass());
    EXPECT_EQ(shader->GetShadowCollectorPassToUse(0), shader->GetShadowCollectorPass());
    // 1 is just past the only sub-shader, and -1 is what a failed search by tag returns, so that
    // result can be passed straight in.
    for (int index : {1, -1})
    {
        EXPECT_EQ(shader->GetShadowCasterPassToUse(index), nullptr) << index;
        EXPECT_EQ(shader->GetShadowCollectorPassToUse(index), nullptr) << index;
    }
    // The text is the same and does hold both passes, but it has not been parsed. Asking for the
    // runtime shader or for a pass does not start the parse.
    Shader* pending = m_Objects.MakePending("Test/OneCaster", text);
    ASSERT_EQ(pending->GetRuntimeShader(), nullptr);
    EXPECT_EQ(pending->GetShadowCasterPassToUse(0), nullptr);
    EXPECT_EQ(pending->GetShadowCollectorPassToUse(0), nullptr);
}

TEST_F(ShaderObjectTest, AShaderScheduledTwiceFallsBackOnce)
{
    m_Objects.LoadErrorShader(kFixedFunctionErrorShader);
    Shader* shader = m_Objects.Make("Shader \"Test/Failing\" { SubShader { Pass { } } }");
    Darev::Material* material = m_Objects.MakeMaterial(shader);
    // Setting a value leaves the properties dirty. The last check needs this, as it could not
    // otherwise tell that the fallback reset the material.
    material->SetFloat(FastPropertyName("_Any").index, 1.0f);
    ASSERT_TRUE(shader->IsSupported());
    // Scheduling only puts an entry in the queue, and the shader stays as it is until the queue is
    // applied. Repeats and null are queued like the rest, hence the count of three, and are sorted
    // out when the queue is applied.
    Shader::ScheduleErrorShader(shader);
    Shader::ScheduleErrorShader(shader);
    Shader::ScheduleErrorShader(nullptr);
    EXPECT_EQ(Shader::GetScheduledErrorShaderCount(), 3u);
    Shader::ApplyScheduledErrorShaders();
    // Applying empties the whole queue, the repeated entry and the null one included.
    EXPECT_EQ(Shader::GetScheduledErrorShaderCount(), 0u);
    EXPECT_FALSE(shader->IsSupported());
    EXPECT_FALSE(material->ArePropertiesDirty()) << "materials forget their cached passes";
}

TEST_F(ShaderObjectTest, TheErrorShaderIsFoundOnceAndLendsItsRuntimeShader)
{
    // Without a loaded error shader the lookup gives null. That result is not kept, since the same
    // call succeeds after the load.
    EXPECT_EQ(Shader::GetInternalErrorShader(), nullptr);
    Shader* error = m_Objects.LoadErrorShader(kFixedFunctionErrorShader);
    EXPECT_EQ(Shader::GetInternalErrorShader(), error);
    // IsSupported is false for a shader without a runtime shader and also for one that uses the
    // default. The error shader lends out the default and so counts as unsupported itself.
    EXPECT_FALSE(error->IsSupported()) << "its runtime shader is the default one";
}

// The first error shader is destroyed while two shaders draw with its runtime shader; the next
// one found takes them over, so that none of them destroys the old one as its own.
TEST_F(ShaderObjectTest, AnErrorShaderFoundAgainTakesOverTheShadersOnTheOldDefault)
{
    Shader* first = m_Objects.LoadErrorShader(kFixedFunctionErrorShader);
    // Keeps the warnings of the two broken shaders out of the test output. They are not checked
    // here.
    ConsoleCapture quiet;
    Shader* brokenA = m_Objects.Make("Shader \"Test/BrokenA\" { SubShader { Pass { Colour } } }");
    Shader* brokenB = m_Objects.Make("Shader \"Test/BrokenB\" { SubShader { Pass { Colour } } }");
    ASSERT_EQ(brokenA->GetRuntimeShader(), Shader::GetDefaultRuntimeShader());
    // Both broken shaders still point to the runtime shader of the first error shader. It must
    // outlive the object that made it, or these pointers would dangle.
    DestroySingleObject(first);
    EXPECT_FALSE(brokenA->IsSupported()) << "the old default stays theirs until another is found";

    Shader* second = m_Objects.LoadErrorShader(kFixedFunctionErrorShader);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Shader::GetDefaultRuntimeShader(), second->GetRuntimeShader());
    // Neither shader was given a new text. Finding the second error shader is enough to move them
    // to the new default.
    for (Shader* shader : {brokenA, brokenB})
    {
        EXPECT_EQ(shader->GetRuntimeShader(), Shader::GetDefaultRuntimeShader());
        EXPECT_FALSE(shader->IsSupported());
    }
    // A material made now counts the pass of the second error shader, so the pointer taken over
    // can really be used.
    EXPECT_EQ(m_Objects.MakeMaterial(brokenB)->GetPassCount(), 1);
}

TEST_F(ShaderObjectTest, StoredFormHasTheTextThenDependenciesAndThePaddedFlag)
{
    Shader* other = m_Objects.Make("Shader \"Other\" { SubShader { Pass { Name \"P\" } } }");
    // UsePass is what fills the dependency list, so the stored form has one reference to write.
    Shader* shader = m_Objects.Make("Shader \"Test/Uses\" { SubShader { UsePass \"Other/P\" } }");
    shader->SetBaked(true);
    DynamicArray<uint8_t> array;
    MemoryCacheWriter cacher(array);
    BinaryWriteTransfer writer;
    writer.GetCachedWriter().InitWrite(cacher);
    shader->VirtualTransferWrite(writer);
    writer.GetCachedWriter().Finish();
    const Bytes bytes = ToBytes(array);
    // From the end: the dependency count, one reference (file id, path id), the flag, padding.
    ASSERT_GE(bytes.size(), 16u);
    // The texts before this part vary in length, so the offsets are taken from the end: 4 bytes of
    // count, 8 of reference, 1 of flag and 3 of padding put the count 16 bytes before it.
    const size_t end = bytes.size();
    EXPECT_EQ(bytes[end - 4], 1) << "the baked flag";
    // The bytes are joined with "or", so one that is not zero is enough to fail the check.
    EXPECT_EQ(bytes[end - 3] | bytes[end - 2] | bytes[end - 1], 0) << "padding";
    int32_t count = 0;
    std::memcpy(&count, bytes.data() + end - 16, 4);
    EXPECT_EQ(count, 1);
    ASSERT_EQ(shader->GetDependencies().size(), 1u);
    // The ids are compared, which does not need the reference to be resolved to an object.
    EXPECT_EQ(shader->GetDependencies()[0].GetInstanceID(), other->GetInstanceID());
}
using runtime_shader_test_support::ProgramPass;

TEST_F(ShaderObjectTest, ReloadingParsesEveryShaderAgainButTheErrorShader)
{
    Shader* error = m_Objects.LoadErrorShader(kFixedFunctionErrorShader);
    ShaderLab::RuntimeShader* defaultRuntime = Shader::GetDefaultRuntimeShader();
    Shader* fellBack = m_Objects.Make("Shader \"Test/FellBack\" { SubShader { Pass { } } }");
    // The text of this shader is good. It is forced onto the default so that the reload has
    // something to undo.
    Shader::ScheduleErrorShader(fellBack);
    Shader::ApplyScheduledErrorShaders();
    ASSERT_FALSE(fellBack->IsSupported());
    Shader* edited = m_Objects.Make("Shader \"Test/Edited\" { SubShader { Pass { } } }");
    // Calling the base class version stores the new text without the parse that SetScript of
    // Shader starts. Until the reload, the runtime shader is still the one made from the old text
    // with a single sub-shader.
    edited->TextAsset::SetScript("Shader \"Test/Edited\" { SubShader { Pass { } } SubShader { Pass { } } }", false);
    Shader* broken = m_Objects.Make("Shader \"Test/Broken\" { SubShader { Pass { Colour } } }");
    Darev::Material* material = m_Objects.MakeMaterial(edited);
    // Makes the properties dirty, so that the reload visibly resets them.
    material->SetFloat(FastPropertyName("_Any").index, 1.0f);
    ASSERT_TRUE(material->ArePropertiesDirty());

    std::string console;
    {
        ConsoleCapture capture;
        Shader::ReloadAllShaders();
        console = capture.Text();
    }
    EXPECT_TRUE(fellBack->IsSupported()) << "a shader that had fallen back gets its own passes again";
    ASSERT_TRUE(edited->IsSupported());
    EXPECT_EQ(edited->GetRuntimeShader()->GetSubShaderCount(), 2) << "the current text is parsed";
    EXPECT_FALSE(broken->IsSupported());
    // One message means that the broken shader was parsed once in the reload and fell back once.
    EXPECT_EQ(CountOf(console, "Unsupported: 'Test/Broken' - Setting to default shader."), 1u) << console;
    // Other shaders borrow this runtime shader. Parsing the error shader again would replace it
    // under them, so the pointer has to stay the same.
    EXPECT_EQ(error->GetRuntimeShader(), defaultRuntime) << "the error shader is not parsed again";
    EXPECT_EQ(Shader::GetDefaultRuntimeShader(), defaultRuntime);
    EXPECT_FALSE(material->ArePropertiesDirty()) << "materials forget their cached passes";
    for (Shader* shader : {fellBack, edited, broken})
        EXPECT_FALSE(shader->IsParsePending()) << shader->GetName();
}

// Without fixed function, a sub-shader left with only a shadow pass gets the error shader's
// pass in front, shared with it.
TEST_F(ShaderObjectTest, ASubShaderLeftWithOnlyShadowPassesGetsTheDefaultPassInFront)
{
    // This is set before any shader is made, since it decides how passes are judged when a text is
    // parsed. The error shader is built from a program pass for the same reason: a fixed-function
    // one would not be supported now.
    GetDeviceCapabilities().hasFixedFunction = false;
    m_Objects.LoadErrorShader("Shader \"Hidden/Internal-ErrorShader\" { SubShader { " + ProgramPass("E", "ok") +
                              " } }");
    ShaderLab::Pass* errorPass = Shader::GetDefaultRuntimeShader()->GetSubShader(0).GetPass(0);
    // The count depends on who already holds the pass, so only the change from here on is
    // compared.
    const int references = errorPass->GetRefCount();
    std::string console;
    // Pass A has a program that does not work and is dropped, while C works but only draws
    // shadows. Nothing is left to draw the object itself, which is the case in which the default
    // pass is put in.
    Shader* shader = m_Objects.Make("Shader \"Test/Shadowy\" { SubShader { " + ProgramPass("A", "broken") +
                                        ProgramPass("C", "ok", "Tags { \"LightMode\" = \"ShadowCaster\" }") + " } }",
                                    &console);
    EXPECT_NE(console.find("WARNING: Shader Unsupported: 'Test/Shadowy' - Inserting default pass.\n"), std::string::npos)
        << console;
    ASSERT_TRUE(shader->IsSupported());
    const ShaderLab::SubShader& subShader = shader->GetRuntimeShader()->GetSubShader(0);
    // The two passes are the error pass at index 0 and C behind it.
    ASSERT_EQ(subShader.GetTotalPassCount(), 2);
    EXPECT_EQ(subShader.GetPass(0), errorPass);
    // One more reference and the same pointer show that the pass is shared and not copied.
    EXPECT_EQ(errorPass->GetRefCount(), references + 1);
    ASSERT_NE(shader->GetShadowCasterPass(), nullptr);
    EXPECT_EQ(shader->GetShadowCasterPass()->GetName(), "C");

    // With fixed function the unsupported pass drops its sub-shader instead: nothing is inserted.
    GetDeviceCapabilities().hasFixedFunction = true;
    // The same two passes under another name, so the device capability is the only difference
    // between the cases.
    Shader* dropped = m_Objects.Make("Shader \"Test/Dropped\" { SubShader { " + ProgramPass("A", "broken") +
                                         ProgramPass("C", "ok", "Tags { \"LightMode\" = \"ShadowCaster\" }") + " } }",
                                     &console);
    // Make replaces the text in console. The message of the first shader would be found here
    // otherwise.
    EXPECT_EQ(console.find("Inserting default pass"), std::string::npos) << console;
    EXPECT_EQ(errorPass->GetRefCount(), references + 1);
    // Only the presence of a runtime shader is checked, not which one it is.
    EXPECT_NE(dropped->GetRuntimeShader(), nullptr);
}

TEST_F(ShaderObjectTest, TypeTreesNameTheFieldsInFileOrder)
{
    struct Case
    {
        Object* object;
        const char* type;
        std::vector<std::string> fields;
    };
    // The material is made without a shader, since its type tree does not depend on having one.
    const Case cases[] = {
        {m_Objects.Make("Shader \"Test/Tree\" { SubShader { Pass { } } }"), "Shader",
         {"m_Name", "m_Script", "m_PathName", "m_Dependencies", "m_ShaderIsBaked"}},
        {m_Objects.MakeMaterial(nullptr), "Material",
         {"m_Name", "m_Shader", "m_ShaderKeywords", "m_CustomRenderQueue", "m_SavedProperties"}},
    };
    for (const Case& c : cases)
    {
        TypeTree tree;
        TypeTreeTransfer transfer(tree, 0);
        c.object->VirtualTransferTypeTree(transfer);
        EXPECT_EQ(tree.m_Name, "Base");
        EXPECT_EQ(tree.m_Type, c.type);
        // Whole lists are compared, so a field that is missing, added or moved fails the test. The
        // order matters because the stored form is written in it.
        std::vector<std::string> fields;
        for (const TypeTree& child : tree.m_Children)
            fields.emplace_back(child.m_Name.c_str());
        EXPECT_EQ(fields, c.fields) << c.type;
    }
    TypeTree shader;
    TypeTreeTransfer shaderTransfer(shader, 0);
    cases[0].object->VirtualTransferTypeTree(shaderTransfer);
    // An array is described by a node "Array" whose child "data" stands for one element, so the
    // path to the element type runs through both.
    const TypeTree* dependency = TypeTree::FindChildByPath(shader, "m_Dependencies.Array.data");
    ASSERT_NE(dependency, nullptr);
    EXPECT_EQ(dependency->m_Type, "PPtr<Shader>");
    EXPECT_EQ(TypeTree::FindChildByPath(shader, "m_ShaderIsBaked")->m_Type, "bool");

    TypeTree material;
    TypeTreeTransfer materialTransfer(material, 0);
    cases[1].object->VirtualTransferTypeTree(materialTransfer);
    EXPECT_EQ(material.m_Version, 3);
    const TypeTree* reference = TypeTree::FindChildByPath(material, "m_Shader");
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->m_Type, "PPtr<Shader>");
    EXPECT_EQ(TypeTree::FindChildByPath(material, "m_CustomRenderQueue")->m_Type, "int");
}

// Graphics shutdown in a child process: the state it clears is the whole process's.
TEST_F(ShaderObjectTest, UnloadingTheDefaultShaderStateClearsTheShaderSystemUntilTheNextShader)
{
    // The style is a setting of the whole test program, so the old value is kept and put back
    // after the check.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // In this style the child process starts the test program again and runs this test from its
    // beginning, so the error shader is loaded there too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Shader* error = m_Objects.LoadErrorShader(kFixedFunctionErrorShader);
    // Creates the global property sheet if there is none yet. Its absence after the unload would
    // prove nothing otherwise.
    ShaderLab::GetGlobalPropertySheet();
    // The exit code tells what went wrong: 1 when something was left after the unload, 2 when the
    // next shader did not bring it back, and 0 when both steps worked.
    EXPECT_EXIT(
        {
            Shader::UnloadDefaultShaderState();
            const bool cleared = Shader::GetDefaultRuntimeShader() == nullptr && error->GetRuntimeShader() == nullptr &&
                                 ShaderLab::GetGlobalPropertySheetIfExists() == nullptr &&
                                 ShaderLab::GetDefaultTexEnv(2) == nullptr;
            // The next shader made sets the shader system up again.
            CreateObjectOfType<Shader>();
            const bool restored =
                ShaderLab::GetGlobalPropertySheetIfExists() != nullptr && ShaderLab::GetDefaultTexEnv(2) != nullptr;
            std::exit(cleared ? (restored ? 0 : 2) : 1);
        },
        testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
    EXPECT_NE(Shader::GetDefaultRuntimeShader(), nullptr) << "this process keeps its state";
}
} // namespace shader_object_tests
