// Menu navigation by game buttons and key messages: the one selection, its highlight and the
// once-a-frame move, frame by frame on the time manager's frame count.
#include <gtest/gtest.h>

#include <gc/gc_allocator.h>

#include <vector>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/RIRI/CvRIRIBtn.h"
#include "Game/Framework/RIRI/RIRIButtonTrigger.h"
#include "Game/Framework/UI/CvMultiBtn.h"
#include "Game/Framework/UI/MultiBtn.h"
#include "Game/Input/ButtonCode.h"
#include "Game/Input/ButtonInput.h"
#include "Game/Input/CvUIButtonKeys.h"
#include "Game/Input/IInputSource.h"
#include "Game/Input/ProgBarButtonKeyControl.h"
#include "Kits/InterfaceToolkit/Controls/UIButton.h"
#include "Kits/StateKit/ReflectionMembers.h"
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/time/TimeManager.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/TypedLookups.h"
#include "Tests/Game/Framework/UITestControls.h"
#include "Tests/Game/GameTestEngine.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"

namespace MenuNavigationTests
{
// A button whose inner object counts its clicks.
class CountedClicks : public Corvane::UI::StoredButtonContract
{
    SCRIPT_CLASS(CountedClicks, ScriptObject, kGameAssemblyName, "MenuNavigationTests", "CountedClicks")
public:
    void Click() override { ++clicks; }
    int clicks = 0;
};

// A game button that hands out a counter as its inner button, so a click passed on through
// get_button can be read from the test.
class CountingButton : public CvUIBtn
{
    SCRIPT_CLASS(CountingButton, CvUIBtn, kGameAssemblyName, "MenuNavigationTests", "CountingButton")
public:
    CountedClicks* m_inner = nullptr;

protected:
    Corvane::UI::UIBtn* get_button() override
    {
        // Made on the first request and kept, so that clicks add up on one object. A null m_inner
        // therefore means that nothing has asked for the button yet.
        if (m_inner == nullptr)
            m_inner = ScriptNew<CountedClicks>();
        return m_inner;
    }
};
}

namespace MenuNavigationTests
{
// The target of a toolkit button's click callback: counts its calls.
class ClickProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ClickProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "MenuNavigationTests", "ClickProbe")
public:
    void Heard() { ++heard; }
    int heard = 0;
};
}

SCRIPT_MEMBERS(MenuNavigationTests::CountedClicks) {}

SCRIPT_MEMBERS(MenuNavigationTests::ClickProbe)
{
    // The click callback finds its method by the text "Heard", so renaming the method means
    // changing the text in the test too.
    SCRIPT_METHOD(Heard);
}

SCRIPT_MEMBERS(MenuNavigationTests::CountingButton)
{
    // The inner button is made on demand at run time, so the field is registered but kept out of
    // the stored data.
    SCRIPT_FIELD(m_inner).NotSerialized();
}

namespace menu_navigation_tests
{
namespace SE = RevazErevav;
using namespace Corvane::Speck;

// Reports what Frame last put in held and knows nothing of edges; down and up come from
// ButtonInput comparing one merge with the one before.
struct HeldButtons : IInputSource
{
    ButtonCode held = ButtonCode::None;
    ButtonCode GetButtons() override { return held; }
};

// The selection, the frame of the last input and the merged buttons are statics shared with the
// other tests of the program, so SetUp saves and clears them and TearDown puts them back. Objects
// made through Button are listed in m_Made, which Frame updates from and TearDown destroys from.
class MenuNavigationTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameTestEngine(); }

    void SetUp() override
    {
        m_PreviousSelection = CvUIButtonKeys::m_selectedObject;
        m_PreviousFrame = CvUIButtonKeys::lastFrameInputReceived;
        CvUIButtonKeys::m_selectedObject = nullptr;
        CvUIButtonKeys::lastFrameInputReceived = 0;
        m_PreviousButtons = {ButtonInput::m_currentButtonCodes, ButtonInput::m_previousButtonCodes};
        m_PreviousMerge = ButtonInput::m_lastFrameUpdated;
        ButtonInput::m_currentButtonCodes = ButtonCode::None;
        ButtonInput::m_previousButtonCodes = ButtonCode::None;
        ButtonInput::m_lastFrameUpdated = 0;
        m_PreviousLoadingState = ButtonInput::get_loadingState();
        // Merging stands still in the other loading states, and the pad's buttons would not get
        // through.
        ButtonInput::SetLoadingState(ButtonInput::LoadingState::Idle);
        ButtonInput::RegisterInputSource(&m_Pad);
        m_Time->SetFrameTimeStep(0.02f);
        // Starts a new frame after both stored frame numbers were set to 0, since a frame that
        // equals the stored one counts as already used.
        m_Time->Update();
    }

    void TearDown() override
    {
        ButtonInput::UnregisterInputSource(&m_Pad);
        ButtonInput::SetLoadingState(m_PreviousLoadingState);
        // Comes before the statics are restored, because destroying the selected button clears the
        // selection and would wipe the restored one. A test may have destroyed an object itself,
        // hence the check that it is alive.
        for (SE::GameObject* made : m_Made)
            if (Framework::IsAlive(made))
                SE::Object::DestroyImmediate(made);
        // Drops delayed calls that are still waiting, so none is left over for the objects just
        // destroyed.
        m_Calls->ClearAll();
        ButtonInput::m_currentButtonCodes = m_PreviousButtons.first;
        ButtonInput::m_previousButtonCodes = m_PreviousButtons.second;
        ButtonInput::m_lastFrameUpdated = m_PreviousMerge;
        CvUIButtonKeys::m_selectedObject = m_PreviousSelection;
        CvUIButtonKeys::lastFrameInputReceived = m_PreviousFrame;
    }

    // The order of calls is the order in which Frame updates the buttons, and tests rely on it.
    CvUIButtonKeys* Button(const char* name)
    {
        auto* object = ScriptNew<SE::GameObject>(Framework::Text(name));
        m_Made.push_back(object);
        return object->AddComponent<CvUIButtonKeys>();
    }

    // A frame with these buttons held: every button's update, in the order made.
    void Frame(ButtonCode held)
    {
        // Set before the time moves on, as the first button question in the new frame merges what
        // the pad holds then.
        m_Pad.held = held;
        m_Time->Update();
        // A button made later is updated after the one that gives up the selection, within the
        // same frame. It must then not act on the same press, which is what the once-a-frame rule
        // is tested for.
        for (SE::GameObject* made : m_Made)
        {
            if (auto* keys = made->GetComponent<CvUIButtonKeys>())
                keys->Update();
            if (auto* bar = made->GetComponent<ProgBarButtonKeyControl>())
                bar->Update();
        }
    }

    ScopedManager<TimeManager> m_Time{kTimeManagerSlot};
    ScopedManager<DelayedCallManager> m_Calls{kDelayedCallManagerSlot};
    HeldButtons m_Pad;
    // The collector does not scan memory from the standard allocator; with the traceable one the
    // pointers in this vector keep the objects alive.
    std::vector<SE::GameObject*, traceable_allocator<SE::GameObject*>> m_Made;

private:
    CvUIButtonKeys* m_PreviousSelection = nullptr;
    int32_t m_PreviousFrame = 0;
    std::pair<ButtonCode, ButtonCode> m_PreviousButtons;
    int32_t m_PreviousMerge = 0;
    ButtonInput::LoadingState m_PreviousLoadingState = ButtonInput::LoadingState::NoDisplay;
};

// The three buttons form a chain to the right, made in that order. In the first frame Second is
// selected during First's update and then gets its own update with Right still newly down; without
// the frame check it would pass the selection on to Third.
TEST_F(MenuNavigationTest, ADirectionMovesTheSelectionOnceOnTheFrameItGoesDown)
{
    CvUIButtonKeys* first = Button("First");
    CvUIButtonKeys* second = Button("Second");
    CvUIButtonKeys* third = Button("Third");
    first->m_selectOnRight = second;
    second->m_selectOnRight = third;
    CvUIButtonKeys::Select(first->get_gameObject());
    ASSERT_TRUE(CvUIButtonKeys::IsSelected(first->get_gameObject()));
    EXPECT_TRUE(first->get_highlighted());

    Frame(ButtonCode::Right);
    EXPECT_EQ(CvUIButtonKeys::get_selectedObject(), second) << "the new selection does not move again this frame";
    EXPECT_FALSE(first->get_highlighted());
    EXPECT_TRUE(second->get_highlighted());
    Frame(ButtonCode::Right);
    EXPECT_EQ(CvUIButtonKeys::get_selectedObject(), second) << "holding does not repeat";
    // Letting go for a frame makes the next Right a new press.
    Frame(ButtonCode::None);
    Frame(ButtonCode::Right);
    EXPECT_EQ(CvUIButtonKeys::get_selectedObject(), third);
    EXPECT_TRUE(CvUIButtonKeys::IsSelected(third->get_transform()));
    EXPECT_FALSE(CvUIButtonKeys::IsSelected(first));
    // The cast picks the overload for game objects; an empty object is never the selected one.
    EXPECT_FALSE(CvUIButtonKeys::IsSelected(static_cast<SE::GameObject*>(nullptr)));
}

TEST_F(MenuNavigationTest, DirectionsAreTriedLeftRightDownUpSkippingMissingNeighbours)
{
    CvUIButtonKeys* middle = Button("Middle");
    CvUIButtonKeys* left = Button("Left");
    CvUIButtonKeys* up = Button("Up");
    middle->m_selectOnLeft = left;
    middle->m_selectOnUp = up;

    CvUIButtonKeys::set_selectedObject(middle);
    Frame(ButtonCode::Left | ButtonCode::Up);
    EXPECT_EQ(CvUIButtonKeys::get_selectedObject(), left) << "Left and Up together go left";

    CvUIButtonKeys::set_selectedObject(middle);
    // Releases Left and Up. Going straight from Left|Up to Right|Up, Up would not be a new press
    // and the selection would stay on Middle.
    Frame(ButtonCode::None);
    Frame(ButtonCode::Right | ButtonCode::Up);
    EXPECT_EQ(CvUIButtonKeys::get_selectedObject(), up) << "Right has no neighbour, so Up is still tried";
}

TEST_F(MenuNavigationTest, AnOverrideKeepsTheHighlightAndDestroyingTheSelectionClearsIt)
{
    CvUIButtonKeys* kept = Button("Kept");
    CvUIButtonKeys* other = Button("Other");
    // The override is a second reason for the highlight beside the selection, so Kept stays lit
    // after Other is selected and goes dark when the override is taken off.
    kept->set_highlightOverride(true);
    CvUIButtonKeys::set_selectedObject(kept);
    CvUIButtonKeys::set_selectedObject(other);
    EXPECT_TRUE(kept->get_highlighted());
    kept->set_highlightOverride(false);
    EXPECT_FALSE(kept->get_highlighted());
    // Setting the selection from code uses up the frame just as input does, which is why tests
    // that set it run a Frame before they send keys.
    EXPECT_EQ(CvUIButtonKeys::get_lastFrameInputReceived(), SE::Time::get_frameCount());

    SE::Object::DestroyImmediate(other->get_gameObject());
    EXPECT_EQ(CvUIButtonKeys::get_selectedObject(), nullptr);
    CvUIButtonKeys::Select(static_cast<SE::GameObject*>(nullptr));
    EXPECT_EQ(CvUIButtonKeys::get_selectedObject(), nullptr);
}

TEST_F(MenuNavigationTest, TheFirstButtonEnabledThatStartsSelectedTakesTheSelection)
{
    CvUIButtonKeys* first = Button("First");
    CvUIButtonKeys* second = Button("Second");
    // The components were enabled on being added, when the flag was still false. They are switched
    // off, flagged and switched on again, since enabling is the moment at which the flag counts.
    for (CvUIButtonKeys* keys : {first, second})
    {
        keys->set_enabled(false);
        keys->m_startsSelected = true;
    }
    first->set_enabled(true);
    second->set_enabled(true);
    // Second was enabled later with the same flag, but a selection that already exists is not
    // taken over.
    EXPECT_EQ(CvUIButtonKeys::get_selectedObject(), first);
}

TEST_F(MenuNavigationTest, KeyMessagesMoveByArrowsAndTabOncePerFrame)
{
    CvUIButtonKeys* start = Button("Start");
    CvUIButtonKeys* right = Button("Right");
    CvUIButtonKeys* down = Button("Down");
    start->m_selectOnRight = right;
    right->m_selectOnDown = down;
    down->m_selectOnUp = right;

    CvUIButtonKeys::set_selectedObject(start);
    // Setting the selection used the current frame, so a new one is needed before the first key
    // can move it.
    Frame(ButtonCode::None);
    start->OnKey(SE::KeyCode::Tab);
    EXPECT_EQ(CvUIButtonKeys::get_selectedObject(), right) << "tab without shift: right first";
    right->OnKey(SE::KeyCode::DownArrow);
    EXPECT_EQ(CvUIButtonKeys::get_selectedObject(), right) << "the selection already changed this frame";

    Frame(ButtonCode::None);
    // Right has no left neighbour, yet the arrow uses the frame, so the DownArrow after it is
    // ignored although Down is set as a neighbour.
    right->OnKey(SE::KeyCode::LeftArrow);
    EXPECT_EQ(CvUIButtonKeys::get_selectedObject(), right) << "no left neighbour";
    right->OnKey(SE::KeyCode::DownArrow);
    EXPECT_EQ(CvUIButtonKeys::get_selectedObject(), right) << "an arrow without a neighbour still uses the frame";

    Frame(ButtonCode::None);
    right->OnKey(SE::KeyCode::Space);
    right->OnKey(SE::KeyCode::DownArrow);
    EXPECT_EQ(CvUIButtonKeys::get_selectedObject(), down) << "other keys leave the frame free";
}

TEST_F(MenuNavigationTest, OkClicksTheSelectedButtonOncePerPress)
{
    CvUIButtonKeys* keys = Button("Ok");
    CvUIButtonKeys* other = Button("Other");
    auto* button = keys->get_gameObject()->AddComponent<MenuNavigationTests::CountingButton>();
    other->get_gameObject()->AddComponent<MenuNavigationTests::CountingButton>();
    CvUIButtonKeys::set_selectedObject(keys);
    Frame(ButtonCode::Ok);
    // Ok is still held and not newly down, so this frame must add no second click.
    Frame(ButtonCode::Ok);
    ASSERT_NE(button->m_inner, nullptr);
    EXPECT_EQ(button->m_inner->clicks, 1);
}

// Confirming by keys does what a touch on the button does: a toolkit button runs its own click
// callbacks as well as the game's click, once; a multi-button is clicked through the button under
// it; a multi-button with none under it (nothing a touch could reach) does nothing and raises nothing.
TEST_F(MenuNavigationTest, OkClicksTheSelectedButtonAsAPointerWould)
{
    // Static because the callback is a lambda without captures, turned into a plain function
    // pointer by the plus sign. It outlives the test, so it is set to zero at each run.
    static int s_GotClicked;
    s_GotClicked = 0;
    auto countGot = [](CvUIBtn* button) {
        button->add_GotClicked(
            CvCallback::Make(+[](const CvCallback&, ScriptObject*, ScriptObject*) { ++s_GotClicked; }));
    };
    // A toolkit button under `parent` (or alone), listened to by a probe on its click callbacks.
    auto toolkitButton = [&](SE::GameObject* object) {
        object->AddComponent<SE::BoxCollider>();
        auto* toolkit = object->AddComponent<UIButton>();
        auto* probe = object->AddComponent<MenuNavigationTests::ClickProbe>();
        // The probe hangs on the toolkit button's own callbacks, while GotClicked belongs to the
        // game's button. Counting them apart shows that both ran, and that neither ran twice.
        EventDelegate::Add(toolkit->onClick, ScriptNew<EventDelegate>(probe, Framework::Text("Heard")));
        auto* button = object->AddComponent<CvRIRIBtn>();
        button->trigger = RIRIButtonTrigger::OnClick;
        return std::pair{button, probe};
    };

    CvUIButtonKeys* single = Button("Single");
    auto [button, probe] = toolkitButton(single->get_gameObject());
    countGot(button);
    CvUIButtonKeys::set_selectedObject(single);
    Frame(ButtonCode::Ok);
    EXPECT_EQ(probe->heard, 1) << "the toolkit button's own callbacks";
    EXPECT_EQ(s_GotClicked, 1) << "one click of the game's button";

    CvUIButtonKeys* multi = Button("Multi");
    auto* multiButton = multi->get_gameObject()->AddComponent<CvMultiBtn>();
    // Not listed in m_Made, so Frame does not update it; it hangs under Multi, which TearDown
    // destroys.
    auto* child = ScriptNew<SE::GameObject>(Framework::Text("Child"));
    child->get_transform()->SetParent(multi->get_transform());
    auto [childButton, childProbe] = toolkitButton(child);
    // Listens on the multi-button and not on the child, so the count of 1 shows that the child's
    // click was passed up.
    countGot(multiButton);
    s_GotClicked = 0;
    CvUIButtonKeys::set_selectedObject(multi);
    // Ends the Ok press of the first part and leaves the frame used by set_selectedObject; the
    // next Ok is a new press.
    Frame(ButtonCode::None);
    Frame(ButtonCode::Ok);
    EXPECT_EQ(childProbe->heard, 1) << "the button under the multi-button takes the click";
    EXPECT_EQ(s_GotClicked, 1) << "and the multi-button passes it on";
    (void)childButton;

    CvUIButtonKeys* bare = Button("Bare");
    bare->get_gameObject()->AddComponent<CvMultiBtn>();
    CvUIButtonKeys::set_selectedObject(bare);
    Frame(ButtonCode::None);
    EXPECT_NO_THROW(Frame(ButtonCode::Ok)) << "nothing to click, nothing raised";
}

// Each new press moves the bar by 0.2: Right takes it from 0.5 to 0.7, Left takes it back to 0.5.
TEST_F(MenuNavigationTest, ASelectedBarMovesAFifthPerPressOfLeftOrRight)
{
    CvUIButtonKeys* keys = Button("Volume");
    auto* bar = keys->get_gameObject()->AddComponent<FrameworkTests::StoredProgBar>();
    auto* control = keys->get_gameObject()->AddComponent<ProgBarButtonKeyControl>();
    // Called by hand because Frame runs just the updates; after it the control knows the
    // CvUIButtonKeys on its own object.
    control->Start();
    ASSERT_EQ(control->get_buttonKeys(), keys);
    bar->set_pctFull(0.5f);

    Frame(ButtonCode::Right);
    EXPECT_FLOAT_EQ(bar->get_pctFull(), 0.5f) << "not selected";
    CvUIButtonKeys::set_selectedObject(keys);
    // Right is still held from the frame in which the bar was not selected, so it has to be let go
    // before it can count as a new press.
    Frame(ButtonCode::None);
    Frame(ButtonCode::Right);
    EXPECT_FLOAT_EQ(bar->get_pctFull(), 0.7f);
    Frame(ButtonCode::Right);
    EXPECT_FLOAT_EQ(bar->get_pctFull(), 0.7f) << "held, not pressed";
    // No empty frame is needed here: the change from Right to Left makes Left newly down by
    // itself.
    Frame(ButtonCode::Left);
    EXPECT_FLOAT_EQ(bar->get_pctFull(), 0.5f);
    Frame(ButtonCode::None);
    Frame(ButtonCode::Left | ButtonCode::Right);
    EXPECT_FLOAT_EQ(bar->get_pctFull(), 0.5f) << "both in one frame";
}

// A control on an object without a bar raises the null-reference error when it would move it.
TEST_F(MenuNavigationTest, ASelectedControlWithoutABarRaisesTheNullReferenceError)
{
    CvUIButtonKeys* keys = Button("NoBar");
    auto* control = keys->get_gameObject()->AddComponent<ProgBarButtonKeyControl>();
    control->Start();
    CvUIButtonKeys::set_selectedObject(keys);
    Frame(ButtonCode::None);
    // The steps of Frame are written out so that the control's own Update is the one call expected
    // to throw.
    m_Pad.held = ButtonCode::Right;
    m_Time->Update();
    EXPECT_THROW(control->Update(), ScriptThrownException);
}

// State machines reach the buttons' properties by name, as the menus' scene data rewires them.
TEST_F(MenuNavigationTest, TheButtonsPropertiesAreFoundByName)
{
    namespace Reflection = StateWorks::StateKit::ReflectionUtils;
    const struct
    {
        ScriptClass* type;
        const char* path;
        bool settable;
    } members[] = {
        {ScriptClassOf<CvUIButtonKeys>(), "selectOnUp", true},
        {ScriptClassOf<CvUIButtonKeys>(), "selectOnDown", true},
        {ScriptClassOf<CvUIButtonKeys>(), "highlightOverride", true},
        {ScriptClassOf<CvUIButtonKeys>(), "highlighted", true},
        {ScriptClassOf<ProgBarButtonKeyControl>(), "buttonKeys", true},
    };
    for (const auto& m : members)
    {
        ScriptArrayOf<StateWorks::StateKit::MemberInfo*>* found = Reflection::GetMemberInfo(m.type, m.path);
        // An unknown name gives null, and reading the last entry below would then fail, so the
        // test stops here.
        ASSERT_NE(found, nullptr) << m.path;
        // The result is an array of members, and its last entry is the one the path ends on, so
        // that entry is asked whether it can be set.
        EXPECT_EQ(Reflection::CanSetMemberValue((*found)[found->GetLength() - 1]), m.settable) << m.path;
    }

    // Set through its name, the override highlights an unselected button.
    CvUIButtonKeys* keys = Button("Override");
    // The value travels as an object, so the bool is boxed first.
    Reflection::SetMemberValue(Reflection::GetMemberInfo(ScriptClassOf<CvUIButtonKeys>(), "highlightOverride"), keys,
                               Framework::BoxBool(true));
    // Nothing has been selected in this test, so the highlight can come from the override alone.
    EXPECT_TRUE(keys->get_highlighted());
}
}
