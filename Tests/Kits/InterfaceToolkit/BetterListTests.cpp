/*
 * Drives BetterList directly and compares both its element count and its public buffer with what
 * growth, trimming, removal, sorting and enumeration should leave there. Elements copies the slots
 * below size into a plain vector, while direct reads of buffer look at the slots beyond them. Sort
 * takes a script delegate, so a comparer is found by name in the registered methods of
 * BetterListComparers and then wrapped. The call counter of that class is static and outlives a
 * sort, so it has to be zeroed before each measured one.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "Kits/InterfaceToolkit/Internal/BetterList.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Values/Vectors.h"
#include "Tests/Kits/InterfaceToolkit/ToolkitTestSupport.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;

// Comparers for the sorts: by value, by key only (ties keep their order), and one that counts
// its calls and never asks for an exchange.
class BetterListComparers : public ScriptObject
{
    SCRIPT_CLASS(BetterListComparers, ScriptObject, kGameAssemblyName, "", "BetterListComparers")
public:
    // The sign of the difference gives the order: 3 against 1 yields 2, so 3 belongs after 1. This
    // holds as long as the difference fits in 32 bits, as it does for the small values sorted
    // here.
    static int32_t Ascending(int32_t left, int32_t right) { return left - right; }
    // Only x is compared, which leaves y free to tag an element: (1, 1) and (1, 3) tie with 0.
    static int32_t ByKey(SE::Vector2 left, SE::Vector2 right) { return left.x > right.x ? 1 : (left.x < right.x ? -1 : 0); }
    // Answering 0 to every pair makes any input look sorted, so s_Calls ends up as the number of
    // comparisons in a sort that exchanges nothing.
    static int32_t Counting(int32_t, int32_t)
    {
        ++s_Calls;
        return 0;
    }
    // Not an order: every element belongs after every other.
    static int32_t AlwaysAfter(int32_t, int32_t) { return 1; }
    static inline int32_t s_Calls = 0;
};

SCRIPT_MEMBERS(BetterListComparers)
{
    SCRIPT_METHOD(Ascending);
    SCRIPT_METHOD(ByKey);
    SCRIPT_METHOD(Counting);
    SCRIPT_METHOD(AlwaysAfter);
}

namespace
{
// Matches the registered name exactly and gives nullptr when no method has it.
const ScriptMethod* ComparerMethod(const char* name)
{
    ScriptClass* klass = ScriptClassOf<BetterListComparers>();
    for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(klass); ++i)
        if (std::string(ScriptRuntime::MethodGetName(ScriptRuntime::ClassGetMethod(klass, i))) == name)
            return ScriptRuntime::ClassGetMethod(klass, i);
    return nullptr;
}

template <class T>
typename BetterList<T>::CompareFunc* Comparer(const char* name)
{
    // The comparers are static, hence the null target. The delegate type follows T, so the name
    // must belong to a comparer that takes T: "ByKey" goes with Vector2, the others with int32_t.
    return ScriptDelegateCreate<typename BetterList<T>::CompareFunc>(nullptr, ComparerMethod(name));
}

template <class T>
std::vector<T> Elements(BetterList<T>* list)
{
    // Stops at size, not at the buffer's length, so spare and stale slots stay out. With size 0
    // the buffer is not touched, and it may then be null.
    std::vector<T> out;
    for (int32_t i = 0; i < list->size; ++i)
        out.push_back((*list->buffer)[i]);
    return out;
}

BetterList<int32_t>* ListOf(std::initializer_list<int32_t> values)
{
    // Filling through Add leaves spare capacity: three values sit in a buffer of 32 slots, so
    // tests may read the slots just past the last element.
    auto* list = ScriptNew<BetterList<int32_t>>();
    for (int32_t v : values)
        list->Add(v);
    return list;
}

TEST(BetterListTest, GrowsThroughDoublingCapacitiesAndAfterATrimToTwiceTheCount)
{
    auto* list = ScriptNew<BetterList<int32_t>>();
    EXPECT_EQ(list->buffer, nullptr);
    std::vector<int32_t> capacities;
    for (int32_t i = 0; i < 65; ++i)
    {
        // Only changes of capacity are recorded. The 1st Add makes 32 slots, the 33rd needs 64 and
        // the 65th needs 128, which is why the loop runs to 65.
        list->Add(i);
        if (capacities.empty() || capacities.back() != list->buffer->GetLength())
            capacities.push_back(list->buffer->GetLength());
    }
    EXPECT_EQ(capacities, (std::vector<int32_t>{32, 64, 128}));
    EXPECT_EQ(list->size, 65);

    struct Case
    {
        int32_t count, nextCapacity;
    };
    // The count is doubled with 32 as the floor: 5 gives 10 and is raised to 32, 20 gives 40, 32
    // gives 64.
    for (const Case& c : {Case{5, 32}, Case{20, 40}, Case{32, 64}})
    {
        auto* trimmed = ScriptNew<BetterList<int32_t>>();
        for (int32_t i = 0; i < c.count; ++i)
            trimmed->Add(i);
        // ToArray trims the buffer to exactly the elements, so the next Add finds no spare slot
        // and has to grow.
        ScriptArrayOf<int32_t>* array = trimmed->ToArray();
        EXPECT_EQ(array, trimmed->buffer) << "the storage itself is handed out";
        EXPECT_EQ(array->GetLength(), c.count);
        trimmed->Add(99);
        EXPECT_EQ(trimmed->buffer->GetLength(), c.nextCapacity) << c.count;
        EXPECT_EQ(Elements(trimmed).back(), 99);
        EXPECT_EQ(Elements(trimmed).front(), 0);
    }

    auto* empty = ScriptNew<BetterList<int32_t>>();
    empty->Add(1);
    empty->Clear();
    // With no elements left ToArray drops the buffer altogether, and the following Add starts
    // again from 32 slots.
    EXPECT_EQ(empty->ToArray(), nullptr);
    EXPECT_EQ(empty->buffer, nullptr);
    empty->Add(2);
    EXPECT_EQ(empty->buffer->GetLength(), 32);
}

TEST(BetterListTest, InsertAppendsOutsideTheElementsAndRemovalsResetTheVacatedSlot)
{
    BetterList<int32_t>* list = ListOf({1, 2, 3});
    // Both -1 and the current size append, giving 1, 2, 3, 7, 8. Then 0 goes in front, and 9 at
    // index 2 lands between 1 and 2.
    list->Insert(-1, 7);
    list->Insert(list->size, 8);
    list->Insert(0, 0);
    list->Insert(2, 9);
    EXPECT_EQ(Elements(list), (std::vector<int32_t>{0, 1, 9, 2, 3, 7, 8}));

    BetterList<int32_t>* twice = ListOf({4, 5, 4, 6});
    // Only the first match goes: the 4 at index 0 is removed, the one at index 2 stays and moves
    // down.
    EXPECT_TRUE(twice->Remove(4));
    EXPECT_EQ(Elements(twice), (std::vector<int32_t>{5, 4, 6}));
    EXPECT_EQ((*twice->buffer)[3], 0) << "the vacated last slot";
    EXPECT_FALSE(twice->Remove(42));
    // Three elements remain, so -1 and 3 both lie outside them and must change nothing, although
    // slot 3 exists in the buffer.
    twice->RemoveAt(-1);
    twice->RemoveAt(3);
    EXPECT_EQ(twice->size, 3);
    twice->RemoveAt(0);
    EXPECT_EQ(Elements(twice), (std::vector<int32_t>{4, 6}));
    EXPECT_EQ((*twice->buffer)[2], 0);
    EXPECT_EQ(twice->Pop(), 6);
    EXPECT_EQ((*twice->buffer)[1], 0);
    EXPECT_EQ(twice->IndexOf(4), 0);
    EXPECT_EQ(twice->IndexOf(6), -1);

    auto* vectors = ScriptNew<BetterList<SE::Vector3>>();
    // This list has never had a buffer: Pop gives a zero vector and must not take size below 0.
    const SE::Vector3 popped = vectors->Pop();
    EXPECT_EQ(popped.x, 0.0f);
    EXPECT_EQ(vectors->size, 0);
    EXPECT_FALSE(vectors->Remove(SE::Vector3(0, 0, 0)));
    EXPECT_EQ(vectors->IndexOf(SE::Vector3(0, 0, 0)), -1);
}

TEST(BetterListTest, ClearKeepsStaleSlotsReadableButOutOfTheElements)
{
    BetterList<int32_t>* list = ListOf({11, 12});
    list->Clear();
    // Clear resets only the count, so 11 is still in its slot and the indexer, which checks
    // against the capacity, can read it.
    EXPECT_EQ(list->get_Item(0), 11);
    EXPECT_EQ(list->get_Item(31), 0) << "the indexer reaches the whole capacity";
    EXPECT_FALSE(list->Contains(11));
    // Writing past the elements fills a slot without making it an element.
    list->set_Item(5, 3);
    EXPECT_EQ(list->size, 0);
    EXPECT_EQ(Raised([&] { list->get_Item(32); }), "IndexOutOfRangeException: Array index is out of range.");
    EXPECT_EQ(Raised([&] { list->set_Item(-1, 0); }), "IndexOutOfRangeException: Array index is out of range.");
    list->Release();
    EXPECT_EQ(list->buffer, nullptr);
    // Without a buffer the failure is a null reference, not an index out of range.
    EXPECT_EQ(Raised([&] { list->get_Item(0); }),
              "NullReferenceException: Object reference not set to an instance of an object");
}

TEST(BetterListTest, ElementsCompareByTheirOwnEquality)
{
    auto* texts = ScriptNew<BetterList<ScriptString*>>();
    // The null entry comes first, so the search for the text has to get past it before it matches
    // at index 1.
    texts->Add(nullptr);
    texts->Add(Text("menu"));
    EXPECT_EQ(texts->IndexOf(Text("menu")), 1) << "equal text, another string";
    EXPECT_TRUE(texts->Remove(nullptr));
    EXPECT_EQ(texts->size, 1);

    auto* vectors = ScriptNew<BetterList<SE::Vector3>>();
    vectors->Add(SE::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(vectors->Contains(SE::Vector3(1.0f, 2.0f, 3.0f)));
    EXPECT_FALSE(vectors->Contains(SE::Vector3(1.0f, 2.0f, 3.000001f))) << "exact, not approximate";

    auto* objects = ScriptNew<BetterList<ScriptObject*>>();
    ScriptObject* first = ScriptNew<BetterList<int32_t>>();
    objects->Add(first);
    // Two empty lists are alike in content but are different objects; only the very same object is
    // found.
    EXPECT_FALSE(objects->Contains(ScriptNew<BetterList<int32_t>>()));
    EXPECT_TRUE(objects->Contains(first));
}

TEST(BetterListTest, SortIsStableAndPassesOnceOverSortedElements)
{
    BetterList<int32_t>* list = ListOf({3, 1, 2});
    list->Sort(Comparer<int32_t>("Ascending"));
    EXPECT_EQ(Elements(list), (std::vector<int32_t>{1, 2, 3}));

    auto* keyed = ScriptNew<BetterList<SE::Vector2>>();
    // y is the position at insertion. Sorted by x, tag 4 comes first, then 1 and 3 for x = 1, then
    // 0 and 2 for x = 2; a sort that reordered ties would swap tags within a group.
    for (SE::Vector2 v : {SE::Vector2(2, 0), SE::Vector2(1, 1), SE::Vector2(2, 2), SE::Vector2(1, 3), SE::Vector2(0, 4)})
        keyed->Add(v);
    keyed->Sort(Comparer<SE::Vector2>("ByKey"));
    std::vector<float> tags;
    for (const SE::Vector2& v : Elements(keyed))
        tags.push_back(v.y);
    EXPECT_EQ(tags, (std::vector<float>{4, 1, 3, 0, 2}));

    for (int32_t count : {0, 1, 2, 7})
    {
        auto* counted = ScriptNew<BetterList<int32_t>>();
        for (int32_t i = 0; i < count; ++i)
            counted->Add(i);
        BetterListComparers::s_Calls = 0;
        counted->Sort(Comparer<int32_t>("Counting"));
        // One pass over 7 sorted elements compares 6 neighbouring pairs; below two elements there
        // is no pair and the comparer is never called.
        EXPECT_EQ(BetterListComparers::s_Calls, count < 2 ? 0 : count - 1) << count;
    }
    BetterListComparers::s_Calls = 0;
    // A single element needs no comparison, so the null comparer goes unnoticed; with two elements
    // it is called and raises.
    ListOf({1})->Sort(nullptr);
    EXPECT_EQ(Raised([] { ListOf({2, 1})->Sort(nullptr); }),
              "NullReferenceException: Object reference not set to an instance of an object");
}

TEST(BetterListTest, SortWithAComparerThatIsNoOrderStopsWithAnErrorAndKeepsEveryElement)
{
    for (int32_t count : {2, 3, 8})
    {
        auto* list = ScriptNew<BetterList<int32_t>>();
        for (int32_t i = 0; i < count; ++i)
            list->Add(i);
        // A new capture for each count, so exactly one line is expected every time.
        ScopedLogCapture log;
        list->Sort(Comparer<int32_t>("AlwaysAfter"));
        ASSERT_EQ(log.Lines().size(), 1u) << count;
        EXPECT_EQ(log.Lines()[0], "BetterList.Sort: the comparer gives no consistent order; the list was left partly sorted.");
        std::vector<int32_t> kept = Elements(list);
        // The order after an abandoned sort is not specified, so the copy is sorted first and only
        // the set of values, 0 to count - 1, is compared.
        std::sort(kept.begin(), kept.end());
        std::vector<int32_t> all(static_cast<std::size_t>(count));
        for (int32_t i = 0; i < count; ++i)
            all[static_cast<std::size_t>(i)] = i;
        EXPECT_EQ(kept, all) << count;
    }

    // A consistent comparer on reversed input needs every exchanging pass it may take.
    BetterList<int32_t>* reversed = ListOf({6, 5, 4, 3, 2, 1, 0});
    ScopedLogCapture log;
    reversed->Sort(Comparer<int32_t>("Ascending"));
    // The stop meant for inconsistent comparers must not cut this longest legitimate sort short.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(Elements(reversed), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
}

TEST(BetterListTest, EnumerationRereadsTheListAtEveryStep)
{
    BetterList<int32_t>* list = ListOf({1, 2, 3});
    std::vector<int32_t> seen;
    // The enumerator goes by index. At 1 the list becomes 1, 2, 3, 4; at 2 the first element
    // leaves and 2, 3, 4 remain. The next index, 2, now holds 4, so 3 is never seen.
    auto walk = list->GetEnumerator();
    while (walk.MoveNext())
    {
        seen.push_back(walk.get_Current());
        if (walk.get_Current() == 1)
            list->Add(4);
        if (walk.get_Current() == 2)
            list->RemoveAt(0);
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 4})) << "3 shifted under the enumerator";
    EXPECT_FALSE(walk.MoveNext());

    auto absent = ScriptNew<BetterList<int32_t>>()->GetEnumerator();
    EXPECT_FALSE(absent.MoveNext());
    auto disposed = list->GetEnumerator();
    // Disposing ends the walk even though the list still holds elements.
    disposed.Dispose();
    EXPECT_FALSE(disposed.MoveNext());
    EXPECT_EQ(Raised([&] { list->GetEnumerator().Reset(); }), "NotSupportedException: Specified method is not supported.");
}
}
