// The world map's icons and roads over the real save service: reachability from the level
// records (the town always, an empty node as the level after it), completion and perfection, and
// the roads drawn up to the next reachable level or a road still to build.
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/FrontEnd/Map/HiScaler.h"
#include "Game/FrontEnd/Map/MapActions.h"
#include "Game/FrontEnd/Map/MapModel.h"
#include "Game/FrontEnd/Map/MapPaths.h"
#include "Game/FrontEnd/Map/MapView.h"
#include "Kits/InterfaceToolkit/Tweens/TweenScale.h"
#include "Tests/Game/FrontEnd/MapChain.h"
#include "Tests/Game/Progress/ProgressFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace FrontEndTests
{
namespace
{
namespace SE = RevazErevav;
using namespace Corvane::Speck;

// The callback is a plain function and can only report through a global. A test that reads it sets
// it to null first, so an icon left by another test cannot pass for a new one.
MapIcon* g_ChangedTo = nullptr;
void RecordLevelChange(const CvCallback&, MapIcon* icon)
{
    g_ChangedTo = icon;
}

class MapIconTest : public progress_tests::ProgressTest
{
protected:
    void SetUp() override
    {
        ProgressTest::SetUp();
        // The icons read their level records from the save service, so the services must exist
        // before an icon wakes.
        MakeServices();
    }

    // The icon is linked after the last one in m_Chain and comes back inactive. The caller
    // activates it once its links are final.
    MapIcon* Icon(const char* name, WorldType world, int32_t level, float x)
    {
        // Its fields are in place before it wakes, as a scene's are.
        SE::GameObject* object = Object(name);
        object->SetActive(false);
        return AddChainIcon(m_Chain, object, world, level, x);
    }
    // Town (-60), node, forest 1 (0), node, node, forest 2 (90); awake once linked.
    void MakeChain()
    {
        // The tests use these places as indices: 0 is the town, 1 a node, 2 forest 1, 3 and 4
        // nodes, 5 forest 2. A node is an icon of the debug world with level 0.
        Icon("Town", WorldType::village, 0, -60.0f);
        Icon("Node1", WorldType::debug, 0, -30.0f);
        Icon("Forest1", WorldType::forest, 1, 0.0f);
        Icon("Node2", WorldType::debug, 0, 30.0f);
        Icon("Node3", WorldType::debug, 0, 60.0f);
        Icon("Forest2", WorldType::forest, 2, 90.0f);
        // Waking waits for the whole chain, because an icon gets its next link only when the one
        // after it is added.
        for (MapIcon* icon : m_Chain)
            icon->get_gameObject()->SetActive(true);
    }
    ScriptArrayOf<MapIcon*>* Icons()
    {
        auto* icons = ScriptNewArray<MapIcon*>(static_cast<int32_t>(m_Chain.size()));
        for (size_t i = 0; i < m_Chain.size(); ++i)
            (*icons)[static_cast<int32_t>(i)] = m_Chain[i];
        return icons;
    }
    // The result is null for a level that has no stored record, so a test about to read its fields
    // checks for that first.
    LevelRecord* Stored(const char* levelId)
    {
        return m_Save->get_savedLevelRecords()->GetLevelRecord(Framework::Text(levelId));
    }
    // The record goes straight into the save, without an icon. It is marked as reached by road
    // even when not completed, so the two conditions can be tested apart.
    void StoreRecord(const char* levelId, bool completed, int villagers)
    {
        auto* record = ScriptNew<LevelRecord>();
        record->levelId = Framework::Text(levelId);
        record->isCompleted = completed;
        record->isAccessibleByRoad = true;
        // Each villager gets a name of its own, so the number found equals the argument: 3 gives
        // villager0, villager1 and villager2.
        for (int i = 0; i < villagers; ++i)
            record->villagersFound->Add(Framework::Text(("villager" + std::to_string(i)).c_str()));
        m_Save->get_savedLevelRecords()->SaveLevelRecord(record->levelId, record);
    }

    std::vector<MapIcon*> m_Chain;
};
}

TEST_F(MapIconTest, TheTownIsReachableOnAFreshSaveAndAnEmptyNodeAsTheLevelAfterIt)
{
    MakeChain();
    MapIcon* town = m_Chain[0];
    MapIcon* node = m_Chain[1];
    MapIcon* forest = m_Chain[2];
    EXPECT_TRUE(town->get_isTown());
    EXPECT_FALSE(node->get_isLevel());
    EXPECT_EQ(Framework::Utf8(node->get_levelId()), "");
    EXPECT_EQ(Framework::Utf8(forest->get_levelId()), "Forest 1-1");
    EXPECT_EQ(town->get_nextPlayableIcon(), forest);
    EXPECT_EQ(forest->get_previousPlayableIcon(), town);
    EXPECT_NE(town->get_gameObject()->GetComponent<SE::BoxCollider>(), nullptr) << "icons take clicks";

    // Building the chain must not write to the save. The town is reachable without a record, while
    // forest 1 needs one that says so.
    EXPECT_EQ(Stored("Brambleton"), nullptr) << "a fresh record is not stored before it changes";
    EXPECT_TRUE(town->get_isReachableByRoad());
    EXPECT_FALSE(forest->get_isReachableByRoad());
    EXPECT_FALSE(node->get_isReachableByRoad());

    // One setter call is seen in two places: the node before forest 1 answers as that level does,
    // and the level's record is now stored.
    forest->set_isReachableByRoad(true);
    EXPECT_TRUE(node->get_isReachableByRoad());
    ASSERT_NE(Stored("Forest 1-1"), nullptr);
    EXPECT_TRUE(Stored("Forest 1-1")->isAccessibleByRoad);

    // An empty node ending the chain counts as unreachable, with a warning.
    MapIcon* end = Icon("EndNode", WorldType::debug, 0, 120.0f);
    // The new node is linked after forest 2 and has no next icon, so there is no level whose
    // answer it could take.
    end->get_gameObject()->SetActive(true);
    ConsoleCapture console;
    EXPECT_FALSE(end->get_isReachableByRoad());
    EXPECT_NE(console.Text().find(" Unexpected empty node EndNode does not have a next icon. Should not end on an empty node."),
              std::string::npos)
        << console.Text();
}

TEST_F(MapIconTest, EmptyNodesThatLeadBackToThemselvesReachNoLevelAndEndTheirRoad)
{
    // Town, then two empty nodes linked to each other both ways: a damaged map's chain.
    Icon("Town", WorldType::village, 0, -60.0f);
    MapIcon* first = Icon("Node1", WorldType::debug, 0, -30.0f);
    MapIcon* second = Icon("Node2", WorldType::debug, 0, 0.0f);
    // Icon has already linked Node1 to Node2, and these two lines close the ring. Forwards it runs
    // Node1, Node2, Node1, and backwards Node2, Node1, Node2. Node1 loses its link back to the
    // town, so neither walk meets a level.
    second->m_nextIcon = first;
    first->m_previousIcon = second;
    for (MapIcon* icon : m_Chain)
        icon->get_gameObject()->SetActive(true);

    // The walk from the town goes through Node1 and Node2 and comes to Node1 again. It must notice
    // this and give null, or it would never end.
    EXPECT_EQ(m_Chain[0]->get_nextPlayableIcon(), nullptr);
    EXPECT_EQ(second->get_previousPlayableIcon(), nullptr);
    ConsoleCapture console;
    EXPECT_FALSE(first->get_isReachableByRoad());
    EXPECT_NE(console.Text().find(" Empty node Node1 leads back to itself and reaches no level."), std::string::npos)
        << console.Text();

    SE::GameObject* linePrefab = Object("RoadPrefab");
    linePrefab->AddComponent<SE::LineRenderer>();
    auto* paths = Object("Paths")->AddComponent<MapPaths>();
    paths->m_lineRendererPrefab = linePrefab->GetComponent<SE::LineRenderer>();
    EXPECT_TRUE(paths->ShowPaths(Icons())) << "the town's road has nowhere to go";
    // The lines drawn are Node1 to Node2 and Node2 to Node1. There the walk is back at its start
    // and must stop, so the count is 2.
    paths->DrawLinesUntilNextPlayableLevel(first);
    EXPECT_EQ(paths->get_pathInstances()->Count(), 2) << "one line from each node, then the road ends";
}

TEST_F(MapIconTest, TheFurthestReachedLevelOfAChainOfLevelsThatLoopsIsTheLastBeforeTheLoop)
{
    MapIcon* town = Icon("Town", WorldType::village, 0, -60.0f);
    MapIcon* forest = Icon("Forest1", WorldType::forest, 1, 0.0f);
    // The last level now leads back to the first, so a walk that only stops at a null link or an
    // unreached level would go round forever: both levels are reachable.
    forest->m_nextIcon = town;
    for (MapIcon* icon : m_Chain)
        icon->get_gameObject()->SetActive(true);
    forest->set_isReachableByRoad(true);
    // The using declaration makes the inherited static function callable from the test, without an
    // action or a machine around it.
    struct RoadCheck : BaseMapAction
    {
        using BaseMapAction::FurthestReachedLevel;
    };
    // From the town the walk reaches forest 1, whose next icon is the town again. It stops there,
    // so forest 1 is the furthest.
    EXPECT_EQ(RoadCheck::FurthestReachedLevel(town), forest);
}

TEST_F(MapIconTest, TheHiScalerShowsForThreeSecondsAndHidesForOneAndNeedsItsTweener)
{
    SE::GameObject* object = Object("Hi");
    auto* tween = object->AddComponent<TweenScale>();
    auto* scaler = object->AddComponent<HiScaler>();
    scaler->m_scaleUpTweener = tween;
    // The frame counts follow from about 30 frames a second. 85 frames are 2.83 s, and 10 more
    // make 3.17 s, just past the hide at 3 s.
    RunFrames(85);
    EXPECT_NE(tween->method, UITweener::Method::EaseIn) << "still shown at 2.8 s";
    RunFrames(10);
    EXPECT_EQ(tween->method, UITweener::Method::EaseIn) << "hiding after 3 s";
    EXPECT_EQ(tween->get_direction(), AnimationOrTween::Direction::Reverse);
    // These 20 frames bring the total to 115, or 3.83 s, still inside the hidden second. The next
    // 15 make 130, or 4.33 s, past the return at 4 s.
    RunFrames(20);
    EXPECT_EQ(tween->method, UITweener::Method::EaseIn) << "still hidden";
    RunFrames(15);
    // The tween's method tells the two phases apart: EaseIn is set when hiding, BounceIn when
    // showing.
    EXPECT_EQ(tween->method, UITweener::Method::BounceIn) << "shown again after 1 s";
    EXPECT_EQ(tween->get_direction(), AnimationOrTween::Direction::Forward);

    // A scene that lost the tweener raises the null reference, reported as the game's others are.
    Object("Lost")->AddComponent<HiScaler>();
    ConsoleCapture console;
    // Again 95 frames, so the scaler without a tweener is carried past its first change at 3 s.
    // The exception must end up in the console and not stop the test.
    RunFrames(95);
    EXPECT_NE(console.Text().find("NullReferenceException"), std::string::npos) << console.Text();
}

TEST_F(MapIconTest, ThreeFoundVillagersPerfectALevelAndTwoOnlyComplete)
{
    // Both levels are completed and differ only in villagers. Against a total of 3, forest 1 has 3
    // of 3 and is perfected, while forest 2 has 2 of 3 and is not.
    StoreRecord("Forest 1-1", true, 3);
    StoreRecord("Forest 1-2", true, 2);
    MakeChain();
    for (MapIcon* icon : m_Chain)
        icon->set_totalVillagers(3);
    EXPECT_TRUE(m_Chain[2]->get_isCompleted());
    EXPECT_TRUE(m_Chain[2]->get_isPerfected());
    EXPECT_EQ(m_Chain[2]->get_rescuedVillagers(), 3);
    EXPECT_TRUE(m_Chain[5]->get_isCompleted());
    EXPECT_FALSE(m_Chain[5]->get_isPerfected());
    // A node has no level and so no record to count from; it must answer 0.
    EXPECT_EQ(m_Chain[1]->get_rescuedVillagers(), 0);
}

TEST_F(MapIconTest, ALevelHoldingNoVillagersIsPerfectedOnceCompleted)
{
    // With a total of 0 the villager count is met from the start, 0 of 0. The missing completion
    // alone must keep the level from being perfected.
    StoreRecord("Forest 1-2", false, 0);
    MakeChain();
    m_Chain[5]->set_totalVillagers(0);
    EXPECT_FALSE(m_Chain[5]->get_isPerfected()) << "reached by road, not completed";
    // The stored record is changed in place. The icon must see it on the next question, so the
    // answer may not be kept from the first one.
    Stored("Forest 1-2")->isCompleted = true;
    EXPECT_TRUE(m_Chain[5]->get_isPerfected());
}

TEST_F(MapIconTest, RoadsReachTheNextReachableLevelOrAskForConstruction)
{
    SE::GameObject* linePrefab = Object("RoadPrefab");
    linePrefab->AddComponent<SE::LineRenderer>();
    auto* paths = Object("Paths")->AddComponent<MapPaths>();
    paths->m_lineRendererPrefab = linePrefab->GetComponent<SE::LineRenderer>();
    MakeChain();

    // True means a road is waiting to be built. Forest 1 is not reachable yet, so the town's road
    // is not drawn, not even as far as the node.
    EXPECT_TRUE(paths->ShowPaths(Icons())) << "the town's road is still to build";
    EXPECT_EQ(paths->get_pathInstances()->Count(), 0);

    m_Chain[2]->set_isReachableByRoad(true);
    EXPECT_FALSE(paths->ShowPaths(Icons()));
    // A line joins each icon to the next: town to Node1 and Node1 to forest 1 make 2. Forest 1 is
    // not completed, so it asks for no road of its own.
    EXPECT_EQ(paths->get_pathInstances()->Count(), 2);

    // Forest 1 completed: its road to forest 2 waits for forest 2.
    StoreRecord("Forest 1-1", true, 0);
    // The icons are made anew so that they wake with the completed record in the save.
    // DestroyImmediate takes the old ones away before the new ones are built.
    for (MapIcon* icon : m_Chain)
        SE::Object::DestroyImmediate(icon->get_gameObject());
    // Without this the new town would be linked after the destroyed forest 2, and the chain would
    // hold 12 icons.
    m_Chain.clear();
    MakeChain();
    // Forest 1 is completed now, so its road is due, but forest 2 is not reachable. The answer is
    // true again and only the town's 2 lines are drawn.
    EXPECT_TRUE(paths->ShowPaths(Icons()));
    EXPECT_EQ(paths->get_pathInstances()->Count(), 2);
    m_Chain[5]->set_isReachableByRoad(true);
    EXPECT_FALSE(paths->ShowPaths(Icons()));
    // The road from forest 1 by Node2 and Node3 to forest 2 adds 3 lines to the town's 2. ASSERT
    // is used because the next line reads the first entry.
    ASSERT_EQ(paths->get_pathInstances()->Count(), 5);
    EXPECT_EQ((*paths->get_pathInstances())[0]->get_transform()->get_parent(), paths->get_transform());
    // The frame lets a removal that waits for the frame's end take effect before the children are
    // counted. The four calls drew 0, 2, 2 and 5 lines, so keeping the old ones would leave 9.
    RunFrame();
    EXPECT_EQ(paths->get_transform()->get_childCount(), 5) << "each ShowPaths replaces the lines before";
}

TEST_F(MapIconTest, TheGraphicShowsWhenReachableAndGrowsInOnlyWhenItBecomesReachable)
{
    MakeChain();
    MapIcon* forest = m_Chain[2];
    SE::GameObject* graphic = Object("ForestGraphic");
    // The graphic becomes a child of the icon and is hidden at once, because forest 1 is not
    // reachable at this point.
    forest->SetMapIcon(graphic);
    EXPECT_EQ(graphic->get_transform()->get_parent(), forest->get_transform());
    EXPECT_EQ(graphic->get_transform()->get_localPosition(), SE::Vector3(0.0f, 0.0f, -1.0f));
    EXPECT_FALSE(graphic->get_activeSelf());

    forest->set_isReachableByRoad(true);
    EXPECT_TRUE(graphic->get_activeSelf());
    // The scale is read before any frame has run, so the setter itself must shrink the graphic. At
    // full size it would flash for a frame. 15 frames later, about half a second, it is fully
    // grown.
    EXPECT_LT(graphic->get_transform()->get_localScale().x, 0.001f) << "the tween-in starts from nothing";
    RunFrames(15);
    EXPECT_NEAR(graphic->get_transform()->get_localScale().x, 1.0f, 1e-4f);

    // Already reachable: stored again, no new tween-in.
    forest->set_isReachableByRoad(true);
    EXPECT_NEAR(graphic->get_transform()->get_localScale().x, 1.0f, 1e-4f);
    EXPECT_TRUE(Stored("Forest 1-1")->isAccessibleByRoad);
}

TEST_F(MapIconTest, TheModelWritesTheCurrentLevelOfAnIconAndTheViewFindsItsIconsInOrder)
{
    SE::GameObject* view = Object("MapView");
    MakeChain();
    // The view collects its icons from its children, so they are put under it, in chain order,
    // before the component is added. False keeps their local positions.
    for (MapIcon* icon : m_Chain)
        icon->get_transform()->SetParent(view->get_transform(), false);
    auto* mapView = view->AddComponent<MapView>();
    ASSERT_EQ(mapView->get_mapIcons()->GetLength(), 6);
    EXPECT_EQ((*mapView->get_mapIcons())[2], m_Chain[2]);

    auto* model = ScriptNew<MapModel>();
    EXPECT_EQ(model->get_totalVillagers(), 3);
    EXPECT_EQ(model->get_tobbinLevel(), m_Save->get_tobbinData()->level);
    g_ChangedTo = nullptr;
    model->add_LevelChanged(CvCallback::Make(&RecordLevelChange));
    // One call has two effects: the level's id goes into the save, and the listener is handed the
    // icon itself.
    model->SetCurrentLevel(m_Chain[2]);
    EXPECT_EQ(Framework::Utf8(m_Save->get_levelData()->get_currentLevelId()), "Forest 1-1");
    EXPECT_EQ(g_ChangedTo, m_Chain[2]);
    // The avatar can also stand on a node. The call must replace the id of forest 1, or the save
    // would still name a level the avatar has left.
    model->SetCurrentLevel(m_Chain[1]);
    EXPECT_EQ(Framework::Utf8(m_Save->get_levelData()->get_currentLevelId()), "") << "an empty node";
}
}
