// The GUI actions in stored machines, run by the state labels' GUI component in the GUI manager's
// dispatch: a button clicked through the input events, and the tree the automatic layout recorded
// for the layout group actions (areas, groups, spaces, options built once).
#include "Kits/StateActions/GUI/GUILayoutGroupActions.h"
#include "Kits/StateKit/StateKitGUI.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/imgui/InputEvent.h"
#include "Runtime/imgui/gui/GUIManager.h"
#include "Runtime/handheld/ScreenManager.h"
#include "Runtime/handheld/ScreenManagerIPhone.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "ScriptEngine/IMGUI/GUILayoutUtility.h"
#include "ScriptEngine/Textures.h"
#include "Tests/Kits/StateActions/StateActionsTestSupport.h"

namespace StateActionsTests
{
namespace
{
namespace SE = RevazErevav;

// Machines added by the tests run in the frame loop, and a StateKitGUI component runs their GUI
// actions whenever an event goes through the GUI manager. Send plays input events into that
// dispatch to click or move, and RepaintAreas sends a repaint and returns the layout tree recorded
// for the component. Results are read from the machines' variables, the active state, the console,
// the tree and the component's static settings. The screen is fixed at 400 by 300, which the click
// positions and pivots rely on.
class GUIActionTest : public StateActionsTest
{
protected:
    void SetUp() override
    {
        StateActionsTest::SetUp();
        // Noted before creating anything, so that TearDown leaves alone a manager that was there
        // before the test.
        m_MadeGUIManager = GetGUIManagerPointer() == nullptr;
        CreateGUIManager();
        m_MadeScreenManager = GetScreenManagerPtr() == nullptr;
        if (m_MadeScreenManager)
            CreateScreenManager();
        m_SavedScreen = GetScreenState();
        GetScreenState().currentWidth = 400;
        GetScreenState().currentHeight = 300;
        // Kept because the layout tree is looked up by this component's instance ID.
        m_GUI = NewGameObject("GUI")->AddComponent<StateWorks::StateKit::StateKitGUI>();
        // Named styles come from the skin the GUI component applies.
        SE::GUISkin* skin = SE::ScriptableObject::CreateInstance<SE::GUISkin>();
        skin->Apply();
        Keep(skin);
        // The skin is a static setting of the component class and not of this one instance, so a
        // test can clear or replace it through an action.
        StateWorks::StateKit::StateKitGUI::set_GUISkin(skin);
    }

    void TearDown() override
    {
        // Runs first, while the managers and the test's screen size are still in place for
        // whatever it cleans up.
        StateActionsTest::TearDown();
        GetScreenState() = m_SavedScreen;
        if (m_MadeScreenManager)
            ReleaseScreenManager();
        if (m_MadeGUIManager)
            DestroyGUIManager();
    }

    // A repaint (after its layout pass); the free-floating areas the GUI component recorded.
    SE::GUILayoutGroup* RepaintAreas()
    {
        InputEvent repaint;
        repaint.type = InputEvent::kRepaint;
        GetGUIManager().DispatchEvent(repaint, false);
        // The layout is kept per instance ID, and false asks for the list of a plain component and
        // not of a GUI window. A test that wants the tree of a later pass calls this again and
        // walks down from the top, as the area test does.
        return SE::GUILayoutUtility::SelectIDList(m_GUI->GetInstanceID(), false)->windows;
    }

    // The tests use the result without a null check, so pass only entries that are known to be
    // groups, such as areas and columns, and not a space.
    static SE::GUILayoutGroup* Group(SE::GUILayoutEntry* entry) { return ScriptCastTo<SE::GUILayoutGroup>(entry); }

    // Sends one event at a position in GUI points, counted from the top left. A click takes two
    // calls at the same place, a mouse down and then a mouse up.
    static void Send(InputEvent::Type type, float x, float y)
    {
        InputEvent event;
        event.type = type;
        event.mousePosition = Vector2f{x, y};
        // The second argument is false for a repaint, as in RepaintAreas, and true for the input
        // events.
        GetGUIManager().DispatchEvent(event, type != InputEvent::kRepaint);
    }

    bool m_MadeGUIManager = false;
    bool m_MadeScreenManager = false;
    ScreenState m_SavedScreen;
    StateWorks::StateKit::StateKitGUI* m_GUI = nullptr;
};

TEST_F(GUIActionTest, AButtonOverTheScreenSendsItsEventOnceAndStoresTrueInThePassOfTheClick)
{
    StateKitFSM* component = AddMachine(
        NewGameObject("Clicker"),
        Machine("click",
                {State("Wait", {{{"type", "GUIButton"}, {"sendEvent", "clicked"}, {"storeButtonState", Bound("down")}}},
                       {Transition("clicked", "Count")}),
                 State("Count", {{{"type", "IntAdd"}, {"intVariable", Bound("count")}, {"add", 1}},
                                 {{"type", "GUIButton"}, {"storeButtonState", Bound("down")}}})},
                {Var("down", "bool", false), Var("count", "int", 0)}));
    // Enters Wait before any input arrives, so that the button is active when the press comes.
    RunFrame();
    Send(InputEvent::kMouseDown, 200.0f, 150.0f);
    // The press alone sends nothing; the button counts as clicked only when the mouse is released
    // over it.
    EXPECT_EQ(ActiveState(component), "Wait");
    Send(InputEvent::kMouseUp, 200.0f, 150.0f);
    EXPECT_EQ(ActiveState(component), "Count") << "the button covers the screen by default";
    // The value survives the change of state, although the button of Count is bound to the same
    // variable: that button writes only in its own next pass.
    EXPECT_TRUE(ValueOf<StateWorks::StateKit::FsmBool>(component, "down"));
    Send(InputEvent::kRepaint, 200.0f, 150.0f);
    // This pass runs the button of Count, which has no click and stores false over the true left
    // by Wait.
    EXPECT_FALSE(ValueOf<StateWorks::StateKit::FsmBool>(component, "down")) << "no click in this pass";
    RunFrames(2);
    // IntAdd adds once on entry, so a count of 1 after further frames says that Count was entered
    // a single time.
    EXPECT_EQ(ValueOf<StateWorks::StateKit::FsmInt>(component, "count"), 1);
}

TEST_F(GUIActionTest, AToolbarButtonWithoutAnEventStoresItsIndexAndSendsNothing)
{
    // Option 0 is a fixed width. Three buttons share the 300 points, 100 each, so x = 250 falls on
    // index 2 and x = 150 on index 1; y = 15 is half way down a row 30 high.
    const Json options = {{{"option", 0}, {"floatParam", 300}}, {{"option", 1}, {"floatParam", 30}}};
    StateKitFSM* component = AddMachine(
        NewGameObject("Bar"),
        Machine("bar", {State("Choose", {{{"type", "GUILayoutToolbar"}, {"numButtons", 3}, {"selectedButton", Bound("picked")},
                                          {"buttonEventsArray", {"first", "second"}}, {"layoutOptions", options}}},
                              {Transition("first", "Done"), Transition("second", "Done")}),
                        State("Done", Json::array())},
                {Var("picked", "int", 0)}));
    RunFrame();
    // Three buttons of 100 across the top of the screen; the third has no event.
    Send(InputEvent::kMouseDown, 250.0f, 15.0f);
    // Index 2 lies past the end of the two-entry event array, so the index is stored but there is
    // no event to send and the machine stays in Choose.
    Send(InputEvent::kMouseUp, 250.0f, 15.0f);
    EXPECT_EQ(ValueOf<StateWorks::StateKit::FsmInt>(component, "picked"), 2);
    EXPECT_EQ(ActiveState(component), "Choose");
    Send(InputEvent::kMouseDown, 150.0f, 15.0f);
    Send(InputEvent::kMouseUp, 150.0f, 15.0f);
    // Index 1 has the event named second, so this click both stores the index and moves the
    // machine on.
    EXPECT_EQ(ValueOf<StateWorks::StateKit::FsmInt>(component, "picked"), 1);
    EXPECT_EQ(ActiveState(component), "Done");
}

TEST_F(GUIActionTest, AToolbarWhoseArraysDoNotMatchItsButtonsLogsAndFinishes)
{
    StateKitFSM* component = AddMachine(
        NewGameObject("Bar"),
        Machine("bar", {State("Choose", {{{"type", "GUILayoutToolbar"}, {"numButtons", 3},
                                          {"textsArray", {"a", "b", "c"}}, {"imagesArray", {{{"none", true}}, {{"none", true}}}}}},
                              {Transition("FINISHED", "Done")}),
                        State("Done", Json::array())}));
    // Switched on before the frame that enters the state, so that the error is logged where
    // ConsoleTexts can find it.
    EnableMachineLogs();
    RunFrame();
    EXPECT_EQ(ActiveState(component), "Done");
    bool logged = false;
    // The three texts agree with numButtons and the two images do not, so the message must be the
    // one about images. The line may hold more text around it.
    for (const std::string& line : ConsoleTexts('E'))
        logged = logged || line.find("Images array doesn't match NumButtons.\n") != std::string::npos;
    EXPECT_TRUE(logged);
}

// A negative button count makes a toolbar of no buttons, said once, not an array refused on every
// pass.
TEST_F(GUIActionTest, AToolbarOfANegativeButtonCountHasNoButtonsAndSaysSoOnce)
{
    StateKitFSM* component = AddMachine(
        NewGameObject("Bar"),
        Machine("bar", {State("Choose", {{{"type", "GUILayoutToolbar"}, {"numButtons", -2}, {"selectedButton", Bound("picked")}}})},
                {Var("picked", "int", 1)}));
    // Several frames, each with GUI passes of its own, so a message repeated on every pass would
    // push the count below over 1.
    RunFrames(3);
    Send(InputEvent::kMouseDown, 50.0f, 15.0f);
    Send(InputEvent::kMouseUp, 50.0f, 15.0f);
    EXPECT_EQ(ActiveState(component), "Choose");
    // The variable starts at 1 and not at 0, so a toolbar that stored a default index would be
    // noticed.
    EXPECT_EQ(ValueOf<StateWorks::StateKit::FsmInt>(component, "picked"), 1) << "no button to choose";
    int said = 0, refused = 0;
    for (const ConsoleLine& line : Console())
    {
        // A match adds 1 and a miss adds 0. Every console line is looked at, whatever its kind.
        said += line.text.find("NumButtons is negative (-2): the toolbar has no buttons.") != std::string::npos;
        refused += line.text.find("Negative length") != std::string::npos;
    }
    EXPECT_EQ(said, 1);
    EXPECT_EQ(refused, 0);
}

TEST_F(GUIActionTest, GlobalGUISettingsReachTheComponentAndTheOwnerCanLeaveTheLayoutPass)
{
    using StateWorks::StateKit::StateKitGUI;
    StateKitFSM* component = AddMachine(
        NewGameObject("Styler"),
        Machine("style", {State("Set", {{{"type", "SetGUIColor"}, {"color", {1, 0, 0, 1}}},
                                        {{"type", "SetGUIAlpha"}, {"alpha", 0.5}, {"applyGlobally", true}},
                                        {{"type", "SetGUISkin"}},
                                        {{"type", "UseGUILayout"}}})}));
    RunFrame();
    // The flag is on the native behaviour behind the script component, which is found through the
    // object map by the shared instance ID. The cast is unchecked and relies on that ID belonging
    // to a script behaviour.
    auto* owner = static_cast<::ScriptBehaviour*>(FindObjectInMap(component->GetInstanceID()));
    EXPECT_FALSE(owner->GetUseGUILayout()) << "the owner's layout pass is off";
    Send(InputEvent::kRepaint, 0.0f, 0.0f);
    // Only the alpha action asks for global use, yet the red arrives too. It writes the whole
    // current colour with its own alpha, so red (1, 0, 0, 1) from the action before it becomes (1,
    // 0, 0, 0.5).
    const SE::Color color = StateKitGUI::get_GUIColor();
    EXPECT_EQ(color.r, 1.0f);
    EXPECT_EQ(color.g, 0.0f);
    EXPECT_EQ(color.a, 0.5f);
    EXPECT_EQ(StateKitGUI::get_GUISkin(), nullptr) << "no skin clears the global one";
}

// The component's global GUI settings, put back as they were when the test ends.
struct SavedGlobalGUISettings
{
    using GUI = StateWorks::StateKit::StateKitGUI;
    // Read when the object is made, so declare it before the first setter call in a test. The
    // destructor also runs when a failed assertion leaves the test early. The skin is not covered.
    SE::Matrix4x4 matrix = GUI::get_GUIMatrix();
    SE::Color color = GUI::get_GUIColor();
    ~SavedGlobalGUISettings()
    {
        GUI::set_GUIMatrix(matrix);
        GUI::set_GUIColor(color);
    }
};

TEST_F(GUIActionTest, RotationAndScaleAroundThePivotReachTheGlobalMatrixOnlyWhenAsked)
{
    using StateWorks::StateKit::StateKitGUI;
    SavedGlobalGUISettings saved;
    // Runs a single action in a machine of its own and returns the global matrix after one pass
    // that is not a repaint. The matrix is identity before that pass, so the result is the
    // action's work alone.
    auto settle = [&](const Json& action) {
        StateKitGUI::set_GUIMatrix(SE::Matrix4x4::get_identity());
        StateKitFSM* component = AddMachine(NewGameObject("Turner"), Machine("turn", {State("Run", {action})}));
        RunFrame();
        // The repaint that ended the frame set the global matrix and then reset it, as every
        // repaint does; a frame's update lets the action apply again, and an event pass that is
        // not a repaint leaves what it stored.
        ActionOf<StateWorks::StateKit::FsmStateAction>(component, "Run", 0)->OnUpdate();
        // Clears what the frame or the direct OnUpdate call may have left, so that only the mouse
        // move below can change the matrix.
        StateKitGUI::set_GUIMatrix(SE::Matrix4x4::get_identity());
        Send(InputEvent::kMouseMove, 5.0f, 5.0f);
        // The machine stays in the scene after this call. Left enabled, its rotation or scale
        // would run again in the passes of the next case and mix with that result.
        component->set_enabled(false);
        return StateKitGUI::get_GUIMatrix();
    };
    // Maps a point at z = 0 through the matrix, translation included, and compares x and y within
    // a thousandth, since a turn by 90 degrees is not exact in floats.
    auto expectPoint = [](const SE::Matrix4x4& m, float x, float y, float ex, float ey, const char* what) {
        const SE::Vector3 p = m.MultiplyPoint3x4(SE::Vector3(x, y, 0.0f));
        EXPECT_NEAR(p.x, ex, 1e-3f) << what;
        EXPECT_NEAR(p.y, ey, 1e-3f) << what;
    };

    // 90 degrees about the screen's centre (200, 150): the centre stays, a point 100 to its
    // right goes 100 below it.
    const SE::Matrix4x4 turned = settle({{"type", "RotateGUI"}, {"angle", 90}, {"applyGlobally", true}});
    expectPoint(turned, 200, 150, 200, 150, "pivot");
    expectPoint(turned, 300, 150, 200, 250, "turned point");

    // Without applyGlobally the rotation lasts for its pass only.
    const SE::Matrix4x4 local = settle({{"type", "RotateGUI"}, {"angle", 90}});
    // The point maps to itself because the global matrix is still the identity that settle put
    // there.
    expectPoint(local, 300, 150, 300, 150, "global matrix untouched");

    // A horizontal scale of 0 draws as 0.0001, so the matrix stays invertible.
    const SE::Matrix4x4 flat = settle({{"type", "ScaleGUI"}, {"scaleX", 0}, {"scaleY", 2}, {"applyGlobally", true}});
    EXPECT_FLOAT_EQ(flat.m00, 0.0001f);
    EXPECT_FLOAT_EQ(flat.m11, 2.0f);
    expectPoint(flat, 200, 150, 200, 150, "pivot");
    // Worked from the centre (200, 150): x is 200 + 100 * 0.0001 = 200.01 and y is 150 + 10 * 2 =
    // 170.
    expectPoint(flat, 300, 160, 200.01f, 170, "scaled point");

    // Pivots in points when not normalised.
    const SE::Matrix4x4 corner = settle(
        {{"type", "ScaleGUI"}, {"scaleX", 2}, {"scaleY", 2}, {"pivotX", 0}, {"pivotY", 0}, {"normalized", false}, {"applyGlobally", true}});
    // With the pivot at (0, 0) nothing is shifted, so both coordinates are simply doubled. About
    // the default pivot, the screen's centre, the point would land elsewhere.
    expectPoint(corner, 10, 20, 20, 40, "about the origin");
}

TEST_F(GUIActionTest, AColourSetWithoutApplyGloballyHoldsForTheRestOfItsPassOnly)
{
    using StateWorks::StateKit::StateKitGUI;
    SavedGlobalGUISettings saved;
    const SE::Color blue(0, 0, 1, 1);
    // Blue differs from the action's green in two channels, so a leak of the pass's colour into
    // the global one would show in both checks.
    StateKitGUI::set_GUIColor(blue);
    AddMachine(NewGameObject("Tint"),
               Machine("tint", {State("Set", {{{"type", "SetGUIColor"}, {"color", {0, 1, 0, 1}}, {"applyGlobally", false}}})}));
    RunFrame();
    Send(InputEvent::kRepaint, 0.0f, 0.0f);
    EXPECT_EQ(StateKitGUI::get_GUIColor().b, 1.0f) << "the global colour is left alone";
    EXPECT_EQ(StateKitGUI::get_GUIColor().g, 0.0f);

    // An action after it in the same pass sees the green: its global alpha keeps green's channels.
    AddMachine(NewGameObject("TintThenFade"),
               Machine("tintThenFade", {State("Set", {{{"type", "SetGUIColor"}, {"color", {0, 1, 0, 1}}},
                                                      {{"type", "SetGUIAlpha"}, {"alpha", 0.25}, {"applyGlobally", true}}})}));
    RunFrame();
    Send(InputEvent::kRepaint, 0.0f, 0.0f);
    // Green with an alpha of 0.25 replaces the global blue. Had the alpha action started from the
    // global colour instead of the pass's, b would still be 1 and g 0.
    const SE::Color mixed = StateKitGUI::get_GUIColor();
    EXPECT_EQ(mixed.g, 1.0f);
    EXPECT_EQ(mixed.b, 0.0f);
    EXPECT_EQ(mixed.a, 0.25f);
}

TEST_F(GUIActionTest, SetGUITextureOnAnObjectWithoutAGUITextureDoesNothingAndFinishes)
{
    auto* picture = ScriptNew<RevazErevav::Texture2D>(2, 2);
    Keep(picture);
    // The machine's target is this named object and not its owner, chosen by the ownerOption of 1.
    SE::GameObject* plain = NewGameObject("Plain");
    StateKitFSM* component = AddMachine(
        NewGameObject("Setter"),
        Machine("setter", {State("Set", {{{"type", "SetGUITexture"},
                                          {"gameObject", {{"ownerOption", 1}, {"gameObject", "@Plain"}}},
                                          {"texture", Bound("picture")}}},
                                 {Transition("FINISHED", "Done")}),
                           State("Done", Json::array())},
                {Var("picture", "texture", picture->GetInstanceID())}));
    // Needed for the two empty lists at the end to mean something: they must be empty with logging
    // on.
    EnableMachineLogs();
    RunFrame();
    EXPECT_EQ(ActiveState(component), "Done");
    // Goes through the engine's own test for a live object, and shows that the action did not add
    // the component it failed to find.
    EXPECT_FALSE(SE::Object::op_Implicit(plain->get_guiTexture()));
    EXPECT_TRUE(ConsoleTexts('E').empty());
    EXPECT_TRUE(ConsoleTexts('W').empty());
}

TEST_F(GUIActionTest, AnAreaHoldsAGroupWithTheOptionsOfItsFirstPassAndADefaultSpace)
{
    StateKitFSM* component = AddMachine(
        NewGameObject("Panel"),
        Machine("panel",
                {State("Show",
                       {{{"type", "GUILayoutBeginArea"}, {"normalized", false}, {"left", 10}, {"top", 20},
                         {"width", 200}, {"height", 100}},
                        {{"type", "GUILayoutBeginVertical"},
                         {"layoutOptions",
                          {{{"option", 0}, {"floatParam", Bound("w")}}, {{"option", 7}, {"boolParam", true}}}}},
                        {{"type", "GUILayoutSpace"}},
                        {{"type", "GUILayoutEndVertical"}},
                        {{"type", "GUILayoutEndArea"}}})},
                {Var("w", "float", 150.0)}));
    RunFrame();
    // The tree is nested as the begin actions ran: the first area of the component, in it the
    // column, and in the column the space.
    SE::GUILayoutGroup* area = Group((*RepaintAreas()->entries)[0]);
    EXPECT_EQ(area->rect.m_XMin, 10.0f);
    EXPECT_EQ(area->rect.m_YMin, 20.0f);
    EXPECT_EQ(area->rect.m_Width, 200.0f);
    SE::GUILayoutGroup* column = Group((*area->entries)[0]);
    // A fixed width sets both limits to the same value, here the 150 that the variable held during
    // the first pass.
    EXPECT_EQ(column->minWidth, 150.0f);
    EXPECT_EQ(column->maxWidth, 150.0f);
    // The index 1 is the action's place in the state's list, after BeginArea.
    SE::GUILayoutOptions* options =
        ActionOf<StateWorks::StateKit::Actions::GUILayoutBeginVertical>(component, "Show", 1)->get_LayoutOptions();
    ASSERT_EQ(options->GetLength(), 2);
    EXPECT_EQ((*options)[0]->type, SE::GUILayoutOption::Type::fixedWidth);
    EXPECT_EQ((*options)[1]->type, SE::GUILayoutOption::Type::stretchHeight);
    // The boolean parameter reaches the layout as a number, 1 for true, on an option of the
    // stretch kind.
    EXPECT_EQ((*options)[1]->IntValue(), 1) << "ExpandHeight true";
    SE::GUILayoutEntry* space = (*column->entries)[0];
    // In a vertical group a space takes up height, so the default of 10 is read there.
    EXPECT_EQ(space->maxHeight, 10.0f) << "the default space";

    // Changes the bound variable after the options exist. The tree is then fetched afresh, so the
    // width still being 150 cannot come from looking at an old group.
    static_cast<StateWorks::StateKit::FsmFloat*>(Variable(component, "w"))->value = 300.0f;
    column = Group((*Group((*RepaintAreas()->entries)[0])->entries)[0]);
    EXPECT_EQ(column->maxWidth, 150.0f) << "the options were built in the first pass";
}

TEST_F(GUIActionTest, AnAreaFollowingAMissingObjectIsEmptyAndStillPaired)
{
    AddMachine(NewGameObject("Follower"),
               Machine("follow", {State("Show", {{{"type", "GUILayoutBeginAreaFollowObject"}},
                                                 {{"type", "GUILayoutBeginCentered"}},
                                                 {{"type", "GUILayoutFlexibleSpace"}},
                                                 {{"type", "GUILayoutEndCentered"}},
                                                 {{"type", "GUILayoutEndArea"}}})}));
    RunFrame();
    SE::GUILayoutGroup* areas = RepaintAreas();
    // The missing target does not drop the area. One with no size is opened all the same, so that
    // the centred group has a parent and the EndArea action closes what its own begin opened.
    ASSERT_EQ(areas->entries->Count(), 1);
    SE::GUILayoutGroup* area = Group((*areas->entries)[0]);
    EXPECT_EQ(area->rect.m_Width, 0.0f);
    EXPECT_EQ(area->rect.m_Height, 0.0f);
    // An end call without its begin would upset the layout's nesting, so a clean error list stands
    // for matched pairs.
    EXPECT_TRUE(ConsoleTexts('E').empty()) << "the begin and end calls pair up";
}
} // namespace
} // namespace StateActionsTests
