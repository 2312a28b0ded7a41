// The rebuild queues: one rebuild per stage and element, parents first, elements added during a
// stage, refusals while a graphic pass runs, throwing and destroyed elements; the indexed set,
// the pools and the set-if-changed setters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptEngine/UI/CanvasUpdateRegistry.h"
#include "ScriptEngine/UI/ObjectPool.h"
#include "ScriptEngine/UI/SetPropertyUtility.h"
#include "Tests/ScriptEngine/UI/UIScriptTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"

namespace Tests
{
// Records "<name> <stage>" for every rebuild; can throw, queue another element or itself.
class RecordingElement : public ScriptObject, public virtual RevazErevav::UI::ICanvasElement
{
    SCRIPT_CLASS(RecordingElement, ScriptObject, kGameAssemblyName, "Tests", "RecordingElement")
public:
    // The fixture's SetUp and TearDown set and reset this pointer. Rebuild dereferences it without
    // a check, so an element may be rebuilt only while a CanvasUpdateRegistryTest is alive.
    static inline std::vector<std::string>* s_Log = nullptr;

    std::string name;
    // May stay null: tests that don't depend on depth register elements without a place, and the
    // registry has to accept those as well.
    RevazErevav::Transform* place = nullptr;
    bool throws = false;
    RevazErevav::UI::ICanvasElement* queueDuringPrelayout = nullptr;
    bool requeueInPreRender = false;
    bool leaveDuringLayout = false;
    bool queueNoneInPreRender = false;

    // Writes the log entry before doing anything else, so even a call that then throws or makes a
    // refused request leaves its trace. The stage is logged as its number: the expected logs show
    // 0 to 2 for the layout queue and 3 and 4 for the graphic queue.
    void Rebuild(RevazErevav::UI::CanvasUpdate executing) override
    {
        s_Log->push_back(name + " " + std::to_string(static_cast<int>(executing)));
        if (throws)
            ScriptRuntime::RaiseNew("System", "InvalidOperationException", "element broke");
        // The request is made from inside the running stage, while the registry is still walking
        // the layout queue that this call adds to.
        if (executing == RevazErevav::UI::CanvasUpdate::Prelayout && queueDuringPrelayout != nullptr)
            RevazErevav::UI::CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(queueDuringPrelayout);
        if (executing == RevazErevav::UI::CanvasUpdate::Layout && leaveDuringLayout)
            RevazErevav::UI::CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this);
        if (executing == RevazErevav::UI::CanvasUpdate::PreRender && requeueInPreRender)
            RevazErevav::UI::CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(this);
        if (executing == RevazErevav::UI::CanvasUpdate::PreRender && queueNoneInPreRender)
        {
            RevazErevav::UI::CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(nullptr);
            RevazErevav::UI::CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(nullptr);
        }
    }
    RevazErevav::Transform* get_transform() override { return place; }
    bool IsDestroyed() override { return false; }
    // The registry's refusal messages quote this text, which lets a test tell from the console
    // which element was refused.
    ScriptString* ElementText() override { return ScriptRuntime::StringNewUTF8(name.c_str()); }
};

SCRIPT_MEMBERS(RecordingElement)
{
    builder.Interface<RevazErevav::UI::ICanvasElement>();
}
}

namespace ScriptEngineTests
{
namespace
{
using namespace RevazErevav;
using namespace RevazErevav::UI;
using Tests::RecordingElement;

class CanvasUpdateRegistryTest : public UIScriptSideTest
{
protected:
    // Every test gets its own fixture object, so the log starts empty without being cleared here.
    void SetUp() override { RecordingElement::s_Log = &m_Log; }
    void TearDown() override
    {
        // The base class cleans up first, while the log pointer is still set, so a rebuild set off
        // by that cleanup would still have somewhere to write.
        UIScriptSideTest::TearDown();
        // The vector dies with the fixture while the static pointer lives on, so it has to be
        // reset here or it would dangle into the next test.
        RecordingElement::s_Log = nullptr;
    }

    // Only creates the element. Each test registers it itself, because the queue chosen and the
    // order of registration are what the tests vary.
    RecordingElement* Element(const char* name, Transform* place = nullptr)
    {
        auto* element = ScriptNew<RecordingElement>();
        element->name = name;
        element->place = place;
        return element;
    }

    std::vector<std::string> m_Log;
};

using Log = std::vector<std::string>;

TEST_F(CanvasUpdateRegistryTest, AnElementQueuedTwiceRebuildsOncePerStage)
{
    RecordingElement* element = Element("a");
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(element);
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(element);
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(element);
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(element);
    RunCanvasUpdate();
    // Four registrations give five entries, not ten: one for each of the three layout stages and
    // the two graphic stages. The element sits in both queues at once, and the layout queue is
    // worked off first.
    EXPECT_EQ(m_Log, (Log{"a 0", "a 1", "a 2", "a 3", "a 4"}));
    EXPECT_EQ(CanvasUpdateRegistry::get_instance()->LayoutQueueCount(), 0);
    EXPECT_EQ(CanvasUpdateRegistry::get_instance()->GraphicQueueCount(), 0);

    m_Log.clear();
    RunCanvasUpdate();
    EXPECT_TRUE(m_Log.empty()) << "a pass empties both queues";
}

TEST_F(CanvasUpdateRegistryTest, LayoutRunsParentsFirstAndEachStageOverEveryElement)
{
    // Root carries no element. It only puts the three others at different depths below it.
    RectTransform* root = MakeRect("Root");
    RectTransform* one = MakeRect("One", root);
    RectTransform* two = MakeRect("Two", one);
    RectTransform* three = MakeRect("Three", two);
    // Registered as 3, 1, 2, so neither the order of registration nor its reverse could produce
    // the expected 1, 2, 3.
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(Element("depth3", three));
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(Element("depth1", one));
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(Element("depth2", two));
    RunCanvasUpdate();
    // The outer loop is the stage and the inner one the element: all three finish stage 0 before
    // the first enters stage 1. A child can therefore rely on its parent having finished the same
    // stage.
    EXPECT_EQ(m_Log, (Log{"depth1 0", "depth2 0", "depth3 0", "depth1 1", "depth2 1", "depth3 1", "depth1 2",
                          "depth2 2", "depth3 2"}));
}

TEST_F(CanvasUpdateRegistryTest, AnElementQueuedDuringPrelayoutGetsThatStageAndTheLaterOnes)
{
    RecordingElement* late = Element("late");
    RecordingElement* first = Element("first");
    first->queueDuringPrelayout = late;
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(first);
    RunCanvasUpdate();
    // "late 0" is the telling entry. A stage that fixed its element count before starting would
    // miss the newcomer and first rebuild it in stage 1.
    EXPECT_EQ(m_Log, (Log{"first 0", "late 0", "first 1", "late 1", "first 2", "late 2"}));
}

TEST_F(CanvasUpdateRegistryTest, RequeueingDuringTheGraphicPassIsRefused)
{
    RecordingElement* graphic = Element("graphic");
    graphic->requeueInPreRender = true;
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(graphic);
    // The capture has to exist before the pass runs, since the refusal is printed during it.
    ConsoleCapture console;
    RunCanvasUpdate();
    EXPECT_NE(console.Text().find("Trying to add graphic for graphic rebuild while we are already inside a graphic "
                                  "rebuild loop. This is not supported."),
              std::string::npos)
        << console.Text();
    // Only the request is refused. The element that made it still gets the second graphic stage.
    EXPECT_EQ(m_Log, (Log{"graphic 3", "graphic 4"}));
    // A second pass shows that the refused request was dropped and not kept for later.
    m_Log.clear();
    RunCanvasUpdate();
    EXPECT_TRUE(m_Log.empty());
}

// The refusals name the element by its text form, which for none is empty.
TEST_F(CanvasUpdateRegistryTest, NoneHandedOverDuringTheGraphicPassIsRefusedByAnEmptyName)
{
    RecordingElement* graphic = Element("graphic");
    graphic->queueNoneInPreRender = true;
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(graphic);
    ConsoleCapture console;
    RunCanvasUpdate();
    // The two spaces after "add" matter: the empty name stands between them. The same goes for
    // "remove" in the next message.
    EXPECT_NE(console.Text().find("Trying to add  for graphic rebuild while we are already inside a graphic rebuild "
                                  "loop. This is not supported."),
              std::string::npos)
        << console.Text();
    EXPECT_NE(console.Text().find("Trying to remove  from rebuild list while we are already inside a rebuild loop. "
                                  "This is not supported."),
              std::string::npos)
        << console.Text();
    // Neither null call disturbs the running pass, and the element that made them still completes
    // both stages.
    EXPECT_EQ(m_Log, (Log{"graphic 3", "graphic 4"}));
}

TEST_F(CanvasUpdateRegistryTest, LeavingDuringTheLayoutPassLeavesOnlyTheGraphicQueue)
{
    RecordingElement* element = Element("leaver");
    element->leaveDuringLayout = true;
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(element);
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(element);
    ConsoleCapture console;
    RunCanvasUpdate();
    EXPECT_NE(console.Text().find("Trying to remove leaver from rebuild list while we are already inside a rebuild "
                                  "loop. This is not supported."),
              std::string::npos)
        << console.Text();
    // The request comes in stage 1. The layout queue is being walked and refuses it, so stage 2
    // still runs. The graphic queue is idle at that moment and lets the element go, so 3 and 4 are
    // missing.
    EXPECT_EQ(m_Log, (Log{"leaver 0", "leaver 1", "leaver 2"})) << "it left the graphic queue";
}

TEST_F(CanvasUpdateRegistryTest, AThrowingElementIsLoggedAndTheNextStillRuns)
{
    RectTransform* root = MakeRect("Root");
    RecordingElement* broken = Element("broken", root);
    broken->throws = true;
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(broken);
    // Registered after the broken element, so it only runs if the exception is caught for each
    // element and doesn't end the whole stage.
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(Element("next", root));
    ConsoleCapture console;
    RunCanvasUpdate();
    EXPECT_NE(console.Text().find("element broke"), std::string::npos) << console.Text();
    // An element that threw in stage 3 is not dropped from the queue: it is called again in stage
    // 4.
    EXPECT_EQ(m_Log, (Log{"broken 3", "next 3", "broken 4", "next 4"}));
}

TEST(IndexedSetTest, RemovalMovesTheLastElementIntoTheHole)
{
    Collections::IndexedSet<int> set;
    for (int value : {10, 20, 30, 40})
        set.Add(value);
    // Adding a value that is already there is quietly ignored, so the count stays at 4 and the
    // index of 20 doesn't change.
    set.Add(20);
    EXPECT_EQ(set.Count(), 4);
    EXPECT_TRUE(set.Remove(20));
    EXPECT_FALSE(set.Remove(20));
    // 10, 20, 30, 40 without 20 becomes 10, 40, 30. The last value fills index 1, and the map from
    // value to index has to follow, which the next line checks.
    EXPECT_EQ(set[1], 40);
    EXPECT_EQ(set.IndexOf(40), 1);
    EXPECT_EQ(set.IndexOf(20), -1);
    EXPECT_TRUE(set.Contains(30));

    // Both matches sit side by side, 40 at index 1 and 30 at index 2. A walk that fills the hole
    // with the last element and then steps on would pass over 30.
    set.RemoveAll([](int value) { return value >= 30; });
    EXPECT_EQ(set.Count(), 1);
    EXPECT_EQ(set[0], 10);

    for (int value : {5, 7, 1})
        set.Add(value);
    // The set holds 10, 5, 7, 1 and becomes 1, 5, 7, 10, so 10 goes from index 0 to index 3.
    // Sorting has to renew the map along with the list.
    set.Sort([](int a, int b) { return a - b; });
    EXPECT_EQ(set[0], 1);
    EXPECT_EQ(set.IndexOf(10), 3);
    set.Set(0, 2);
    EXPECT_EQ(set.IndexOf(2), 0);
    // Replacing a value must also take the old one out of the map, or 1 would still be found at
    // index 0.
    EXPECT_EQ(set.IndexOf(1), -1);
}

TEST(IndexedSetTest, InsertionAndEnumerationAreRefused)
{
    Collections::IndexedSet<int> set;
    set.Add(1);
    set.Add(2);
    EXPECT_EQ(RaisedBy([&] { set.Insert(0, 3); }),
              "System.NotSupportedException: Random Insertion is semantically invalid, since this structure does not "
              "guarantee ordering.");
    // rfind with position 0 can only match at the start of the text, so this checks the exception
    // type and leaves its message open.
    EXPECT_EQ(RaisedBy([&] { set.GetEnumerator(); }).rfind("System.NotImplementedException", 0), 0u);
    // 2 already sits at index 1. Storing it at index 0 as well would give one value two places,
    // which the map can't express.
    EXPECT_EQ(RaisedBy([&] { set.Set(0, 2); }).rfind("System.ArgumentException", 0), 0u);
    EXPECT_EQ(set[0], 1);
}

// An index outside the set is refused as the platform's list refuses it, and the set is left
// as it was.
TEST(IndexedSetTest, AnIndexOutsideTheSetIsRefused)
{
    Collections::IndexedSet<int> set;
    set.Add(1);
    set.Add(2);
    // One index below the range, one just past the end of two elements, and one far outside.
    for (int32_t index : {-1, 2, 1 << 30})
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(RaisedBy([&] { set.RemoveAt(index); }).rfind("System.ArgumentOutOfRangeException", 0), 0u);
        EXPECT_EQ(RaisedBy([&] { (void)set[index]; }).rfind("System.ArgumentOutOfRangeException", 0), 0u);
        // 3 is not in the set, so the index is the only possible reason for the refusal. The last
        // check of this test then shows that 3 didn't reach the map before the index was examined.
        EXPECT_EQ(RaisedBy([&] { set.Set(index, 3); }).rfind("System.ArgumentOutOfRangeException", 0), 0u);
    }
    EXPECT_EQ(set.Count(), 2);
    EXPECT_EQ(set.IndexOf(1), 0);
    EXPECT_EQ(set.IndexOf(2), 1);
    EXPECT_FALSE(set.Contains(3));
}

// A comparison that is no strict order (each element "before" every other) scrambles the order
// but never the set: every element stays once, at the index the map gives it.
TEST(IndexedSetTest, SortingWithAComparisonThatIsNoOrderKeepsTheSet)
{
    Collections::IndexedSet<int> set;
    for (int value = 0; value < 200; ++value)
        set.Add(value);
    // std::sort has undefined behaviour with such a comparison and could run past its range, so
    // Sort must not depend on the order being consistent.
    set.Sort([](int, int) { return -1; });
    ASSERT_EQ(set.Count(), 200);
    for (int value = 0; value < 200; ++value)
    {
        const int32_t index = set.IndexOf(value);
        // Each of the 200 values has an index that leads back to it. With a count of 200 this
        // means that none was lost or doubled.
        ASSERT_GE(index, 0) << value;
        EXPECT_EQ(set[index], value);
    }
}

TEST(ObjectPoolTest, CountsAndADoubleReleaseReportedWithoutAPush)
{
    using IntList = System::Collections::Generic::List<int32_t>;
    // No action on Get, and a clearing action on Release, so lists come out of the pool empty
    // because they were emptied on the way in.
    ObjectPool<IntList> pool(nullptr, &ClearList<IntList>);
    IntList* a = pool.Get();
    IntList* b = pool.Get();
    EXPECT_EQ(pool.countAll(), 2);
    EXPECT_EQ(pool.countActive(), 2);
    a->Add(4);
    pool.Release(a);
    EXPECT_EQ(a->Count(), 0) << "the release action clears";
    EXPECT_EQ(pool.countInactive(), 1);
    {
        ConsoleCapture console;
        // A second push would let two later Get calls hand out the same list to two users. The
        // pool reports the mistake and leaves its count at 1.
        pool.Release(a);
        EXPECT_NE(console.Text().find("Internal error. Trying to destroy object that is already released to pool."),
                  std::string::npos);
    }
    EXPECT_EQ(pool.countInactive(), 1);
    // None is refused before the release action touches it, and never handed out later.
    EXPECT_EQ(RaisedBy([&] { pool.Release(nullptr); }).rfind("System.NullReferenceException", 0), 0u);
    EXPECT_EQ(pool.countInactive(), 1);
    pool.Release(b);
    EXPECT_EQ(pool.countActive(), 0);
    // The pool works as a stack: b was released last and comes out first. The total stays at 2
    // afterwards because both calls were served from released lists.
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(pool.countAll(), 2);
}

TEST_F(CanvasUpdateRegistryTest, SettersStoreOnlyAChange)
{
    Color color(1, 1, 1, 1);
    // Each setter returns whether it stored something, which tells the caller whether there is
    // anything to update.
    EXPECT_FALSE(SetPropertyUtility::SetColor(color, Color(1, 1, 1, 1)));
    EXPECT_TRUE(SetPropertyUtility::SetColor(color, Color(1, 1, 1, 0.5f)));
    EXPECT_EQ(color.a, 0.5f);

    float value = 2;
    EXPECT_FALSE(SetPropertyUtility::SetStruct(value, 2.0f));
    EXPECT_TRUE(SetPropertyUtility::SetStruct(value, 3.0f));

    RectTransform* rect = MakeRect("Held");
    Transform* held = nullptr;
    EXPECT_FALSE(SetPropertyUtility::SetClass<Transform>(held, nullptr));
    EXPECT_TRUE(SetPropertyUtility::SetClass<Transform>(held, rect));
    EXPECT_FALSE(SetPropertyUtility::SetClass<Transform>(held, rect));
    // held keeps pointing at the destroyed object. The engine's equality treats that as equal to
    // null, so setting null afterwards counts as no change.
    RevazErevav::Object::DestroyImmediate(rect->get_gameObject());
    m_Made.clear();
    EXPECT_FALSE(SetPropertyUtility::SetClass<Transform>(held, nullptr)) << "a destroyed object equals none";
}
}
}
