// Treasure chests and doors with the hero standing in them: opening a chest drops its table's loot
// and announces its id, which the level statistics keep, so a chest of the same name and place
// comes up open; without a universe the table is "SmallChestLoot", without a parameter in a room
// "Small", the zone and "ChestLoot", and a repeatable chest drops at every use; a door moves the hero to its
// target on the play plane and refuses within 0.3 s of the last door.
#include <string>
#include <vector>

#include "Game/Characters/RoomView.h"
#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Doodads/Teleporter.h"
#include "Game/Doodads/TransformParameter.h"
#include "Game/Doodads/TreasureChest.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"
#include "Game/World/Universe.h"
#include "Tests/Game/Loot/LootFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace chest_and_door_tests
{
using namespace loot_fixture;

// Ids of opened chests and clips asked for, in order. Both lists are global because the handler is
// a plain function and every ChestArt writes to the same list; SetUp empties them.
std::vector<std::string> g_Opened;
std::vector<std::string> g_Clips;

void NoteChest(ScriptObject*, ScriptObject* record)
{
    g_Opened.push_back(Framework::Utf8(static_cast<ChestOpenedEvent*>(record)->get_chestId()));
}

// A chest's art with every clip, noting what it is asked to play.
class ChestArt : public CvAnim
{
    SCRIPT_CLASS(ChestArt, CvAnim, kGameAssemblyName, "ChestAndDoorTests", "ChestArt")
public:
    void Play(ScriptString* clip) override { g_Clips.push_back(Framework::Utf8(clip)); }
    void PlayIfNotPlaying(ScriptString* clip) override { g_Clips.push_back(Framework::Utf8(clip)); }
    // Notes the clip with its time in tenths, cut to a whole number: "interact" at 1.0, the end of
    // the clip, becomes "interact@10".
    void SetNormalizedTime(ScriptString* clip, float time) override
    {
        g_Clips.push_back(Framework::Utf8(clip) + "@" + std::to_string(static_cast<int>(time * 10.0f)));
    }
    // With every clip present and none ever playing, the art never gives a doodad reason to skip a
    // request.
    bool HasClip(ScriptString*) override { return true; }
    bool IsPlaying(ScriptString*) override { return false; }

protected:
    Anim* get_anim() override { return nullptr; }
};

// The active room, of the zone "Cave", put in place of the universe's for one test.
struct CaveRoom : IRoomView
{
    SpeckRoom* get_room() override { return nullptr; }
    RevazErevav::Object* get_roomObject() override { return object; }
    RevazErevav::Transform* get_roomTransform() override { return nullptr; }
    RevazErevav::Bounds get_bounds() const override { return RevazErevav::Bounds(); }
    bool Contains(Vector2, float) const override { return false; }
    ScriptString* get_roomName() override { return Framework::Text("Room"); }
    // The zone's name goes into the middle of the table's name: "Small", "Cave", "ChestLoot".
    ScriptString* get_zoneName() override { return Framework::Text("Cave"); }
    ScriptArrayOf<MovingPlatform*>* get_movingPlatforms() override { return nullptr; }
    bool get_hasWater() override { return false; }

    // Static data, which the collector scans.
    static inline RevazErevav::GameObject* object = nullptr;
};
CaveRoom g_CaveRoom;
// The finder is a plain function without a target, so the room it returns has to be a global.
IRoomView* FindCaveRoom() { return &g_CaveRoom; }

// Saves the static universe and door time, which would otherwise carry over from one test to the
// next, and listens for opened chests during each test.
class ChestAndDoorTest : public LootTest
{
protected:
    void SetUp() override
    {
        LootTest::SetUp();
        g_Opened.clear();
        g_Clips.clear();
        m_SavedUniverse = Universe::instance;
        m_SavedDoorTime = Teleporter::m_lastDoorTime;
        Universe::instance = nullptr;
        // No door has opened yet in this test, whatever the engine's clock reads.
        Teleporter::m_lastDoorTime = -1.0f;
        EventBus::get_instance()->AddListener<ChestOpenedEvent>(EventBusHandler::Make(&NoteChest, nullptr));
    }
    void TearDown() override
    {
        // This is a new handler, not the one SetUp added. Removal relies on the bus matching
        // handlers by their function and target.
        EventBus::get_instance()->RemoveListener<ChestOpenedEvent>(EventBusHandler::Make(&NoteChest, nullptr));
        Universe::instance = m_SavedUniverse;
        Teleporter::m_lastDoorTime = m_SavedDoorTime;
        LootTest::TearDown();
    }

    // A 2 x 2 trigger at (x, y) carrying the kind, initialised with the parameters.
    template <class D>
    static D* Placed(const char* name, float x, float y, std::initializer_list<DoodadParameters*> parameters)
    {
        RevazErevav::GameObject* object = Object(name);
        object->get_transform()->set_position(Vector3(x, y, 0.0f));
        auto* box = object->AddComponent<RevazErevav::BoxCollider>();
        // Centred on the object, so a chest at x 6 reaches from x 5 to x 7.
        box->set_size(Vector3(2.0f, 2.0f, 1.0f));
        box->set_isTrigger(true);
        auto* doodad = object->AddComponent<D>();
        doodad->m_interactAnim = Object("Art")->AddComponent<ChestArt>();
        auto* list = ScriptNewArray<DoodadParameters*>(static_cast<int32_t>(parameters.size()));
        int32_t i = 0;
        for (DoodadParameters* parameter : parameters)
            (*list)[i++] = parameter;
        // Runs last, once the collider, the art and the parameters are in place. Without
        // parameters the doodad gets an empty array, not null.
        doodad->OnInit(list);
        return doodad;
    }

private:
    static inline Universe* m_SavedUniverse = nullptr;
    static inline float m_SavedDoorTime = 0.0f;
};

TEST_F(ChestAndDoorTest, AnOpenedChestDropsItsLootAndOneOfTheSameNameAndPlaceComesUpOpen)
{
    LootManager* manager = Manager(R"({"SmallChestLoot": [{"id": "coin", "quantity": 3, "raffleTickets": 1}]})", {1});
    // Has to exist before the chest is opened, as it keeps the id that the second chest looks up.
    Object("LevelStatistics")->AddComponent<LevelStatistics>();
    Tobbin* hero = Hero();
    auto* chest = Placed<TreasureChest>("Chest", 6.0f, 1.0f, {});
    EXPECT_EQ(Framework::Utf8(chest->get_lootTableId()), "SmallChestLoot") << "without a universe";
    EXPECT_TRUE(chest->canInteract);
    Step();
    EXPECT_EQ(hero->get_canInteract(), nullptr);
    // Inside the chest's reach, half a unit from its left edge.
    hero->get_transform()->set_position(Vector3(5.5f, 1.0f, 0.0f));
    Step();
    ASSERT_EQ(hero->get_canInteract(), chest) << "the hero in its reach";
    // Drops the clips played on entering, so the next step shows whether staying inside plays any
    // more.
    g_Clips.clear();
    Step();
    EXPECT_TRUE(g_Clips.empty()) << "the prompt changes only on entering";

    hero->get_canInteract()->Interact();
    EXPECT_EQ(g_Opened, (std::vector<std::string>{"Chest(6.0, 1.0)"}));
    EXPECT_EQ(manager->m_debugPrevQuantity, 3);
    EXPECT_FALSE(chest->canInteract);
    // Cleared by the use itself; no step has run since.
    EXPECT_EQ(hero->get_canInteract(), nullptr);
    // Called on the chest directly, past the hero, so the chest's own state has to refuse.
    chest->Interact();
    EXPECT_EQ(g_Opened.size(), 1u) << "not repeatable";

    g_Clips.clear();
    auto* same = Placed<TreasureChest>("Chest", 6.0f, 1.0f, {});
    EXPECT_FALSE(same->canInteract) << "the statistics hold its id";
    EXPECT_NE(std::find(g_Clips.begin(), g_Clips.end(), "interact@10"), g_Clips.end()) << "standing open";
    // One unit to the right the id is "Chest(7.0, 1.0)", which the statistics do not hold.
    auto* moved = Placed<TreasureChest>("Chest", 7.0f, 1.0f, {});
    EXPECT_TRUE(moved->canInteract) << "another place, another id";
}

TEST_F(ChestAndDoorTest, ARepeatableChestWithoutAParameterDropsItsZonesSmallLootAtEveryUse)
{
    LootManager* manager = Manager(R"({"SmallCaveChestLoot": [{"id": "coin", "quantity": 2, "raffleTickets": 1}]})", {1});
    Object("LevelStatistics")->AddComponent<LevelStatistics>();
    CaveRoom::object = Object("Room");
    // The old finder is kept and put back before the first expectation. The results are gathered
    // in locals meanwhile, so no check runs with the cave room in place.
    IRoomView::Finder saved = IRoomView::set_finder(&FindCaveRoom);
    auto* chest = Placed<TreasureChest>("Chest", 6.0f, 1.0f, {});
    // Set after OnInit has run, so the chest has to read it when it is used.
    chest->m_repeatable = true;
    const std::string table = Framework::Utf8(chest->get_lootTableId());
    std::vector<int32_t> dropped;
    for (int use = 0; use < 2; ++use)
    {
        // Reset before each use; otherwise the 2 of the first use could pass for a second drop.
        manager->m_debugPrevQuantity = 0;
        chest->Interact();
        dropped.push_back(manager->m_debugPrevQuantity);
    }
    IRoomView::set_finder(saved);
    // The static would otherwise keep pointing at this test's room object.
    CaveRoom::object = nullptr;
    EXPECT_EQ(table, "SmallCaveChestLoot");
    EXPECT_EQ(dropped, (std::vector<int32_t>{2, 2})) << "the table's two coins at each use";
    EXPECT_EQ(g_Opened, (std::vector<std::string>{"Chest(6.0, 1.0)", "Chest(6.0, 1.0)"}));
    EXPECT_TRUE(chest->canInteract);
}

TEST_F(ChestAndDoorTest, ADoorMovesTheHeroToItsTargetAndRefusesWithinThreeTenthsOfASecond)
{
    Tobbin* hero = Hero();
    auto* target = Object("Target")->AddComponent<TransformParameter>();
    target->set_position(Vector2(10.0f, 5.0f));
    auto* door = Placed<Teleporter>("Door", 0.0f, 0.0f, {target});
    // Stands at the first door's target, so the hero arrives within its reach. It has no parameter
    // and so no target of its own.
    auto* back = Placed<Teleporter>("Back", 10.0f, 5.0f, {});
    // Used three times below, which a door that works once would not allow.
    back->m_repeatable = true;
    // Starts off the play plane at z 0.4, so that the z of 0 after the move is the door's doing.
    hero->get_transform()->set_position(Vector3(0.0f, 0.0f, 0.4f));
    Step();
    ASSERT_EQ(hero->get_canInteract(), door);
    door->Interact();
    const Vector3 at = hero->get_transform()->get_position();
    EXPECT_EQ(at, Vector3(10.0f, 5.0f, 0.0f)) << "on the play plane";

    // The hero finds the door in his reach during a step, so he needs one after the move.
    Step();
    ASSERT_EQ(hero->get_canInteract(), back);
    ConsoleCapture console;
    // A different door from the one just used: the time of the last opening is static, so one door
    // locks them all.
    back->Interact();
    EXPECT_NE(console.Text().find("] Not opening door because it was opened too recently."), std::string::npos)
        << console.Text();
    // Just past the lock of 0.3 s.
    StepFor(0.35f);
    // Forgets the refusal above, which the next search would otherwise find.
    console.Clear();
    back->Interact();
    EXPECT_EQ(console.Text().find("Not opening door"), std::string::npos);
    EXPECT_EQ(hero->get_transform()->get_position(), Vector3(10.0f, 5.0f, 0.0f)) << "no target: nothing moves";
    console.Clear();
    // No step since the last use, so no time has passed and the lock of 0.3 s must still hold.
    back->Interact();
    EXPECT_NE(console.Text().find("] Not opening door because it was opened too recently."), std::string::npos)
        << "the door without a target started the lock too";
}
}

SCRIPT_MEMBERS(chest_and_door_tests::ChestArt)
{
}
