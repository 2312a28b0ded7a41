/*
 * Plays mouse presses against a sprite button frame by frame and checks which events, messages and
 * sprite changes come out, and in what order. The fixture builds a camera, a button with a
 * collider and a listener on the same object; the listener appends a word to one shared list for
 * each thing it hears. A test writes the pointer state, runs a frame so the button can react, then
 * compares the list with the expected words. The input and physics managers are made when the
 * context has none, and those made here are destroyed again at the end.
 */
#include <string>
#include <vector>

#include "Kits/Sk2d/Button.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/dynamics/PhysicsManager.h"
#include "Runtime/handheld/InputManager.h"
#include "Tests/Kits/Sk2d/Sk2dTestSupport.h"

namespace SE = RevazErevav;
using namespace Sk2dTests;

namespace Sk2dTests
{
// Hears the button's events and the message it sends, as text.
class ButtonListener : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ButtonListener, RevazErevav::ScriptBehaviour, kSk2dAssemblyName, "Sk2dTests", "ButtonListener")
public:
    void OnDown(sk2dButton*) { s_Heard.push_back("down"); }
    void OnUp(sk2dButton*) { s_Heard.push_back("up"); }
    void OnPressed(sk2dButton*) { s_Heard.push_back("pressed"); }
    void OnAutoFire(sk2dButton*) { s_Heard.push_back("fire"); }
    void Clicked() { s_Heard.push_back("message"); }
    // Static, so listeners on different objects write to one list and it outlives them; SetUp
    // clears it or a test would see the words of the one before.
    static inline std::vector<std::string> s_Heard;
};

// ListenerMethod finds handlers by walking the class's script methods, so a handler left out here
// would come back as null there.
SCRIPT_MEMBERS(ButtonListener)
{
    SCRIPT_METHOD(OnDown);
    SCRIPT_METHOD(OnUp);
    SCRIPT_METHOD(OnPressed);
    SCRIPT_METHOD(OnAutoFire);
    SCRIPT_METHOD(Clicked);
}
}

namespace
{
// Compares names one by one and gives null when none matches. Callers pass the result straight
// into a delegate, so the name must be spelt exactly as registered.
const ScriptMethod* ListenerMethod(const char* name)
{
    ScriptClass* klass = ScriptClassOf<ButtonListener>();
    for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(klass); ++i)
        if (std::string(ScriptRuntime::MethodGetName(ScriptRuntime::ClassGetMethod(klass, i))) == name)
            return ScriptRuntime::ClassGetMethod(klass, i);
    return nullptr;
}

// A button at the origin in front of a camera at (0, 0, -10); presses come from the mouse, its
// button and position written into the engine's input state between frames.
class ButtonTest : public Sk2dTest
{
protected:
    void SetUp() override
    {
        Sk2dTest::SetUp();
        ButtonListener::s_Heard.clear();
        // Remembers whether the manager was missing, so that TearDown destroys only what this
        // fixture made and leaves an existing one in place.
        m_MadeInput = GetInputManagerPointer() == nullptr;
        if (m_MadeInput)
            SetManagerInContext(kInputManagerSlot, CreateObjectOfType<InputManager>(kMemManager));
        // Scene ray casts (what lies in front of the button) go through the physics manager.
        m_MadePhysics = GetManagerFromContext(kPhysicsManagerSlot) == nullptr;
        if (m_MadePhysics)
            SetManagerInContext(kPhysicsManagerSlot, CreateObjectOfType<PhysicsManager>(kMemManager));
        SE::GameObject* cameraObject = NewGameObject("View");
        cameraObject->get_transform()->set_position(SE::Vector3(0.0f, 0.0f, -10.0f));
        m_Camera = cameraObject->AddComponent<SE::Camera>();
        SE::GameObject* buttonObject = NewGameObject("Button");
        buttonObject->AddComponent<SE::BoxCollider>();
        m_Button = buttonObject->AddComponent<sk2dButton>();
        m_Button->viewCamera = m_Camera;
        m_Button->targetScale = 1.0f;
        // With no wait the pressed look and the events after a release are over within the few
        // frames a test runs.
        m_Button->pressedWaitTime = 0.0f;
        auto* listener = buttonObject->AddComponent<ButtonListener>();
        // The target is the button's own object, which carries the listener, so the message ends
        // up in the same list as the events and their order can be compared.
        m_Button->targetObject = buttonObject;
        m_Button->messageName = Text("Clicked");
        // The auto-fire event is not hooked up here, so the tests on this button hear no "fire"
        // however long the press is held.
        m_Button->add_ButtonDownEvent(ScriptDelegateCreate<ButtonHandlerDelegate>(listener, ListenerMethod("OnDown")));
        m_Button->add_ButtonUpEvent(ScriptDelegateCreate<ButtonHandlerDelegate>(listener, ListenerMethod("OnUp")));
        m_Button->add_ButtonPressedEvent(
            ScriptDelegateCreate<ButtonHandlerDelegate>(listener, ListenerMethod("OnPressed")));
    }
    void TearDown() override
    {
        InputManager& input = GetInputManager();
        // The input state belongs to the manager, which may live on after this test, so a press
        // still held here would carry over into the next one.
        input.SetKeyState(323, false);
        input.ClearFrameState();
        if (m_MadeInput)
        {
            DestroySingleObject(GetManagerFromContext(kInputManagerSlot));
            SetManagerInContext(kInputManagerSlot, nullptr);
        }
        Sk2dTest::TearDown();
        // The physics manager goes after the base tear-down, so it is still in its slot while the
        // base class cleans up.
        if (m_MadePhysics)
        {
            DestroySingleObject(GetManagerFromContext(kPhysicsManagerSlot));
            SetManagerInContext(kPhysicsManagerSlot, nullptr);
        }
    }
    // Changes only the stored state; nothing reacts until the next RunFrame. Position and button
    // are written together, so a move during a press must pass down as true again.
    void Pointer(bool down, float x, float y)
    {
        InputManager& input = GetInputManager();
        input.m_MousePosition[0] = x;
        input.m_MousePosition[1] = y;
        input.SetKeyState(323, down);
    }
    // The camera looks along z at the origin, so the middle of its view lands on the button.
    // Taking half the camera's pixel size keeps this right for other screen sizes.
    float CentreX() { return m_Camera->get_vaderWidth() * 0.5f; }
    float CentreY() { return m_Camera->get_vaderHeight() * 0.5f; }

    bool m_MadeInput = false;
    bool m_MadePhysics = false;
    SE::Camera* m_Camera = nullptr;
    sk2dButton* m_Button = nullptr;
};

TEST_F(ButtonTest, ACompletedPressRaisesDownUpPressedAndSendsTheMessage)
{
    RunFrame(); // Start
    Pointer(true, CentreX(), CentreY());
    RunFrame();
    // A second held frame adds nothing to the list: the down event belongs to the start of the
    // press, not to each frame of it.
    RunFrame();
    Pointer(false, CentreX(), CentreY());
    RunFrame();
    RunFrame();
    EXPECT_EQ(ButtonListener::s_Heard, (std::vector<std::string>{"down", "message", "up", "pressed"}));
}

TEST_F(ButtonTest, SlidingOffBeforeReleaseRaisesDownAndUpOnly)
{
    RunFrame();
    Pointer(true, CentreX(), CentreY());
    RunFrame();
    // Still held, but at pixel (1, 1) in the corner, where the ray misses the button. The release
    // then gives "up" without "message" or "pressed", so those two need the pointer to be on the
    // button at the end.
    Pointer(true, 1.0f, 1.0f);
    RunFrame();
    Pointer(false, 1.0f, 1.0f);
    RunFrame();
    RunFrame();
    EXPECT_EQ(ButtonListener::s_Heard, (std::vector<std::string>{"down", "up"}));
}

TEST_F(ButtonTest, AColliderInFrontBlocksThePress)
{
    SE::GameObject* wall = NewGameObject("Wall");
    // At z = -2 the wall is 8 units from the camera and the button 10, so the ray through the
    // centre meets the wall first.
    wall->get_transform()->set_position(SE::Vector3(0.0f, 0.0f, -2.0f));
    wall->AddComponent<SE::BoxCollider>();
    RunFrame();
    Pointer(true, CentreX(), CentreY());
    RunFrame();
    Pointer(false, CentreX(), CentreY());
    RunFrame();
    EXPECT_TRUE(ButtonListener::s_Heard.empty());
}

// The sprite's looks follow the press: down while held on, up when slid off, down again (with an
// auto-fire) when slid back on, pressed on release and up after the wait. A button without a
// collider gets a box 0.2 deep at its start.
TEST_F(ButtonTest, TheLooksFollowThePressAndAutoFireRunsWhileHeldOn)
{
    // The fixture's button has its own collider at the origin; switching it off leaves the pointer
    // to the sprite's button alone.
    m_Button->get_gameObject()->SetActive(false);
    sk2dSprite* sprite = NewSprite(NewCollection(3), "Look");
    auto* button = sprite->get_gameObject()->AddComponent<sk2dButton>();
    button->viewCamera = m_Camera;
    button->targetScale = 1.0f;
    button->pressedWaitTime = 0.0f;
    button->buttonDownSprite = Text("s1");
    button->buttonUpSprite = Text("s0");
    button->buttonPressedSprite = Text("s2");
    auto* listener = sprite->get_gameObject()->AddComponent<ButtonListener>();
    // Only auto-fire is hooked up and no target object is set, so the list holds nothing but
    // "fire".
    button->add_ButtonAutoFireEvent(
        ScriptDelegateCreate<ButtonHandlerDelegate>(listener, ListenerMethod("OnAutoFire")));
    RunFrame();
    auto* box = sprite->get_gameObject()->GetComponent<SE::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->get_size().z, 0.2f);
    // The names are turned into ids at the start: "s1", "s0" and "s2" are sprites 1, 0 and 2 of
    // the collection of three.
    EXPECT_EQ(std::vector<int32_t>({button->buttonDownSpriteId, button->buttonUpSpriteId, button->buttonPressedSpriteId}),
              std::vector<int32_t>({1, 0, 2}));

    std::vector<int32_t> looks;
    const auto frame = [&](bool down, bool onButton) {
        Pointer(down, onButton ? CentreX() : 1.0f, onButton ? CentreY() : 1.0f);
        RunFrame();
        // Read after the frame has run, so each entry is the look that the pointer state of that
        // same frame produced.
        looks.push_back(sprite->get_spriteId());
    };
    frame(true, true);
    frame(true, true);
    frame(true, false);
    frame(true, true);
    frame(false, true);
    frame(false, true);
    // Ids 1, 0 and 2 are down, up and pressed. Pressed shows for a single frame because the wait
    // time is zero.
    EXPECT_EQ(looks, (std::vector<int32_t>{1, 1, 0, 1, 2, 0}));
    EXPECT_EQ(ButtonListener::s_Heard, (std::vector<std::string>{"fire", "fire", "fire"}))
        << "held on in the first two frames, and slid back on";
    EXPECT_FALSE(button->buttonDown);
}
}
