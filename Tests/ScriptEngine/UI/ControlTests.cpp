// The controls: a button under a group that forbids interaction, right presses, the submit's
// pressed flash; a toggle group's one toggle; the slider's whole numbers, events, fill and steps;
// the scrollbar's steps, reversed handle, grab point and repeat; the scroll rect's elastic pull and
// its coasting; and each of them without the parts a script may take away.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Platform/ScriptRuntime/ScriptReflection.h"
#include "Runtime/scripting/bindings/BindingSupport.h"
#include "ScriptEngine/Attributes.h"
#include "Runtime/ui/CanvasGroup.h"
#include "ScriptEngine/Events/InvokableCall.h"
#include "ScriptEngine/UI/ButtonAndToggle.h"
#include "ScriptEngine/UI/ScrollRect.h"
#include "ScriptEngine/UI/Scrollbar.h"
#include "ScriptEngine/UI/Slider.h"
#include "ScriptEngine/UI/UIText.h"
#include "ScriptEngine/EventSystems/ExecuteEvents.h"
#include "Tests/ScriptEngine/UI/InteractionTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"

namespace Tests
{
// The receiving end for control events in these tests. The controls call it through script methods
// looked up by name, so an event travels the same route as one bound by a script.
class ControlListener : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ControlListener, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Tests", "ControlListener")
public:
    // Counted and not logged, so the click test can check for exactly one call.
    int32_t clicks = 0;
    void Clicked() { ++clicks; }
    void Toggled(bool value) { LogInteraction(this, value ? "on" : "off"); }
    // std::to_string prints six decimals, which is why the expected logs read "0.250000" and not
    // "0.25".
    void Moved(float value) { LogInteraction(this, std::to_string(value).c_str()); }
    void Scrolled(RevazErevav::Vector2) { LogInteraction(this, "scrolled"); }
};

SCRIPT_MEMBERS(ControlListener)
{
    // FindScriptMethod looks these up by name. A handler that is missing from this list could not
    // be bound by the tests below.
    SCRIPT_METHOD(Clicked);
    SCRIPT_METHOD(Toggled);
    SCRIPT_METHOD(Moved);
    SCRIPT_METHOD(Scrolled);
}
}

namespace ScriptEngineTests
{
namespace
{
namespace SE = RevazErevav;
using RevazErevav::UI::Button;
using RevazErevav::UI::FindScriptMethod;
using RevazErevav::UI::Image;
using RevazErevav::UI::ScrollRect;
using RevazErevav::UI::ScrollRectMovementType;
using RevazErevav::UI::Scrollbar;
using RevazErevav::UI::ScrollbarDirection;
using RevazErevav::UI::Slider;
using RevazErevav::UI::SliderDirection;
using RevazErevav::UI::Toggle;
using RevazErevav::UI::ToggleGroup;
using Strings = std::vector<std::string>;

class ControlTest : public UIInteractionTest
{
protected:
    // Fills in only the position and the button. The tests pass the event straight to a control's
    // handler, so whatever else the event holds keeps its initial value.
    SE::EventSystems::PointerEventData* PointerAt(float x, float y,
                                                   SE::EventSystems::PointerInputButton button =
                                                       SE::EventSystems::PointerInputButton::Left)
    {
        auto* data = ScriptNew<SE::EventSystems::PointerEventData>(m_EventSystem);
        data->position = SE::Vector2(x, y);
        data->button = button;
        return data;
    }
    // Takes the channels as 0 to 255, the way the tints are usually written. The tolerance of
    // 0.0001 is far below one such step, which is about 0.0039.
    static void ExpectColor(SE::Color actual, int r, int g, int b, int a)
    {
        EXPECT_NEAR(actual.r, r / 255.0f, 1e-4f);
        EXPECT_NEAR(actual.g, g / 255.0f, 1e-4f);
        EXPECT_NEAR(actual.b, b / 255.0f, 1e-4f);
        EXPECT_NEAR(actual.a, a / 255.0f, 1e-4f);
    }
    // The default frame lasts a thirtieth of a second, so 3 frames make a tenth of a second and 30
    // make a whole one. The fades and springs below are timed by this.
    void Frames(int count, float seconds = 1.0f / 30.0f)
    {
        for (int i = 0; i < count; ++i)
            Frame(seconds);
    }
    // A listener beside the control, logging "<name> <value>" for every value it is told.
    template <class EventList>
    void Hear(EventList* values, SE::Component* beside)
    {
        // The listener joins the control's own game object, so its log lines carry that object's
        // name, such as "Slider" or "Track".
        auto* listener = Add<Tests::ControlListener>(beside);
        values->AddListener(ScriptDelegateCreate<SE::Events::DarevAction<float>>(
            listener, FindScriptMethod<Tests::ControlListener>("Moved")));
    }
    // A rect stretched over its parent, and a child of it of the given width.
    SE::RectTransform* MakeArea(const char* name, SE::Transform* parent, const char* childName, float childWidth)
    {
        // Returns the child and not the area. Anchors from 0 to 1 with no extra size make the area
        // follow its parent's size, so a control can place the child inside it through anchors
        // alone.
        SE::RectTransform* area = MakeRect(name, parent, SE::Vector2(0, 0));
        area->set_anchorMin(SE::Vector2(0, 0));
        area->set_anchorMax(SE::Vector2(1, 1));
        return MakeRect(childName, area, SE::Vector2(childWidth, 0));
    }
};

TEST_F(ControlTest, AButtonBelowAGroupThatForbidsInteractionShowsTheDisabledColour)
{
    Image* panel = MakeImage("Panel", 0, 0, 300, 300);
    // The group sits on the parent and not on the button, so the button can only learn of the ban
    // through the hierarchy.
    auto* group = Add<SE::CanvasGroup>(panel);
    Image* image = MakeImage("Button", 10, 10, 100, 50, panel->get_transform());
    Button* button = Add<Button>(image);
    Frames(2);
    ExpectColor(image->get_canvasRenderer()->GetColor(), 255, 255, 255, 255);
    // The flag is set on the native object behind the script component, so the test also has to
    // send the change notice itself.
    auto& native = *ScriptingObjectToObject<::UI::CanvasGroup>(group);
    native.SetInteractable(false);
    native.NotifyGroupChanged();
    // Five frames are about 0.17 seconds, enough for the fade to the disabled tint to have
    // finished.
    Frames(5);
    EXPECT_FALSE(button->IsInteractable());
    // get_interactable reports the button's own flag, IsInteractable the combined answer that
    // includes the groups above. A group must not overwrite the flag, or the button would stay off
    // once the ban is lifted.
    EXPECT_TRUE(button->get_interactable()) << "its own flag stays";
    ExpectColor(image->get_canvasRenderer()->GetColor(), 200, 200, 200, 128);
}

TEST_F(ControlTest, RightPressesNeitherSelectNorPressAButton)
{
    Button* button = Add<Button>(MakeImage("Button", 10, 10, 100, 50));
    button->OnPointerDown(PointerAt(20, 20, SE::EventSystems::PointerInputButton::Right));
    EXPECT_FALSE(button->get_isPointerDown());
    EXPECT_EQ(m_EventSystem->get_currentSelectedGameObject(), nullptr);
    // The same position and the same handler as before. Only the mouse button differs, so that
    // alone decides between ignoring the press and taking it.
    button->OnPointerDown(PointerAt(20, 20));
    EXPECT_TRUE(button->get_isPointerDown());
    EXPECT_EQ(m_EventSystem->get_currentSelectedGameObject(), button->get_gameObject());
}

TEST_F(ControlTest, ASubmitClicksAndShowsThePressedStateForOneFade)
{
    Image* image = MakeImage("Button", 10, 10, 100, 50);
    Button* button = Add<Button>(image);
    auto* listener = Add<Tests::ControlListener>(image);
    // The call is built from the listener and its method directly, without a delegate in between.
    button->get_onClick()->AddCall(
        ScriptNew<SE::Events::InvokableCall<>>(listener, FindScriptMethod<Tests::ControlListener>("Clicked")));
    Frames(2);
    button->OnSubmit(m_EventSystem->get_baseEventDataCache());
    EXPECT_EQ(listener->clicks, 1);
    Frames(1);
    // After one frame the red channel lies between 200/255, about 0.78, and 0.95. Being inside
    // both limits shows a fade under way, where a jump would have landed on the pressed colour at
    // once.
    EXPECT_LT(image->get_canvasRenderer()->GetColor().r, 0.95f) << "fading towards the pressed colour";
    EXPECT_GT(image->get_canvasRenderer()->GetColor().r, 200 / 255.0f);
    // Seven frames in all, about 0.23 seconds, cover the fade to the pressed tint and the one
    // back. A submit has no release event, so the button has to return by itself.
    Frames(6);
    ExpectColor(image->get_canvasRenderer()->GetColor(), 255, 255, 255, 255);
}

TEST_F(ControlTest, AGroupKeepsOneToggleOnUntilAllAreSwitchedOff)
{
    Image* holder = MakeImage("Group", 0, 0, 300, 300);
    auto* group = Add<ToggleGroup>(holder);
    Toggle* first = Add<Toggle>(MakeImage("First", 0, 0, 50, 50, holder->get_transform()));
    Toggle* second = Add<Toggle>(MakeImage("Second", 100, 0, 50, 50, holder->get_transform()));
    for (Toggle* toggle : {first, second})
    {
        auto* listener = Add<Tests::ControlListener>(toggle);
        toggle->onValueChanged->AddListener(ScriptDelegateCreate<SE::Events::DarevAction<bool>>(
            listener, FindScriptMethod<Tests::ControlListener>("Toggled")));
        // Joins the group after the listener is attached, so any event caused by the group from
        // here on is logged.
        toggle->set_group(group);
    }
    first->set_isOn(true);
    second->set_isOn(true);
    // Switching the second on turns the first off before the second's own event goes out. A
    // listener told "Second on" already finds the other toggle off.
    EXPECT_EQ(TakeLog(), (Strings{"First on", "First off", "Second on"}));
    // The click asks for off, but the group insists on one toggle being on. The value stays, and
    // the listener is still told "on" again.
    second->OnPointerClick(PointerAt(110, 10));
    EXPECT_TRUE(second->get_isOn()) << "the last toggle on stays on";
    EXPECT_EQ(TakeLog(), (Strings{"Second on"}));
    // The one way past the rule: it turns off the last toggle as well. The flag checked below
    // still forbids switching off by click.
    group->SetAllTogglesOff();
    EXPECT_FALSE(first->get_isOn());
    EXPECT_FALSE(second->get_isOn());
    EXPECT_FALSE(group->get_allowSwitchOff());
    EXPECT_FALSE(group->AnyTogglesOn());
}

// Parts a script may take away: the trigger set, the current event system under a press, the
// event lists, a toggle given to a group as none.
TEST_F(ControlTest, ASelectableWithoutItsTriggerSetStillShowsItsTintAndAPressWithoutAnEventSystemIsAnError)
{
    Image* image = MakeImage("Button", 10, 10, 100, 50);
    Button* button = Add<Button>(image);
    Frames(2);
    // The trigger set is needed only for the animation transition. The colour tint must work
    // without it.
    button->set_animationTriggers(nullptr);
    button->set_interactable(false);
    Frames(5);
    ExpectColor(image->get_canvasRenderer()->GetColor(), 200, 200, 200, 128);
    // Now the transition that would read the missing set. The state changes that follow, through
    // the flag and through disabling and enabling, must pass without raising an exception.
    button->set_transition(RevazErevav::UI::SelectableTransition::Animation);
    button->set_interactable(true);
    button->set_enabled(false);
    button->set_enabled(true);

    SE::EventSystems::EventSystem::set_current(nullptr);
    ConsoleCapture console;
    // The handler needs the current event system and raises without one. Execute logs that and
    // still returns true, because a handler was found and called.
    EXPECT_TRUE(SE::EventSystems::ExecuteEvents::Execute(button->get_gameObject(), PointerAt(20, 20),
                                                         SE::EventSystems::ExecuteEvents::pointerDownHandler()));
    // Put back before the check, so that what runs after this test's press finds the event system
    // again.
    SE::EventSystems::EventSystem::set_current(m_EventSystem);
    EXPECT_NE(console.Text().find("NullReferenceException"), std::string::npos) << console.Text();
}

TEST_F(ControlTest, ControlsWithoutEventListsAndAGroupGivenNoneKeepTheirValues)
{
    Image* image = MakeImage("Button", 10, 10, 100, 50);
    Button* button = Add<Button>(image);
    Frames(2);
    button->set_onClick(nullptr);
    // Neither the click nor the submit may fail on the missing list. The submit in particular has
    // to get past the event to start the pressed fade.
    button->OnPointerClick(PointerAt(20, 20));
    button->OnSubmit(m_EventSystem->get_baseEventDataCache());
    Frames(1);
    EXPECT_LT(image->get_canvasRenderer()->GetColor().r, 0.95f) << "the submit still shows the pressed state";

    Image* holder = MakeImage("Group", 0, 100, 300, 100);
    auto* group = Add<ToggleGroup>(holder);
    Toggle* first = Add<Toggle>(MakeImage("First", 0, 100, 50, 50, holder->get_transform()));
    Toggle* second = Add<Toggle>(MakeImage("Second", 100, 100, 50, 50, holder->get_transform()));
    // Comes before the real toggles join. If the group kept the null, switching one of them on
    // would run into it while turning the others off.
    group->RegisterToggle(nullptr);
    first->set_group(group);
    second->set_group(group);
    // The first toggle now has nobody to tell, but the group must still be able to switch it off
    // when the second goes on.
    first->onValueChanged = nullptr;
    first->set_isOn(true);
    second->set_isOn(true);
    EXPECT_FALSE(first->get_isOn());
    EXPECT_TRUE(second->get_isOn());
    EXPECT_TRUE(group->AnyTogglesOn());
}

TEST(ControlFieldsTest, TheInteractableAndOnFlagsCarryTheirTooltips)
{
    const struct
    {
        // Each row names a class, the script name of one of its fields and the exact tooltip text
        // expected there. Another field can be covered by adding a row.
        ScriptClass* klass;
        const char* field;
        const char* tooltip;
    } cases[] = {{ScriptClassOf<RevazErevav::UI::Selectable>(), "m_Interactable", "Can the Selectable be interacted with?"},
                 {ScriptClassOf<Toggle>(), "m_IsOn", "Is the toggle currently on or off?"}};
    for (const auto& c : cases)
    {
        ScriptField* field = ScriptRuntime::ClassGetFieldFromName(c.klass, c.field);
        // An assertion and not an expectation, because the next call would be given a null field.
        ASSERT_NE(field, nullptr) << c.field;
        auto* marks = ScriptArrayOf<SE::TooltipAttribute*>::View(
            ScriptRuntime::FieldGetCustomAttributes(field, ScriptClassOf<SE::TooltipAttribute>()));
        // Exactly one tooltip: the attribute must neither be missing nor be attached twice.
        ASSERT_EQ(marks->GetLength(), 1) << c.field;
        EXPECT_EQ(ScriptRuntime::StringToUTF8((*marks)[0]->tooltip), c.tooltip);
    }
}

// Scripts find the scrollbar's direction under its own name and both forms of the slider's Set.
TEST(ControlFieldsTest, TheScrollbarsDirectionAndBothSlidersSetsAreThereByName)
{
    ScriptField* direction = ScriptRuntime::ClassGetFieldFromName(ScriptClassOf<Scrollbar>(), "m_Direction");
    ASSERT_NE(direction, nullptr);
    ScriptClass* type = ScriptRuntime::FieldGetType(direction)->klass;
    // A slash separates the outer type from the nested one. Comparing the class pointers shows
    // that the field's type and the type found by that name are the same one, and not merely two
    // types with like names.
    EXPECT_EQ(type, ScriptRuntime::ClassFromName(ScriptRuntime::ClassGetImage(type), "RevazErevav.UI",
                                                 "Scrollbar/Direction"));
    ScriptClass* floatClass = ScriptClassOf<float>();
    // Both forms share the name Set, so a lookup by name alone couldn't tell them apart. The
    // parameter lists are (float) and (float, bool).
    for (const std::vector<ScriptClass*>& parameters : {std::vector<ScriptClass*>{floatClass},
                                                        std::vector<ScriptClass*>{floatClass, ScriptClassOf<bool>()}})
        EXPECT_NE(ScriptRuntime::ClassFindMethodByParameters(ScriptClassOf<Slider>(), "Set", parameters, true), nullptr)
            << parameters.size();
}

TEST_F(ControlTest, AWholeNumberSliderRoundsHalvesAwayFromZeroWithinItsRange)
{
    Slider* slider = Add<Slider>(MakeImage("Slider", 0, 0, 200, 20));
    slider->set_maxValue(10);
    slider->set_wholeNumbers(true);
    struct Case
    {
        float min, set, stored;
    };
    // 2.5 becomes 3, where rounding halves to even would give 2. With a minimum of 0, -2.5 is
    // clamped to 0. With a minimum of -10 it fits the range and becomes -3, away from zero.
    for (const Case& c : {Case{0, 2.5f, 3}, Case{0, -2.5f, 0}, Case{-10, -2.5f, -3}})
    {
        // The minimum has to be set before the value, since the value is clamped against the range
        // in force when it arrives.
        slider->set_minValue(c.min);
        slider->set_value(c.set);
        EXPECT_EQ(slider->get_value(), c.stored) << c.min << " " << c.set;
    }
}

TEST_F(ControlTest, ASliderTellsEachNewValueOnceAndClampsAStoredOneSilentlyWhenEnabled)
{
    Image* track = MakeImage("Slider", 0, 0, 200, 20);
    Slider* slider = Add<Slider>(track);
    Hear(slider->get_onValueChanged(), track);
    slider->set_value(0.25f);
    slider->set_value(0.25f);
    EXPECT_EQ(TakeLog(), (Strings{"Slider 0.250000"})) << "the same value twice, one event";
    // The value was 0.25, so raising the minimum to 0.5 drags it along. Listeners hear of this as
    // they would of a direct change.
    slider->set_minValue(0.5f);
    EXPECT_EQ(TakeLog(), (Strings{"Slider 0.500000"})) << "a minimum above the value moves it";
    slider->set_maxValue(0.5f);
    // Minimum and maximum are both 0.5 now, and a plain (value - minimum) / range would divide
    // zero by zero.
    EXPECT_EQ(slider->get_normalizedValue(), 0.0f) << "no range";
    slider->set_enabled(false);
    // Written straight into the field while the slider is off, past the setter's clamp, much as
    // stored data would arrive. Enabling pulls the 7 back to 0.5 without raising an event.
    slider->m_Value = 7;
    slider->set_enabled(true);
    EXPECT_EQ(slider->get_value(), 0.5f);
    EXPECT_EQ(TakeLog(), Strings{});
}

TEST_F(ControlTest, ARightToLeftSliderStepsUpToTheLeftAndFillsAFilledImageByItsAmount)
{
    Image* track = MakeImage("Slider", 0, 0, 200, 20);
    Slider* slider = Add<Slider>(track);
    SE::RectTransform* fillRect = MakeArea("FillArea", track->get_transform(), "Fill", 0);
    Image* fill = Add<Image>(fillRect);
    // A filled image shows the value through its fill amount, so the slider has to leave the
    // anchors alone. Other images are sized by moving the anchors.
    fill->set_type(RevazErevav::UI::ImageType::Filled);
    slider->set_fillRect(fillRect);
    slider->set_direction(SliderDirection::RightToLeft);
    slider->set_value(0.5f);
    auto* move = ScriptNew<SE::EventSystems::AxisEventData>(m_EventSystem);
    move->moveDir = SE::EventSystems::MoveDirection::Left;
    slider->OnMove(move);
    // With the direction reversed, a move to the left counts upwards: 0.5 plus a tenth of the 0 to
    // 1 range is 0.6.
    EXPECT_FLOAT_EQ(slider->get_value(), 0.6f);
    EXPECT_FLOAT_EQ(fill->get_fillAmount(), 0.6f);
    EXPECT_EQ(fillRect->get_anchorMin(), SE::Vector2(0, 0)) << "a filled image keeps the full anchors";
    EXPECT_EQ(fillRect->get_anchorMax(), SE::Vector2(1, 1));
    slider->set_interactable(false);
    // The same move event again. With the slider switched off it must not change the value.
    slider->OnMove(move);
    EXPECT_FLOAT_EQ(slider->get_value(), 0.6f) << "not interactable, the move navigates";
}

// Parts a script may take away or destroy, and values that are not numbers: the slider keeps
// taking values, shows what it still has and tells who still listens.
TEST_F(ControlTest, ASliderWithoutItsEventListOrHandleOrANumberKeepsAValueInItsRange)
{
    Image* track = MakeImage("Slider", 0, 0, 200, 20);
    Slider* slider = Add<Slider>(track);
    SE::RectTransform* fill = MakeArea("FillArea", track->get_transform(), "Fill", 0);
    SE::RectTransform* handle = MakeArea("HandleArea", track->get_transform(), "Handle", 20);
    slider->set_fillRect(fill);
    slider->set_handleRect(handle);
    Hear(slider->get_onValueChanged(), track);
    Frame();
    // The slider still refers to the destroyed handle, so each later step has to treat it as
    // absent and not touch it.
    SE::Object::DestroyImmediate(handle->get_gameObject());
    // 50 along a track of 200 gives 0.25.
    slider->OnPointerDown(PointerAt(50, 10));
    EXPECT_EQ(TakeLog(), (Strings{"Slider 0.250000"})) << "no handle to hold: the value jumps";
    // This fill is a bare rect without a filled image, so the value shows in its right anchor.
    EXPECT_FLOAT_EQ(fill->get_anchorMax().x, 0.25f);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Every comparison with NaN is false, so an ordinary clamp can let it through. The slider has
    // to catch it before the value reaches the anchors.
    slider->set_value(nan);
    EXPECT_EQ(slider->get_value(), 0.0f) << "NaN is taken as the minimum";
    EXPECT_EQ(TakeLog(), (Strings{"Slider 0.000000"}));
    // The range is now infinite. Dividing one infinity by another would give NaN, so the
    // normalized value is taken as 0 and the fill stays at a real number.
    slider->set_minValue(-std::numeric_limits<float>::infinity());
    EXPECT_EQ(slider->get_normalizedValue(), 0.0f) << "an endless range shows as empty";
    EXPECT_EQ(fill->get_anchorMax().x, 0.0f);

    slider->set_onValueChanged(nullptr);
    // A finite range again, so the 0.75 set further down can be read back from the fill anchor
    // unchanged.
    slider->set_minValue(0);
    slider->set_enabled(false);
    // Bypasses the setter, so this time enabling has to deal with the NaN, and with no event list
    // present.
    slider->m_Value = nan;
    slider->set_enabled(true);
    EXPECT_EQ(slider->get_value(), 0.0f) << "a stored NaN too";
    slider->set_value(0.75f);
    EXPECT_EQ(slider->get_value(), 0.75f);
    EXPECT_FLOAT_EQ(fill->get_anchorMax().x, 0.75f);
}

TEST_F(ControlTest, AScrollbarOfFiveStepsReadsQuartersAndAReversedHandleSitsAtTheTop)
{
    Image* track = MakeImage("Track", 0, 0, 20, 200);
    Scrollbar* scrollbar = Add<Scrollbar>(track);
    EXPECT_EQ(scrollbar->get_value(), 1.0f);
    EXPECT_EQ(scrollbar->get_size(), 0.2f);
    SE::RectTransform* handle = MakeRect("Handle", track->get_transform(), SE::Vector2(0, 0));
    scrollbar->set_handleRect(handle);
    scrollbar->set_numberOfSteps(5);
    scrollbar->set_value(0.6f);
    // Five steps leave the positions 0, 0.25, 0.5, 0.75 and 1. 0.6 times 4 is 2.4, which rounds to
    // 2, and 2 / 4 is 0.5.
    EXPECT_EQ(scrollbar->get_value(), 0.5f);
    // Five positions have four gaps between them, so the step is 1/4 and not 1/5.
    EXPECT_EQ(scrollbar->get_stepSize(), 0.25f);
    scrollbar->set_direction(ScrollbarDirection::TopToBottom);
    scrollbar->set_value(0);
    // From top to bottom, value 0 is the upper end. With a size of 0.2 the handle spans 0.8 to 1
    // on the vertical axis, while across the track it keeps its full width.
    EXPECT_FLOAT_EQ(handle->get_anchorMin().y, 0.8f);
    EXPECT_FLOAT_EQ(handle->get_anchorMax().y, 1.0f);
    EXPECT_EQ(handle->get_anchorMin().x, 0.0f);
    EXPECT_EQ(handle->get_anchorMax().x, 1.0f);
}

TEST_F(ControlTest, APressBesideTheHandleAddsTheSizeOnceAFrameUntilReleased)
{
    Image* track = MakeImage("Track", 100, 100, 200, 20);
    Scrollbar* scrollbar = Add<Scrollbar>(track);
    SE::RectTransform* handle = MakeRect("Handle", track->get_transform(), SE::Vector2(0, 0));
    scrollbar->set_handleRect(handle);
    scrollbar->set_value(0);
    Frame();
    // The handle covers x 100 to 140; the press is far to its right.
    SE::EventSystems::PointerEventData* press = PointerAt(280, 110);
    // The press itself makes the first step, before any frame has passed. The later steps come
    // from the frames while the press is held.
    scrollbar->OnPointerDown(press);
    EXPECT_FLOAT_EQ(scrollbar->get_value(), 0.2f) << "the first step at once";
    // Each step is the handle's size, 0.2, so this one frame brings the value from 0.2 to 0.4.
    Frame();
    EXPECT_FLOAT_EQ(scrollbar->get_value(), 0.4f);
    scrollbar->OnPointerUp(press);
    // Three frames are enough to show it: if the repeat were still running, the value would have
    // moved on from 0.4.
    Frames(3);
    EXPECT_FLOAT_EQ(scrollbar->get_value(), 0.4f) << "released, the repeat ends";
}

// A scrollbar switched off while a press beside its handle is held hears no release: its repeat
// ends with it, and the value stays where the press had put it.
TEST_F(ControlTest, AScrollbarSwitchedOffDuringAPressBesideItsHandleStopsRepeating)
{
    Image* track = MakeImage("Track", 100, 100, 200, 20);
    Scrollbar* scrollbar = Add<Scrollbar>(track);
    scrollbar->set_handleRect(MakeRect("Handle", track->get_transform(), SE::Vector2(0, 0)));
    scrollbar->set_value(0);
    Frame();
    scrollbar->OnPointerDown(PointerAt(280, 110));
    EXPECT_FLOAT_EQ(scrollbar->get_value(), 0.2f);
    // No OnPointerUp follows on purpose. Disabling alone has to end the repeat and forget the
    // press.
    scrollbar->set_enabled(false);
    Frames(3);
    EXPECT_FLOAT_EQ(scrollbar->get_value(), 0.2f);
    // If the scrollbar still thought it was pressed, the repeat could start again here and carry
    // the value past 0.2.
    scrollbar->set_enabled(true);
    Frames(2);
    EXPECT_FLOAT_EQ(scrollbar->get_value(), 0.2f) << "switched on again, the old press is over";
}

TEST_F(ControlTest, AScrollbarComparesItsStoredValueAndItsHandleKeepsTheGrabPoint)
{
    Image* track = MakeImage("Track", 100, 100, 200, 20);
    Scrollbar* scrollbar = Add<Scrollbar>(track);
    SE::RectTransform* handle = MakeRect("Handle", track->get_transform(), SE::Vector2(0, 0));
    scrollbar->set_handleRect(handle);
    Hear(scrollbar->get_onValueChanged(), track);
    scrollbar->set_numberOfSteps(5);
    // Throws away whatever the setup reported, so the log below holds only the four calls that
    // follow.
    TakeLog();
    for (float value : {0.6f, 0.55f, 0.5f, 0.5f})
        scrollbar->set_value(value);
    // Before the four calls the field holds 1, 0.6, 0.55 and 0.5, while the stepped result is 0.5
    // each time. The first three differ and raise an event although a reader sees the same 0.5;
    // the fourth is equal and stays silent.
    EXPECT_EQ(TakeLog(), (Strings{"Track 0.500000", "Track 0.500000", "Track 0.500000"}))
        << "each stored value differs from the stepped 0.5 but the last";

    scrollbar->set_numberOfSteps(0);
    scrollbar->set_value(0);
    Frame();
    // The handle covers x 100 to 140; grabbed 10 right of its centre and moved 80.
    scrollbar->OnBeginDrag(PointerAt(130, 110));
    // The grab was 10 right of the centre at 120, so with the pointer at 210 the centre goes to
    // 200 and the left edge to 180. That edge is 80 from the track's start, and 80 / (200 - 40) is
    // 0.5.
    scrollbar->OnDrag(PointerAt(210, 110));
    EXPECT_FLOAT_EQ(scrollbar->get_value(), 0.5f) << "80 of the 160 the handle can travel";
    // At full size the handle's free travel is zero, so working out the value would divide by
    // zero. The drag has to leave the value alone.
    scrollbar->set_size(1);
    scrollbar->OnDrag(PointerAt(250, 110));
    EXPECT_FLOAT_EQ(scrollbar->get_value(), 0.5f) << "a full-size handle has nowhere to go";

    auto* move = ScriptNew<SE::EventSystems::AxisEventData>(m_EventSystem);
    move->moveDir = SE::EventSystems::MoveDirection::Right;
    scrollbar->OnMove(move);
    // With the number of steps at 0 the scrollbar runs smoothly, and a move adds a tenth: 0.5
    // becomes 0.6.
    EXPECT_FLOAT_EQ(scrollbar->get_value(), 0.6f) << "automatic navigation steps along the axis";
}

TEST_F(ControlTest, AScrollbarWithoutItsEventListOrWithADestroyedHandleKeepsTakingValues)
{
    Image* track = MakeImage("Track", 100, 100, 200, 20);
    Scrollbar* scrollbar = Add<Scrollbar>(track);
    SE::RectTransform* handle = MakeRect("Handle", track->get_transform(), SE::Vector2(0, 0));
    scrollbar->set_handleRect(handle);
    Hear(scrollbar->get_onValueChanged(), track);
    // The scrollbar still refers to the destroyed handle. Setting a value goes on working and is
    // still reported, only there is nothing left to show it.
    SE::Object::DestroyImmediate(handle->get_gameObject());
    scrollbar->set_value(0.25f);
    EXPECT_EQ(TakeLog(), (Strings{"Track 0.250000"}));
    // Without a handle there is no telling whether the press is beside it, so the whole sequence
    // of press, release and drag passes without effect or error.
    scrollbar->OnPointerDown(PointerAt(280, 110));
    scrollbar->OnPointerUp(PointerAt(280, 110));
    scrollbar->OnBeginDrag(PointerAt(130, 110));
    scrollbar->OnDrag(PointerAt(210, 110));
    EXPECT_EQ(scrollbar->get_value(), 0.25f) << "nothing to press beside or drag";

    // Now the event list goes as well: a new value is still stored even though nobody can be told.
    scrollbar->set_onValueChanged(nullptr);
    scrollbar->set_value(0.75f);
    EXPECT_EQ(scrollbar->get_value(), 0.75f);
}

// A size stored as no finite number is read as the size setter takes it, so the handle's anchors
// stay numbers; the value stored beside it is clamped as ever.
TEST_F(ControlTest, AScrollbarEnabledWithAStoredSizeThatIsNoNumberKeepsItsHandleInPlace)
{
    Image* track = MakeImage("Track", 0, 0, 200, 20);
    Scrollbar* scrollbar = Add<Scrollbar>(track);
    SE::RectTransform* handle = MakeRect("Handle", track->get_transform(), SE::Vector2(0, 0));
    scrollbar->set_handleRect(handle);
    const struct
    {
        // NaN and negative infinity are read as 0 and positive infinity as 1, so whatever was
        // stored ends up between 0 and 1.
        float stored;
        float size;
    } cases[] = {{std::numeric_limits<float>::quiet_NaN(), 0.0f},
                 {std::numeric_limits<float>::infinity(), 1.0f},
                 {-std::numeric_limits<float>::infinity(), 0.0f}};
    for (const auto& c : cases)
    {
        scrollbar->set_enabled(false);
        // Written past the setters while the scrollbar is off. Enabling it is what brings both
        // fields back into range.
        scrollbar->m_Size = c.stored;
        scrollbar->m_Value = 0.5f;
        scrollbar->set_enabled(true);
        EXPECT_EQ(scrollbar->get_size(), c.size) << c.stored;
        // The handle starts at the value times the free part of the track. With size 0 both
        // anchors are at 0.5; with size 1 they are at 0 and 1.
        EXPECT_FLOAT_EQ(handle->get_anchorMin().x, 0.5f * (1 - c.size)) << c.stored;
        EXPECT_FLOAT_EQ(handle->get_anchorMax().x, 0.5f * (1 - c.size) + c.size) << c.stored;
    }
}

TEST_F(ControlTest, AMoveSelectsTheNearestSelectableStraightAheadOrTheNamedOne)
{
    Button* left = Add<Button>(MakeImage("Left", 0, 100, 50, 50));
    Button* near = Add<Button>(MakeImage("Near", 100, 100, 50, 50));
    Add<Button>(MakeImage("Far", 300, 100, 50, 50));
    Add<Button>(MakeImage("Above", 0, 300, 50, 50));
    Frame();
    auto* move = ScriptNew<SE::EventSystems::AxisEventData>(m_EventSystem);
    move->moveDir = SE::EventSystems::MoveDirection::Right;
    // Near and Far both lie straight to the right and Near is closer. Above lies at the same x and
    // higher up, so it is no candidate for this direction.
    left->OnMove(move);
    EXPECT_EQ(m_EventSystem->get_currentSelectedGameObject(), near->get_gameObject());
    move->moveDir = SE::EventSystems::MoveDirection::Left;
    // Sent to the left button again, although Near is selected by now. Finding no target must
    // leave the selection as it is and not clear it.
    left->OnMove(move);
    EXPECT_EQ(m_EventSystem->get_currentSelectedGameObject(), near->get_gameObject()) << "nothing to the left";
    // The settings are taken out, changed and handed back through the setter, which is what makes
    // the change count for the button.
    RevazErevav::UI::Navigation named = left->get_navigation();
    named.m_Mode = RevazErevav::UI::NavigationMode::Explicit;
    named.m_SelectOnRight = nullptr;
    left->set_navigation(named);
    // Cleared first, so that a null selection afterwards can only mean that the move selected
    // nothing. Near still stands to the right, so automatic navigation would have picked it.
    m_EventSystem->SetSelectedGameObject(nullptr);
    move->moveDir = SE::EventSystems::MoveDirection::Right;
    left->OnMove(move);
    EXPECT_EQ(m_EventSystem->get_currentSelectedGameObject(), nullptr) << "an explicit move to none goes nowhere";
}

TEST_F(ControlTest, ASliderPressedOnItsHandleKeepsItsValueAndElsewhereJumpsThere)
{
    Image* track = MakeImage("Slider", 100, 100, 200, 20);
    Slider* slider = Add<Slider>(track);
    SE::RectTransform* area = MakeRect("HandleArea", track->get_transform(), SE::Vector2(0, 0));
    area->set_anchorMin(SE::Vector2(0, 0));
    area->set_anchorMax(SE::Vector2(1, 1));
    SE::RectTransform* handle = MakeRect("Handle", area, SE::Vector2(20, 0));
    slider->set_handleRect(handle);
    slider->set_value(0.5f);
    Frame();
    EXPECT_EQ(handle->get_anchorMin().x, 0.5f);
    // The handle is 20 wide around x 200, so 205 is on it but off its centre. Taken as a press on
    // the track it would have moved the value to 0.525.
    slider->OnPointerDown(PointerAt(205, 110));
    EXPECT_EQ(slider->get_value(), 0.5f) << "pressed on the handle";
    // 50 from the left end of a track of 200, which is 0.25. The handle follows at once.
    slider->OnPointerDown(PointerAt(150, 110));
    EXPECT_FLOAT_EQ(slider->get_value(), 0.25f) << "pressed a quarter along the track";
    EXPECT_FLOAT_EQ(handle->get_anchorMax().x, 0.25f);
}

class ScrollRectTest : public ControlTest
{
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        Image* view = MakeImage("View", 100, 100, 200, 200);
        m_Scroll = Add<ScrollRect>(view);
        // Exactly as large as the view, so there is nothing to scroll and any pull takes the
        // content past its edge. Tests that need a scroll range enlarge it themselves.
        m_Content = MakeRect("Content", view->get_transform(), SE::Vector2(200, 200));
        m_Scroll->set_content(m_Content);
        Frame();
    }
    ScrollRect* m_Scroll = nullptr;
    SE::RectTransform* m_Content = nullptr;
};

TEST_F(ScrollRectTest, ContentPulledAHundredPastTheEdgeOfATwoHundredViewFollowsFortyThree)
{
    const SE::Vector2 start = m_Content->get_anchoredPosition();
    m_Scroll->OnBeginDrag(PointerAt(200, 200));
    m_Scroll->OnDrag(PointerAt(200, 300));
    // The pointer travels 100, but the content gives way by only 200 * (1 - 1 / 1.275), about
    // 43.14. The pull is measured from the start position, so it doesn't matter where the content
    // began.
    EXPECT_NEAR(m_Content->get_anchoredPosition().y - start.y, 200 * (1 - 1 / 1.275f), 1e-3f);
    EXPECT_NEAR(m_Content->get_anchoredPosition().y - start.y, 43.14f, 0.01f);
    m_Scroll->OnEndDrag(PointerAt(200, 300));
    // One second at the default frame length. Releasing the drag is what allows the content to
    // spring back.
    Frames(30);
    EXPECT_NEAR(m_Content->get_anchoredPosition().y, start.y, 0.01f) << "sprung back";
}

// A scroll rect switched off mid-drag hears no end of it: switched on again, its content pulled
// past the edge springs back as after a release.
TEST_F(ScrollRectTest, ContentPulledPastTheEdgeSpringsBackAfterTheScrollRectWasSwitchedOffMidDrag)
{
    const SE::Vector2 start = m_Content->get_anchoredPosition();
    m_Scroll->OnBeginDrag(PointerAt(200, 200));
    m_Scroll->OnDrag(PointerAt(200, 300));
    // Makes sure the content really was displaced. Without this the final check would also pass if
    // the drag had done nothing.
    ASSERT_GT(m_Content->get_anchoredPosition().y - start.y, 40.0f);
    // OnEndDrag is left out on purpose. If the scroll rect still believed it was being dragged
    // after this, it would hold the content where it is.
    m_Scroll->set_enabled(false);
    m_Scroll->set_enabled(true);
    Frames(30);
    EXPECT_NEAR(m_Content->get_anchoredPosition().y, start.y, 0.01f);
}

TEST_F(ScrollRectTest, InertiaLeavesAThousandAHundredAndThirtyFiveAfterASecond)
{
    // Without edges nothing pulls the content back, so the change in velocity comes from the decay
    // alone.
    m_Scroll->set_movementType(ScrollRectMovementType::Unrestricted);
    m_Scroll->set_velocity(SE::Vector2(0, 1000));
    Frames(10, 0.1f);
    // Over ten frames of 0.1 seconds the velocity falls to 0.135 of itself. That is a factor of
    // about 0.819 per frame, so the decay has to be scaled by the frame's length and not applied
    // once a frame.
    EXPECT_NEAR(m_Scroll->get_velocity().y, 135.0f, 0.01f);
}

// A frame without duration has no speed to measure while dragging: the velocity stays.
TEST_F(ScrollRectTest, ADragFrameWithoutDurationKeepsTheVelocity)
{
    m_Scroll->set_movementType(ScrollRectMovementType::Unrestricted);
    m_Scroll->OnBeginDrag(PointerAt(200, 200));
    m_Scroll->OnDrag(PointerAt(200, 210));
    // A frame with a real duration comes first, so that there is a measured velocity to keep.
    Frame();
    const SE::Vector2 moving = m_Scroll->get_velocity();
    EXPECT_GT(moving.y, 0.0f);
    // The content moves once more before the empty frame. Distance over time would then be 20
    // divided by zero.
    m_Scroll->OnDrag(PointerAt(200, 230));
    Frame(0.0f);
    EXPECT_EQ(m_Scroll->get_velocity().y, moving.y);
    EXPECT_TRUE(std::isfinite(m_Scroll->get_velocity().y));
}

TEST_F(ScrollRectTest, ALinkedScrollbarAndASidewaysWheelMoveTheContentAndARightDragDoesNot)
{
    // Twice the height of the view, which gives the content 200 of travel.
    m_Content->set_sizeDelta(SE::Vector2(200, 400));
    Image* bar = MakeImage("Bar", 0, 100, 20, 200);
    Scrollbar* scrollbar = Add<Scrollbar>(bar);
    scrollbar->set_handleRect(MakeRect("Handle", bar->get_transform(), SE::Vector2(0, 0)));
    scrollbar->set_direction(ScrollbarDirection::BottomToTop);
    m_Scroll->set_verticalScrollbar(scrollbar);
    Frame();
    // The view shows 200 of 400, so the handle takes half of the bar. The content is centred with
    // 100 hidden at each end, hence the 0.5 on the next line.
    EXPECT_FLOAT_EQ(scrollbar->get_size(), 0.5f) << "half the content shows";
    EXPECT_FLOAT_EQ(scrollbar->get_value(), 0.5f);
    // Goes through the scrollbar's value event, which is how the scroll rect hears of it. The link
    // also works the other way, as the wheel below shows.
    scrollbar->set_value(1);
    EXPECT_FLOAT_EQ(m_Scroll->get_verticalNormalizedPosition(), 1.0f) << "the content's top at the view's top";

    m_Scroll->set_horizontal(false);
    m_Scroll->set_movementType(ScrollRectMovementType::Unrestricted);
    const float top = m_Content->get_anchoredPosition().y;
    auto* wheel = PointerAt(200, 200);
    // Sideways scrolling is off, so the larger sideways 5 takes the place of the upright 1 and
    // moves the content up by 5.
    wheel->scrollDelta = SE::Vector2(5, 1);
    m_Scroll->OnScroll(wheel);
    EXPECT_FLOAT_EQ(m_Content->get_anchoredPosition().y, top + 5) << "the larger sideways turn scrolls up";
    Frame();
    // 5 of the 200 travel is 0.025, so the bar should drop from 1 to about 0.975. The change
    // reaches it with the next frame.
    EXPECT_LT(scrollbar->get_value(), 1.0f) << "the scrollbar follows the content";

    m_Scroll->set_velocity(SE::Vector2(0, 500));
    auto* right = PointerAt(200, 200, SE::EventSystems::PointerInputButton::Right);
    // Runs on the press, before any drag has begun, and doesn't look at which button it was. Only
    // the drag handlers below turn the right button away.
    m_Scroll->OnInitializePotentialDrag(right);
    EXPECT_EQ(m_Scroll->get_velocity(), SE::Vector2(0, 0)) << "any press stops the coasting";
    const SE::Vector2 before = m_Content->get_anchoredPosition();
    m_Scroll->OnBeginDrag(right);
    m_Scroll->OnDrag(PointerAt(200, 260, SE::EventSystems::PointerInputButton::Right));
    EXPECT_EQ(m_Content->get_anchoredPosition(), before);
}

// Parts a script may take away and numbers no content can reach: the scroll rect keeps moving
// its content, finitely, and tells who still listens.
TEST_F(ScrollRectTest, WithoutEventListsAndWithRatesOrPositionsPastNumbersTheContentStaysFinite)
{
    Image* bar = MakeImage("Bar", 0, 0, 20, 200);
    Scrollbar* scrollbar = Add<Scrollbar>(bar);
    // Removed before the bar is linked, because linking is where the scroll rect would normally
    // start listening to it.
    scrollbar->set_onValueChanged(nullptr);
    m_Scroll->set_verticalScrollbar(scrollbar);
    m_Scroll->set_onValueChanged(nullptr);
    m_Scroll->set_movementType(ScrollRectMovementType::Unrestricted);
    // A negative number raised to a fraction of a second has no real result and comes out as NaN.
    // The velocity has to become zero before that can reach the content's position.
    m_Scroll->set_decelerationRate(-0.5f);
    m_Scroll->set_velocity(SE::Vector2(0, 1000));
    Frames(3);
    EXPECT_TRUE(std::isfinite(m_Content->get_anchoredPosition().y));
    EXPECT_EQ(m_Scroll->get_velocity(), SE::Vector2(0, 0)) << "no rate to decay by: it stops";

    // Creates a scroll range of 200. With content no larger than the view, the normalized
    // positions set below would have nothing to act on.
    m_Content->set_sizeDelta(SE::Vector2(200, 400));
    Frame();
    const SE::Vector2 before = m_Content->get_anchoredPosition();
    m_Scroll->set_verticalNormalizedPosition(std::numeric_limits<float>::infinity());
    EXPECT_EQ(m_Content->get_anchoredPosition(), before);
    // A finite position still works straight after the refused one, so refusing infinity left
    // nothing behind.
    m_Scroll->set_verticalNormalizedPosition(1);
    EXPECT_NE(m_Content->get_anchoredPosition(), before);
    EXPECT_TRUE(std::isfinite(m_Content->get_anchoredPosition().y));
    Frame();
    EXPECT_FLOAT_EQ(scrollbar->get_value(), 1.0f) << "the scrollbar follows without an event list";
    // Switching off and unlinking must both cope with a scrollbar that has no event list to detach
    // from.
    m_Scroll->set_enabled(false);
    m_Scroll->set_verticalScrollbar(nullptr);
}

// An endless sensitivity turns a wheel at rest on one axis into NaN and the turned axis into an
// endless step: neither has a place for the content, which stays where it was.
TEST_F(ScrollRectTest, AWheelTimesAnEndlessSensitivityLeavesTheContentWhereItWas)
{
    m_Scroll->set_movementType(ScrollRectMovementType::Unrestricted);
    m_Scroll->set_scrollSensitivity(std::numeric_limits<float>::infinity());
    const SE::Vector2 before = m_Content->get_anchoredPosition();
    auto* wheel = PointerAt(200, 200);
    wheel->scrollDelta = SE::Vector2(0, 1);
    m_Scroll->OnScroll(wheel);
    EXPECT_EQ(m_Content->get_anchoredPosition(), before);
    m_Scroll->set_scrollSensitivity(1);
    // The same wheel event with a usable factor: one turn upwards lowers the content by 1 and
    // brings what lies above into view.
    m_Scroll->OnScroll(wheel);
    EXPECT_FLOAT_EQ(m_Content->get_anchoredPosition().y, before.y - 1) << "a finite sensitivity scrolls";
}
}
}
