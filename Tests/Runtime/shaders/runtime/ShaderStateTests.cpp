/*
 * Checks how a ShaderState turns literal and property-driven values into device state records, and
 * what Apply sends to the device for a draw. A test fills a state, calls GetDeviceStates to make
 * the record for a key, and then calls Apply or reads the descriptions in the record. Most tests
 * look at the recording device that the fixture installs; one replaces it with a device that keeps
 * the values it is given. Fog mode, keyword mask, global property sheet and error shader functions
 * are process-wide, so whatever a test changes there has to be put back by the test or by the
 * fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/shaders/ShaderKeywords.h"
#include "Runtime/shaders/runtime/ShaderState.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace
{
// The name id makes this a reference, looked up in a property sheet; the literal beside it keeps
// its default.
ShaderLab::StateValue PropertyValue(const char* name)
{
    ShaderLab::StateValue value;
    value.nameId = InternPropertyName(name);
    return value;
}

// Leaves the name id at its default, which marks the value as a plain number.
ShaderLab::StateValue Literal(float v)
{
    ShaderLab::StateValue value;
    value.value = v;
    return value;
}

// A program kind the OpenGL ES devices build from one source holding both stages.
class CombinedStandInProgram : public GpuProgram
{
public:
    // Kind 6 is how a program says that one source holds both stages, which decides how a fragment
    // variant without a vertex variant is drawn.
    CombinedStandInProgram() { m_Kind = 6; }
    void ApplyGpuProgram(const ProgramParamList&, const uint8_t*) override {}
};

ShaderLab::CompiledProgram* MakeVariant(GpuProgram* program)
{
    // The pointer starts null and is deleted once the constructor has returned; deleting null does
    // nothing, so this is right whether or not a list was made.
    ShaderErrors* errors = nullptr;
    auto* variant = new ShaderLab::CompiledProgram("", errors, nullptr);
    delete errors;
    variant->program = program;
    return variant;
}

// A program of one variant (the device that runs nothing takes any variant).
ShaderLab::Program* MakeSingleVariantProgram(int type, GpuProgram* program)
{
    // The caller holds the first reference. SetProgram takes another for the state, so a test may
    // release its own straight after and the program lives on in the slot.
    auto* result = new ShaderLab::Program(1, type);
    result->AddSubProgram(MakeVariant(program), 0);
    return result;
}

// A program object of no particular kind.
class PlainStandInProgram : public GpuProgram
{
public:
    void ApplyGpuProgram(const ProgramParamList&, const uint8_t*) override {}
};

// Keeps the values the fixed-function calls receive.
class ValueKeepingDevice : public RecordingGfxDevice
{
public:
    ValueKeepingDevice() : RecordingGfxDevice(kGfxRendererUnsupported) {}
    // These overrides store the value and do not call the base class, so on this device the calls
    // leave no entry in the base's list.
    void SetBlendState(const BlendStateObject*, float reference) override { alphaRef = reference; }
    void SetStencilState(const StencilStateObject*, int reference) override { stencilRef = reference; }
    void SetMaterial(const float* ambientValue, const float*, const float*, const float*, float shine) override
    {
        std::copy(ambientValue, ambientValue + 4, ambient);
        shininess = shine;
    }
    void SetColor(const float* value) override { std::copy(value, value + 4, color); }
    // The Record calls receive property references instead of numbers. Only their names are kept,
    // which is enough to show which calls came and in what order.
    void RecordSetBlendState(const BlendStateObject*, const FloatPropertyRef&, const ShaderLab::PropertySheet*) override
    {
        recorded.push_back("blend");
    }
    void RecordSetMaterial(const VectorPropertyRef&, const VectorPropertyRef&, const VectorPropertyRef&,
                           const VectorPropertyRef&, const FloatPropertyRef&, const ShaderLab::PropertySheet*) override
    {
        recorded.push_back("material");
    }
    void RecordSetColor(const VectorPropertyRef&, const ShaderLab::PropertySheet*) override
    {
        recorded.push_back("color");
    }
    // Sets the base class's flag, which sends Apply to the Record calls above in place of the
    // value calls.
    void SetRecording(bool on) { m_IsRecording = on; }

    std::vector<std::string> recorded;
    // The starting -1 differs from the values the test expects, so a call that never came cannot
    // pass for a correct one.
    float alphaRef = -1.0f;
    int stencilRef = -1;
    float ambient[4] = {};
    float shininess = -1.0f;
    float color[4] = {};
};

class ShaderStateTest : public ::testing::Test
{
protected:
    ShaderStateTest() : m_SavedCaps(GetDeviceCapabilities()) {}
    // The error shader functions must go after each test, because they reach programs through
    // static pointers and the tests have released those programs by then.
    ~ShaderStateTest() override
    {
        GetDeviceCapabilities() = m_SavedCaps;
        ShaderLab::SetGlobalFogMode(0);
        ShaderLab::SetErrorShaderFunctions(nullptr, nullptr);
    }

    // The cast is valid while the current device is a RecordingGfxDevice, which m_Scope sees to
    // for the life of the fixture.
    RecordingGfxDevice& Device() { return static_cast<RecordingGfxDevice&>(GetGfxDevice()); }

    // Declared before m_Scope, so the capabilities are copied before the scoped device is set up.
    DeviceCapabilities m_SavedCaps;
    ScopedRecordingGfxDevice m_Scope{kGfxRendererUnsupported};
};
} // namespace

TEST_F(ShaderStateTest, PropertyValuesAreTruncatedAndClampedIntoDeviceStates)
{
    ShaderLab::ShaderState state;
    state.blend[0] = PropertyValue("_SrcBlend");
    state.blend[1] = PropertyValue("_DstBlend");
    ShaderLab::PropertySheet sheet;
    // 12.7 is truncated to 12 and then clamped to the highest blend factor, 10; -3 is clamped to
    // 0.
    sheet.SetFloat(InternPropertyName("_SrcBlend"), 12.7f);
    sheet.SetFloat(InternPropertyName("_DstBlend"), -3.0f);
    const BlendStateDesc& blend = state.GetDeviceStates(0, &sheet).blend->sourceState;
    EXPECT_EQ(blend.srcBlend, 10);
    EXPECT_EQ(blend.dstBlend, 0);
    EXPECT_EQ(state.GetDeviceStates(0, &sheet).depth->sourceState.depthWrite, false);

    // Values out of the int range saturate and NaN reads as 0, in every state that truncates.
    struct Case
    {
        float value;
        int blend, depthBias, readMask;
    };
    // One value drives three states with different limits. 1e30 saturates to INT_MAX, which the
    // blend factor clamps to 10 and the read mask cuts to its low byte, 255. INT_MIN has a low
    // byte of 0, and 300 keeps 300 - 256 = 44.
    const Case cases[] = {
        {1e30f, 10, INT_MAX, 255},
        {-1e30f, 0, INT_MIN, 0},
        {NAN, 0, 0, 0},
        {300.0f, 10, 300, 44},
    };
    int key = 1;
    for (const Case& c : cases)
    {
        ShaderLab::ShaderState wild;
        wild.blend[0] = PropertyValue("_SrcBlend");
        wild.depthBiasFactor = PropertyValue("_SrcBlend");
        wild.stencilReadMask = PropertyValue("_SrcBlend");
        sheet.SetFloat(InternPropertyName("_SrcBlend"), c.value);
        const ShaderLab::ShaderState::DeviceStates& states = wild.GetDeviceStates(key++, &sheet);
        EXPECT_EQ(states.blend->sourceState.srcBlend, c.blend) << c.value;
        EXPECT_EQ(states.raster->sourceState.depthBias, c.depthBias) << c.value;
        EXPECT_EQ(states.stencil->sourceState.readMask, c.readMask) << c.value;
    }
}

TEST_F(ShaderStateTest, StencilGroupsServeTheFacesByCullMode)
{
    struct Case
    {
        bool both;
        bool front;
        int cull;
        // The literals set below are 5 for the group that serves both faces and 3 for the front
        // group, so the expected number tells which group a face was served by.
        int frontFunc; // expected function per face; 8 is the default
        int backFunc;
    };
    // In the third row, with cull 1, the front keeps its own 3 and the shared group supplies the
    // back with 5. In the fourth, with cull 2, the shared 5 takes the front in place of 3 and the
    // back falls to the default 8.
    const Case cases[] = {
        {false, true, 2, 3, 8}, // a front group alone leaves the back face default
        {true, false, 0, 5, 5},
        {true, true, 1, 3, 5},
        {true, true, 2, 5, 8},
        {false, false, 0, 8, 8},
    };
    for (const Case& c : cases)
    {
        ShaderLab::ShaderState state;
        state.cullMode = Literal(static_cast<float>(c.cull));
        if (c.both)
            state.stencilOps[ShaderLab::kStencilGroupBoth][0] = Literal(5);
        if (c.front)
            state.stencilOps[ShaderLab::kStencilGroupFront][0] = Literal(3);
        const StencilStateDesc& stencil = state.GetDeviceStates(0, nullptr).stencil->sourceState;
        EXPECT_EQ(stencil.stencilFuncFront, c.frontFunc) << c.both << c.front << c.cull;
        EXPECT_EQ(stencil.stencilFuncBack, c.backFunc) << c.both << c.front << c.cull;
        // One group with a value is enough to switch the stencil test on; with neither set it
        // stays off.
        EXPECT_EQ(stencil.stencilEnable, c.both || c.front);
    }
}

TEST_F(ShaderStateTest, RecordsAreKeptPerKeyAndPerDrawValues)
{
    ShaderLab::ShaderState state;
    state.blend[0] = PropertyValue("_SrcBlend");
    state.blend[1] = PropertyValue("_DstBlend");
    ShaderLab::PropertySheet first, second, third;
    auto fill = [](ShaderLab::PropertySheet& sheet, float src, float dst) {
        sheet.SetFloat(InternPropertyName("_SrcBlend"), src);
        sheet.SetFloat(InternPropertyName("_DstBlend"), dst);
    };
    fill(first, 5, 10);
    fill(second, 1, 0);
    fill(third, 5, 10);

    // The shader declares both: materials' keys tell the records apart.
    std::vector<int32_t> shaderIds;
    // The sheet passed here plays the part of the shader's declarations. It holds both names, so a
    // record can be found by key alone and no draw has to look at the values.
    state.CollectPropertyRefs(&first, &shaderIds);
    EXPECT_FALSE(state.NeedsPerDrawStates());
    EXPECT_EQ(shaderIds.size(), 2u);
    state.GetDeviceStates(1, &first);
    state.GetDeviceStates(2, &second);
    // Key 1 already has a record, so this call adds none: three calls with keys 1, 2 and 1 leave
    // two records.
    state.GetDeviceStates(1, &third);
    EXPECT_EQ(state.GetDeviceStateCount(), 2u);

    // Undeclared by the shader: every draw hashes the values it sees.
    ShaderLab::ShaderState perDraw;
    perDraw.blend[0] = PropertyValue("_SrcBlend");
    ShaderLab::PropertySheet shaderSheet;
    // The empty sheet declares nothing, so _SrcBlend could come from anywhere at draw time and the
    // key no longer suffices.
    perDraw.CollectPropertyRefs(&shaderSheet, nullptr);
    EXPECT_TRUE(perDraw.NeedsPerDrawStates());
    // The key stays 0 from here on, so only values can separate records. This call makes the first
    // one; the draw with 5 adds a second, the repeat of 5 in another sheet adds none, and the draw
    // with 1 adds a third.
    perDraw.GetDeviceStates(0, &shaderSheet);
    perDraw.Apply(0, &first, nullptr);
    perDraw.Apply(0, &third, nullptr);
    EXPECT_EQ(perDraw.GetDeviceStateCount(), 2u);
    perDraw.Apply(0, &second, nullptr);
    EXPECT_EQ(perDraw.GetDeviceStateCount(), 3u);
}

TEST_F(ShaderStateTest, ApplySetsFogProgramsLightingColourAndStatesInOrder)
{
    ShaderLab::ShaderState state;
    // -1 means the state names no fog mode of its own and follows the global one.
    state.fogMode = -1;
    // The record is made ahead of ClearCalls, so the list compared below holds only what Apply
    // itself does.
    state.GetDeviceStates(0, nullptr);
    Device().ClearCalls();
    // Starts from a mode that is not the expected one, so the check fails unless Apply writes the
    // fog mode.
    Device().fogMode = 2;
    EXPECT_EQ(state.Apply(0, nullptr, nullptr), nullptr);
    EXPECT_EQ(Device().fogMode, kFogDisabled) << "the scene's fog is off";
    const std::vector<std::string> expected = {"SetShadersThreadable", "SetFFLighting", "SetColor", "SetBlendState", "SetDepthState",
                                               "SetRasterState", "SetStencilState"};
    EXPECT_EQ(Device().calls, expected);

    ShaderLab::SetGlobalFogMode(3);
    // With this switch off SetStencilState must be missing from the list. The fixture does not
    // restore it, so it is turned on again directly after the draw.
    ShaderLab::SetPassStencilStatesEnabled(false);
    Device().ClearCalls();
    // Lighting adds SetMaterial between the lighting switch and the colour; the other calls keep
    // their order.
    state.lighting = true;
    state.Apply(0, nullptr, nullptr);
    ShaderLab::SetPassStencilStatesEnabled(true);
    EXPECT_EQ(Device().fogMode, 3);
    const std::vector<std::string> lit = {"SetShadersThreadable", "SetFFLighting", "SetMaterial", "SetColor", "SetBlendState",
                                          "SetDepthState", "SetRasterState"};
    EXPECT_EQ(Device().calls, lit);
}

TEST_F(ShaderStateTest, ACombinedFragmentVariantWithoutVertexOneDrawsTheErrorPrograms)
{
    // The lambdas below are passed as plain function pointers and so cannot capture; statics are
    // how they share data with the test. They are assigned anew at each run, since a static's
    // initialiser runs only once.
    static ShaderLab::Program* s_ErrorProgram = nullptr;
    static Shader* s_Scheduled = nullptr;
    s_ErrorProgram = MakeSingleVariantProgram(kShaderVertex, new CombinedStandInProgram());
    s_Scheduled = nullptr;
    ShaderLab::SetErrorShaderFunctions(
        [](ShaderLab::CompiledProgram* variants[kShaderTypeCount]) {
            // Only the vertex slot is filled. Returning true says that error variants were
            // supplied.
            variants[kShaderVertex] = s_ErrorProgram->GetVariant(0);
            return true;
        },
        [](Shader* shader) { s_Scheduled = shader; });

    ShaderLab::ShaderState state;
    ShaderLab::Program* fragment = MakeSingleVariantProgram(kShaderFragment, new CombinedStandInProgram());
    state.SetProgram(kShaderFragment, fragment);
    fragment->Release();
    state.GetDeviceStates(0, nullptr);
    // A mere address used as a handle: it is stored and compared, and must not be dereferenced as
    // a Shader.
    Shader* const drawn = reinterpret_cast<Shader*>(&state);
    state.Apply(0, nullptr, drawn);
    EXPECT_EQ(s_Scheduled, drawn);
    EXPECT_EQ(Device().bound.programs[kShaderVertex], s_ErrorProgram->GetVariant(0)->program);
    // The error variants replace the whole set, so the state's own fragment program must not stay
    // bound next to them.
    EXPECT_EQ(Device().bound.programs[kShaderFragment], nullptr);
    s_ErrorProgram->Release();
}

TEST_F(ShaderStateTest, SupportFollowsTheBlendCapabilities)
{
    struct Case
    {
        int src, dst, srcAlpha, dstAlpha, op, opAlpha;
        // A pointer to member, so each row names the one capability to take away.
        bool DeviceCapabilities::*missing;
        bool supported;
    };
    // The columns follow the order of the fields: source and destination factor for colour, the
    // same two for alpha, then the two operations. The third row needs separate alpha blending
    // because colour uses 1, 0 and alpha 1, 1. The last row uses no logic operation, so losing
    // that capability must not matter.
    const Case cases[] = {
        {3, 0, 3, 0, 0, 0, &DeviceCapabilities::hasSelfColorBlendFactors, false},
        {1, 4, 1, 4, 0, 0, &DeviceCapabilities::hasSelfColorBlendFactors, false},
        {1, 0, 1, 1, 0, 0, &DeviceCapabilities::hasSeparateAlphaBlend, false},
        {1, 1, 1, 1, 2, 2, &DeviceCapabilities::hasBlendSub, false},
        {1, 1, 1, 1, 4, 4, &DeviceCapabilities::hasBlendMinMax, false},
        {1, 1, 1, 1, 7, 7, &DeviceCapabilities::hasBlendLogicOps, false},
        {1, 1, 1, 1, 0, 0, &DeviceCapabilities::hasBlendLogicOps, true},
    };
    for (const Case& c : cases)
    {
        // All five are switched on again for each row, because the row before has cleared one of
        // them.
        DeviceCapabilities& caps = GetDeviceCapabilities();
        caps.hasSelfColorBlendFactors = caps.hasSeparateAlphaBlend = caps.hasBlendSub = caps.hasBlendMinMax =
            caps.hasBlendLogicOps = true;
        ShaderLab::ShaderState state;
        const int values[] = {c.src, c.dst, c.srcAlpha, c.dstAlpha, c.op, c.opAlpha};
        for (int i = 0; i < 6; ++i)
            state.blend[i] = Literal(static_cast<float>(values[i]));
        state.GetDeviceStates(0, nullptr);
        // Shows that the blend is accepted with everything present, so a later refusal can only
        // come from the capability removed next.
        EXPECT_TRUE(state.IsSupported());
        caps.*c.missing = false;
        EXPECT_EQ(state.IsSupported(), c.supported) << c.src << " " << c.dst << " " << c.op;
    }
    ShaderLab::ShaderState refused;
    // A program with no variants cannot be used: SetProgram returns 0 for it, and the state then
    // reports itself as unsupported.
    ShaderLab::Program* invalid = new ShaderLab::Program(0, kShaderVertex);
    EXPECT_EQ(refused.SetProgram(kShaderVertex, invalid), 0u);
    invalid->Release();
    EXPECT_FALSE(refused.IsSupported());
}

TEST_F(ShaderStateTest, AnUndeclaredGlobalBlendPropertyAddsARecordWhenItChanges)
{
    // The global sheet is shared by the whole process, so the name is one that belongs to this
    // test.
    const int id = InternPropertyName("_ShaderStateTestsGlobalSrcBlend");
    ShaderLab::ShaderState state;
    state.blend[0].nameId = id;
    ShaderLab::PropertySheet shaderSheet; // the shader does not declare it
    state.CollectPropertyRefs(&shaderSheet, nullptr);
    ASSERT_TRUE(state.NeedsPerDrawStates());
    state.GetDeviceStates(0, &shaderSheet);

    ShaderLab::PropertySheet material;
    ShaderLab::PropertySheet& global = ShaderLab::GetGlobalPropertySheet();
    global.SetFloat(id, 5.0f);
    // The material lacks the property as well, so its value comes from the global sheet. The key
    // is 7 in every draw and cannot be what separates the records.
    state.Apply(7, &material, nullptr);
    // Counted after the first draw, so the checks depend only on what later draws add and not on
    // how many records the setup made.
    const size_t records = state.GetDeviceStateCount();
    state.Apply(7, &material, nullptr);
    EXPECT_EQ(state.GetDeviceStateCount(), records) << "same values, same record";
    global.SetFloat(id, 1.0f);
    state.Apply(7, &material, nullptr);
    EXPECT_EQ(state.GetDeviceStateCount(), records + 1);
    // Removes the value so that later tests do not find it in the global sheet.
    global.Clear();
}

TEST_F(ShaderStateTest, TheRememberedVariantsFollowKeywordAndProgramChanges)
{
    const int keyword = GetOrCreateShaderKeyword("SHADER_STATE_TESTS_TINT");
    ASSERT_GE(keyword, 0);
    // The cast comes before the shift because the mask has 64 bits, and a keyword index above 31
    // would not fit an int.
    const uint64_t tint = uint64_t(1) << keyword;
    // The fixture leaves the keyword mask alone, so the test keeps the old one and puts it back at
    // the end.
    const uint64_t savedKeywords = g_ShaderKeywords.GetMask();
    g_ShaderKeywords.SetMask(0);

    GpuProgram* plain = new PlainStandInProgram();
    GpuProgram* tinted = new PlainStandInProgram();
    auto* program = new ShaderLab::Program(2, kShaderVertex);
    // The two variants differ only in their keyword masks, 0 and the tint bit, so the bound
    // program shows which was chosen.
    program->AddSubProgram(MakeVariant(plain), 0);
    program->AddSubProgram(MakeVariant(tinted), tint);
    ShaderLab::ShaderState state;
    state.SetProgram(kShaderVertex, program);
    program->Release();
    state.GetDeviceStates(0, nullptr);

    // Each row is one draw: the keywords switched on and the program it must bind.
    const struct
    {
        uint64_t keywords;
        GpuProgram* bound;
    } draws[] = {{0, plain}, {0, plain}, {tint, tinted}, {tint, tinted}, {0, plain}, {tint | 1, tinted}};
    // Repeated rows must give the same program again and changed rows must switch, in both
    // directions. The last row also sets bit 0, which neither variant was registered for on that
    // account, and the tinted variant must still be picked.
    for (const auto& draw : draws)
    {
        g_ShaderKeywords.SetMask(draw.keywords);
        state.Apply(0, nullptr, nullptr);
        EXPECT_EQ(Device().bound.programs[kShaderVertex], draw.bound) << "keywords " << draw.keywords;
    }

    // Another program in the slot under the same keywords, then none.
    GpuProgram* replacement = new PlainStandInProgram();
    ShaderLab::Program* other = MakeSingleVariantProgram(kShaderVertex, replacement);
    // The keyword mask has not changed since the last draw, so a choice remembered by keywords
    // alone would still bind the old program.
    state.SetProgram(kShaderVertex, other);
    other->Release();
    state.Apply(0, nullptr, nullptr);
    EXPECT_EQ(Device().bound.programs[kShaderVertex], replacement);
    state.ReleasePrograms();
    // With the slots empty, Apply returns null and also clears the binding that the previous draw
    // left on the device.
    EXPECT_EQ(state.Apply(0, nullptr, nullptr), nullptr);
    EXPECT_EQ(Device().bound.programs[kShaderVertex], nullptr);
    g_ShaderKeywords.SetMask(savedKeywords);
}

TEST_F(ShaderStateTest, TheErrorProgramsAreAskedForAtEveryDraw)
{
    static ShaderLab::Program* s_ErrorProgram = nullptr;
    static int s_Schedules = 0;
    ShaderLab::Program* first = MakeSingleVariantProgram(kShaderVertex, new PlainStandInProgram());
    ShaderLab::Program* second = MakeSingleVariantProgram(kShaderVertex, new PlainStandInProgram());
    // The static only points at one of the two programs; the test holds the references and
    // releases them after the last draw.
    s_ErrorProgram = first;
    s_Schedules = 0;
    ShaderLab::SetErrorShaderFunctions(
        [](ShaderLab::CompiledProgram* variants[kShaderTypeCount]) {
            variants[kShaderVertex] = s_ErrorProgram->GetVariant(0);
            return true;
        },
        [](Shader*) { ++s_Schedules; });

    ShaderLab::ShaderState state;
    ShaderLab::Program* fragment = MakeSingleVariantProgram(kShaderFragment, new CombinedStandInProgram());
    // A combined fragment program with no vertex program beside it is what makes each draw ask for
    // the error variants.
    state.SetProgram(kShaderFragment, fragment);
    fragment->Release();
    state.GetDeviceStates(0, nullptr);
    state.Apply(0, nullptr, nullptr);
    EXPECT_EQ(Device().bound.programs[kShaderVertex], first->GetVariant(0)->program);
    // Changes only what the function hands out. State, key and keywords stay as they were, so a
    // remembered error variant would show up as the first program.
    s_ErrorProgram = second;
    state.Apply(0, nullptr, nullptr);
    EXPECT_EQ(Device().bound.programs[kShaderVertex], second->GetVariant(0)->program);
    // One schedule for each of the two draws, even though the shader handle passed is null.
    EXPECT_EQ(s_Schedules, 2);

    // Without the error shader the state's own variants draw; installed later, it is used.
    ShaderLab::SetErrorShaderFunctions(nullptr, nullptr);
    state.Apply(0, nullptr, nullptr);
    EXPECT_EQ(Device().bound.programs[kShaderVertex], nullptr);
    EXPECT_EQ(Device().bound.programs[kShaderFragment], fragment->GetVariant(0)->program);
    // The second function is null here: error variants can be supplied without anything to
    // schedule a shader.
    ShaderLab::SetErrorShaderFunctions(
        [](ShaderLab::CompiledProgram* variants[kShaderTypeCount]) {
            variants[kShaderVertex] = s_ErrorProgram->GetVariant(0);
            return true;
        },
        nullptr);
    state.Apply(0, nullptr, nullptr);
    EXPECT_EQ(Device().bound.programs[kShaderVertex], second->GetVariant(0)->program);
    first->Release();
    second->Release();
}

TEST_F(ShaderStateTest, ValuesChangedBetweenDrawsReachTheDevice)
{
    ValueKeepingDevice device;
    GfxDevice* const previous = GetGfxDevicePointer();
    // Installed by hand for this test. The inner block destroys the state while this device is
    // still current, and only after that is the previous one set back.
    SetGfxDevice(&device);
    {
        ShaderLab::ShaderState state;
        state.lighting = true;
        state.alphaRef = PropertyValue("_ShaderStateTestsCutoff");
        state.stencilRef = Literal(3.0f);
        ShaderLab::StateVector ambient;
        ambient.nameId = InternPropertyName("_ShaderStateTestsAmbient");
        // A default vector fills the material slots that this test does not look at.
        const ShaderLab::StateVector plain;
        state.SetMaterial(ambient, plain, plain, plain, PropertyValue("_ShaderStateTestsShininess"));
        ShaderLab::StateVector color;
        color.components[0] = Literal(0.25f);
        state.SetColor(color);
        // Made without a sheet, yet the draws below must use the sheet's numbers: the alpha and
        // stencil references, material and colour are handed over at each draw.
        state.GetDeviceStates(0, nullptr);

        ShaderLab::PropertySheet sheet;
        sheet.SetFloat(InternPropertyName("_ShaderStateTestsCutoff"), 0.5f);
        sheet.SetFloat(InternPropertyName("_ShaderStateTestsShininess"), 0.75f);
        sheet.SetVector(InternPropertyName("_ShaderStateTestsAmbient"), 1.0f, 2.0f, 3.0f, 4.0f);
        state.Apply(0, &sheet, nullptr);
        EXPECT_EQ(device.alphaRef, 0.5f);
        EXPECT_EQ(device.shininess, 0.75f);
        EXPECT_EQ(device.stencilRef, 3);
        EXPECT_EQ(device.ambient[2], 3.0f);
        EXPECT_EQ(device.color[0], 0.25f);

        // Same state, same key and same sheet object with new contents, so values remembered from
        // the first draw would be caught here.
        sheet.SetFloat(InternPropertyName("_ShaderStateTestsCutoff"), 0.125f);
        sheet.SetFloat(InternPropertyName("_ShaderStateTestsShininess"), 0.0f);
        sheet.SetVector(InternPropertyName("_ShaderStateTestsAmbient"), 5.0f, 6.0f, 7.0f, 8.0f);
        // Turns the stencil reference from the literal 3 into a property reference between two
        // draws; it must be resolved from the sheet at the next Apply.
        state.stencilRef = PropertyValue("_ShaderStateTestsCutoff");
        color.components[0] = Literal(0.5f);
        state.SetColor(color);
        state.Apply(0, &sheet, nullptr);
        EXPECT_EQ(device.alphaRef, 0.125f);
        EXPECT_EQ(device.shininess, 0.0f);
        EXPECT_EQ(device.stencilRef, 0) << "0.125 truncated";
        EXPECT_EQ(device.ambient[2], 7.0f);
        EXPECT_EQ(device.color[0], 0.5f);

        // Literal values replacing the references, then a reference to a property the sheet
        // lacks, which resolves to the search's default rather than the literal beside it.
        ShaderLab::StateVector literalAmbient;
        literalAmbient.components[2] = Literal(0.375f);
        state.SetMaterial(literalAmbient, plain, plain, plain, Literal(2.0f));
        state.Apply(0, &sheet, nullptr);
        EXPECT_EQ(device.ambient[2], 0.375f);
        EXPECT_EQ(device.shininess, 2.0f);
        EXPECT_EQ(state.GetShininess().value, 2.0f);
        color.components[1] = PropertyValue("_ShaderStateTestsMissing");
        // The name id takes precedence even when the lookup fails, so this 9 must never reach the
        // device.
        color.components[1].value = 9.0f;
        state.SetColor(color);
        state.Apply(0, &sheet, nullptr);
        EXPECT_EQ(device.color[0], 0.5f);
        EXPECT_NE(device.color[1], 9.0f);

        // A display list takes the references unresolved.
        device.SetRecording(true);
        // 0.875 is in the sheet during the recorded draw, but the kept alpha reference must stay
        // at the earlier 0.125, since SetBlendState is not called with a value while recording.
        sheet.SetFloat(InternPropertyName("_ShaderStateTestsCutoff"), 0.875f);
        state.Apply(0, &sheet, nullptr);
        device.SetRecording(false);
        EXPECT_EQ(device.recorded, (std::vector<std::string>{"material", "color", "blend"}));
        EXPECT_EQ(device.alphaRef, 0.125f);
    }
    SetGfxDevice(previous);
}
