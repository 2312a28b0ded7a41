/*
 * Checks buttons, their scale, offset and rotation reactions, and key navigation, partly through
 * simulated mouse and touch input and partly by calling the handlers directly. The fixture sets
 * the game's time scale to 0, so a tween that still advances must be running on real time; a frame
 * is 0.1 s long. NewButton puts widget, collider and button on one object. The toolkit keeps its
 * current button, current tweener and navigation list in statics, which the fixture resets after
 * each test.
 */
#include <string>
#include <vector>

#include "Kits/InterfaceToolkit/Controls/UIButton.h"
#include "Kits/InterfaceToolkit/Controls/UIButtonReactions.h"
#include "Kits/InterfaceToolkit/Events/UIKeyNavigation.h"
#include "Kits/InterfaceToolkit/Tweens/TweenRotation.h"
#include "Kits/InterfaceToolkit/Tweens/TweenScale.h"
#include "Kits/InterfaceToolkit/Tweens/UITweener.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/handheld/InputManager.h"
#include "Tests/Kits/InterfaceToolkit/EventCameraTestSupport.h"
#include "Tests/Kits/InterfaceToolkit/TweenTestSupport.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;

// The button's widget; it stands alone: no panel is looked for or made.
class ToolkitButtonWidget : public UIWidget
{
    SCRIPT_CLASS(ToolkitButtonWidget, UIWidget, kGameAssemblyName, "", "ToolkitButtonWidget")
protected:
    void OnStart() override {}
    void OnUpdate() override {}
};

SCRIPT_MEMBERS(ToolkitButtonWidget)
{
}

// A click handler that clicks another button from inside its own click.
class ToolkitClickRelay : public SE::ScriptBehaviour
{
    SCRIPT_CLASS(ToolkitClickRelay, SE::ScriptBehaviour, kGameAssemblyName, "", "ToolkitClickRelay")
public:
    void Outer()
    {
        // Records whether UIButton::current was set during the callback, so a click delivered
        // without it shows up as a different string.
        s_Calls.push_back(UIButton::current ? "outer" : "outer without current");
        // The nested click happens while the outer button's click is still running, which is the
        // situation under test.
        if (other != nullptr)
            other->OnClick();
    }
    void Inner() { s_Calls.push_back("inner"); }

    UIButton* other = nullptr;
    // Shared by all relays and outliving them, so the fixture empties it both before and after a
    // test.
    static inline std::vector<std::string> s_Calls;
};

SCRIPT_MEMBERS(ToolkitClickRelay)
{
    // The test builds its callbacks from the names "Outer" and "Inner", so both methods have to be
    // registered here.
    SCRIPT_METHOD(Outer);
    SCRIPT_METHOD(Inner);
    SCRIPT_FIELD(other).NotSerialized();
}

namespace
{
using SE::Color;
using SE::Vector3;

// The tints expected from a button whose colours no test sets. The widget under it is white, so
// its colour becomes the tint itself.
const Color kHover(225.0f / 255.0f, 200.0f / 255.0f, 150.0f / 255.0f, 1.0f);
const Color kPressed(183.0f / 255.0f, 163.0f / 255.0f, 123.0f / 255.0f, 1.0f);

// Buttons on the event camera's screen, the game's time standing still (time scale 0).
class UIButtonTest : public EventCameraTest
{
protected:
    // The old scale is read in the initializer list, before the body sets it to 0; the destructor
    // needs that value to put it back.
    UIButtonTest() : m_OldScale(GetTimeManager().GetTimeScale())
    {
        GetTimeManager().SetTimeScale(0.0f);
        ToolkitClickRelay::s_Calls.clear();
    }
    ~UIButtonTest() override
    {
        GetTimeManager().SetTimeScale(m_OldScale);
        // These statics would otherwise carry a button, tweener or navigation list of this test
        // into the next one.
        UIButton::current = nullptr;
        UITweener::current = nullptr;
        UIKeyNavigation::list = nullptr;
        ToolkitClickRelay::s_Calls.clear();
    }
    // A white 100x40 widget at (x, y) with its collider, and a button on it.
    UIButton* NewButton(const char* name, float x, float y)
    {
        SE::GameObject* go = NewTarget(name, x, y, 100.0f, 40.0f);
        ToolkitButtonWidget* widget = go->AddComponent<ToolkitButtonWidget>();
        widget->SetDimensions(100, 40);
        // The widget has its size and has been started before the button joins the object, so the
        // button never exists without a finished widget to tint.
        widget->Start();
        return go->AddComponent<UIButton>();
    }
    // Needs a widget on the button's own object, which NewButton provides.
    static Color ColorOf(UIButton* button) { return button->GetComponent<UIWidget>()->get_color(); }
    // Compares red, green and blue but not alpha. The tolerance is far below one 8-bit step, about
    // 0.0039, so neighbouring byte values stay distinct.
    static void ExpectColor(Color actual, Color expected, const char* what)
    {
        EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
        EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
        EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
    }

private:
    float m_OldScale;
};

TEST_F(UIButtonTest, TheMouseTintsAButtonOnRealTimeAndATouchReleaseReturnsToNormal)
{
    events->useTouch = false;
    events->useMouse = true;
    UIButton* button = NewButton("Button", 0.0f, -40.0f);
    Frames(4);
    // Mouse positions count from the bottom of the 240-pixel screen and touches from the top, so
    // mouse height 80 and touch row 160 are the same point on the button.
    Mouse(160.0f, 80.0f, false);
    Frame();
    // The state changes in the frame that finds the mouse; the colour follows over the next
    // frames, which is why it is checked later.
    EXPECT_EQ(button->get_state(), UIButtonColor::State::Hover);
    Frames(2);
    ExpectColor(ColorOf(button), kHover, "hovered after 0.2 s with the game's time stopped");
    Mouse(160.0f, 80.0f, true);
    Frames(3);
    ExpectColor(ColorOf(button), kPressed, "pressed");
    Mouse(160.0f, 80.0f, false);
    Frames(3);
    ExpectColor(ColorOf(button), kHover, "released under the mouse");
    EXPECT_EQ(button->get_state(), UIButtonColor::State::Hover);

    // Swapping the input source on the same button brings out the difference: a mouse release
    // falls back to the hover tint, a touch release to normal.
    events->useTouch = true;
    events->useMouse = false;
    TouchDown(160, 160);
    Frames(3);
    ExpectColor(ColorOf(button), kPressed, "pressed by a touch");
    TouchUp(160, 160);
    Frames(3);
    ExpectColor(ColorOf(button), Color::get_white(), "a touch release returns to normal, the finger still there");
}

TEST_F(UIButtonTest, AClickFromInsideAnotherButtonsClickIsIgnored)
{
    UIButton* outer = NewButton("Outer", -100.0f, 0.0f);
    UIButton* inner = NewButton("Inner", 100.0f, 0.0f);
    ToolkitClickRelay* relay = outer->get_gameObject()->AddComponent<ToolkitClickRelay>();
    relay->other = inner;
    EventDelegate::Add(outer->onClick, CallbackOf(relay, "Outer"));
    EventDelegate::Add(inner->onClick, CallbackOf(relay, "Inner"));
    outer->OnClick();
    // The relay did call the inner button, but that button saw a click in progress and ran none of
    // its callbacks.
    EXPECT_EQ(ToolkitClickRelay::s_Calls, std::vector<std::string>{"outer"});
    // On its own the inner button works, which also shows that the outer click cleared the current
    // button when it ended.
    inner->OnClick();
    EXPECT_EQ(ToolkitClickRelay::s_Calls, (std::vector<std::string>{"outer", "inner"}));
    EXPECT_FALSE(UIButton::current);

    inner->set_isEnabled(false);
    EXPECT_FALSE(inner->GetComponent<SE::Collider>()->get_enabled()) << "switched off through its collider";
    EXPECT_EQ(inner->get_state(), UIButtonColor::State::Disabled);
    // A disabled button ignores even a direct call, so the list stays at two entries.
    inner->OnClick();
    EXPECT_EQ(ToolkitClickRelay::s_Calls.size(), 2u);
}

TEST_F(UIButtonTest, ScaleAndOffsetReactionsFollowHoverAndPress)
{
    UIButton* button = NewButton("Button", 0.0f, -40.0f);
    SE::GameObject* go = button->get_gameObject();
    UIButtonScale* scale = go->AddComponent<UIButtonScale>();
    SE::GameObject* label = NewObject("Label");
    label->get_transform()->set_localPosition(Vector3(10.0f, 10.0f, 0.0f));
    UIButtonOffset* offset = go->AddComponent<UIButtonOffset>();
    offset->tweenTarget = label->get_transform();
    // Lets both reactions start and take the present scale and position as their starting point
    // before anything changes them.
    Frames(2);

    scale->OnHover(true);
    Frames(3);
    EXPECT_NEAR(go->get_transform()->get_localScale().x, 1.1f, 1e-5f);
    scale->OnPress(true);
    offset->OnPress(true);
    Frames(3);
    // The pressed scale is taken from the start scale of 1, not multiplied onto the hover's 1.1.
    EXPECT_NEAR(go->get_transform()->get_localScale().x, 1.05f, 1e-5f);
    Vector3 pressed = label->get_transform()->get_localPosition();
    // The press moves the label by 2 to the right and 2 down from (10, 10).
    EXPECT_NEAR(pressed.x, 12.0f, 1e-4f);
    EXPECT_NEAR(pressed.y, 8.0f, 1e-4f);
    // The handlers were called directly, so the event camera has no highlighted object. A release
    // therefore goes to the start scale and not back to the hover scale.
    scale->OnPress(false);
    offset->OnPress(false);
    Frames(3);
    EXPECT_NEAR(go->get_transform()->get_localScale().x, 1.0f, 1e-5f) << "nothing is highlighted: back to the start";
    EXPECT_NEAR(label->get_transform()->get_localPosition().x, 10.0f, 1e-4f);

    scale->OnHover(true);
    // One frame leaves the tween unfinished. Switching off must restore the exact start scale and
    // stop the tween, which would otherwise carry on moving it.
    Frame();
    scale->set_enabled(false);
    EXPECT_EQ(go->get_transform()->get_localScale().x, 1.0f) << "switching off snaps back";
    EXPECT_FALSE(go->GetComponent<TweenScale>()->get_enabled());
}

TEST_F(UIButtonTest, RotationTurnsAfterTheStartRotationOnHoverAndPress)
{
    UIButton* button = NewButton("Button", 0.0f, -40.0f);
    SE::GameObject* go = button->get_gameObject();
    // A start rotation other than zero tells turning from the start apart from turning to an
    // absolute angle.
    go->get_transform()->set_localRotation(SE::Quaternion::Euler(0.0f, 0.0f, 10.0f));
    UIButtonRotation* rotation = go->AddComponent<UIButtonRotation>();
    rotation->hover = Vector3(0.0f, 0.0f, 30.0f);
    rotation->pressed = Vector3(0.0f, 0.0f, 20.0f);
    Frames(2);
    const auto angle = [&] { return go->get_transform()->get_localRotation().get_eulerAngles().z; };

    rotation->OnHover(true);
    Frames(3);
    // 10 + 30 = 40 on hover. The press below gives 10 + 20 = 30; added to the hover it would have
    // been 60.
    EXPECT_NEAR(angle(), 40.0f, 1e-3f);
    rotation->OnPress(true);
    Frames(3);
    EXPECT_NEAR(angle(), 30.0f, 1e-3f) << "pressed turns from the start, not from the hover";
    rotation->OnPress(false);
    Frames(3);
    EXPECT_NEAR(angle(), 10.0f, 1e-3f) << "nothing is highlighted: back to the start";

    rotation->OnHover(true);
    Frame();
    rotation->set_enabled(false);
    EXPECT_NEAR(angle(), 10.0f, 1e-3f) << "switching off snaps back";
    EXPECT_FALSE(go->GetComponent<TweenRotation>()->get_enabled());
    rotation->OnHover(true);
    Frames(3);
    EXPECT_NEAR(angle(), 10.0f, 1e-3f) << "a switched-off reaction ignores the pointer";
}

TEST_F(UIButtonTest, ArrowsPickTheNearestControlWithinTheConeAndShiftTabFallsBack)
{
    auto control = [&](const char* name, float x, float y) {
        SE::GameObject* go = NewObject(name);
        go->get_transform()->set_position(Vector3(x, y, 0.0f));
        return go->AddComponent<UIKeyNavigation>();
    };
    UIKeyNavigation* start = control("Start", 0.0f, 0.0f);
    UIKeyNavigation* far = control("Far", 100.0f, 60.0f);
    UIKeyNavigation* steep = control("Steep", 60.0f, 70.0f);
    // The cone decides this result. The sideways distance counts double, so Steep would score 60²
    // + 140² = 23200 and beat Far's 24400 if it were let in.
    EXPECT_EQ(start->GetRight(), far->get_gameObject())
        << "100 right and 60 up scores 100² + 120²; 60 right and 70 up is outside the cone";
    EXPECT_EQ(start->GetLeft(), nullptr);

    start->constraint = UIKeyNavigation::Constraint::Vertical;
    EXPECT_EQ(start->GetRight(), nullptr) << "left and right only from links";
    // An explicit link is followed even where the constraint rules out the search.
    start->onRight = far->get_gameObject();
    EXPECT_EQ(start->GetRight(), far->get_gameObject());

    // Start lies to the left of the next control and would be found by its search, so the first
    // three are switched off.
    for (UIKeyNavigation* gone : {start, far, steep})
        gone->set_enabled(false);
    UIKeyNavigation* lone = control("Lone", 500.0f, 0.0f);
    UIKeyNavigation* below = control("Below", 500.0f, -100.0f);
    // Shift is held only around the key call, so no later frame or test sees it down.
    GetInputManager().SetKeyState(static_cast<int>(SE::KeyCode::LeftShift), true);
    lone->OnKey(SE::KeyCode::Tab);
    GetInputManager().SetKeyState(static_cast<int>(SE::KeyCode::LeftShift), false);
    // A selection takes effect at the end of the frame, so one has to pass before it can be read.
    Frame();
    EXPECT_EQ(UICamera::get_selectedObject(), below->get_gameObject()) << "left and up found nothing";
}
}
