// The state labels' GUI component in the GUI manager's repaint, over the recording device: the
// labels' places (stacked per game object, centred over the projected position, distance and
// camera-plane filters), the warning of a second component, the cursor texture, the global matrix
// around the machines' GUI, and the layout options of action parameters.
#include <algorithm>
#include <vector>

#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/LayoutOption.h"
#include "Kits/StateKit/StateKitGUI.h"
#include "Kits/StateKit/StateKitProxies.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/tags/TagManager.h"
#include "Runtime/camera/gui/GUITexture.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/imgui/InputEvent.h"
#include "Runtime/imgui/gui/GUIManager.h"
#include "Runtime/imgui/gui/GUIMaterials.h"
#include "Runtime/handheld/ScreenManager.h"
#include "Runtime/handheld/ScreenManagerIPhone.h"
#include "ScriptEngine/IMGUI/GUILayout.h"
#include "ScriptEngine/Input.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Screen.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Kits/StateKit/StateKitTestActions.h"
#include "Tests/Kits/StateKit/StateKitTestSupport.h"
#include "Tests/Support/ShaderObjectTestSupport.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace StateKitTests
{
namespace
{
namespace SE = RevazErevav;
using StateWorks::StateKit::Fsm;
using StateWorks::StateKit::StateKitGUI;
using StateWorks::StateKit::StateKitOnGUI;

// Every built-in GUI shader: one fixed-function pass, which the recording device takes.
Shader* gGUIShader = nullptr;

// A label's background quad as the device got it: left, top and width in GUI points.
struct DrawnLabel
{
    float x;
    float y;
    float width;
};

class StateKitGUITest : public StateKitTest
{
protected:
    // A 400 x 300 screen seen by an orthographic main camera at (0, 0, -10) with one world unit
    // to a point: world (x, y, 0) is screen point (200 + x, 150 + y).
    void SetUp() override
    {
        StateKitTest::SetUp();
        // Noted before the create call, so TearDown destroys the manager only if this fixture
        // brought it into being.
        m_MadeGUIManager = GetGUIManagerPointer() == nullptr;
        CreateGUIManager();
        m_MadeScreenManager = GetScreenManagerPtr() == nullptr;
        if (m_MadeScreenManager)
            CreateScreenManager();
        m_SavedScreen = GetScreenState();
        GetScreenState().currentWidth = 400;
        GetScreenState().currentHeight = 300;
        m_SavedWindow = GetRenderManager().GetWindowRect();
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, 400.0f, 300.0f});
        // Repaint reads its labels from the recorded chunks, so the buffer has to accept them.
        m_Device->GetRecordingDynamicVBO().acceptChunks = true;
        m_SavedFixedFunction = GetDeviceCapabilities().hasFixedFunction;
        GetDeviceCapabilities().hasFixedFunction = true;
        m_Device->makesCombiners = true;
        m_Shaders.LoadErrorShader(shader_object_test_support::kFixedFunctionErrorShader);
        // Kept in a namespace-scope pointer because the lookup lambda below captures nothing and
        // has no other way to reach it.
        gGUIShader = m_Shaders.Make("Shader \"Hidden/GUIForLabels\" { SubShader { Pass { Lighting Off } } }");
        m_SavedLookup = GetBuiltinShaderLookup();
        SetBuiltinShaderLookup([](const char*) { return gGUIShader; });

        SE::GameObject* eye = NewScriptObject("Main Camera");
        auto* camera = eye->AddComponent<SE::Camera>();
        camera->set_orthographic(true);
        // The orthographic size is half the view's height: 150 gives 300 world units over 300
        // points, hence one unit to a point.
        camera->set_orthographicSize(150.0f);
        camera->get_transform()->set_position(SE::Vector3(0.0f, 0.0f, -10.0f));
        // The tag is how the main camera is found; without it the labels would have no camera to
        // project through.
        EngineObject(eye)->SetTag(kMainCameraTag);
    }

    void TearDown() override
    {
        // The kit's process state, the GUI component's statics among them, goes back to a fresh one.
        StateKitTest::TearDown();
        // The GUI's materials are made again from the next test's shaders.
        for (Darev::Material* material :
             {GetGUIBlendMaterial(), GetGUITextMaterial(), GetGUIBlitMaterial(), GetGUITextureMaterial()})
            if (material != nullptr)
                DestroySingleObject(material);
        ForgetGUITextureMaterial();
        SetBuiltinShaderLookup(m_SavedLookup);
        // The device capabilities, window and screen state are shared by the process, so later
        // tests would otherwise run with this fixture's values.
        GetDeviceCapabilities().hasFixedFunction = m_SavedFixedFunction;
        GetRenderManager().SetWindowRect(m_SavedWindow);
        GetScreenState() = m_SavedScreen;
        if (m_MadeScreenManager)
            ReleaseScreenManager();
        if (m_MadeGUIManager)
            DestroyGUIManager();
    }

    SE::GameObject* NewScriptObject(const char* name)
    {
        auto* gameObject = ScriptNew<SE::GameObject>(Text(name));
        m_GameObjectIDs.push_back(gameObject->GetInstanceID());
        return gameObject;
    }

    static ::GameObject* EngineObject(SE::GameObject* gameObject)
    {
        // The script object and its engine object share an instance ID, and the object map leads
        // from one to the other.
        return static_cast<::GameObject*>(FindObjectInMap(gameObject->GetInstanceID()));
    }

    StateKitGUI* AddGUI()
    {
        // Gives the component a game object of its own, so calling this twice puts two of them in
        // the scene.
        return static_cast<StateKitGUI*>(AddScriptComponent(NewGameObject("GUI"), ScriptClassOf<StateKitGUI>()));
    }

    // A labelled machine entering stateName on the object.
    Fsm* AddLabelledMachine(::GameObject* owner, const char* stateName)
    {
        Fsm* machine = BuildMachine("Labelled", {{stateName, {}, {}}});
        // Set per machine, as a machine without the flag gets no label. The single state has no
        // actions, so the label is all that this machine draws.
        machine->showStateLabel = true;
        AddMachine(owner, machine);
        return machine;
    }

    ::GameObject* ObjectAt(const char* name, SE::Vector3 position)
    {
        SE::GameObject* owner = NewScriptObject(name);
        owner->get_transform()->set_position(position);
        return EngineObject(owner);
    }

    // Sends one repaint event through the GUI manager and turns each vertex chunk that reaches the
    // device into a bounding box. One entry stands for one drawn quad, whether a label or the
    // cursor texture, in drawing order.
    std::vector<DrawnLabel> Repaint()
    {
        RecordingDynamicVBO& vbo = m_Device->GetRecordingDynamicVBO();
        // Chunks pile up in the buffer, so those of an earlier repaint must go first or they would
        // be counted again.
        vbo.chunks.clear();
        InputEvent repaint;
        repaint.type = InputEvent::kRepaint;
        GetGUIManager().DispatchEvent(repaint, false);
        std::vector<DrawnLabel> labels;
        for (const RecordingDynamicVBO::Chunk& chunk : vbo.chunks)
        {
            // The vertex size is worked out from the data, so extra vertex channels do not matter:
            // 96 bytes for 4 vertices would give a stride of 24.
            const size_t stride = chunk.vertices.size() / chunk.vertexCount;
            // Start values far outside the screen, so the first vertex replaces them all.
            float left = 1e9f, top = 1e9f, right = -1e9f;
            for (uint32_t i = 0; i < chunk.vertexCount; ++i)
            {
                // The position leads each vertex, so its first two floats are x and y.
                const float* position = reinterpret_cast<const float*>(chunk.vertices.data() + stride * i);
                left = std::min(left, position[0]);
                right = std::max(right, position[0]);
                top = std::min(top, position[1]);
            }
            labels.push_back(DrawnLabel{left, top, right - left});
        }
        return labels;
    }

    bool m_MadeGUIManager = false;
    bool m_MadeScreenManager = false;
    ScreenState m_SavedScreen;
    Rectf m_SavedWindow;
    bool m_SavedFixedFunction = false;
    BuiltinShaderLookup m_SavedLookup = nullptr;
    // Declared before the shaders because members are destroyed in reverse order: the shaders go
    // while the recording device still exists.
    ScopedRecordingGfxDevice m_Device;
    shader_object_test_support::ShaderObjects m_Shaders;
};

TEST_F(StateKitGUITest, MachinesOnOneObjectStackTheirLabelsUpwardsOverItsScreenPoint)
{
    AddGUI();
    // Screen point (100, 50).
    ::GameObject* owner = ObjectAt("Owner", SE::Vector3(-100.0f, -100.0f, 0.0f));
    for (const char* state : {"A", "B", "C"})
        AddLabelledMachine(owner, state);
    // The machines have to enter their start states before there is a state name to label.
    RunFrame();
    const std::vector<DrawnLabel> labels = Repaint();
    ASSERT_EQ(labels.size(), 3u);
    for (size_t i = 0; i < labels.size(); ++i)
    {
        // GUI points count down from the top, so screen height 50 becomes 300 - 50 = 250. Each
        // further label sits 15 higher, at 235 and then 220.
        EXPECT_FLOAT_EQ(labels[i].y, 300.0f - 50.0f - 15.0f * static_cast<float>(i));
        EXPECT_GE(labels[i].width, 10.0f) << "a label is at least 10 wide";
        EXPECT_LE(labels[i].width, StateKitGUI::MaxLabelWidth);
        // The width depends on the text, so the left edge is derived from it: a label 40 wide
        // would start at 100 - 20 = 80.
        EXPECT_FLOAT_EQ(labels[i].x, 100.0f - labels[i].width / 2.0f);
    }
}

TEST_F(StateKitGUITest, OnlyMachinesInFrontOfTheCameraAndWithinTheDistanceGetLabels)
{
    StateKitGUI* gui = AddGUI();
    gui->filterLabelsWithDistance = true;
    // The camera stands at z = -10, so z = 0 is exactly 10 away and still counts as within the
    // distance.
    AddLabelledMachine(ObjectAt("Ten", SE::Vector3(0.0f, 0.0f, 0.0f)), "Near");
    AddLabelledMachine(ObjectAt("TenAndAHalf", SE::Vector3(0.0f, 0.0f, 0.5f)), "Far");
    // One unit from the camera and so well within the distance: only the test against the camera
    // plane can rule this one out.
    AddLabelledMachine(ObjectAt("Behind", SE::Vector3(0.0f, 0.0f, -11.0f)), "Back");
    RunFrame();
    const std::vector<DrawnLabel> labels = Repaint();
    ASSERT_EQ(labels.size(), 1u) << "10 units away is labelled, 10.5 not, behind the camera nothing";
    // The object projects to the middle of the screen, 300 - 150 = 150, with nothing stacked
    // beneath its label.
    EXPECT_FLOAT_EQ(labels[0].y, 150.0f);

    gui->filterLabelsWithDistance = false;
    EXPECT_EQ(Repaint().size(), 2u) << "without the filter the far one too; behind the camera still none";
}

TEST_F(StateKitGUITest, ASecondComponentWarnsAndBothRunTheirPasses)
{
    AddGUI();
    AddLabelledMachine(ObjectAt("Idle", SE::Vector3(0.0f, 0.0f, 0.0f)), "Idle");
    RunFrame();
    EXPECT_EQ(Repaint().size(), 1u);

    AddGUI();
    RunFrame();
    const std::vector<std::string> warnings = ConsoleTexts('W');
    // One warning for two components: the first, alone when it started, adds none.
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), "There should only be one StateKitGUI per scene!"), 1);
    // There is still a single machine, so the second quad is its label drawn again by the other
    // component.
    EXPECT_EQ(Repaint().size(), 2u) << "both components run their passes";
}

TEST_F(StateKitGUITest, ACursorTextureIsDrawnCentredOnTheMouseUntilItIsCleared)
{
    AddGUI();
    RunFrame();
    // The sides differ, so mixing up width and height in the centring would show: half of 8 is 4
    // and half of 6 is 3.
    auto* cursor = ScriptNew<SE::Texture2D>(8, 6);
    m_GameObjectIDs.push_back(cursor->GetInstanceID());
    StateKitGUI::set_MouseCursor(cursor);
    const SE::Vector3 mouse = SE::Input::get_mousePosition();
    const std::vector<DrawnLabel> drawn = Repaint();
    // The scene has no machine, so the only quad can be the cursor.
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_FLOAT_EQ(drawn[0].x, mouse.x - 4.0f);
    EXPECT_FLOAT_EQ(drawn[0].y, 300.0f - mouse.y - 3.0f) << "the mouse counts up from the bottom";
    EXPECT_FLOAT_EQ(drawn[0].width, 8.0f);
    StateKitGUI::set_MouseCursor(nullptr);
    EXPECT_TRUE(Repaint().empty());
}

TEST_F(StateKitGUITest, TheGlobalMatrixHoldsForTheMachinesGUIButNotForTheLabels)
{
    AddGUI();
    // Screen point (100, 50), as in the stacking test.
    ::GameObject* owner = ObjectAt("Owner", SE::Vector3(-100.0f, -100.0f, 0.0f));
    Fsm* machine = BuildMachine("Drawing", {{"Draw", {"StateKitTests.GUIMatrixAction"}, {}}});
    machine->showStateLabel = true;
    AddMachine(owner, machine);
    RunFrame();
    // The labels' place under the identity, kept for comparison with the scaled repaint.
    const std::vector<DrawnLabel> plain = Repaint();
    ASSERT_EQ(plain.size(), 1u);

    // Every pass of the repaint (its layout pass too) draws the machines under the stored matrix.
    RecordedGUIMatrices().clear();
    // Different factors for x and y show up as m00 and m11, so a matrix with its axes swapped
    // would not pass.
    StateKitGUI::set_GUIMatrix(SE::Matrix4x4::Scale(SE::Vector3(2.0f, 3.0f, 1.0f)));
    const std::vector<DrawnLabel> scaled = Repaint();
    // Without this check an action that never ran would leave the loop below with nothing to
    // compare, and the test would pass.
    ASSERT_FALSE(RecordedGUIMatrices().empty());
    for (const SE::Matrix4x4& matrix : RecordedGUIMatrices())
    {
        EXPECT_EQ(matrix.m00, 2.0f);
        EXPECT_EQ(matrix.m11, 3.0f);
    }
    ASSERT_EQ(scaled.size(), 1u);
    // Had the scale reached the labels, the y of 250 would have become 750.
    EXPECT_FLOAT_EQ(scaled[0].x, plain[0].x) << "the labels draw without the machines' matrix";
    EXPECT_FLOAT_EQ(scaled[0].y, plain[0].y);
    // The stored matrix lasts for one repaint. A caller that wants it to hold has to set it again
    // for the next.
    EXPECT_EQ(StateKitGUI::get_GUIMatrix().m00, 1.0f) << "a repaint ends with the identity";

    // So the next repaint draws the machines under the identity again.
    RecordedGUIMatrices().clear();
    Repaint();
    ASSERT_FALSE(RecordedGUIMatrices().empty());
    EXPECT_EQ(RecordedGUIMatrices().back().m00, 1.0f);
    RecordedGUIMatrices().clear();
}

TEST_F(StateKitGUITest, AMachineWithAnOnGUIProxyHasItsGUIRunByTheProxyAlone)
{
    AddGUI();
    Fsm* machine = BuildMachine("Drawing", {{"Draw", {"StateKitTests.GUIMatrixAction"}, {}}});
    // Set before the machine is added, because the component makes its proxies then, and the
    // lookup below expects to find one.
    machine->set_HandleOnGUI(true);
    StateWorks::StateKit::StateKitFSM* component = AddMachine(ObjectAt("Owner", SE::Vector3()), machine);
    auto* proxy = static_cast<StateKitOnGUI*>(
        component->get_gameObject()->GetComponent(ScriptSystemTypeOf<StateKitOnGUI>()));
    ASSERT_NE(proxy, nullptr);
    // The proxy holds a reference to the component it serves and runs that component's machine.
    EXPECT_EQ(proxy->stateKitFSM.Get(), component);
    RunFrame();
    RecordedGUIMatrices().clear();
    Repaint();
    // Only the number of runs is kept, as the record is cleared for the second repaint.
    const size_t byProxy = RecordedGUIMatrices().size();

    // Without the flag the proxy passes and the label component runs it instead: once per event either way.
    machine->set_HandleOnGUI(false);
    RecordedGUIMatrices().clear();
    Repaint();
    // Rules out the empty case, in which both counts are 0 and the comparison below would hold
    // without any GUI having run.
    EXPECT_GT(byProxy, 0u);
    // If the label component had also run the machine while the flag was set, the first count
    // would be twice the second.
    EXPECT_EQ(RecordedGUIMatrices().size(), byProxy);
    RecordedGUIMatrices().clear();
}

TEST_F(StateKitGUITest, TheEditPreviewRunsTheActiveActionsOfTheSelectedMachinesEditState)
{
    Fsm* machine = BuildMachine(
        "Drawing", {{"Draw", {"StateKitTests.GUIMatrixAction", "StateKitTests.GUIMatrixAction"}, {}}});
    AddMachine(ObjectAt("Owner", SE::Vector3()), machine);
    RunFrame();
    RecordedGUIMatrices().clear();
    // A static call made straight from the test: the preview needs neither the label component nor
    // a GUI event.
    StateKitOnGUI::DoEditGUI();
    EXPECT_TRUE(RecordedGUIMatrices().empty()) << "no machine selected";

    StateKitGUI::set_SelectedFSM(machine);
    // The machine is already in Draw after the frame, yet nothing is drawn: the preview goes by
    // the edit state, not by the active one.
    StateKitOnGUI::DoEditGUI();
    EXPECT_TRUE(RecordedGUIMatrices().empty()) << "no edit state";

    machine->editState = machine->GetState(Text("Draw"));
    // With one of the two actions switched off, the single recorded matrix shows that the preview
    // skips inactive actions.
    ActionOf<GUIMatrixAction>(machine, "Draw", 1)->active = false;
    StateKitOnGUI::DoEditGUI();
    EXPECT_EQ(RecordedGUIMatrices().size(), 1u);
    RecordedGUIMatrices().clear();
}

TEST_F(StateKitGUITest, LayoutOptionsBecomeTheLayoutsOwnOptions)
{
    using StateWorks::StateKit::LayoutOptionType;
    auto* option = ScriptNew<StateWorks::StateKit::LayoutOption>();
    option->option = LayoutOptionType::ExpandWidth;
    // The expand options read the bool parameter, while the size options such as MaxHeight read
    // the float one.
    option->boolParam->set_Value(true);
    SE::GUILayoutOption* made = option->GetGUILayoutOption();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->type, SE::GUILayoutOption::Type::stretchWidth);
    // The bool reaches the layout as an integer, so true is stored as 1.
    EXPECT_EQ(made->IntValue(), 1);
    option->option = LayoutOptionType::MaxHeight;
    option->floatParam->set_Value(40.0f);
    EXPECT_EQ(option->GetGUILayoutOption()->FloatValue(), 40.0f);
    // A type that matches no option gives null instead of raising an error.
    option->option = static_cast<LayoutOptionType>(9);
    EXPECT_EQ(option->GetGUILayoutOption(), nullptr);

    // A parameter replaced by none is the script's null reference, for the options that read it.
    const auto nullReferenceOf = [&](LayoutOptionType type) {
        // Reports the outcome as text, the full name of the script exception's class or "no
        // error", so that both cases can be compared in the same way.
        option->option = type;
        try
        {
            option->GetGUILayoutOption();
        }
        catch (const ScriptThrownException& thrown)
        {
            return ScriptRuntime::ClassGetFullName(ScriptRuntime::ObjectGetClass(thrown.GetException()));
        }
        return std::string("no error");
    };
    // Only the float parameter is gone at this point. Width reads it and fails, while ExpandHeight
    // still finds its bool, so a missing parameter harms only the options that use it.
    option->floatParam = nullptr;
    EXPECT_EQ(nullReferenceOf(LayoutOptionType::Width), "System.NullReferenceException");
    EXPECT_EQ(nullReferenceOf(LayoutOptionType::ExpandHeight), "no error");
    // Now the option that worked a moment ago fails as well, which shows that its value came from
    // the bool parameter.
    option->boolParam = nullptr;
    EXPECT_EQ(nullReferenceOf(LayoutOptionType::ExpandHeight), "System.NullReferenceException");
}
} // namespace
} // namespace StateKitTests
