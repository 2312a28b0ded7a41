// The fade and drawing actions in stored machines: their clocks through the player loop, their
// drawing in a GUI repaint over the recording device (a fixed-function shader standing for the
// GUI's), read back from the quads the device got.
#include <limits>
#include <optional>
#include <vector>

#include "Kits/StateKit/StateKitGUI.h"
#include "Runtime/camera/gui/GUITexture.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/imgui/InputEvent.h"
#include "Runtime/imgui/gui/GUIManager.h"
#include "Runtime/imgui/gui/GUIMaterials.h"
#include "Runtime/handheld/ScreenManager.h"
#include "Runtime/handheld/ScreenManagerIPhone.h"
#include "ScriptEngine/Textures.h"
#include "Tests/Kits/StateActions/StateActionsTestSupport.h"
#include "Tests/Support/ShaderObjectTestSupport.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace StateActionsTests
{
namespace
{
// Set by SetUp and read by the built-in shader lookup. That lookup is a lambda without captures,
// so it can reach the shader only through a variable at namespace scope.
Shader* gFadeShader = nullptr;

// A quad the device drew: its corners and its first vertex's colour.
struct DrawnQuad
{
    // The smallest box around the vertices of one chunk, in GUI points with y growing downwards,
    // so top is the smaller y.
    float left, top, right, bottom;
    // Bytes 12 to 15 of the first vertex, which follow a position of three floats. The tests read
    // index 0 as red, 2 as blue and 3 as alpha.
    uint8_t rgba[4];
};

// The tests let the frame loop advance the actions' clocks, then call Repaint, which sends one
// repaint through the GUI manager. The StateKitGUI component runs the active actions' OnGUI, and
// what they draw lands as chunks in the recording device's vertex buffer. SetUp replaces
// process-wide state (screen size, device capability, shader lookup); the old values are kept in
// the members and TearDown puts them back.
class FadeActionTest : public StateActionsTest
{
protected:
    void SetUp() override
    {
        StateActionsTest::SetUp();
        // Asked before the creation below, since afterwards the pointer no longer tells whether
        // the manager was there already. TearDown destroys only a manager that this fixture made.
        m_MadeGUIManager = GetGUIManagerPointer() == nullptr;
        CreateGUIManager();
        m_MadeScreenManager = GetScreenManagerPtr() == nullptr;
        if (m_MadeScreenManager)
            CreateScreenManager();
        // The whole state is copied before the size is changed. The expected quads, such as 400 by
        // 300 for a full cover, depend on the two values set here.
        m_SavedScreen = GetScreenState();
        GetScreenState().currentWidth = 400;
        GetScreenState().currentHeight = 300;
        Device().GetRecordingDynamicVBO().acceptChunks = true;
        Device().makesCombiners = true;
        m_SavedFixedFunction = GetDeviceCapabilities().hasFixedFunction;
        // The shader made below has only fixed-function state in its pass and no programs, so the
        // device has to claim that capability before the shader is built.
        GetDeviceCapabilities().hasFixedFunction = true;
        m_Shaders.emplace();
        m_Shaders->LoadErrorShader(shader_object_test_support::kFixedFunctionErrorShader);
        gFadeShader = m_Shaders->Make("Shader \"Hidden/GUIForFades\" { SubShader { Pass { Lighting Off } } }");
        m_SavedLookup = GetBuiltinShaderLookup();
        // The name asked for is ignored: every built-in shader looked up during a test is the one
        // fade shader.
        SetBuiltinShaderLookup([](const char*) { return gFadeShader; });
        // The runtime's GUI component runs the active actions' OnGUI.
        NewGameObject("GUI")->AddComponent<StateWorks::StateKit::StateKitGUI>();
    }

    // Materials go before the shaders they use, and both before the base class's TearDown. The
    // capability, the screen state and the managers come after it, so they still stand while the
    // base class cleans up.
    void TearDown() override
    {
        // While the fixture's recording device is still current: it made the shaders' combiners.
        for (Darev::Material* material :
             {GetGUIBlendMaterial(), GetGUITextMaterial(), GetGUIBlitMaterial(), GetGUITextureMaterial()})
            if (material != nullptr)
                DestroySingleObject(material);
        ForgetGUITextureMaterial();
        SetBuiltinShaderLookup(m_SavedLookup);
        m_Shaders.reset();
        StateActionsTest::TearDown();
        GetDeviceCapabilities().hasFixedFunction = m_SavedFixedFunction;
        GetScreenState() = m_SavedScreen;
        if (m_MadeScreenManager)
            ReleaseScreenManager();
        if (m_MadeGUIManager)
            DestroyGUIManager();
    }

    // The cast is unchecked, so this may be called only while the fixture's recording device is
    // the current one.
    static RecordingGfxDevice& Device() { return static_cast<RecordingGfxDevice&>(GetGfxDevice()); }

    // Returns one quad for each chunk drawn in this pass, in drawing order, and an empty vector
    // when nothing was drawn. Chunks from earlier passes, including those drawn while frames ran,
    // are cleared first and so never counted.
    std::vector<DrawnQuad> Repaint()
    {
        RecordingDynamicVBO& vbo = Device().GetRecordingDynamicVBO();
        vbo.chunks.clear();
        InputEvent repaint;
        repaint.type = InputEvent::kRepaint;
        GetGUIManager().DispatchEvent(repaint, false);
        std::vector<DrawnQuad> quads;
        for (const RecordingDynamicVBO::Chunk& chunk : vbo.chunks)
        {
            // The vertex size is worked out from the data, so only the start of the vertex layout
            // is assumed: 96 bytes for 4 vertices would give 24 bytes each.
            const size_t stride = chunk.vertices.size() / chunk.vertexCount;
            // The box starts inside out, so the first vertex replaces all four bounds.
            DrawnQuad quad{1e9f, 1e9f, -1e9f, -1e9f, {}};
            for (uint32_t i = 0; i < chunk.vertexCount; ++i)
            {
                const float* position = reinterpret_cast<const float*>(chunk.vertices.data() + stride * i);
                quad.left = std::min(quad.left, position[0]);
                quad.right = std::max(quad.right, position[0]);
                quad.top = std::min(quad.top, position[1]);
                quad.bottom = std::max(quad.bottom, position[1]);
            }
            // After the position: the packed colour.
            std::copy(chunk.vertices.begin() + 12, chunk.vertices.begin() + 16, quad.rgba);
            quads.push_back(quad);
        }
        return quads;
    }

    bool m_MadeGUIManager = false;
    bool m_MadeScreenManager = false;
    ScreenState m_SavedScreen;
    bool m_SavedFixedFunction = false;
    BuiltinShaderLookup m_SavedLookup = nullptr;
    // Optional so that the shaders can be made after the base class's SetUp and dropped before its
    // TearDown, not with the fixture object itself.
    std::optional<shader_object_test_support::ShaderObjects> m_Shaders;
};

TEST_F(FadeActionTest, AFadeInCoversTheScreenWithItsColourGoingClearAndThenFinishes)
{
    StateKitFSM* component = AddMachine(
        NewGameObject("Fader"),
        Machine("fade", {State("Fade", {{{"type", "CameraFadeIn"}, {"time", 1.0}}}, {Transition("FINISHED", "Done")}),
                         State("Done", Json::array())}));
    // Half of the one-second fade has passed after these 25 frames, so the alpha has fallen from
    // 255 to about 128. The 26 frames further down bring the total to 51, just past the end.
    RunFrames(25);
    std::vector<DrawnQuad> quads = Repaint();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].left, 0.0f);
    EXPECT_EQ(quads[0].top, 0.0f);
    EXPECT_EQ(quads[0].right, 400.0f);
    EXPECT_EQ(quads[0].bottom, 300.0f);
    // The machine gives no colour, so this reads the action's default, which has no red.
    EXPECT_EQ(quads[0].rgba[0], 0);
    EXPECT_NEAR(quads[0].rgba[3], 128, 1) << "half way through its second";
    RunFrames(26);
    EXPECT_EQ(ActiveState(component), "Done");
    EXPECT_TRUE(Repaint().empty()) << "a finished fade draws nothing";
}

TEST_F(FadeActionTest, AFadeOutOfNoTimeSendsItsEventAtTheFirstUpdate)
{
    StateKitFSM* component = AddMachine(
        NewGameObject("Fader"),
        Machine("fade", {State("Out",
                               {{{"type", "CameraFadeOut"}, {"time", 0.0}, {"finishEvent", "over"},
                                 {"color", {1, 0, 0, 1}}}},
                               {Transition("over", "Held")}),
                         State("Held", {{{"type", "DrawFullscreenColor"}, {"color", {0, 0, 1, 1}}}})}));
    // One frame is enough: the fade-out sends its event in its first update and the machine goes
    // on to the next state in the same frame.
    RunFrame();
    EXPECT_EQ(ActiveState(component), "Held") << "a zero time is up at the first update";
    const std::vector<DrawnQuad> quads = Repaint();
    ASSERT_EQ(quads.size(), 1u);
    // The fade's own colour is red with a blue of 0, so 255 here shows that the single quad comes
    // from Held and that the fade no longer draws.
    EXPECT_EQ(quads[0].rgba[2], 255) << "the full-screen colour of the next state";
}

// A length that became no number is no length: the fade-in is clear and done at the first update,
// the fade-out covers the screen and sends its event there, instead of fading for good.
TEST_F(FadeActionTest, AFadeWhoseTimeIsNoNumberEndsAtTheFirstUpdate)
{
    StateKitFSM* component = AddMachine(
        NewGameObject("Fader"),
        Machine("fade",
                {State("In", {{{"type", "CameraFadeIn"}, {"time", Bound("seconds")}}}, {Transition("FINISHED", "Out")}),
                 State("Out",
                       {{{"type", "CameraFadeOut"}, {"time", Bound("seconds")}, {"finishEvent", "over"},
                         {"color", {1, 0, 0, 1}}}},
                       {Transition("over", "Done")}),
                 State("Done", Json::array())},
                {Var("seconds", "float", 1)}));
    // Set after the machine is built, because JSON has no way to write this value. Any ordered
    // comparison with it is false, so a plain check that the elapsed time has reached the length
    // would never succeed.
    static_cast<FsmFloat*>(Variable(component, "seconds"))->set_Value(std::numeric_limits<float>::quiet_NaN());
    RunFrame();
    // Asks only that In was left, so it holds whether the machine now stands in Out or has already
    // gone further.
    EXPECT_NE(ActiveState(component), "In") << "the fade-in finished at its first update";
    RunFrame();
    EXPECT_EQ(ActiveState(component), "Done") << "the fade-out sent its event at its first update";
}

TEST_F(FadeActionTest, DrawTextureSpansTheScreenByDefaultAndTakesPointsWhenNotNormalised)
{
    // Both states bind the same picture through its instance ID; the size of 2 by 2 plays no part
    // in the quads, which follow the action's rectangle.
    auto* picture = ScriptNew<RevazErevav::Texture2D>(2, 2);
    Keep(picture);
    StateKitFSM* component = AddMachine(
        NewGameObject("Painter"),
        Machine("paint", {State("Whole", {{{"type", "DrawTexture"}, {"texture", Bound("picture")}}},
                                {Transition("next", "Points")}),
                          State("Points", {{{"type", "DrawTexture"}, {"texture", Bound("picture")},
                                            {"normalized", false}, {"left", {{"none", true}}},
                                            {"top", {{"none", true}}}, {"width", 30}, {"height", 20}}})},
                {Var("picture", "texture", picture->GetInstanceID())}));
    RunFrame();
    std::vector<DrawnQuad> quads = Repaint();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].right, 400.0f);
    EXPECT_EQ(quads[0].bottom, 300.0f);

    // Moves the machine to Points, whose rectangle is in points. The unset left and top count as
    // 0, so the quad runs from (0, 0) to (30, 20); taken as fractions, a width of 30 would have
    // been 30 times 400.
    component->get_Fsm()->Event(Text("next"));
    RunFrame();
    quads = Repaint();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].left, 0.0f);
    EXPECT_EQ(quads[0].top, 0.0f);
    EXPECT_EQ(quads[0].right, 30.0f);
    EXPECT_EQ(quads[0].bottom, 20.0f);
}
} // namespace
} // namespace StateActionsTests
