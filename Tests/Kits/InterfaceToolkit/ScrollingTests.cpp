/*
 * Drives the toolkit's layouts, springs, scroll views, wrapping lists and drag-and-drop items with
 * simulated touches and frames of fixed length, then compares the outcome with positions worked
 * out by hand. The scroll tests get their scene from NewStrip, which fills the fixture's view,
 * panel, grid and listener members; a later strip overwrites them, so a test that needs two
 * switches the first off before building the next. Notifications reach a listener through
 * delegates looked up by method name, and it appends texts to one static list that the tests read
 * in order. Grids lay out during a frame unless Reposition is called, so scenes are given a frame
 * or more before they are measured or touched.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Kits/InterfaceToolkit/Controls/UIScrollBar.h"
#include "Kits/InterfaceToolkit/Scrolling/SpringPanel.h"
#include "Kits/InterfaceToolkit/Scrolling/UIDragDropItem.h"
#include "Kits/InterfaceToolkit/Scrolling/UIDragObject.h"
#include "Kits/InterfaceToolkit/Scrolling/UIDragScrollView.h"
#include "Kits/InterfaceToolkit/Scrolling/UIGrid.h"
#include "Kits/InterfaceToolkit/Scrolling/UIScrollView.h"
#include "Kits/InterfaceToolkit/Scrolling/UITable.h"
#include "Kits/InterfaceToolkit/Scrolling/UIWrapContent.h"
#include "Kits/InterfaceToolkit/Scrolling/UICenterOnChild.h"
#include "Kits/InterfaceToolkit/Tweens/AnimatedProperties.h"
#include "Kits/InterfaceToolkit/Tweens/SpringPosition.h"
#include "Runtime/core/time/TimeManager.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "Tests/Kits/InterfaceToolkit/EventCameraTestSupport.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;

// A content widget standing alone: it draws nothing and makes no panel.
class ToolkitScrollWidget : public UIWidget
{
    SCRIPT_CLASS(ToolkitScrollWidget, UIWidget, kGameAssemblyName, "", "ToolkitScrollWidget")
protected:
    // Emptied together with the update, so that neither step goes looking for a panel. Layouts
    // need just the widget's size and pivot.
    void OnStart() override {}
    void OnUpdate() override {}
};

SCRIPT_MEMBERS(ToolkitScrollWidget)
{
}

// Records the scroll view's and springs' notifications.
class ToolkitScrollListener : public SE::ScriptBehaviour
{
    SCRIPT_CLASS(ToolkitScrollListener, SE::ScriptBehaviour, kGameAssemblyName, "", "ToolkitScrollListener")
public:
    void Stopped()
    {
        // Writes down whether a spring was still running when the notice came, so a view that
        // reports its stop too early shows up in the text. An object without a spring counts as
        // plainly stopped.
        SpringPanel* spring = GetComponent<SpringPanel>();
        s_Heard.push_back(SE::Object::op_Implicit(spring) && spring->get_enabled() ? "stopped while springing" : "stopped");
    }
    void Finished() { s_Heard.push_back("finished"); }
    void FinishedAndRaised()
    {
        // Recorded before the exception, so the entry survives it. The text also shows whether
        // SpringPanel::current is set while the callback runs.
        s_Heard.push_back(SpringPanel::current != nullptr ? "finished, spring reporting" : "finished");
        ScriptRuntime::RaiseNullReference();
    }
    // What the panel's clip-move callback sees of the scroll bar.
    void ClipMoved(UIPanel*)
    {
        // The share is written as a whole percentage, so 0.6 gives "moved, bar 60" and small float
        // errors do not reach the comparison.
        s_Heard.push_back("moved, bar " + std::to_string(static_cast<int>(std::lround(bar->get_barSize() * 100.0f))));
    }
    void Initialize(SE::GameObject* go, int32_t wrapIndex, int32_t realIndex)
    {
        // Uses the name the item has at the moment of the call, followed by its place among the
        // children and its index in the endless list.
        s_Heard.push_back(ScriptRuntime::StringToUTF8(go->get_name()) + " " + std::to_string(wrapIndex) + " " +
                          std::to_string(realIndex));
    }

    UIScrollBar* bar = nullptr;
    // Shared by all listeners and not tied to an object's life, hence the clearing at both ends of
    // the fixture.
    static inline std::vector<std::string> s_Heard;
};

SCRIPT_MEMBERS(ToolkitScrollListener)
{
    // Notification finds methods by these registered names; one left out here would yield a null
    // delegate.
    SCRIPT_METHOD(Stopped);
    SCRIPT_METHOD(Finished);
    SCRIPT_METHOD(FinishedAndRaised);
    SCRIPT_METHOD(ClipMoved);
    SCRIPT_FIELD(bar).NotSerialized();
    SCRIPT_METHOD(Initialize);
}

namespace
{
using SE::Vector2;
using SE::Vector3;

// Walks the listener class's registered methods for one with the given name and binds it to this
// listener as a delegate of type D. An unknown name gives null, which leaves the notification
// unset and shows up only as missing entries in s_Heard.
template <class D>
D* Notification(ToolkitScrollListener* listener, const char* name)
{
    ScriptClass* klass = ScriptClassOf<ToolkitScrollListener>();
    for (int i = 0, count = ScriptRuntime::ClassGetMethodCount(klass); i < count; ++i)
    {
        const ScriptMethod* method = ScriptRuntime::ClassGetMethod(klass, i);
        if (std::string(ScriptRuntime::MethodGetName(method)) == name)
            return ScriptDelegateCreate<D>(listener, method);
    }
    return nullptr;
}

// Layouts, springs and scroll views on the event camera's screen (pixel (160 + x, 120 + y) is
// world (x, y)), with frames of 0.1 s.
class ScrollingTest : public EventCameraTest
{
protected:
    ScrollingTest() { ToolkitScrollListener::s_Heard.clear(); }
    ~ScrollingTest() override
    {
        // These statics point at objects of the finished test; left set, they would reach into the
        // next one.
        UIDragDropRoot::root = nullptr;
        SpringPosition::current = nullptr;
        SpringPanel::current = nullptr;
        ToolkitScrollListener::s_Heard.clear();
    }

    ToolkitScrollWidget* NewCell(const char* name, SE::GameObject* parent, int32_t width, int32_t height)
    {
        SE::GameObject* go = NewObject(name, parent);
        auto* w = go->AddComponent<ToolkitScrollWidget>();
        w->SetDimensions(width, height);
        return w;
    }

    static Vector2 LocalXY(SE::Component* c)
    {
        const Vector3 p = c->get_transform()->get_localPosition();
        return Vector2(p.x, p.y);
    }

    // A copy, so later notifications do not change what a test already holds.
    std::vector<std::string> Heard() const { return ToolkitScrollListener::s_Heard; }

    // A soft-clipped 300x200 panel without softness at the origin with a horizontal scroll view over a grid of five
    // 200x200 cells (colliders, drag-scroll-views), the first cell's left edge on the window's
    // left edge.
    UIScrollView* NewStrip(int32_t cellWidth = 200)
    {
        view = NewObject("View");
        panel = view->AddComponent<UIPanel>();
        panel->set_clipping(UIDrawCall::Clipping::SoftClip);
        panel->set_baseClipRegion(SE::Vector4(0.0f, 0.0f, 300.0f, 200.0f));
        panel->set_clipSoftness(Vector2(0.0f, 0.0f));
        UIScrollView* sv = view->AddComponent<UIScrollView>();
        SE::GameObject* gridObject = NewObject("Grid", view);
        // The window runs from -150 to 150. A 200-wide cell centred at -50 runs from -150 to 50,
        // which puts its left edge on the window's.
        gridObject->get_transform()->set_localPosition(Vector3(-50.0f, 0.0f, 0.0f));
        for (const char* name : {"0", "1", "2", "3", "4"})
        {
            ToolkitScrollWidget* cell = NewCell(name, gridObject, cellWidth, 200);
            // Touches find a cell through its collider, and the drag component beside it passes
            // the drag on to the view.
            cell->get_gameObject()->AddComponent<SE::BoxCollider>()->set_size(
                Vector3(static_cast<float>(cellWidth), 200.0f, 1.0f));
            cell->get_gameObject()->AddComponent<UIDragScrollView>();
        }
        // Added after the cells and without a call to Reposition, so the cells stay in one place
        // until a frame has run.
        grid = gridObject->AddComponent<UIGrid>();
        // Spacing equal to the width leaves no gaps: five cells of 200 make content 1000 wide.
        grid->cellWidth = static_cast<float>(cellWidth);
        listener = view->AddComponent<ToolkitScrollListener>();
        sv->onStoppedMoving = Notification<UIScrollView::OnDragNotification>(listener, "Stopped");
        return sv;
    }

    // A 300-wide bar on the strip, its track and thumb as widgets, shown from the left end.
    UIScrollBar* NewHorizontalBar(UIScrollView* sv)
    {
        SE::GameObject* barObject = NewObject("Bar");
        ToolkitScrollWidget* track = NewCell("Track", barObject, 300, 8);
        ToolkitScrollWidget* thumb = NewCell("Thumb", track->get_gameObject(), 300, 8);
        UIScrollBar* bar = barObject->AddComponent<UIScrollBar>();
        bar->set_backgroundWidget(track);
        bar->set_foregroundWidget(thumb);
        sv->horizontalScrollBar = bar;
        // The view was already enabled when it was added, before it had a bar, so its enabling
        // step is run again with the bar in place.
        sv->OnEnable();
        Frames(2);
        // Comes after the frames, as the grid must have placed the cells before the left end of
        // the content means anything.
        sv->ResetPosition();
        return bar;
    }

    float ContentX() const { return view->get_transform()->get_localPosition().x; }
    // The opposite of ContentX while scrolling: content moved 150 to the left needs an offset of
    // +150 for the window to stay put.
    float ClipX() const { return panel->get_clipOffset().x; }

    // These four describe the strip built last.
    SE::GameObject* view = nullptr;
    UIPanel* panel = nullptr;
    UIGrid* grid = nullptr;
    ToolkitScrollListener* listener = nullptr;
};

TEST_F(ScrollingTest, AGridPlacesCellsByRowsOrColumnsShiftsThemToItsPivotAndSnapsToCells)
{
    using A = UIGrid::Arrangement;
    struct Case
    {
        A arrangement;
        int32_t maxPerLine;
        UIWidgetPivot pivot;
        std::vector<Vector2> expected;
    };
    // Cells are 200 x 200 by default. With three to a row, the fifth cell is in column 1 of row 1,
    // at (200, -200). The centred case spans two column steps (400) and one row step (200), so
    // everything shifts by (-200, 100) and the first cell lands at (-200, 100).
    const Case cases[] = {
        {A::Horizontal, 3, UIWidgetPivot::TopLeft, {{0, 0}, {200, 0}, {400, 0}, {0, -200}, {200, -200}}},
        {A::Horizontal, 3, UIWidgetPivot::Center, {{-200, 100}, {0, 100}, {200, 100}, {-200, -100}, {0, -100}}},
        {A::Vertical, 2, UIWidgetPivot::TopLeft, {{0, 0}, {0, -200}, {200, 0}, {200, -200}, {400, 0}}},
    };
    for (const Case& c : cases)
    {
        SE::GameObject* go = NewObject("Grid");
        std::vector<ToolkitScrollWidget*> cells;
        for (const char* name : {"a", "b", "c", "d", "e"})
            cells.push_back(NewCell(name, go, 10, 10));
        UIGrid* grid = go->AddComponent<UIGrid>();
        grid->arrangement = c.arrangement;
        grid->maxPerLine = c.maxPerLine;
        grid->pivot = c.pivot;
        grid->Reposition();
        for (std::size_t i = 0; i < cells.size(); ++i)
            EXPECT_EQ(LocalXY(cells[i]), c.expected[i]) << static_cast<int>(c.arrangement) << " cell " << i;
        EXPECT_EQ(grid->GetChild(5), nullptr);
        EXPECT_EQ(grid->GetChild(-1), nullptr) << "before the first as much as past the last";
        go->SetActive(false);
    }

    SE::GameObject* snapObject = NewObject("Snap");
    ToolkitScrollWidget* near = NewCell("b", snapObject, 10, 10);
    ToolkitScrollWidget* half = NewCell("a", snapObject, 10, 10);
    // In steps of 200, 290 is 1.45 and goes to 1, while -110 is -0.55 and goes to -1, giving (200,
    // -200). The depth of 3 is left alone.
    near->get_transform()->set_localPosition(Vector3(290.0f, -110.0f, 3.0f));
    // Both values are exact halves: 1.5 goes to 2 and 0.5 to 1, giving (400, 200). Rounding halves
    // to the even number would have put y at 0.
    half->get_transform()->set_localPosition(Vector3(300.0f, 100.0f, 0.0f));
    UIGrid* snap = snapObject->AddComponent<UIGrid>();
    snap->arrangement = A::CellSnap;
    // The names run against the order of creation, so sorting would move "a" to index 0; the last
    // check finds it still at 1.
    snap->sorting = UIGrid::Sorting::Alphabetic;
    snap->Reposition();
    EXPECT_EQ(near->get_transform()->get_localPosition(), Vector3(200.0f, -200.0f, 3.0f));
    EXPECT_EQ(LocalXY(half), Vector2(400.0f, 200.0f)) << "halves away from zero";
    EXPECT_FALSE(snap->RemoveChild(NewObject("Stranger")->get_transform()));
    EXPECT_EQ(snap->GetIndex(half->get_transform()), 1) << "snapping never sorts";
}

TEST_F(ScrollingTest, AGridSortsByNameInTheCulturesOrderAtTheLegacyFlagsRequestAndLaysOutOncePerRequest)
{
    SE::GameObject* go = NewObject("Grid");
    ToolkitScrollWidget* upper = NewCell("Banana", go, 10, 10);
    ToolkitScrollWidget* lower = NewCell("apple", go, 10, 10);
    ToolkitScrollWidget* ten = NewCell("10", go, 10, 10);
    ToolkitScrollWidget* small = NewCell("banana", go, 10, 10);
    UIGrid* grid = go->AddComponent<UIGrid>();
    // The stored flag of the older layout, as scene data sets it.
    *reinterpret_cast<bool*>(reinterpret_cast<char*>(grid) +
                             ScriptRuntime::FieldGetOffset(ScriptRuntime::ClassGetFieldFromName(ScriptClassOf<UIGrid>(), "sorted"))) = true;
    // The grid's start turns the stored flag into the sorting mode, then lays out in that order.
    Frame();
    EXPECT_EQ(grid->sorting, UIGrid::Sorting::Alphabetic);
    // The expected order is 10, apple, banana, Banana, one column of 200 apart. Comparing
    // character codes would have put Banana ahead of apple.
    EXPECT_EQ(LocalXY(ten).x, 0.0f);
    EXPECT_EQ(LocalXY(lower).x, 200.0f) << "letters compare whatever their case";
    EXPECT_EQ(LocalXY(small).x, 400.0f) << "lower case first where only the case differs";
    EXPECT_EQ(LocalXY(upper).x, 600.0f);
    EXPECT_FALSE(grid->get_enabled()) << "off after its start";

    // Renamed so that it sorts before "10"; its move to column 0 proves that a new layout was
    // made.
    lower->set_name(ScriptRuntime::StringNewUTF8("0"));
    // Each request leaves the grid switched on until the next frame. Two in a row are met by one
    // layout, after which it is off again.
    grid->set_repositionNow(true);
    grid->set_repositionNow(true);
    EXPECT_TRUE(grid->get_enabled());
    Frame();
    EXPECT_EQ(LocalXY(lower).x, 0.0f);
    EXPECT_FALSE(grid->get_enabled());
}

TEST_F(ScrollingTest, ATablePutsEachChildsTopLeftAtItsCellAndPadsEveryCell)
{
    SE::GameObject* go = NewObject("Table");
    ToolkitScrollWidget* first = NewCell("First", go, 100, 50);
    ToolkitScrollWidget* second = NewCell("Second", go, 60, 30);
    UITable* table = go->AddComponent<UITable>();
    Frame();
    // The pivot is the widget's centre: 100 x 50 with its corner at the origin has its centre at
    // (50, -25). The second column starts at 100, so a width of 60 puts the next centre at 130.
    EXPECT_EQ(LocalXY(first), Vector2(50.0f, -25.0f)) << "its top-left corner at the origin";
    EXPECT_EQ(LocalXY(second), Vector2(130.0f, -15.0f));

    table->padding = Vector2(10.0f, 5.0f);
    table->Reposition();
    // Padding goes on both sides of a cell. The first centre is at 10 + 50 = 60 and 5 + 25 = 30
    // down; its column is 120 wide, so the second centre is at 120 + 10 + 30 = 160.
    EXPECT_EQ(LocalXY(first), Vector2(60.0f, -30.0f));
    EXPECT_EQ(LocalXY(second), Vector2(160.0f, -20.0f)) << "each further column 20 more";

    table->columns = 1;
    table->padding = Vector2(0.0f, 0.0f);
    table->pivot = UIWidgetPivot::Center;
    // A spring running on the second child makes the pivot shift go to the spring's target. Moving
    // the child itself would be undone by the spring in the next frame.
    SpringPosition* spring = SpringPosition::Begin(second->get_gameObject(), Vector3(0.0f, 0.0f, 0.0f), 10.0f);
    table->Reposition();
    // One column makes rows of 50 and 30, a block of 100 x 80. Centring shifts by (-50, 40),
    // taking the first from (50, -25) to (0, 15) and the spring's target from (0, 0) to (-50, 40).
    EXPECT_EQ(LocalXY(first), Vector2(0.0f, 15.0f)) << "the block of 100 x 80 centred";
    EXPECT_EQ(spring->target, Vector3(-50.0f, 40.0f, 0.0f)) << "a spring's target is shifted instead";

    table->set_enabled(false);
    table->set_repositionNow(true);
    // Meets the pending request by hand. The position set afterwards would be overwritten in the
    // next frame if the request were still open.
    table->Reposition();
    first->get_transform()->set_localPosition(Vector3(7.0f, 7.0f, 0.0f));
    Frame();
    EXPECT_EQ(LocalXY(first), Vector2(7.0f, 7.0f)) << "a layout made in between is not made again";
    EXPECT_FALSE(table->get_enabled());
}

TEST_F(ScrollingTest, ATableWithMoreColumnsThanChildrenLaysThemOutInOneRow)
{
    SE::GameObject* go = NewObject("Table");
    ToolkitScrollWidget* first = NewCell("First", go, 100, 50);
    ToolkitScrollWidget* second = NewCell("Second", go, 60, 30);
    UITable* table = go->AddComponent<UITable>();
    // The largest limit an int32_t can hold: adding one to it would overflow, and setting aside a
    // slot per permitted column would be out of reach. The two children alone must decide the size
    // of the row.
    table->columns = std::numeric_limits<int32_t>::max();
    Frame();
    EXPECT_EQ(LocalXY(first), Vector2(50.0f, -25.0f));
    EXPECT_EQ(LocalXY(second), Vector2(130.0f, -15.0f)) << "as with no column limit";
}

TEST_F(ScrollingTest, ASpringPositionSnapsOntoItsTargetOnceCloseAgainstItsStartAndBeginKeepsARunningThreshold)
{
    SE::GameObject* go = NewObject("Sprung");
    SpringPosition* spring = SpringPosition::Begin(go, Vector3(100.0f, 0.0f, 0.0f), 10.0f);
    spring->ignoreTimeScale = true;
    auto* listener = go->AddComponent<ToolkitScrollListener>();
    spring->onFinished = Notification<SpringPosition::OnFinished>(listener, "Finished");
    float lastGap = 100.0f;
    int frames = 0;
    // The cap ends the loop if the spring never settles.
    while (spring->get_enabled() && frames < 100)
    {
        // Measured before the frame, so on leaving the loop it holds the distance from which the
        // last frame snapped onto the target.
        lastGap = 100.0f - go->get_transform()->get_localPosition().x;
        Frame();
        ++frames;
    }
    EXPECT_EQ(go->get_transform()->get_localPosition(), Vector3(100.0f, 0.0f, 0.0f)) << "exactly on its target";
    EXPECT_GT(lastGap, 0.316f) << "the frame before still farther than 0.316";
    EXPECT_EQ(Heard(), std::vector<std::string>{"finished"});

    SpringPosition::Begin(go, Vector3(0.0f, 0.0f, 0.0f), 10.0f);
    Frame();
    // The object's spring is still running, so Begin reuses that component and gives it a new
    // target.
    SpringPosition* again = SpringPosition::Begin(go, Vector3(-1000.0f, 0.0f, 0.0f), 10.0f);
    EXPECT_EQ(again, spring);
    EXPECT_EQ(again->onFinished, nullptr) << "Begin drops the earlier callback";
    spring->ignoreTimeScale = false;
    SE::GameObject* still = NewObject("Still");
    SpringPosition* stopped = SpringPosition::Begin(still, Vector3(5.0f, 0.0f, 0.0f), 10.0f);
    // The scale is global to the process, so it is put back straight after the three frames.
    const float oldScale = GetTimeManager().GetTimeScale();
    GetTimeManager().SetTimeScale(0.0f);
    Frames(3);
    GetTimeManager().SetTimeScale(oldScale);
    // The spring on this object was left on scaled time, which does not advance at scale 0; it
    // also must not take the standstill for an arrival.
    EXPECT_EQ(still->get_transform()->get_localPosition().x, 0.0f) << "scaled time stands still";
    EXPECT_TRUE(stopped->get_enabled());
}

TEST_F(ScrollingTest, ATouchDragMovesTheContentAgainstTheClipOffsetAndHalvesPastTheEdge)
{
    UIScrollView* sv = NewStrip();
    // With the smooth start off, the first move counts in full and the distances below come out
    // exact.
    sv->smoothDragStart = false;
    Frames(2);
    TouchDown(160, 120);
    Frame();
    // Five moves of 30 pixels, from 160 to 10, each followed by a frame so that it is seen as a
    // separate move.
    for (int x = 130; x >= 10; x -= 30)
    {
        TouchMove(x, 120);
        Frame();
    }
    EXPECT_EQ(ContentX(), -150.0f) << "a 150 px drag";
    EXPECT_EQ(ClipX(), 150.0f) << "the window stays where it is";
    TouchUp(10, 120);
    // Three seconds, long enough for the momentum left by the drag to run out and the stop to be
    // reported once.
    Frames(30);
    EXPECT_LT(ContentX(), -150.0f) << "coasting on";
    EXPECT_NEAR(ClipX(), -ContentX(), 1e-3f);
    EXPECT_EQ(Heard(), std::vector<std::string>{"stopped"});

    sv->ResetPosition();
    EXPECT_NEAR(ContentX(), 0.0f, 1e-3f) << "the top-left of the content at the window's";
    // The reset list makes sure that the later check on an empty one speaks of the second drag
    // alone.
    ToolkitScrollListener::s_Heard.clear();
    TouchDown(160, 120);
    Frame();
    TouchMove(210, 120);
    Frame();
    // At the start of this move the content still filled the window, so all 50 pixels count.
    EXPECT_EQ(ContentX(), 50.0f) << "the content inside the window before the move";
    TouchMove(250, 120);
    Frame();
    // The content's edge is now inside the window, so the next 40 pixels count as 20: 50 + 20 =
    // 70.
    EXPECT_EQ(ContentX(), 70.0f) << "past the edge half the way";
    TouchUp(250, 120);
    Frame();
    // Letting go past the edge puts a spring on the view that pulls the content back to 0.
    SpringPanel* spring = view->GetComponent<SpringPanel>();
    ASSERT_TRUE(SE::Object::op_Implicit(spring));
    EXPECT_EQ(spring->strength, 8.0f);
    EXPECT_EQ(spring->target.x, 0.0f);
    EXPECT_TRUE(Heard().empty()) << "nothing stops while the spring runs";
    Frames(30);
    EXPECT_NEAR(ContentX(), 0.0f, 0.01f) << "on the target, the last of the momentum aside";
    EXPECT_NEAR(ClipX(), -ContentX(), 1e-3f) << "the panel ignores offset changes of 0.001 and less";
    EXPECT_FALSE(spring->get_enabled());
    EXPECT_EQ(Heard(), std::vector<std::string>{"stopped"}) << "once, after the spring";
}

TEST_F(ScrollingTest, ASpringPanelWhoseCallbackRaisesStillEndsItsReport)
{
    UIScrollView* sv = NewStrip();
    Frames(2);
    SpringPanel* spring = SpringPanel::Begin(view, Vector3(-40.0f, 0.0f, 0.0f), 13.0f);
    // The callback raises on purpose after writing its entry; the spring must still switch itself
    // off and clear SpringPanel::current.
    spring->onFinished = Notification<SpringPanel::OnFinished>(listener, "FinishedAndRaised");
    ScopedLogCapture log;
    for (int frames = 0; spring->get_enabled() && frames < 100; ++frames)
        Frame();
    EXPECT_EQ(ContentX(), -40.0f);
    EXPECT_EQ(Heard(), std::vector<std::string>{"finished, spring reporting"});
    EXPECT_EQ(SpringPanel::current, nullptr) << "no spring reports once its callback has ended";
    (void)sv;
}

TEST_F(ScrollingTest, AWheelAmountThatIsNotFiniteIsRefusedAndMovesNothing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    UIScrollView* sv = NewStrip();
    SE::GameObject* moved = NewObject("Moved");
    UIDragObject* drag = NewObject("Handle")->AddComponent<UIDragObject>();
    drag->target = moved->get_transform();
    // Without a momentum factor the object would not react to the wheel, and its standing still
    // would prove nothing.
    drag->scrollMomentum = Vector3(10.0f, 0.0f, 0.0f);
    SE::GameObject* rigObject = NewObject("Rig");
    rigObject->AddComponent<SE::Camera>();
    UIDraggableCamera* rig = rigObject->AddComponent<UIDraggableCamera>();
    // Set because the component switches itself off without it, as the last test shows.
    rig->rootForBounds = view->get_transform();
    rig->scrollWheelFactor = 1.0f;
    Frames(2);

    ScopedLogCapture log;
    for (float amount : {nan, inf, -inf})
    {
        sv->Scroll(amount);
        drag->OnScroll(amount);
        rig->Scroll(amount);
        // Frames run after the calls, since a bad amount taken into the momentum would reach the
        // positions only then.
        Frames(3);
        EXPECT_EQ(ContentX(), 0.0f) << amount;
        EXPECT_EQ(ClipX(), 0.0f) << amount;
        EXPECT_EQ(moved->get_transform()->get_position(), Vector3(0.0f, 0.0f, 0.0f)) << amount;
        EXPECT_EQ(rig->get_currentMomentum(), Vector2(0.0f, 0.0f)) << amount;
    }
    int refused = 0;
    for (const std::string& line : log.Lines())
        refused += line.find(" ignores a scroll amount that is not a finite number") != std::string::npos ? 1 : 0;
    // Three receivers each refuse three amounts.
    EXPECT_EQ(refused, 9);

    // A NaN kept anywhere in the view's momentum would spoil this move too, so it also shows that
    // nothing was stored.
    sv->Scroll(4.0f);
    Frames(3);
    EXPECT_LT(ContentX(), 0.0f) << "a finite amount still scrolls";
}

TEST_F(ScrollingTest, AHorizontalBarReadsTheShownShareOfTheContentAndSetsIt)
{
    UIScrollView* sv = NewStrip();
    UIScrollBar* bar = NewHorizontalBar(sv);
    EXPECT_EQ(ContentX(), 0.0f);
    EXPECT_FLOAT_EQ(bar->get_value(), 0.0f) << "the left end shown";
    // Five cells of 200 make 1000, and the window shows 300 of them.
    EXPECT_FLOAT_EQ(bar->get_barSize(), 0.3f) << "300 of 1000 shown";

    sv->SetDragAmount(1.0f, 0.0f, false);
    sv->UpdateScrollbars(true);
    // The content can travel its width less the window's, 1000 - 300 = 700. Half a bar's way is
    // therefore 350.
    EXPECT_EQ(ContentX(), -700.0f);
    EXPECT_EQ(ClipX(), 700.0f);
    EXPECT_FLOAT_EQ(bar->get_value(), 1.0f) << "the right end shown";

    bar->set_value(0.5f);
    EXPECT_EQ(ContentX(), -350.0f) << "the bar moves the content";
    EXPECT_EQ(ClipX(), 350.0f);
    // Switched off before the second strip replaces it in the fixture's members and takes over the
    // bar.
    view->SetActive(false);

    UIScrollView* narrow = NewStrip(40);
    narrow->horizontalScrollBar = bar;
    Frames(2);
    narrow->UpdateScrollbars(true);
    // Five cells of 40 from a first centre at -50 cover -70 to 130. In a window from -150 to 150
    // that leaves 80 free on the left and 20 on the right, so 80 / 100.
    EXPECT_FLOAT_EQ(bar->get_value(), 0.8f) << "content that fits: the share of the free space left of it";
    // The free 80 and 20 over a content of 200 are 0.4 and 0.1. Divided by 200 once more they add
    // up to 0.0025, and the bar takes the rest of 1.
    EXPECT_FLOAT_EQ(bar->get_barSize(), 0.9975f) << "from shares divided by the content's size twice, as stored scenes expect";
}

TEST_F(ScrollingTest, AWiderWindowResizesTheBarBeforeTheClipMoveIsHeard)
{
    UIScrollView* sv = NewStrip();
    UIScrollBar* bar = NewHorizontalBar(sv);
    listener->bar = bar;
    panel->onClipMove = Notification<UIPanel::OnClippingMoved>(listener, "ClipMoved");
    ToolkitScrollListener::s_Heard.clear();

    panel->set_baseClipRegion(SE::Vector4(0.0f, 0.0f, 600.0f, 200.0f));
    // Must stop the test if it fails, because back() on an empty vector is undefined.
    ASSERT_FALSE(Heard().empty());
    EXPECT_EQ(Heard().back(), "moved, bar 60") << "600 of 1000 shown by the time the move is heard";
}

TEST_F(ScrollingTest, AScrollViewWithoutAPanelOrAWrapWithoutAScrollViewLogsOnceAndDoesNothing)
{
    ScopedLogCapture log;
    SE::GameObject* go = NewObject("Bare");
    UIScrollView* sv = go->AddComponent<UIScrollView>();
    SE::GameObject* list = NewObject("List");
    SE::GameObject* item = NewObject("Item", list);
    // Away from 0, where a layout would put the first item, so that an unwanted layout can be
    // seen.
    item->get_transform()->set_localPosition(Vector3(7.0f, 0.0f, 0.0f));
    UIWrapContent* wrap = list->AddComponent<UIWrapContent>();
    // Six calls and two frames all meet the missing panel, yet the log may hold a single line
    // about it.
    sv->Press(true);
    sv->Drag();
    sv->Scroll(1.0f);
    sv->SetDragAmount(1.0f, 1.0f, true);
    sv->ResetPosition();
    EXPECT_FALSE(sv->RestrictWithinBounds(true));
    Frames(2);
    int errors = 0;
    for (const std::string& line : log.Lines())
        errors += line.find("Bare needs a UIPanel on its object to scroll") != std::string::npos ? 1 : 0;
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(go->get_transform()->get_localPosition(), Vector3(0.0f, 0.0f, 0.0f));

    wrap->SortAlphabetically();
    wrap->WrapContent();
    errors = 0;
    for (const std::string& line : log.Lines())
        errors += line.find("List needs a UIScrollView on a panel above it to wrap its content") != std::string::npos ? 1 : 0;
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(item->get_transform()->get_localPosition().x, 7.0f) << "nothing laid out";
}

TEST_F(ScrollingTest, AStoredScaleThatWasNeverClearedTurnsAScrollViewHorizontal)
{
    SE::GameObject* go = NewObject("Old");
    // Kept inactive while the components are added, so the scroll view has not woken when its
    // movement is set and its methods are called.
    go->SetActive(false);
    go->AddComponent<UIPanel>();
    UIScrollView* sv = go->AddComponent<UIScrollView>();
    // Set to the opposite of the expected result: waking must replace it with the direction taken
    // from the stored scale.
    sv->movement = UIScrollView::Movement::Vertical;
    NewCell("Content", go, 10, 10);
    sv->SetDragAmount(0.0f, 0.0f, false);
    EXPECT_FALSE(sv->RestrictWithinBounds(true)) << "usable before it woke";
    go->SetActive(true);
    EXPECT_EQ(sv->movement, UIScrollView::Movement::Horizontal);
    // The panel was given no clipping here, and the waking view chose this mode for it.
    EXPECT_EQ(go->GetComponent<UIPanel>()->get_clipping(), UIDrawCall::Clipping::ConstrainButDontClip);
}

TEST_F(ScrollingTest, WrappedItemsJumpToTheOtherEndOnceTheyDriftHalfTheListAwayUnlessTheIndexIsOutOfRange)
{
    for (const bool limited : {false, true})
    {
        UIScrollView* sv = NewStrip(100);
        grid->set_enabled(false);
        grid->get_transform()->set_localPosition(Vector3(0.0f, 0.0f, 0.0f));
        // Taken while the grid is alive. Once the grid component is destroyed, the fixture's
        // member points at a dead object and must not be used.
        SE::GameObject* gridObject = grid->get_gameObject();
        // A grid left on the object could place the same children that the wrap component moves.
        SE::Object::DestroyImmediate(grid);
        UIWrapContent* wrap = gridObject->AddComponent<UIWrapContent>();
        // Off, so that items are not deactivated and only the jumping is tested.
        wrap->cullContent = false;
        if (limited)
            wrap->maxIndex = 4;
        wrap->onInitializeItem = Notification<UIWrapContent::OnInitializeItem>(listener, "Initialize");
        // With the window's centre at 200, the items at 0 to 400 are at most 200 away. Half the
        // list is 5 x 100 / 2 = 250, so none of them jumps in the first pass.
        panel->set_baseClipRegion(SE::Vector4(200.0f, 0.0f, 300.0f, 200.0f));
        Frame();
        EXPECT_EQ(Heard(), (std::vector<std::string>{"0 0 0", "1 1 1", "2 2 2", "3 3 3", "4 4 4"}))
            << "the first pass fills every item within half the list of the window's centre";
        ToolkitScrollListener::s_Heard.clear();

        // The centre moves to 300, leaving the first item 300 away, past 250. It jumps by the
        // whole length of 500 and would take index 5. No frame is needed: the move itself sets off
        // the wrapping.
        sv->MoveRelative(Vector3(-100.0f, 0.0f, 0.0f));
        SE::Transform* first = gridObject->get_transform()->GetChild(0);
        if (limited)
        {
            EXPECT_EQ(first->get_localPosition().x, 0.0f) << "index 5 is out of range";
            // An item refused for its index means that the list has an end there, so the view
            // holds to its bounds again; an endless list must switch that off.
            EXPECT_TRUE(sv->restrictWithinPanel);
            EXPECT_TRUE(Heard().empty());
        }
        else
        {
            EXPECT_EQ(first->get_localPosition().x, 500.0f);
            // The listener heard the old name "0" in "0 0 5", so the item is renamed to its new
            // index after the callback has run.
            EXPECT_EQ(ScriptRuntime::StringToUTF8(first->get_name()), "5");
            EXPECT_FALSE(sv->restrictWithinPanel);
            EXPECT_EQ(Heard(), std::vector<std::string>{"0 0 5"});
        }
        ToolkitScrollListener::s_Heard.clear();
        view->SetActive(false);
    }
}

TEST_F(ScrollingTest, CullingSwitchesOffItemsWellOutsideTheWindowButNeverTheOneUnderAFinger)
{
    for (const bool pressed : {false, true})
    {
        SCOPED_TRACE(pressed ? "pressed" : "not pressed");
        UIScrollView* sv = NewStrip(100);
        grid->set_enabled(false);
        grid->get_transform()->set_localPosition(Vector3(0.0f, 0.0f, 0.0f));
        SE::Transform* list = grid->get_transform();
        SE::Object::DestroyImmediate(grid);
        // A window 100 wide at the origin: items more than one item past its edges go off.
        panel->set_baseClipRegion(SE::Vector4(0.0f, 0.0f, 100.0f, 200.0f));
        list->get_gameObject()->AddComponent<UIWrapContent>();
        // Item 2 ends at 200, outside the range that stays on, so just the press can keep it
        // active.
        if (pressed)
            UICamera::GetMouse(0)->pressed = list->GetChild(2)->get_gameObject();
        Frame();
        // The last two jumped to the front: -200 and -100.
        const std::vector<float> places = {0.0f, 100.0f, 200.0f, -200.0f, -100.0f};
        // The centre is 0 and half the list 250: the items at 300 and 400 are past it and move
        // back by 500. Of the resulting places, -200 and 200 lie outside the limits of -150 and
        // 150.
        for (int32_t i = 0; i < 5; ++i)
        {
            SE::Transform* item = list->GetChild(i);
            EXPECT_EQ(item->get_localPosition().x, places[i]) << i;
            const bool inside = places[i] > -150.0f && places[i] < 150.0f;
            EXPECT_EQ(item->get_gameObject()->get_activeSelf(), inside || (pressed && i == 2)) << i;
        }
        EXPECT_FALSE(sv->restrictWithinPanel);
        // The mouse state is shared by the whole class, so a press left in it would outlive this
        // round.
        UICamera::GetMouse(0)->pressed = nullptr;
        view->SetActive(false);
    }
}

TEST_F(ScrollingTest, CullingMeasuresItemsFromAWindowThatIsNotCentredOnItsPanel)
{
    UIScrollView* sv = NewStrip(100);
    grid->set_enabled(false);
    grid->get_transform()->set_localPosition(Vector3(0.0f, 0.0f, 0.0f));
    SE::Transform* list = grid->get_transform();
    SE::Object::DestroyImmediate(grid);
    // A window 100 wide centred at x 200 of its panel: items stay on between 50 and 350.
    panel->set_baseClipRegion(SE::Vector4(200.0f, 0.0f, 100.0f, 200.0f));
    list->get_gameObject()->AddComponent<UIWrapContent>();
    Frame();
    auto active = [&] {
        std::vector<bool> on;
        for (int32_t i = 0; i < 5; ++i)
            on.push_back(list->GetChild(i)->get_gameObject()->get_activeSelf());
        return on;
    };
    // The items stand at 0, 100, 200, 300 and 400. None is more than 250 from the centre at 200,
    // so none jumps, and the first and last fall outside 50 to 350.
    EXPECT_EQ(active(), (std::vector<bool>{false, true, true, true, false}));
    // Scrolled by 100: the window's centre is at 300, so the items on run from 150 to 450.
    sv->MoveRelative(Vector3(-100.0f, 0.0f, 0.0f));
    // The first item is now 300 from the centre and jumps to 500, which is off at the other end;
    // 200, 300 and 400 stay on.
    EXPECT_EQ(active(), (std::vector<bool>{false, false, true, true, true}));
}

TEST_F(ScrollingTest, AHugeItemSizeLaysTheItemsOutAndWrapsThemWithoutOverflowing)
{
    NewStrip(100);
    grid->set_enabled(false);
    grid->get_transform()->set_localPosition(Vector3(0.0f, 0.0f, 0.0f));
    SE::Transform* list = grid->get_transform();
    SE::Object::DestroyImmediate(grid);
    UIWrapContent* wrap = list->get_gameObject()->AddComponent<UIWrapContent>();
    // Two items of this size already reach 2^31, one more than an int32_t holds, so positions and
    // the list's length cannot be worked out in that type.
    wrap->itemSize = 1 << 30;
    wrap->cullContent = false;
    Frame();
    // Five items of 2^30: half the list is 2.5 x 2^30, so the last two jump to the front.
    const float unit = 1073741824.0f;
    const std::vector<float> places = {0.0f, unit, 2.0f * unit, -2.0f * unit, -unit};
    // Compared exactly, as small multiples of a power of two have no rounding error in a float.
    // The items at 3 and 4 units are past 2.5 and move back by 5, to -2 and -1; the one at 2
    // stays.
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(list->GetChild(i)->get_localPosition().x, places[i]) << i;
    // Names follow the index in the endless list, which runs below zero in front of the first
    // item.
    EXPECT_EQ(ScriptRuntime::StringToUTF8(list->GetChild(3)->get_name()), "-2");
    EXPECT_EQ(ScriptRuntime::StringToUTF8(list->GetChild(4)->get_name()), "-1");
}

TEST_F(ScrollingTest, AFlickPastThePageThresholdCentresTheNextItemOfASortedGrid)
{
    UIScrollView* sv = NewStrip();
    // Centres the first cell in the window, so its neighbour needs a shift of exactly -200.
    grid->get_transform()->set_localPosition(Vector3(0.0f, 0.0f, 0.0f));
    grid->sorting = UIGrid::Sorting::Alphabetic;
    UICenterOnChild* center = grid->get_gameObject()->AddComponent<UICenterOnChild>();
    center->nextPageThreshold = 50.0f;
    Frames(3);
    ASSERT_NE(center->get_centeredObject(), nullptr);
    EXPECT_EQ(ScriptRuntime::StringToUTF8(center->get_centeredObject()->get_name()), "0");
    EXPECT_EQ(sv->centerOnChild.Get(), center);

    TouchDown(160, 120);
    Frame();
    // The finger travels 60 pixels, 10 more than the threshold.
    for (int x = 140; x >= 100; x -= 20)
    {
        TouchMove(x, 120);
        Frame();
    }
    // Cells are 200 apart, so the second becomes the nearest only past -100. Choosing by distance
    // would return to the first cell; the change to "1" has to come from the threshold.
    EXPECT_GT(ContentX(), -50.0f) << "the item in the centre is still the nearest";
    TouchUp(100, 120);
    Frames(30);
    EXPECT_EQ(ScriptRuntime::StringToUTF8(center->get_centeredObject()->get_name()), "1");
    EXPECT_NEAR(ContentX(), -200.0f, 0.01f) << "the next item in the middle of the window";
}

TEST_F(ScrollingTest, AHorizontalItemStartsAt45DegreesAndAHeldItemAfterItsDelayWithoutMoving)
{
    struct Case
    {
        int toX, toY;
        bool starts;
    };
    // From (160, 120) the first case moves 40 across and 40 along y, exactly 45 degrees, which
    // still starts the drag. The second moves 30 across and 50 along y, too steep for a horizontal
    // item.
    for (const Case& c : {Case{200, 80, true}, Case{190, 70, false}})
    {
        SE::GameObject* go = NewTarget("Item", 0.0f, 0.0f, 40.0f, 40.0f);
        UIDragDropItem* item = go->AddComponent<UIDragDropItem>();
        item->restriction = UIDragDropItem::Restriction::Horizontal;
        Frame();
        TouchDown(160, 120);
        Frame();
        TouchMove(c.toX, c.toY);
        Frame();
        EXPECT_EQ(item->get_isDragging(), c.starts) << c.toX << " " << c.toY;
        if (c.starts)
        {
            EXPECT_FALSE(go->GetComponent<SE::Collider>()->get_enabled()) << "deaf to other input while dragged";
        }
        TouchUp(c.toX, c.toY);
        Frame();
        EXPECT_FALSE(item->get_isDragging());
        EXPECT_TRUE(go->GetComponent<SE::Collider>()->get_enabled());
        // Out of the way, as the next item is placed at the same spot and would share its touches.
        go->SetActive(false);
    }

    SE::GameObject* go = NewTarget("Held", 0.0f, 0.0f, 40.0f, 40.0f);
    UIDragDropItem* held = go->AddComponent<UIDragDropItem>();
    held->restriction = UIDragDropItem::Restriction::PressAndHold;
    Frame();
    TouchDown(160, 120);
    Frame();
    // The finger does not move during these frames, so time alone can start the drag. The two
    // checks place the delay between 0.9 s and 1.1 s.
    Frames(9);
    EXPECT_FALSE(held->get_isDragging()) << "0.9 s";
    Frames(2);
    EXPECT_TRUE(held->get_isDragging()) << "past the delay, without moving";
}

TEST_F(ScrollingTest, AnItemDroppedIntoAContainerInAnotherGridLaysOutBothGrids)
{
    SE::GameObject* from = NewObject("From");
    UIGrid* fromGrid = from->AddComponent<UIGrid>();
    SE::GameObject* to = NewObject("To");
    to->get_transform()->set_position(Vector3(0.0f, 100.0f, 0.0f));
    UIGrid* toGrid = to->AddComponent<UIGrid>();
    NewCell("Resident", to, 10, 10);
    SE::GameObject* drop = NewTarget("Drop", 0.0f, 100.0f, 200.0f, 40.0f);
    drop->get_transform()->set_parent(to->get_transform());
    drop->AddComponent<UIDragDropContainer>()->reparentTarget = to->get_transform();
    SE::GameObject* go = NewTarget("Item", 0.0f, 0.0f, 40.0f, 40.0f);
    go->get_transform()->set_parent(from->get_transform());
    UIDragDropItem* item = go->AddComponent<UIDragDropItem>();
    // Both grids finish their first layout and switch off, so finding one enabled later means that
    // it was asked to lay out again.
    Frames(2);
    EXPECT_FALSE(fromGrid->get_enabled());

    TouchDown(160, 120);
    Frame();
    TouchMove(160, 60);
    Frame();
    ASSERT_TRUE(item->get_isDragging());
    // The item leaves its old parent when the drag starts, and that is when the grid behind it
    // closes the gap, not at the drop.
    EXPECT_TRUE(fromGrid->get_enabled()) << "the grid it left lays out again";
    Frame();
    // Called directly with the drop surface, so the outcome does not depend on what the touch is
    // over.
    item->StopDragging(drop);
    EXPECT_EQ(go->get_transform()->get_parent(), to->get_transform());
    EXPECT_TRUE(toGrid->get_enabled()) << "and the grid it entered";
    Frame();
    // The drop surface is itself a child of this grid and takes a cell: resident 0, surface 200,
    // item 400.
    EXPECT_EQ(go->get_transform()->get_localPosition().x, 400.0f) << "after the resident and the drop surface";
}

TEST_F(ScrollingTest, AnItemDroppedOnAContainerItCarriesGoesBackToItsOldParent)
{
    // With a drag root in the scene, a dragged item is moved below it, which the parent check
    // during the drag confirms.
    NewObject("Drag Root")->AddComponent<UIDragDropRoot>();
    SE::GameObject* from = NewObject("From");
    SE::GameObject* go = NewTarget("Item", 0.0f, 0.0f, 40.0f, 40.0f);
    go->get_transform()->set_parent(from->get_transform());
    UIDragDropItem* item = go->AddComponent<UIDragDropItem>();
    SE::GameObject* pocket = NewObject("Pocket", go);
    pocket->AddComponent<UIDragDropContainer>();
    Frames(2);

    TouchDown(160, 120);
    Frame();
    TouchMove(160, 60);
    Frame();
    ASSERT_TRUE(item->get_isDragging());
    ASSERT_EQ(go->get_transform()->get_parent(), UIDragDropRoot::root.Get());
    ScopedLogCapture log;
    // The pocket is a child of the item, and an object cannot be put under its own descendant. The
    // item therefore takes back the parent it had before the drag.
    item->StopDragging(pocket);
    EXPECT_EQ(go->get_transform()->get_parent(), from->get_transform()) << "not left under the drag root";
    EXPECT_TRUE(log.Lines().empty());
    // Ends the touch itself, which the direct call above left pressed.
    TouchUp(160, 60);
    Frame();
}

TEST_F(ScrollingTest, AnimatedPropertiesPushTheirStoredValuesIntoTheWidgetInTheLateUpdate)
{
    ToolkitScrollWidget* widget = NewCell("Animated", nullptr, 50, 50);
    SE::GameObject* go = widget->get_gameObject();
    go->AddComponent<UIPanel>();
    AnimatedWidget* size = go->AddComponent<AnimatedWidget>();
    AnimatedAlpha* fade = go->AddComponent<AnimatedAlpha>();
    AnimatedColor* tint = go->AddComponent<AnimatedColor>();
    // An exact half: rounding to the even number would give 10 and not the expected 11.
    size->width = 10.5f;
    size->height = 20.4f;
    fade->alpha = 0.25f;
    tint->color = SE::Color(1.0f, 0.0f, 0.0f, 1.0f);
    Frame();
    EXPECT_EQ(widget->get_width(), 11) << "halves away from zero";
    EXPECT_EQ(widget->get_height(), 20);
    // The values were only stored in the components' fields; this one frame carried them into the
    // widget.
    EXPECT_EQ(widget->get_color().r, 1.0f);
    EXPECT_EQ(go->GetComponent<UIPanel>()->get_alpha(), 0.25f) << "the panel on the object too";
    size->width = -3.0f;
    Frame();
    EXPECT_EQ(widget->get_width(), widget->get_minWidth()) << "never below the widget's minimum";
}

TEST_F(ScrollingTest, ADraggedObjectIgnoresTheFirstDragAndMovesOnlyAlongItsAxesAndAResizeKeepsItsMinimum)
{
    SE::GameObject* handle = NewTarget("Handle", 0.0f, 0.0f, 40.0f, 40.0f);
    SE::GameObject* moved = NewObject("Moved");
    UIDragObject* drag = handle->AddComponent<UIDragObject>();
    drag->target = moved->get_transform();
    drag->set_dragMovement(Vector3(1.0f, 0.0f, 0.0f));
    // No momentum or spring follows the release, so nothing but the drag moves the object.
    drag->dragEffect = UIDragObject::DragEffect::None;
    Frame();
    TouchDown(160, 120);
    Frame();
    TouchMove(210, 120);
    Frame();
    EXPECT_EQ(moved->get_transform()->get_position().x, 0.0f) << "the first drag only sets the reference";
    TouchMove(240, 80);
    Frame();
    // Counted from the reference at 210: 240 - 210 = 30 along x. The 40 pixels along y are
    // multiplied by the zero in the movement and vanish.
    EXPECT_EQ(moved->get_transform()->get_position(), Vector3(30.0f, 0.0f, 0.0f)) << "along x only";
    TouchUp(240, 80);
    Frame();
    handle->SetActive(false);

    ToolkitScrollWidget* widget = NewCell("Sized", nullptr, 120, 120);
    widget->set_pivot(UIWidgetPivot::TopLeft);
    // A top-left pivot at (-100, 100) with a size of 120 puts the bottom-right corner at (20,
    // -20), where the handle is made.
    widget->get_transform()->set_position(Vector3(-100.0f, 100.0f, 0.0f));
    SE::GameObject* corner = NewTarget("Corner", 20.0f, -20.0f, 20.0f, 20.0f);
    UIDragResize* resize = corner->AddComponent<UIDragResize>();
    resize->target = widget;
    Frame();
    // This is 20 right of and 20 below the middle of the screen, on the handle at (20, -20): touch
    // y grows downwards while world y grows upwards.
    TouchDown(180, 140);
    Frame();
    TouchMove(230, 190);
    Frame();
    // The move before it set the reference at (230, 190). From there this one adds 10 each way, so
    // 120 becomes 130.
    TouchMove(240, 200);
    Frame();
    EXPECT_EQ(widget->get_width(), 130) << "the bottom-right corner follows the drag from where it started";
    EXPECT_EQ(widget->get_height(), 130);
    // Now 90 short of the reference in both directions: 120 - 90 = 30, which is raised to the
    // minimum of 100.
    TouchMove(140, 100);
    Frame();
    EXPECT_EQ(widget->get_width(), 100) << "never below the minimum";
    EXPECT_EQ(widget->get_height(), 100);
    TouchUp(140, 100);
    Frame();

    ScopedLogCapture log;
    SE::GameObject* cameraObject = NewObject("Rig");
    // Left without bounds on purpose. In its first frame the component reports this under its
    // object's name and switches itself off.
    UIDraggableCamera* rig = cameraObject->AddComponent<UIDraggableCamera>();
    Frame();
    EXPECT_FALSE(rig->get_enabled());
    bool reported = false;
    for (const std::string& line : log.Lines())
        reported = reported || line.find("Rig needs the 'Root For Bounds' parameter to be set") != std::string::npos;
    EXPECT_TRUE(reported);
}
}
