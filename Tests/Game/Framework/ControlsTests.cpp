// The control contracts on objects made by the tests, frames through the player loop: the
// multi-button passing on one click per frame, the touch progress bar set in fifths, the
// hidable component.
#include <gtest/gtest.h>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/UI/CvMultiBtn.h"
#include "Game/Framework/UI/CvUIHidable.h"
#include "Game/Framework/UI/CvUIProgBarTouch.h"
#include "Game/Framework/UI/EventOnClick.h"
#include "Runtime/handheld/InputManager.h"
#include "Runtime/handheld/KeyNames.h"
#include "Tests/Game/Framework/FrameworkLevels.h"
#include "Tests/Game/Framework/UITestControls.h"
#include "Tests/Support/ConsoleCapture.h"

namespace FrameworkTests
{
// The callback an EventOnClick runs: counts into the clicks of the test.
class ClickCounter : public ScriptObject
{
    SCRIPT_CLASS(ClickCounter, ScriptObject, kGameAssemblyName, "FrameworkTests", "ClickCounter")
public:
    // Static, so it outlives a test: the test that uses it zeroes it before the first click and
    // again at its end.
    static inline int32_t s_Count = 0;
    static void Count() { ++s_Count; }
};
}

SCRIPT_MEMBERS(FrameworkTests::ClickCounter)
{
    // The click-handler test fetches its method by number 0, not by name; Count is the only one
    // registered here.
    SCRIPT_METHOD(Count);
}

namespace FrameworkTests
{
namespace
{
// A null parent leaves the object at the root of the scene.
RevazErevav::GameObject* MakeChild(const char* name, RevazErevav::GameObject* parent)
{
    auto* object = ScriptNew<RevazErevav::GameObject>(Framework::Text(name));
    if (parent != nullptr)
        object->get_transform()->set_parent(parent->get_transform());
    return object;
}

// Globals, because the handlers are lambdas turned into plain function pointers by the unary plus,
// which works only without captures.
int32_t g_Clicks = 0;
ScriptObject* g_Sender = nullptr;

class ControlsTest : public FrameworkLevelsTest
{
protected:
    void SetUp() override
    {
        FrameworkLevelsTest::SetUp();
        g_Clicks = 0;
        g_Sender = nullptr;
    }
};

TEST_F(ControlsTest, AMultiButtonPassesOnOneClickPerFrameAndNeverListensToItself)
{
    RevazErevav::GameObject* multi = MakeChild("Multi", nullptr);
    auto* button = multi->AddComponent<CvMultiBtn>();
    auto* a = MakeChild("A", multi)->AddComponent<StoredButton>();
    auto* b = MakeChild("B", multi)->AddComponent<StoredButton>();
    button->add_Clicked(CvCallback::Make(+[](const CvCallback&) { ++g_Clicks; }));
    button->add_GotClicked(
        CvCallback::Make(+[](const CvCallback&, ScriptObject* sender, ScriptObject*) { g_Sender = sender; }));
    RunFrames(3);
    // No frame runs between these two clicks, so the second is dropped and the count stays at 1.
    a->ClickInner();
    b->ClickInner();
    EXPECT_EQ(g_Clicks, 1);
    // The sender is the multi-button's own inner button, not the child that was clicked.
    EXPECT_EQ(g_Sender, FrameworkObjectOf<Corvane::UI::UIBtn>(button->m_button));
    // One frame lets clicks through again: the child whose click was dropped now brings the count
    // to 2.
    RunFrame();
    b->ClickInner();
    EXPECT_EQ(g_Clicks, 2);

    // What it stores stays its own; the children keep theirs.
    button->set_tintColor(RevazErevav::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(button->get_tintColor(), RevazErevav::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(a->get_tintColor(), RevazErevav::Color());
    EXPECT_EQ(RaisedMessage([&] { button->Click(); }), "NotImplementedException: The method or operation is not implemented.");
}

TEST_F(ControlsTest, AClickHandlerRunsItsCallbackOncePerClickWhileEnabled)
{
    RevazErevav::GameObject* object = MakeChild("Button", nullptr);
    auto* button = object->AddComponent<StoredButton>();
    auto* handler = object->AddComponent<EventOnClick>();
    handler->m_clickDelegate = ScriptNew<EventDelegate>(ScriptDelegateCreate<EventDelegate::Callback>(
        nullptr, ScriptRuntime::ClassGetMethod(ScriptClassOf<ClickCounter>(), 0)));
    ClickCounter::s_Count = 0;
    // No frame runs in this test, so subscribing and unsubscribing have to take effect within
    // set_enabled itself. Adding, disabling and enabling the component must leave a single
    // subscription; one left over from before would make the last count 2.
    handler->set_enabled(false);
    button->ClickInner();
    EXPECT_EQ(ClickCounter::s_Count, 0);
    handler->set_enabled(true);
    button->ClickInner();
    EXPECT_EQ(ClickCounter::s_Count, 1) << "subscribed once";
    RevazErevav::Object::DestroyImmediate(object);
    ClickCounter::s_Count = 0;
}

TEST_F(ControlsTest, AHidableHidesByItsOwnActiveFlag)
{
    RevazErevav::GameObject* panel = MakeChild("Panel", nullptr);
    auto* hidable = panel->AddComponent<CvUIHidable>();
    hidable->Hide(true);
    EXPECT_TRUE(hidable->get_isHidden());
    EXPECT_FALSE(panel->get_activeSelf());
    hidable->Hide(false);
    EXPECT_FALSE(hidable->get_isHidden());
}

// A box 10 wide at the origin seen by an orthographic camera; the mouse held at fractions of
// the box's width sets the bar in fifths, outside it nothing.
TEST_F(ControlsTest, TheTouchBarMovesInFifthsWhereTheMouseHitsItsBox)
{
    ScopedManager<InputManager> input{kInputManagerSlot};
    RevazErevav::GameObject* rig = MakeChild("Rig", nullptr);
    auto* camera = rig->AddComponent<RevazErevav::Camera>();
    camera->set_orthographic(true);
    camera->set_orthographicSize(10.0f);
    // It only casts the rays here: no device draws in these tests.
    camera->set_enabled(false);
    rig->get_transform()->set_position(RevazErevav::Vector3(0.0f, 0.0f, -10.0f));
    RevazErevav::GameObject* barObject = MakeChild("Bar", rig);
    // Set after parenting and in world space, so the bar sits at the origin, ten units in front of
    // the camera, although its parent is at z -10.
    barObject->get_transform()->set_position(RevazErevav::Vector3(0.0f, 0.0f, 0.0f));
    auto* box = barObject->AddComponent<RevazErevav::BoxCollider>();
    box->set_size(RevazErevav::Vector3(10.0f, 1.0f, 1.0f));
    auto* bar = barObject->AddComponent<StoredProgBar>();
    barObject->AddComponent<CvUIProgBarTouch>();
    RunFrames(2);

    input->SetKeyState(kFirstMouseButtonKey, true);
    // The box spans x from -5 to 5, so the fraction is (x + 5) / 10, and the expected values fit
    // rounding to the nearest fifth with a half going up: -0.5 gives 0.45, or 2.25 fifths, hence
    // 0.4; 0.0 gives 2.5 fifths, hence 0.6. The row at 7.0 misses the box and expects the 1.0 left
    // by the row before it, so the order of the rows matters.
    const struct
    {
        float x;
        float expected;
    } cases[] = {{-4.999f, 0.0f}, {-0.5f, 0.4f}, {0.0f, 0.6f}, {4.999f, 1.0f}, {7.0f, 1.0f}};
    for (const auto& c : cases)
    {
        // Going from world to screen through the camera keeps the rows independent of the screen's
        // size.
        const RevazErevav::Vector3 screen = camera->WorldToScreenPoint(RevazErevav::Vector3(c.x, 0.0f, 0.0f));
        input->m_MousePosition[0] = screen.x;
        input->m_MousePosition[1] = screen.y;
        RunFrame();
        EXPECT_FLOAT_EQ(bar->get_pctFull(), c.expected) << c.x;
    }
    // A press at the middle would give 0.6, so a bar still at 0.2 shows that the pointer is
    // ignored once the button is up.
    bar->set_pctFull(0.2f);
    input->SetKeyState(kFirstMouseButtonKey, false);
    const RevazErevav::Vector3 middle = camera->WorldToScreenPoint(RevazErevav::Vector3(0.0f, 0.0f, 0.0f));
    // Only x is written: y still holds the value from the loop, which was also taken at world y 0.
    input->m_MousePosition[0] = middle.x;
    RunFrame();
    EXPECT_FLOAT_EQ(bar->get_pctFull(), 0.2f);
}

TEST_F(ControlsTest, ATouchBarWithoutACameraRemovesItself)
{
    // Without a parent there is no camera above the bar, unlike the bar in the test before, which
    // hangs under the camera's rig.
    RevazErevav::GameObject* barObject = MakeChild("Bar", nullptr);
    barObject->AddComponent<RevazErevav::BoxCollider>();
    barObject->AddComponent<StoredProgBar>();
    barObject->AddComponent<CvUIProgBarTouch>();
    ConsoleCapture console;
    RunFrames(2);
    // Nothing is printed after m_touchCamera because that reference is null; the other two print
    // their object and class, so the camera alone is what was missing.
    EXPECT_NE(console.Text().find(" CvUIProgBarTouch on Bar is self destructing because something is unexpectantly "
                                  "null. m_touchCamera: , m_cachedProgBar: Bar (FrameworkTests.StoredProgBar), "
                                  "m_cachedBoxCollider: Bar (RevazErevav.BoxCollider)"),
              std::string::npos)
        << console.Text();
    EXPECT_EQ(CvUtils::GetComponent<CvUIProgBarTouch>(barObject), nullptr);
}

// Removed in its Start, it does nothing more in that frame's update, held mouse or not.
TEST_F(ControlsTest, ATouchBarRemovingItselfReadsNoPointerInItsLastFrame)
{
    ScopedManager<InputManager> input{kInputManagerSlot};
    // Held before the component exists, so an update running after the removal would find a press
    // to act on.
    input->SetKeyState(kFirstMouseButtonKey, true);
    RevazErevav::GameObject* barObject = MakeChild("Bar", nullptr);
    barObject->AddComponent<RevazErevav::BoxCollider>();
    barObject->AddComponent<StoredProgBar>();
    barObject->AddComponent<CvUIProgBarTouch>();
    ConsoleCapture console;
    RunFrames(2);
    EXPECT_NE(console.Text().find(" is self destructing because"), std::string::npos) << console.Text();
    // Leaving out the first letter matches the word with a capital or a small e.
    EXPECT_EQ(console.Text().find("xception"), std::string::npos) << console.Text();
    EXPECT_EQ(CvUtils::GetComponent<CvUIProgBarTouch>(barObject), nullptr);
    input->SetKeyState(kFirstMouseButtonKey, false);
}
}
}
