// The on-screen gamepad on objects made by the tests: its layouts and opacity from fresh
// preferences, the stick's directions, the handlers' bits, the cut-scene bars and the level's end.
#include <gtest/gtest.h>

#include <cmath>

#include <string>

#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Input/VirtualAnalogStick.h"
#include "Game/Input/VirtualControllerOpacityBar.h"
#include "Game/Input/VirtualGamepad.h"
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/handheld/InputManager.h"
#include "Runtime/handheld/PlayerPrefs.h"
#include "ScriptEngine/ObjectModel.h"
#include "Tests/Game/GameTestEngine.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/Support/ScriptExceptionText.h"

namespace virtual_gamepad_tests
{
using namespace Corvane::Speck;
using RevazErevav::GameObject;
using RevazErevav::Vector3;

// Each test builds a fresh gamepad, drives it by moving the knob, calling its handlers or raising
// an event, and reads back the button bits, the active layouts and the panel's alpha. The static
// gamepad instance and the preferences outlive a single test, so SetUp saves the instance and
// points the preferences at a temporary folder, and TearDown undoes both. A test that needs touch
// input adds its own input manager, which ends with the test's body and so before TearDown.
class VirtualGamepadTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameTestEngine(); }

    void SetUp() override
    {
        m_PreviousFolder = GetPlayerPrefsFolderFunction();
        sPrefsFolder = m_Temporary / "prefs";
        // The setter takes a plain function pointer, and a lambda converts to one only without
        // captures, which is why the folder is a static member.
        SetPlayerPrefsFolderFunction([] { return sPrefsFolder; });
        m_PreviousInstance = VirtualGamepad::instance;
    }

    void TearDown() override
    {
        // A test may end before it has made a gamepad. The gamepad is destroyed before the
        // instance is put back, so nothing its destruction does to the static pointer outlasts the
        // test.
        if (m_Root != nullptr)
            RevazErevav::Object::DestroyImmediate(m_Root);
        VirtualGamepad::instance = m_PreviousInstance;
        // This must come while the folder function still names the temporary folder; one line
        // later it would delete the preferences of the folder in use before the test.
        PlayerPrefs::DeleteAll();
        SetPlayerPrefsFolderFunction(m_PreviousFolder);
    }

    GameObject* Child(const char* name, GameObject* parent)
    {
        auto* object = ScriptNew<GameObject>(Framework::Text(name));
        object->get_transform()->set_parent(parent->get_transform());
        return object;
    }

    // The gamepad as the gameplay interface holds it: inactive while its references are set, then
    // woken.
    VirtualGamepad* MakeGamepad()
    {
        m_Root = ScriptNew<GameObject>(Framework::Text("Gamepad"));
        m_Root->SetActive(false);
        auto* gamepad = m_Root->AddComponent<VirtualGamepad>();
        gamepad->panel = m_Root->AddComponent<UIPanel>();
        gamepad->iPhoneControls = Child("iPhone", m_Root);
        gamepad->iPadControls = Child("iPad", m_Root);
        gamepad->virtualJoystick = Child("Joystick", m_Root);
        GameObject* stick = Child("Stick", gamepad->virtualJoystick);
        gamepad->analogStick = stick->AddComponent<VirtualAnalogStick>();
        // With a radius of 1 and no object moved from where it was made, a knob position in the
        // tests reads directly as the share of full deflection.
        gamepad->analogStick->m_radius = 1.0f;
        gamepad->analogStick->background = Child("Background", stick);
        gamepad->analogStick->knob = Child("Knob", stick);
        m_Root->SetActive(true);
        return gamepad;
    }

    // Members are destroyed after TearDown has run, so both managers are still there when the
    // gamepad is destroyed.
    ScopedManager<TimeManager> m_Time{kTimeManagerSlot};
    ScopedManager<DelayedCallManager> m_DelayedCalls{kDelayedCallManagerSlot};
    TemporaryFolder m_Temporary;
    static inline std::string sPrefsFolder;
    GameObject* m_Root = nullptr;

private:
    std::string (*m_PreviousFolder)() = nullptr;
    VirtualGamepad* m_PreviousInstance = nullptr;
};

TEST_F(VirtualGamepadTest, FreshPreferencesShowTheJoystickAtAlmostHalfOpacity)
{
    VirtualGamepad* gamepad = MakeGamepad();
    EXPECT_EQ(VirtualGamepad::instance, gamepad);
    EXPECT_TRUE(gamepad->virtualJoystick->get_activeSelf());
    EXPECT_FALSE(gamepad->iPhoneControls->get_activeSelf());
    EXPECT_FALSE(gamepad->iPadControls->get_activeSelf());
    EXPECT_FLOAT_EQ(gamepad->panel->get_alpha(), 0.55f);
    EXPECT_EQ(gamepad->GetButtons(), ButtonCode::Run) << "the touch gamepad always runs";

    // The stored preference and the panel's alpha are separate values. 0 still leaves an alpha of
    // 0.1, so the gamepad stays faintly visible, while 2 shows as 1 and reads back as 2.
    gamepad->set_GamepadOpacityPercent(0.0f);
    EXPECT_FLOAT_EQ(gamepad->panel->get_alpha(), 0.1f);
    gamepad->set_GamepadOpacityPercent(2.0f);
    EXPECT_FLOAT_EQ(gamepad->panel->get_alpha(), 1.0f);
    EXPECT_EQ(VirtualGamepad::get_GamepadOpacityPercent(), 2.0f) << "stored unclamped";
    gamepad->set_GamepadOpacityPercent(std::nanf(""));
    EXPECT_FLOAT_EQ(gamepad->panel->get_alpha(), 0.55f) << "no number shows as the default";
    // NaN is unequal even to itself, so an equality check could not confirm what was stored.
    EXPECT_TRUE(std::isnan(VirtualGamepad::get_GamepadOpacityPercent())) << "and is stored as given";

    // The pad layout of a phone.
    gamepad->set_UsingJoystickControls(false);
    // The layouts change inside the setter; no Update is needed in between.
    EXPECT_TRUE(gamepad->iPhoneControls->get_activeSelf());
    EXPECT_FALSE(gamepad->virtualJoystick->get_activeSelf());
}

TEST_F(VirtualGamepadTest, TheStickGivesOneDirectionNearAnAxisAndNoneOnADiagonal)
{
    VirtualGamepad* gamepad = MakeGamepad();
    RevazErevav::Transform* knob = gamepad->analogStick->knob->get_transform();
    // The diagonal case has a length of about 0.99, so it is the angle and not a short deflection
    // that gives no direction. The last case covers the knob at rest.
    const struct
    {
        Vector3 knob;
        ButtonCode direction;
    } cases[] = {
        {Vector3(-1.0f, 0.0f, 0.0f), ButtonCode::Left},
        {Vector3(0.0f, 0.9f, 0.0f), ButtonCode::Up},
        {Vector3(0.7f, -0.7f, 0.0f), ButtonCode::None},
        {Vector3(0.0f, 0.0f, 0.0f), ButtonCode::None},
    };
    for (const auto& c : cases)
    {
        knob->set_position(c.knob);
        // Update derives the direction anew from the knob, so the Left of the first case must not
        // linger in the second. No drag is needed for this, as the knob's position is what counts.
        gamepad->Update();
        EXPECT_EQ(static_cast<int32_t>(gamepad->GetButtons()), static_cast<int32_t>(ButtonCode::Run | c.direction))
            << Framework::Utf8(c.knob.ToString());
    }

    // In the pad layout only the handlers set directions.
    gamepad->set_UsingJoystickControls(false);
    // This is the same position that gave Left in the joystick layout above.
    knob->set_position(Vector3(-1.0f, 0.0f, 0.0f));
    gamepad->Update();
    EXPECT_EQ(gamepad->GetButtons(), ButtonCode::Run);
    // One press sets two bits, Action for the game and Ok for the interface, and the release has
    // to clear both.
    gamepad->OnActionPressed();
    EXPECT_EQ(static_cast<int32_t>(gamepad->GetButtons()),
              static_cast<int32_t>(ButtonCode::Run | ButtonCode::Action | ButtonCode::Ok));
    gamepad->OnActionReleased();
    EXPECT_EQ(gamepad->GetButtons(), ButtonCode::Run);
}

TEST_F(VirtualGamepadTest, ADragWhoseTouchVanishedEnds)
{
    VirtualGamepad* gamepad = MakeGamepad();
    VirtualAnalogStick* stick = gamepad->analogStick;
    // The drag is set up by hand, as if finger 7 had taken hold of the stick and pulled it fully
    // left.
    stick->m_dragging = true;
    stick->fingerId = 7;
    stick->knob->get_transform()->set_position(Vector3(-1.0f, 0.0f, 0.0f));
    // A new input manager reports no touches, so the stick's next Update cannot find finger 7.
    ScopedManager<InputManager> input{kInputManagerSlot};
    stick->Update();
    EXPECT_FALSE(stick->m_dragging);
    EXPECT_FALSE(stick->knob->get_activeSelf());
    // The gamepad reads the knob, so its Update has to follow the stick's for the recentred knob
    // to count.
    gamepad->Update();
    EXPECT_EQ(gamepad->GetButtons(), ButtonCode::Run) << "the knob is back on the centre";
}

TEST_F(VirtualGamepadTest, CutSceneBarsHideEveryLayoutAndTheirGoingResetsTheStick)
{
    VirtualGamepad* gamepad = MakeGamepad();
    gamepad->OnJumpPressed();
    // A drag in progress gives the going of the bars something to reset: finger 3 must turn into
    // -1.
    gamepad->analogStick->m_dragging = true;
    gamepad->analogStick->fingerId = 3;
    gamepad->OnCinematicShown(true);
    for (GameObject* layout : {gamepad->iPhoneControls, gamepad->iPadControls, gamepad->virtualJoystick})
        EXPECT_FALSE(layout->get_activeSelf()) << Framework::Utf8(layout->get_name());
    EXPECT_EQ(static_cast<int32_t>(gamepad->GetButtons()), static_cast<int32_t>(ButtonCode::Run | ButtonCode::Jump))
        << "held bits stay";

    gamepad->OnCinematicShown(false);
    EXPECT_TRUE(gamepad->virtualJoystick->get_activeSelf());
    EXPECT_FALSE(gamepad->analogStick->m_dragging);
    EXPECT_EQ(gamepad->analogStick->fingerId, -1);
}

// A scene that lacks one of the required parts gets the script's null-reference error where the
// part is used, and the game goes on.
TEST_F(VirtualGamepadTest, AMissingRequiredPartRaisesTheNullReferenceError)
{
    const std::string error = "System.NullReferenceException: Object reference not set to an instance of an object";
    // The gamepad wakes with all its parts and loses them afterwards, so each error comes from the
    // call under test and not from waking.
    VirtualGamepad* gamepad = MakeGamepad();
    // The local keeps the stick reachable once the gamepad's own reference is cleared, as the
    // stick is tested alone further down.
    VirtualAnalogStick* stick = gamepad->analogStick;
    gamepad->panel = nullptr;
    EXPECT_EQ(RaisedBy([&] { gamepad->set_GamepadOpacityPercent(0.3f); }), error);
    gamepad->analogStick = nullptr;
    EXPECT_EQ(RaisedBy([&] { gamepad->Update(); }), error) << "the joystick layout reads the stick";
    EXPECT_EQ(RaisedBy([&] { gamepad->OnCinematicShown(false); }), error);

    ScopedManager<InputManager> input{kInputManagerSlot};
    stick->knob = nullptr;
    stick->m_dragging = true;
    stick->fingerId = 7;
    EXPECT_EQ(RaisedBy([&] { stick->Update(); }), error) << "a drag whose touch vanished puts the knob back";

    GameObject* slider = Child("OpacitySlider", m_Root);
    auto* bar = slider->AddComponent<VirtualControllerOpacityBar>();
    EXPECT_EQ(RaisedBy([&] { bar->Start(); }), error) << "a slider without its bar";
}

TEST_F(VirtualGamepadTest, TheLevelsEndPutsTheGamepadAway)
{
    VirtualGamepad* gamepad = MakeGamepad();
    // Listeners run inside Raise, so the checks can follow without a frame.
    EventBus::get_instance()->Raise(ScriptNew<LevelEndReachedEvent>());
    EXPECT_FALSE(gamepad->get_gameObject()->get_activeSelf());
    // The question is put to the bus by event type, so a listener left behind by another object
    // would fail it too.
    EXPECT_FALSE(EventBus::get_instance()->HasEntry(ScriptClassOf<LevelEndReachedEvent>()))
        << "disabled, it listens no more";
}
}
