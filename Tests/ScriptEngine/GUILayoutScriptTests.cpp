// The automatic layout over the running engine: a behaviour's OnGUI run by the GUI manager's
// dispatch (a layout pass before every event), its recorded entries measured and replayed, the
// sharing of space in groups, options, spaces, areas, the GUI's scroll views and the layout's
// scroll groups, and windows called back by the engine.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "Runtime/imgui/InputEvent.h"
#include "Runtime/imgui/gui/GUIClipState.h"
#include "Runtime/imgui/gui/GUIManager.h"
#include "Runtime/imgui/gui/GUIState.h"
#include "Runtime/handheld/ScreenManager.h"
#include "Runtime/handheld/ScreenManagerIPhone.h"
#include "ScriptEngine/EngineAssembly.h"
#include "Tests/ScriptEngine/ScriptEngineTestEnvironment.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace GUILayoutTests
{
// The engine creates the probe, so a test cannot hand its body to the constructor and leaves it
// here instead. The bodies capture test locals by reference, so TearDown must clear this before
// anything else can run a pass.
inline std::function<void()> g_OnGUI;

class LayoutProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(LayoutProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "GUILayoutTests", "LayoutProbe")
public:
    // Called once for each pass: a single repaint event runs the body twice, first for Layout and
    // then for Repaint.
    void OnGUI()
    {
        if (g_OnGUI)
            g_OnGUI();
    }
    // A window function's target.
    void WindowContents(int32_t id);

    // Holds the window body in the same way; it receives the window's ID, and while it is empty a
    // window draws nothing.
    static inline std::function<void(int32_t)> s_Window;
};

void LayoutProbe::WindowContents(int32_t id)
{
    if (s_Window)
        s_Window(id);
}

// The fixture's WindowFunction looks for "WindowContents" among the methods registered here.
SCRIPT_MEMBERS(LayoutProbe)
{
    SCRIPT_METHOD(OnGUI);
    SCRIPT_METHOD(WindowContents);
}
}

namespace ScriptEngineTests
{
namespace
{
namespace SE = RevazErevav;
using GUILayoutTests::LayoutProbe;
using SE::EventType;
using SE::GUILayout;
using SE::GUILayoutUtility;

// Keeps the given order in the script array, which matters because a later option can override an
// earlier one.
SE::GUILayoutOptions* Options(std::initializer_list<SE::GUILayoutOption*> options)
{
    SE::GUILayoutOptions* array = ScriptNewArray<SE::GUILayoutOption*>(static_cast<int32_t>(options.size()));
    int32_t i = 0;
    for (SE::GUILayoutOption* option : options)
        (*array)[i++] = option;
    return array;
}

SE::GUIStyle* StyleWithMargins(int32_t margin)
{
    SE::GUIStyle* style = ScriptNew<SE::GUIStyle>();
    SE::RectOffset* offset = style->get_margin();
    offset->set_left(margin);
    offset->set_right(margin);
    offset->set_top(margin);
    offset->set_bottom(margin);
    return style;
}

// An entry of the given width limits, stretching by weight, 10 high.
SE::Rect Entry(float minWidth, float maxWidth, int32_t weight, SE::GUIStyle* style = nullptr)
{
    // Both heights are 10, so the entry cannot grow vertically. The weight counts just as zero or
    // non-zero: 5 gives the same option as 1.
    return GUILayoutUtility::DoGetRect(minWidth, maxWidth, 10.0f, 10.0f,
                                       style != nullptr ? style : SE::GUIStyle::get_none(),
                                       Options({GUILayout::ExpandWidth(weight != 0)}));
}

// Start and width, not start and end: {75, 30} reaches from 75 to 105.
std::vector<float> Span(const SE::Rect& r)
{
    return {r.m_XMin, r.m_Width};
}

std::vector<float> Four(const Rectf& r)
{
    return {r.x, r.y, r.width, r.height};
}

// Needs a current event, so it is for use inside OnGUI bodies. Tests use it to separate the pass
// that records entries from the one that replays them.
bool IsLayout()
{
    return SE::Event::get_current()->get_type() == EventType::Layout;
}

class GUILayoutScriptTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Remembers whether the manager was already there, so TearDown destroys only what this
        // fixture made.
        m_MadeManager = GetGUIManagerPointer() == nullptr;
        CreateGUIManager();
        // The layout caps a behaviour's tree by the screen: 400 x 300.
        m_MadeScreenManager = GetScreenManagerPtr() == nullptr;
        if (m_MadeScreenManager)
            CreateScreenManager();
        // Saved once a screen manager is sure to exist, and before the size is overwritten.
        m_SavedScreen = GetScreenState();
        GetScreenState().currentWidth = 400;
        GetScreenState().currentHeight = 300;
        m_Holder = ScriptNew<SE::GameObject>(Text("Layout holder"));
        m_Probe = static_cast<LayoutProbe*>(m_Holder->AddComponent(SystemTypeOfClass(ScriptClassOf<LayoutProbe>())));
        m_Skin = SE::ScriptableObject::CreateInstance<SE::GUISkin>();
        m_Skin->Apply();
    }

    void TearDown() override
    {
        // The test's locals are gone by now, so both functions are dropped before the teardown
        // below can cause another call.
        GUILayoutTests::g_OnGUI = nullptr;
        LayoutProbe::s_Window = nullptr;
        // A control that took the mouse in this test must not hold it in the next.
        SE::GUIUtility::set_hotControl(0);
        // The static skin pointers are cleared before the skin they may point to is destroyed.
        SE::GUI::s_Skin = nullptr;
        SE::GUISkin::current = nullptr;
        SE::Object::DestroyImmediate(m_Holder);
        SE::Object::DestroyImmediate(m_Skin);
        if (m_MadeManager)
            DestroyGUIManager();
        // Restored before the screen manager that may own the state is released.
        GetScreenState() = m_SavedScreen;
        if (m_MadeScreenManager)
            ReleaseScreenManager();
    }

    // The probe runs body in every pass, the layout pass before each event included.
    void OnGUI(std::function<void()> body)
    {
        // The body is copied into the function, so a temporary lambda may be passed, but the
        // variables it captures by reference must live until the last Send. The skin is set at the
        // start of each pass, before the body asks for a style.
        GUILayoutTests::g_OnGUI = [this, body] {
            SE::GUI::set_skin(m_Skin);
            body();
        };
    }

    // Dispatches one event and returns its type afterwards. The manager changes the event in
    // place, so an event that a control consumed comes back as kUsed.
    int32_t Send(InputEvent::Type type, float x = 0.0f, float y = 0.0f, Vector2f delta = Vector2f{0.0f, 0.0f})
    {
        InputEvent event;
        event.type = type;
        event.mousePosition = Vector2f{x, y};
        event.delta = delta;
        GetGUIManager().DispatchEvent(event, type != InputEvent::kRepaint);
        return event.type;
    }

    // Binds the probe's WindowContents as a script delegate, so the engine calls a window back
    // through the scripting runtime as it would call user code.
    SE::GUI::WindowFunction* WindowFunction()
    {
        ScriptClass* klass = ScriptClassOf<LayoutProbe>();
        for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(klass); ++i)
        {
            const ScriptMethod* method = ScriptRuntime::ClassGetMethod(klass, i);
            if (std::string(ScriptRuntime::MethodGetName(method)) == "WindowContents")
                return ScriptDelegateCreate<SE::GUI::WindowFunction>(m_Probe, method);
        }
        return nullptr;
    }

    // As members, the console capture and the recording device are in place before SetUp and
    // remain until after TearDown.
    ConsoleCapture m_Console;
    bool m_MadeManager = false;
    bool m_MadeScreenManager = false;
    ScreenState m_SavedScreen;
    ScopedRecordingGfxDevice m_Device;
    SE::GameObject* m_Holder = nullptr;
    LayoutProbe* m_Probe = nullptr;
    SE::GUISkin* m_Skin = nullptr;
};

// --- The skin's styles ---

// Every layout control that takes its style from the skin raises the label's error without one.
TEST_F(GUILayoutScriptTest, ControlsWithTheSkinsStylesRaiseAsALabelDoesWithoutASkin)
{
    // Most entries leave the style out or pass null, so the control has to fetch it from the skin.
    // PasswordField gets a style of its own and is still expected to raise.
    const std::pair<const char*, std::function<void()>> controls[] = {
        {"Label", [] { GUILayout::Label(Text("label"), nullptr); }},
        {"Box", [] { GUILayout::Box(SE::GUIContent::Temp(Text("box")), nullptr); }},
        {"Button", [] { GUILayout::Button(Text("button"), nullptr); }},
        {"RepeatButton", [] { GUILayout::RepeatButton(SE::GUIContent::Temp(Text("button")), nullptr); }},
        {"HorizontalSlider", [] { GUILayout::HorizontalSlider(0.0f, 0.0f, 1.0f, nullptr); }},
        {"TextField", [] { GUILayout::TextField(Text("text"), nullptr); }},
        {"PasswordField", [] { GUILayout::PasswordField(Text("secret"), u'*', SE::GUIStyle::get_none(), nullptr); }},
        {"Toolbar", [] { GUILayout::Toolbar(0, ScriptNewArray<SE::GUIContent*>(1), nullptr, nullptr); }},
        {"BeginScrollView", [] { GUILayout::BeginScrollView(SE::Vector2(0.0f, 0.0f), nullptr); }},
        {"Window", [] { GUILayout::Window(1, SE::Rect(0.0f, 0.0f, 10.0f, 10.0f), nullptr, Text("title"), nullptr); }},
    };
    for (const auto& [name, control] : controls)
    {
        // Named again: the instrumented build's compiler cannot capture a structured binding.
        const std::function<void()>& call = control;
        std::string raised;
        std::string label;
        // Assigned directly, because the fixture's OnGUI would set the test skin before the body.
        // Both strings are overwritten in each pass, so the checks see the ones from the repaint.
        GUILayoutTests::g_OnGUI = [&] {
            SE::GUI::s_Skin = nullptr;
            raised = RaisedBy(call);
            label = RaisedBy([] { SE::GUI::Label(SE::Rect(0.0f, 0.0f, 10.0f, 10.0f), SE::GUIContent::Temp(Text("l"))); });
        };
        Send(InputEvent::kRepaint);
        // Needed beside the equality below, which would also hold if neither call had raised.
        EXPECT_NE(raised.find("NullReferenceException"), std::string::npos) << name << ": " << raised;
        EXPECT_EQ(raised, label) << name;
    }
}

// --- Distribution ---

TEST_F(GUILayoutScriptTest, AHorizontalGroupMovesEveryChildTowardsItsNaturalWidthThenStretches)
{
    // One width lies between the children's minimum and maximum totals, 70 and 140; the other
    // exceeds the maximum.
    for (const float width : {105.0f, 300.0f})
    {
        SE::Rect a;
        SE::Rect b;
        OnGUI([&] {
            GUILayout::BeginArea(SE::Rect(0.0f, 0.0f, width, 50.0f));
            GUILayout::BeginHorizontal(nullptr);
            // At 105 the row is halfway from 70 to 140, so each child goes half its own range: 50
            // + 25 = 75 and 20 + 10 = 30. At 300 both reach their maximum and 160 is left over; b
            // alone stretches and takes it all, 40 + 160 = 200.
            a = Entry(50.0f, 100.0f, 0);
            b = Entry(20.0f, 40.0f, 1);
            GUILayout::EndHorizontal();
            GUILayout::EndArea();
        });
        // The repaint pass runs last, so a and b end with real rectangles in place of the layout
        // pass's placeholders.
        Send(InputEvent::kRepaint);
        if (width == 105.0f)
        {
            EXPECT_EQ(Span(a), (std::vector<float>{0.0f, 75.0f}));
            EXPECT_EQ(Span(b), (std::vector<float>{75.0f, 30.0f}));
        }
        else
        {
            EXPECT_EQ(Span(a), (std::vector<float>{0.0f, 100.0f}));
            EXPECT_EQ(Span(b), (std::vector<float>{100.0f, 200.0f}));
        }
    }
}

TEST_F(GUILayoutScriptTest, NeighbouringMarginsCollapseAndAFlexibleSpaceOutweighsAStretchingChild)
{
    SE::GUIStyle* margins = StyleWithMargins(4);
    SE::GUILayoutGroup* row = nullptr;
    SE::Rect first;
    SE::Rect second;
    SE::Rect last;
    OnGUI([&] {
        // Wide enough for 10001 units of extra width beside the 68 the children need.
        GUILayout::BeginArea(SE::Rect(0.0f, 0.0f, 10073.0f, 50.0f));
        // Opened by hand instead of with BeginHorizontal, to keep hold of the group for the
        // checks; isVertical then makes it a row.
        row = GUILayoutUtility::BeginLayoutGroup(SE::GUIStyle::get_none(), nullptr,
                                                 ScriptSystemTypeOf<SE::GUILayoutGroup>());
        row->isVertical = false;
        first = Entry(20.0f, 20.0f, 0, margins);
        second = Entry(20.0f, 20.0f, 0, margins);
        GUILayout::FlexibleSpace();
        // This child has weight 1 and a style without margins. Of 10073, the row's left margin
        // takes 4, the three children 60 and two collapsed margins 8, which leaves 10001 to share.
        last = Entry(20.0f, 20.0f, 1);
        GUILayoutUtility::EndLayoutGroup();
        GUILayout::EndArea();
    });
    Send(InputEvent::kRepaint);
    EXPECT_EQ(second.m_XMin, first.m_XMin + 20.0f + 4.0f) << "4 and 4 collapse to 4";
    EXPECT_EQ(row->get_margin()->get_left(), 4);
    EXPECT_EQ(row->get_margin()->get_right(), 0) << "the last child has no margin";
    // After the two 20s and their collapsed margin: the space takes 10000 of the 10001 units.
    EXPECT_EQ(last.m_Width, 21.0f);
    // The sum is 10052, and with the width of 21 the child ends exactly at the area's edge, 10073.
    EXPECT_EQ(last.m_XMin, 4.0f + 20.0f + 4.0f + 20.0f + 10000.0f + 4.0f) << "the margins beside the space collapse";
}

TEST_F(GUILayoutScriptTest, PlacesRoundHalvesAwayFromZeroAndOptionsApplyInOrder)
{
    // The group is driven without any GUI pass, so the test calls the steps itself: CalcWidth
    // gathers the child's limits, and SetHorizontal then places it by them.
    SE::GUILayoutGroup* row = ScriptNew<SE::GUILayoutGroup>();
    row->isVertical = false;
    auto* child = ScriptNew<SE::GUILayoutEntry>(0.0f, 20.5f, 0.0f, 0.0f, SE::GUIStyle::get_none());
    row->Add(child);
    row->CalcWidth();
    // Rounding halves to even would give 10 and 20 here, so these values tell the two rules apart.
    row->SetHorizontal(10.5f, 20.5f);
    EXPECT_EQ(Span(child->rect), (std::vector<float>{11.0f, 21.0f}));
    // Adding a half and taking the floor would give 0.
    row->SetHorizontal(-0.5f, 20.5f);
    EXPECT_EQ(child->rect.m_XMin, -1.0f);

    auto* entry = ScriptNew<SE::GUILayoutEntry>(80.0f, 80.0f, 0.0f, 0.0f, SE::GUIStyle::get_none());
    // Width sets both limits to 100; MinWidth then raises the minimum to 150 and has to pull the
    // maximum up with it.
    entry->ApplyOptions(Options({GUILayout::Width(100.0f), GUILayout::MinWidth(150.0f)}));
    EXPECT_EQ(entry->minWidth, 150.0f);
    EXPECT_EQ(entry->maxWidth, 150.0f);
    // MaxWidth comes second, so it lowers the minimum to 50 and cancels the stretch that
    // ExpandWidth has just switched on.
    entry->ApplyOptions(Options({GUILayout::ExpandWidth(true), GUILayout::MaxWidth(50.0f)}));
    EXPECT_EQ(entry->minWidth, 50.0f);
    EXPECT_EQ(entry->stretchWidth, 0);
    // A stretch option carrying a float is the invalid cast; the options before it stay applied.
    SE::GUILayoutOption* wrongKind = ScriptNew<SE::GUILayoutOption>(SE::GUILayoutOption::Type::stretchWidth, 1.0f);
    EXPECT_NE(RaisedBy([&] { entry->ApplyOptions(Options({GUILayout::Width(7.0f), wrongKind})); })
                  .find("InvalidCastException"),
              std::string::npos);
    // Width(7) stood before the faulty option, and its effect is not rolled back.
    EXPECT_EQ(entry->maxWidth, 7.0f);
}

TEST_F(GUILayoutScriptTest, ASpaceInAVerticalGroupIsNothingWideAndItsSizeHigh)
{
    float width = -1.0f;
    float height = -1.0f;
    OnGUI([&] {
        GUILayout::Space(20.0f);
        if (IsLayout())
        {
            // Read in the layout pass, where the space has just been recorded as the last entry of
            // the top-level group, a vertical one.
            SE::GUILayoutGroup* top = GUILayoutUtility::GetCurrent()->topLevel;
            SE::GUILayoutEntry* space = (*top->entries)[top->entries->Count() - 1];
            width = space->maxWidth;
            height = space->maxHeight;
            EXPECT_TRUE(space->IsSpace());
        }
    });
    Send(InputEvent::kRepaint);
    EXPECT_EQ(width, 0.0f);
    EXPECT_EQ(height, 20.0f);
}

// The buttons share the widest one's size: padded empty contents 40, 60 and 50 wide under the
// skin's "left", "mid" and "right" styles, margins 4 all round. A missing array is a toolbar of none.
TEST_F(GUILayoutScriptTest, ALayoutToolbarIsItsWidestButtonTimesItsCountAndItsMargins)
{
    SE::GUIStyle* base = StyleWithMargins(4);
    // The toolbar finds its button styles in the skin by adding "left", "mid" and "right" to this
    // name.
    base->set_name(Text("bar"));
    ScriptArrayOf<SE::GUIStyle*>* custom = ScriptNewArray<SE::GUIStyle*>(3);
    const std::pair<const char*, int32_t> parts[] = {{"barleft", 40}, {"barmid", 60}, {"barright", 50}};
    for (int32_t i = 0; i < 3; ++i)
    {
        SE::GUIStyle* part = StyleWithMargins(4);
        part->set_name(Text(parts[i].first));
        // The contents are empty, so the left padding alone gives each button its width.
        part->get_padding()->set_left(parts[i].second);
        (*custom)[i] = part;
    }
    m_Skin->set_customStyles(custom);
    ScriptArrayOf<SE::GUIContent*>* contents = ScriptNewArray<SE::GUIContent*>(3);
    for (int32_t i = 0; i < 3; ++i)
        (*contents)[i] = ScriptNew<SE::GUIContent>();
    float width = -1.0f;
    int32_t fromNone = -1;
    OnGUI([&] {
        GUILayout::Toolbar(0, contents, base, Options({GUILayout::ExpandWidth(false)}));
        if (IsLayout())
        {
            SE::GUILayoutGroup* top = GUILayoutUtility::GetCurrent()->topLevel;
            // Taken before the second toolbar call, while the first toolbar is still the last
            // entry.
            width = (*top->entries)[top->entries->Count() - 1]->maxWidth;
        }
        // With no buttons to press, the selected index passed in comes straight back.
        fromNone = GUILayout::Toolbar(2, nullptr, base, nullptr);
    });
    Send(InputEvent::kRepaint);
    // 180 for three buttons of the widest size plus 16 for margins: one at each end and one in
    // each of the two gaps, where neighbouring margins collapse. Uncollapsed gaps would make it
    // 24.
    EXPECT_EQ(width, 3 * 60.0f + 4 + 4 + 4 + 4);
    EXPECT_EQ(fromNone, 2);
}

// --- Recording and replaying ---

TEST_F(GUILayoutScriptTest, EventsAfterTheLayoutPassGetTheRecordedRectangles)
{
    std::vector<std::string> seen;
    OnGUI([&] {
        // While recording, sizes are not settled, so the call returns a 1 x 1 placeholder at the
        // origin. The repaint's call gets the place computed from the recorded entries.
        const SE::Rect r =
            GUILayoutUtility::GetRect(30.0f, 12.0f, SE::GUIStyle::get_none(), Options({GUILayout::ExpandWidth(false)}));
        const SE::Rect s = GUILayoutUtility::GetRect(40.0f, 8.0f, SE::GUIStyle::get_none(), nullptr);
        seen.push_back(SE::EventTypeName(SE::Event::get_current()->get_type()) + " " +
                       UTF8(r.ToString()) + " " + UTF8(s.ToString()));
    });
    Send(InputEvent::kRepaint);
    // The second rectangle starts at y 12, directly below the first one's height.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "Layout (x:0.00, y:0.00, width:1.00, height:1.00) (x:0.00, y:0.00, width:1.00, height:1.00)",
                        "Repaint (x:0.00, y:0.00, width:30.00, height:12.00) (x:0.00, y:12.00, width:40.00, height:8.00)"}));
}

TEST_F(GUILayoutScriptTest, CallsThatDifferFromTheLayoutPassFailWithTheirMessages)
{
    std::string extraControl;
    std::string groupForControl;
    OnGUI([&] {
        // Three matching calls in both passes use up entries 0 to 2; the passes differ from there
        // on.
        for (int i = 0; i < 3; ++i)
            GUILayoutUtility::GetRect(10.0f, 10.0f, SE::GUIStyle::get_none(), nullptr);
        if (IsLayout())
        {
            GUILayoutUtility::GetRect(10.0f, 10.0f, SE::GUIStyle::get_none(), nullptr);
            return;
        }
        // The fourth entry is a control; replaying it as a group does not match.
        groupForControl = RaisedBy([] { GUILayout::BeginHorizontal(nullptr); });
        extraControl = RaisedBy([] { GUILayoutUtility::GetRect(10.0f, 10.0f, SE::GUIStyle::get_none(), nullptr); });
    });
    Send(InputEvent::kRepaint);
    EXPECT_EQ(groupForControl, "System.ArgumentException: GUILayout: Mismatched LayoutGroup.Repaint");
    EXPECT_EQ(extraControl, "System.ArgumentException: Getting control 4's position in a group with only 4 controls "
                            "when doing Repaint\nAborting");
}

TEST_F(GUILayoutScriptTest, ARepaintOnlyControlRunsPastTheRecordedEntries)
{
    std::string raised;
    OnGUI([&] {
        for (int i = 0; i < 3; ++i)
            GUILayoutUtility::GetRect(10.0f, 10.0f, SE::GUIStyle::get_none(), nullptr);
        // Entries 0 to 2 were recorded and this call asks for index 3, which is why the message
        // names control 3 in a group of 3.
        if (!IsLayout())
            raised = RaisedBy([] { GUILayout::Button(Text("late"), nullptr); });
    });
    Send(InputEvent::kRepaint);
    EXPECT_EQ(raised, "System.ArgumentException: Getting control 3's position in a group with only 3 controls when "
                      "doing Repaint\nAborting");
}

TEST_F(GUILayoutScriptTest, AWindowAndABehaviourOfOneNumberKeepTwoTrees)
{
    const int32_t id = 424242;
    // The flag chooses between the behaviours' trees and the windows' trees; the number alone does
    // not identify a tree.
    GUILayoutUtility::LayoutCache* behaviourTree = GUILayoutUtility::SelectIDList(id, false);
    GUILayoutUtility::LayoutCache* windowTree = GUILayoutUtility::SelectIDList(id, true);
    EXPECT_NE(behaviourTree, windowTree);
    // This check also selects: the window's tree was chosen last, and the next line needs the
    // behaviour's tree to be current again.
    EXPECT_EQ(GUILayoutUtility::SelectIDList(id, false), behaviourTree);
    EXPECT_EQ(GUILayoutUtility::GetCurrent()->topLevel, behaviourTree->topLevel);
    System::Type* style = SystemTypeOfClass(ScriptClassOf<SE::GUIStyle>());
    // GUIStyle is a valid script class but no layout group, so creating an instance is refused.
    EXPECT_EQ(RaisedBy([style] { GUILayoutUtility::CreateGUILayoutGroupInstanceOfType(style); }),
              "System.ArgumentException: LayoutType needs to be of type GUILayoutGroup");
}

// --- Scroll views ---

TEST_F(GUILayoutScriptTest, ScrollBarsNarrowTheClipAndTheWheelCarriesToTheNextCall)
{
    SE::GUIStyle* horizontal = m_Skin->get_horizontalScrollbar();
    SE::GUIStyle* vertical = m_Skin->get_verticalScrollbar();
    // Each bar takes 15 out of the 100 x 100 view. The vertical bar's width is written into the
    // engine's style behind the wrapper.
    horizontal->set_fixedHeight(15.0f);
    static_cast<::GUIStyle*>(vertical->m_Ptr)->m_FixedWidth = 15.0f;
    // Content 300 high overflows and needs the vertical bar. The 85 left beside that bar still
    // hold a width of 80, so no horizontal bar appears.
    SE::Rect view(0.0f, 0.0f, 80.0f, 300.0f);
    // Far past the end, to be clamped to 200, which is the content's 300 less the 100 in view.
    SE::Vector2 scroll(0.0f, 1000.0f);
    Rectf clip;
    int32_t idsInLayout = 0;
    OnGUI([&] {
        // One ID is taken before the view and one after it. The gap less one, for the second probe
        // itself, is what the view used: IDs 8 apart mean 7.
        const int32_t before = SE::GUIUtility::GetControlID(7, SE::FocusType::Passive);
        scroll = SE::GUI::BeginScrollView(SE::Rect(0.0f, 0.0f, 100.0f, 100.0f), scroll, view, false, false, horizontal,
                                          vertical, SE::GUIStyle::get_none());
        if (!IsLayout())
            clip = GetGUIState().GetClipState().GetTop()->screenRect;
        // True lets the view handle the wheel as it closes.
        SE::GUI::EndScrollView(true);
        const int32_t after = SE::GUIUtility::GetControlID(7, SE::FocusType::Passive);
        if (IsLayout())
            idsInLayout = after - before - 1;
    });
    Send(InputEvent::kRepaint);
    EXPECT_EQ(idsInLayout, 7);
    EXPECT_EQ(Four(clip), (std::vector<float>{0.0f, 0.0f, 85.0f, 100.0f})) << "only the vertical bar";
    EXPECT_EQ(scroll.y, 200.0f) << "a bar of 100 over 0..300";

    scroll = SE::Vector2(0.0f, 0.0f);
    // The wheel is handled when the view ends, after BeginScrollView has returned this pass's
    // offset. The variable therefore stays at 0 until the next call hands over the stored change:
    // 3 wheel units become 60.
    EXPECT_EQ(Send(InputEvent::kScrollWheel, 50.0f, 50.0f, Vector2f{0.0f, 3.0f}), InputEvent::kUsed);
    EXPECT_EQ(scroll.y, 0.0f) << "the change waits for the next call";
    Send(InputEvent::kRepaint);
    EXPECT_EQ(scroll.y, 60.0f);

    // The content fits the full 100 but not the 85 beside the vertical bar, so one bar brings the
    // other and the height drops to 85 as well.
    view = SE::Rect(0.0f, 0.0f, 90.0f, 300.0f);
    Send(InputEvent::kRepaint);
    EXPECT_EQ(Four(clip), (std::vector<float>{0.0f, 0.0f, 85.0f, 85.0f})) << "the narrower clip needs the horizontal bar too";
}

// A scroll view given a null style raises the script's null-reference error where it reads the
// style, instead of reading through null; the layout pass reads none.
TEST_F(GUILayoutScriptTest, AScrollViewWithANullStyleRaisesWhereItReadsIt)
{
    ScriptObject* savedStates = SE::GUI::s_ScrollViewStates;
    SE::GUIStyle* horizontal = m_Skin->get_horizontalScrollbar();
    SE::GUIStyle* vertical = m_Skin->get_verticalScrollbar();
    SE::GUIStyle* background = m_Skin->get_scrollView();
    const struct
    {
        const char* what;
        SE::GUIStyle* horizontal;
        SE::GUIStyle* vertical;
        SE::GUIStyle* background;
    } cases[] = {{"horizontal bar", nullptr, vertical, background},
                 {"vertical bar", horizontal, nullptr, background},
                 {"background", horizontal, vertical, nullptr}};
    for (const auto& c : cases)
    {
        // Each case starts without stored scroll states, since the case before it was cut off by
        // an error; the saved states return at the end.
        SE::GUI::s_ScrollViewStates = nullptr;
        // Tells a pass that never ran from one that ran and raised nothing, which leaves an empty
        // string.
        std::string inLayout = "not run";
        std::string inRepaint = "not run";
        OnGUI([&] {
            const auto begin = [&] {
                // Content of 200 x 300 overflows in both directions, so both bars are needed and a
                // null style for either one is reached.
                SE::GUI::BeginScrollView(SE::Rect(0.0f, 0.0f, 100.0f, 100.0f), SE::Vector2(0.0f, 0.0f),
                                         SE::Rect(0.0f, 0.0f, 200.0f, 300.0f), false, false, c.horizontal, c.vertical,
                                         c.background);
            };
            if (IsLayout())
            {
                inLayout = RaisedBy(begin);
                // The layout pass did open the view, so it has to be closed. The repaint's call
                // raises, and no view is ended there.
                SE::GUI::EndScrollView(false);
            }
            else
            {
                inRepaint = RaisedBy(begin);
            }
        });
        Send(InputEvent::kRepaint);
        EXPECT_EQ(inLayout, "") << c.what;
        EXPECT_NE(inRepaint.find("NullReferenceException"), std::string::npos) << c.what << ": " << inRepaint;
    }
    SE::GUI::s_ScrollViewStates = savedStates;
}

// The scroll offset rounds halves away from zero; ending a scroll view that was never begun raises
// the invalid-operation error and pops no clip; a group of none and none leaves the mouse unused.
TEST_F(GUILayoutScriptTest, ScrollOffsetsRoundAwayFromZeroAndAnUnopenedViewCannotEnd)
{
    ScriptObject* savedStates = SE::GUI::s_ScrollViewStates;
    SE::GUI::s_ScrollViewStates = nullptr;
    SE::GUIStyle* none = SE::GUIStyle::get_none();
    // A starting value that the expected result cannot be mistaken for.
    Vector2f offset{1.0f, 1.0f};
    size_t depthBefore = 0;
    size_t depthAfter = 0;
    std::string ended;
    std::vector<int32_t> mouseUsed;
    OnGUI([&] {
        // The clip holds the negated scroll: -5.5 becomes -6 and -2.5 becomes -3. The second value
        // is the telling one, as rounding halves to even would give -2.
        SE::GUI::BeginScrollView(SE::Rect(0.0f, 0.0f, 100.0f, 100.0f), SE::Vector2(5.5f, 2.5f),
                                 SE::Rect(0.0f, 0.0f, 200.0f, 300.0f), false, false, none, none, none);
        if (!IsLayout())
            offset = GetGUIState().GetClipState().GetTop()->scrollOffset;
        SE::GUI::EndScrollView(false);
        // Measured on both sides of the unmatched end, to show that the error comes before any
        // clip is popped.
        depthBefore = GetGUIState().GetClipState().GetDepth();
        ended = RaisedBy([] { SE::GUI::EndScrollView(false); });
        depthAfter = GetGUIState().GetClipState().GetDepth();
        for (SE::GUIContent* content : {SE::GUIContent::GetNone(), SE::GUIContent::Temp(Text("group"))})
        {
            // Reset for each group, so the second result does not carry over from the first.
            GetGUIState().mouseUsed = 0;
            SE::GUI::BeginGroup(SE::Rect(0.0f, 0.0f, 50.0f, 50.0f), content, none);
            SE::GUI::EndGroup();
            // The body also runs for layout and repaint, so just the mouse-down pass adds results,
            // one for each group.
            if (SE::Event::get_current()->get_type() == EventType::MouseDown)
                mouseUsed.push_back(GetGUIState().mouseUsed);
        }
    });
    Send(InputEvent::kRepaint);
    EXPECT_EQ(offset.x, -6.0f);
    EXPECT_EQ(offset.y, -3.0f);
    EXPECT_NE(ended.find("InvalidOperationException"), std::string::npos) << ended;
    EXPECT_EQ(depthAfter, depthBefore);
    // The point lies inside both 50 x 50 groups. The whole body runs again, the scroll view
    // included.
    Send(InputEvent::kMouseDown, 10.0f, 10.0f);
    EXPECT_EQ(mouseUsed, (std::vector<int32_t>{0, 1})) << "none and none leave it; any content sets it";
    SE::GUI::s_ScrollViewStates = savedStates;
}

TEST_F(GUILayoutScriptTest, ALayoutScrollViewGivesWideContentAHorizontalBar)
{
    m_Skin->get_horizontalScrollbar()->set_fixedHeight(15.0f);
    SE::GUIScrollGroup* group = nullptr;
    OnGUI([&] {
        GUILayout::BeginArea(SE::Rect(0.0f, 0.0f, 300.0f, 200.0f));
        GUILayout::BeginScrollView(SE::Vector2(0.0f, 0.0f), nullptr);
        // BeginScrollView makes its group the top level, so it is fetched before EndScrollView
        // closes it.
        group = ScriptCastTo<SE::GUIScrollGroup>(GUILayoutUtility::GetCurrent()->topLevel);
        // 500 wide inside an area of 300. The content keeps its width as clientWidth, while the
        // group's own rectangle stays at the area's 300.
        GUILayoutUtility::GetRect(500.0f, 20.0f, SE::GUIStyle::get_none(), nullptr);
        GUILayout::EndScrollView();
        GUILayout::EndArea();
    });
    Send(InputEvent::kRepaint);
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->needsHorizontalScrollbar);
    EXPECT_EQ(group->clientWidth, 500.0f);
    EXPECT_EQ(group->rect.m_Width, 300.0f);
}

// A scroll group given no scrollbar style for a bar it shows raises the script's error when it
// measures the bar's room, as reading the style's size would.
TEST_F(GUILayoutScriptTest, AScrollGroupWithoutTheStyleOfABarItShowsRaises)
{
    // The flags are set by hand and both scrollbar styles stay null.
    auto* group = ScriptNew<SE::GUIScrollGroup>();
    group->needsVerticalScrollbar = true;
    group->needsHorizontalScrollbar = true;
    // The vertical bar takes room from the width, so its style is read in SetHorizontal; the
    // horizontal bar takes height, so its style is read in CalcHeight.
    const std::string beside = RaisedBy([&] { group->SetHorizontal(0.0f, 100.0f); });
    const std::string below = RaisedBy([&] { group->CalcHeight(); });
    EXPECT_NE(beside.find("NullReferenceException"), std::string::npos) << beside;
    EXPECT_NE(below.find("NullReferenceException"), std::string::npos) << below;
}

// --- Windows ---

TEST_F(GUILayoutScriptTest, ALayoutWindowRunsItsFunctionWithItsOwnTreeAndIsSizedByIt)
{
    SE::Rect window;
    SE::Rect box;
    std::vector<std::string> calls;
    // Run by the engine through the delegate and not by the probe's OnGUI, with the window's own
    // layout tree current.
    LayoutProbe::s_Window = [&](int32_t id) {
        calls.push_back(std::to_string(id) + " " + SE::EventTypeName(SE::Event::get_current()->get_type()));
        box = GUILayoutUtility::GetRect(100.0f, 40.0f, SE::GUIStyle::get_none(), nullptr);
    };
    SE::GUI::WindowFunction* function = WindowFunction();
    OnGUI([&] {
        // The given 10 x 10 is smaller than the contents, so the layout has to widen the window to
        // 100 and raise it to 40; its position is kept.
        window = GUILayout::Window(1, SE::Rect(220.0f, 160.0f, 10.0f, 10.0f), function, Text("W"), nullptr);
    });
    Send(InputEvent::kRepaint);
    Send(InputEvent::kRepaint);
    // Two repaint events make four calls, because the window gets a layout pass before each
    // repaint just as the behaviour does.
    EXPECT_EQ(calls, (std::vector<std::string>{"1 Layout", "1 Repaint", "1 Layout", "1 Repaint"}));
    EXPECT_EQ(window.m_Width, 100.0f) << "widened to what the window's contents need";
    EXPECT_EQ(window.m_Height, 40.0f);
    EXPECT_EQ(window.m_XMin, 220.0f);
    // The box starts at 0 although the window stands at 220: positions inside a window count from
    // the window's own corner.
    EXPECT_EQ(Span(box), (std::vector<float>{0.0f, 100.0f})) << "placed inside the window";
}
} // namespace
} // namespace ScriptEngineTests
