// The GUI state: control ids kept stable by hint from one pass to the next, Tab focus over the
// id lists of the behaviours, and the event types scripts and controls see.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/imgui/gui/GUIState.h"

namespace gui_state_tests
{
// Each test gets its own fixture, so its m_State starts new; a test that needs several passes
// keeps its lists and state within its own body.
class GUIStateTest : public testing::Test
{
protected:
    // One test makes control 40 hot and never clears it. gtest runs TearDown even after a fatal
    // assertion, so the hot control is reset on that path too.
    void TearDown() override { m_State.GetPersistentState().hotControl = 0; }

    // One OnGUI pass of the event type over the list, asking for the hints in order.
    std::vector<int32_t> Pass(GUIControlIDList& list, int32_t type, const std::vector<int32_t>& hints,
                              int32_t focusType = kFocusNative)
    {
        // The type must be set before the requests, because it decides what they return: under
        // kUsed each hint of the list yields -1 instead of an id.
        m_State.GetCurrentEvent().type = type;
        m_State.BeginOnGUI(list);
        std::vector<int32_t> ids;
        // The ids come back in request order, so ids[i] belongs to hints[i] and the tests can
        // compare passes by index.
        for (int32_t hint : hints)
            ids.push_back(m_State.GetControlID(hint, focusType));
        m_State.EndOnGUI();
        return ids;
    }

    GUIState m_State;
};

TEST_F(GUIStateTest, EqualHintsKeepTheirIdsAndANewHintInFrontRenewsThemOnce)
{
    GUIControlIDList list;
    const std::vector<int32_t> withMiddle = Pass(list, InputEvent::kLayout, {7, 9, 7});
    // Hints {7, 9, 7} give three ids; indexes 0 and 2 are the two controls that share hint 7,
    // which only their order tells apart.
    const std::vector<int32_t> first{withMiddle[0], withMiddle[2]};
    EXPECT_NE(first[0], first[1]);
    // The control of another hint between them goes: they keep their ids.
    EXPECT_EQ(Pass(list, InputEvent::kRepaint, {7, 7}), first) << "layout and repaint of one frame";
    EXPECT_EQ(Pass(list, InputEvent::kLayout, {7, 7}), first) << "the next frame";

    // A hint never seen in front of them: both get new ids, kept from the next pass on.
    const std::vector<int32_t> renewed = Pass(list, InputEvent::kLayout, {3, 7, 7});
    // The new hint 3 takes index 0, so the controls that were first[0] and first[1] are now at 1
    // and 2.
    EXPECT_NE(renewed[1], first[0]);
    EXPECT_NE(renewed[2], first[1]);
    // The whole vector is compared, so the id of hint 3 has to stay as well as the two renewed
    // ones.
    EXPECT_EQ(Pass(list, InputEvent::kRepaint, {3, 7, 7}), renewed);
}

TEST_F(GUIStateTest, OutsideOnGUIEveryRequestIsNewAndAUsedEventGetsNone)
{
    // No BeginOnGUI has run, so there is no list to find hint 7 in again: the two equal requests
    // get a and a + 1.
    const int32_t a = m_State.GetControlID(7, kFocusNative);
    EXPECT_EQ(m_State.GetControlID(7, kFocusNative), a + 1);
    GUIControlIDList list;
    EXPECT_EQ(Pass(list, InputEvent::kUsed, {7, 8}), (std::vector<int32_t>{-1, -1}));
    EXPECT_TRUE(list.entries.empty());
}

TEST_F(GUIStateTest, AFocusableControlKeepsItsRectangleFromEveryEventButLayoutAndUsed)
{
    GUIControlIDList list;
    const Rectf unknown{-1, -1, -1, -1};
    // Both controls are offered the same rectangle, so a difference between entry 0 and entry 1
    // can come only from their focus types.
    auto pass = [&](int32_t type, const Rectf& rect) {
        m_State.GetCurrentEvent().type = type;
        m_State.BeginOnGUI(list);
        const int32_t focusable = m_State.GetControlIDWithRect(7, kFocusKeyboard, rect);
        const int32_t native = m_State.GetControlIDWithRect(8, kFocusNative, rect);
        m_State.EndOnGUI();
        return std::vector<int32_t>{focusable, native};
    };
    auto rectOf = [&](size_t entry) { return list.entries.at(entry).rect; };
    auto expectRect = [](const Rectf& actual, const Rectf& expected, const char* what) {
        EXPECT_EQ(actual.x, expected.x) << what;
        EXPECT_EQ(actual.y, expected.y) << what;
        EXPECT_EQ(actual.width, expected.width) << what;
        EXPECT_EQ(actual.height, expected.height) << what;
    };

    const std::vector<int32_t> ids = pass(InputEvent::kLayout, Rectf{1, 2, 3, 4});
    // Stops the test here if the entries are missing, since the checks below read entries 0 and 1.
    ASSERT_EQ(list.entries.size(), 2u);
    expectRect(rectOf(0), unknown, "layout stores nothing");
    // The ids match those of the layout pass, so the rectangle lands in the entry that pass
    // created and not in a new one.
    EXPECT_EQ(pass(InputEvent::kRepaint, Rectf{5, 6, 7, 8}), ids);
    expectRect(rectOf(0), Rectf{5, 6, 7, 8}, "repaint stores the focusable control's");
    expectRect(rectOf(1), unknown, "a native control keeps none");
    EXPECT_EQ(pass(InputEvent::kUsed, Rectf{9, 9, 9, 9}), (std::vector<int32_t>{-1, -1}));
    expectRect(rectOf(0), Rectf{5, 6, 7, 8}, "a used event changes nothing");

    // Outside OnGUI there is no entry to keep a rectangle in.
    const int32_t fresh = m_State.GetControlIDWithRect(7, kFocusKeyboard, Rectf{1, 1, 1, 1});
    // ids[1] is the later of the two ids handed out in the passes; a request after EndOnGUI goes
    // beyond it and leaves the list at two entries.
    EXPECT_GT(fresh, ids[1]);
    EXPECT_EQ(list.entries.size(), 2u);
}

TEST_F(GUIStateTest, TabMovesAcrossTheListsAndWrapsBothWays)
{
    // The lists form one ring in the order they are passed: frontIds[0], frontIds[1], backIds[0].
    GUIControlIDList front, back;
    const std::vector<int32_t> frontIds = Pass(front, InputEvent::kLayout, {1, 2}, kFocusKeyboard);
    const std::vector<int32_t> backIds = Pass(back, InputEvent::kLayout, {1}, kFocusKeyboard);
    std::vector<GUIControlIDList*> lists{&front, &back};
    // Both lists are run again with the same hints before each selection, so their ids stay those
    // in frontIds and backIds. The result is stored in keyboardControl because
    // SelectKeyboardControlForTab receives only the lists and the direction; the next step
    // continues from it.
    auto tab = [&](bool forward) {
        Pass(front, InputEvent::kKeyDown, {1, 2}, kFocusKeyboard);
        Pass(back, InputEvent::kKeyDown, {1}, kFocusKeyboard);
        m_State.keyboardControl = SelectKeyboardControlForTab(lists, forward);
        return m_State.keyboardControl;
    };
    EXPECT_EQ(tab(true), frontIds[0]) << "no focus: the first of the front-most list";
    EXPECT_EQ(tab(true), frontIds[1]);
    EXPECT_EQ(tab(true), backIds[0]) << "into the next list";
    EXPECT_EQ(tab(true), frontIds[0]) << "the last wraps to the first";
    EXPECT_EQ(tab(false), backIds[0]) << "the first wraps back to the last";
    EXPECT_EQ(tab(false), frontIds[1]);

    // A passive control has an entry in the list but is no Tab stop, so the selection finds
    // nothing and answers 0.
    GUIControlIDList passive;
    Pass(passive, InputEvent::kKeyDown, {1}, kFocusPassive);
    std::vector<GUIControlIDList*> none{&passive};
    EXPECT_EQ(SelectKeyboardControlForTab(none, true), 0);
}

TEST_F(GUIStateTest, ScriptsAndControlsSeeTheTypeTheStateAllows)
{
    // This is a reference to the state's own event, so each type assigned below is also the
    // state's current one.
    InputEvent& event = m_State.GetCurrentEvent();
    event.type = InputEvent::kMouseDown;
    event.mousePosition = Vector2f{50, 50};
    // Begin comes before the queries and the Push below; Pop and End undo the two in reverse
    // order.
    m_State.GetClipState().Begin(event);
    EXPECT_EQ(m_State.GetEventType(event), InputEvent::kMouseDown);
    m_State.enabled = 0;
    // Disabling hides the press but not the repaint, so a disabled control can still be drawn.
    EXPECT_EQ(m_State.GetEventType(event), InputEvent::kIgnore);
    event.type = InputEvent::kRepaint;
    EXPECT_EQ(m_State.GetEventType(event), InputEvent::kRepaint);
    // Enabled again, so that the Ignore expected next can come only from the clip.
    m_State.enabled = 1;

    // Outside the top clip a press reads as Ignore; while a control is hot, only it sees the
    // mouse, and key events reach the keyboard control too.
    m_State.GetClipState().Push(event, Rectf{0, 0, 10, 10}, Vector2f{0, 0}, false, Vector2f{0, 0});
    // The mouse is still at (50, 50), outside the 10 by 10 clip just pushed.
    event.type = InputEvent::kMouseUp;
    EXPECT_EQ(m_State.GetEventType(event), InputEvent::kIgnore);
    m_State.GetPersistentState().hotControl = 40;
    m_State.keyboardControl = 41;
    // The hot control gets the release even though the mouse is outside the clip; otherwise a drag
    // ending elsewhere would never finish for it.
    EXPECT_EQ(m_State.GetTypeForControl(event, 40), InputEvent::kMouseUp);
    EXPECT_EQ(m_State.GetTypeForControl(event, 41), InputEvent::kIgnore);
    event.type = InputEvent::kMouseDrag;
    EXPECT_EQ(m_State.GetTypeForControl(event, 40), InputEvent::kMouseDrag);
    event.type = InputEvent::kKeyDown;
    EXPECT_EQ(m_State.GetTypeForControl(event, 41), InputEvent::kKeyDown);
    // Control 42 is neither hot nor the keyboard control, so the key that reached 41 reads as
    // Ignore here.
    EXPECT_EQ(m_State.GetTypeForControl(event, 42), InputEvent::kIgnore);
    m_State.GetClipState().Pop(event);
    m_State.GetClipState().End(event);
}

TEST_F(GUIStateTest, EveryOnGUICallStartsWhiteEnabledUnchangedAtDepthOne)
{
    GUIControlIDList list;
    // Each value differs from the one expected after BeginOnGUI; red has a green of 0, so a green
    // of 1 shows that the color was replaced.
    m_State.color = ColorRGBAf{1, 0, 0, 1};
    m_State.enabled = 0;
    m_State.changed = 1;
    m_State.depth = 7;
    m_State.BeginOnGUI(list);
    EXPECT_EQ(m_State.color.g, 1.0f);
    EXPECT_EQ(m_State.enabled, 1);
    EXPECT_EQ(m_State.changed, 0);
    EXPECT_EQ(m_State.depth, 1);
    EXPECT_EQ(m_State.onGUIDepth, 1);
    // The state points at the caller's list rather than a copy, so the list has to outlive the
    // call.
    EXPECT_EQ(m_State.GetCurrentIDList(), &list);
    m_State.SetMouseTooltip(UTF16String("tip"));
    m_State.EndOnGUI();
    EXPECT_EQ(m_State.GetMouseTooltip(), nullptr) << "tooltips end with their call";
    EXPECT_EQ(m_State.onGUIDepth, 0);
}
}
