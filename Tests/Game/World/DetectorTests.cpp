// The detector items on real physics: the treasure detector sounds once when unopened chests come
// within five units, keeps its pop-up while one of them stays shut and sounds again for a chest
// met later, with a pop-up or without one; the villager detector answers for the room the hero
// enters only once he has landed, stays quiet for a villager already found and drops its pop-up
// when the hero dies; a detector disabled and enabled again leaves no handler behind when it goes.
#include <memory>

#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/Characters/controllers/RigidbodySkinnedBoxController.h"
#include "Game/Doodads/LostVillager.h"
#include "Game/Doodads/TreasureChest.h"
#include "Game/Events/EventBus.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Items/Consumable.h"
#include "Game/Presentation/CvStubAnim.h"
#include "Game/World/SpeckRoom.h"
#include "Game/World/TreasureDetector.h"
#include "Game/World/Universe.h"
#include "Game/World/VillagerDetector.h"
#include "Runtime/audio/AudioClip.h"
#include "Tests/Game/CapturedAudio.h"
#include "Tests/Game/Interface/HudAnimators.h"
#include "Tests/Game/Interface/HudSounds.h"
#include "Tests/Game/Loot/LootFixture.h"
#include "Tests/Game/World/ActiveRoom.h"

namespace detector_tests
{
using namespace loot_fixture;
using RevazErevav::GameObject;

// Each test builds its scene from the helpers below, moves the hero by hand and steps the frames,
// then reads the detector's answer and the number of sounds so far.
class DetectorTest : public LootTest
{
protected:
    void SetUp() override
    {
        LootTest::SetUp();
        m_SavedUniverse = Universe::instance;
        // Emptied so that a universe left from elsewhere cannot answer for the active room; a test
        // that needs one gets it from RoomWithVillager.
        Universe::instance = nullptr;
        m_Statistics = Object("LevelStatistics")->AddComponent<LevelStatistics>();
    }
    void TearDown() override
    {
        LootTest::TearDown();
        // Put back after the base's teardown, so the saved value is the one that stays.
        // MakeActiveRoom overwrites the instance and leaves this step to its caller.
        Universe::instance = m_SavedUniverse;
    }

    // The hero: a kinematic 1 x 2 box with its box controller, its feet at (x, bottom); his
    // movement controller sleeps and only hands the controller on.
    Tobbin* Hero(float x, float bottom)
    {
        GameObject* body = Object("Tobbin");
        body->set_layer(TobbinLayers::_friendlyCharacterControllers);
        // Half the box's height of 2 plus a gap of 0.001, so that feet at `bottom` rest just above
        // a floor at that height without overlapping it.
        body->get_transform()->set_position(Vector3(x, bottom + 1.001f, 0.0f));
        body->AddComponent<RevazErevav::BoxCollider>()->set_size(Vector3(1.0f, 2.0f, 1.0f));
        auto* rigidbody = body->AddComponent<RevazErevav::Rigidbody>();
        // Without gravity and kinematic, he stays exactly where he is put: a hero made at height 3
        // hangs in the air for as long as the test steps.
        rigidbody->set_useGravity(false);
        rigidbody->set_isKinematic(true);
        auto* box = body->AddComponent<RigidbodySkinnedBoxController>();
        auto* hero = body->AddComponent<Tobbin>();
        GameObject* movementObject = Object("Movement");
        // Switched off before the component is added, so the movement controller does not wake and
        // try to drive the body.
        movementObject->SetActive(false);
        movementObject->get_transform()->SetParent(body->get_transform(), false);
        auto* movement = movementObject->AddComponent<TobbinMovementController>();
        movement->m_characterController = box;
        hero->m_tobbinMovementController = movement;
        Tobbin::m_instance = hero;
        return hero;
    }

    static void MoveHero(Tobbin* hero, float x, float bottom)
    {
        // The same offset as in Hero, so `bottom` means the feet in both.
        hero->get_transform()->set_position(Vector3(x, bottom + 1.001f, 0.0f));
    }

    // The detector of kind D with a pop-up whose animator has "detect", sounding the tone.
    template <class D>
    D* Detector()
    {
        GameObject* popup = Object("Popup");
        m_Animators.Add(popup, {"detect"});
        auto* detector = Object("Detector")->AddComponent<D>();
        // A scene object serves as the prefab; a test may clear this field before the detector is
        // attached.
        detector->m_detectorPopupAnimPrefab = popup->GetComponent<RevazErevav::Animator>();
        detector->m_detectorAudio = m_GameAudio.Tone("Detector", 5.0);
        return detector;
    }

    // A shut chest: a 2 x 2 trigger at (x, 0.5).
    static TreasureChest* Chest(float x)
    {
        GameObject* object = Object("Chest");
        object->get_transform()->set_position(Vector3(x, 0.5f, 0.0f));
        auto* box = object->AddComponent<RevazErevav::BoxCollider>();
        box->set_size(Vector3(2.0f, 2.0f, 1.0f));
        box->set_isTrigger(true);
        auto* chest = object->AddComponent<TreasureChest>();
        chest->m_interactAnim = Object("ChestArt")->AddComponent<CvStubAnim>();
        // No room sets this chest up, so the helper makes the init call itself, with no parameters
        // and after the stub art is in place.
        chest->OnInit(ScriptNewArray<DoodadParameters*>(0));
        return chest;
    }

    static void Open(TreasureChest* chest)
    {
        // Raises the event carrying the chest's id in place of playing the hero's interaction with
        // it.
        EventBus::get_instance()->Raise(ScriptNew<ChestOpenedEvent>(chest->get_id()));
    }

    // The active room, holding a lost villager of the id.
    static LostVillager* RoomWithVillager(const char* villagerId)
    {
        // The room comes back asleep. The villager is put under it before the component is added,
        // so it sleeps too and wakes with its id already set when the room is switched on.
        SpeckRoom* room = world_tests::MakeActiveRoom("R1", 20, 10);
        GameObject* villagerObject = Object("Villager");
        villagerObject->get_transform()->SetParent(room->get_transform(), false);
        auto* villager = villagerObject->AddComponent<LostVillager>();
        villager->m_villagerId = Framework::Text(villagerId);
        room->get_gameObject()->SetActive(true);
        return villager;
    }

    // Used as a running count: a test expects 1 after the first sound and 2 after the second.
    static int Sounds() { return hud_sounds::ScopedGameAudio::Leased(); }

    LevelStatistics* m_Statistics = nullptr;
    game_tests::CapturedAudio m_Audio;
    hud_sounds::ScopedGameAudio m_GameAudio;
    hud_animators::BoolAnimators m_Animators;

private:
    // One slot for the whole fixture, filled by SetUp and read by TearDown; that works because the
    // tests run one after another.
    static inline Universe* m_SavedUniverse = nullptr;
};

TEST_F(DetectorTest, TwoShutChestsSoundOnceAndAChestMetLaterSoundsAgain)
{
    Floor(0.0f, -0.5f, 60.0f, 1.0f);
    Tobbin* hero = Hero(0.0f, 0.0f);
    TreasureChest* left = Chest(-3.0f);
    TreasureChest* right = Chest(2.0f);
    // Twenty units from the hero's start, well out of the range of five that takes in the chests
    // at -3 and 2.
    TreasureChest* far = Chest(20.0f);
    auto* detector = Detector<TreasureDetector>();
    Step();
    EXPECT_EQ(Sounds(), 0) << "off until used";

    detector->AttachDetector();
    // Ten steps, so that a sound repeated while the answer stays yes would push the count past 1.
    Step(10);
    EXPECT_TRUE(detector->get_detected());
    EXPECT_EQ(Sounds(), 1) << "one sound for both chests";
    Open(left);
    Step(3);
    EXPECT_TRUE(detector->get_detected()) << "one chest is still shut";
    Open(right);
    Step();
    EXPECT_FALSE(detector->get_detected());

    // One unit from the far chest at 20; the two opened ones are far behind and no longer count.
    MoveHero(hero, 19.0f, 0.0f);
    Step();
    EXPECT_TRUE(detector->get_detected());
    EXPECT_EQ(Sounds(), 2) << "the answer turned to yes again";
    // Ten units short of the far chest, so the answer drops through distance alone, with the chest
    // still shut.
    MoveHero(hero, 10.0f, 0.0f);
    Step();
    EXPECT_FALSE(detector->get_detected());

    EventBus::get_instance()->Raise(ScriptNew<LevelEndReachedEvent>());
    // The same spot that gave a yes before, so a no here can come only from the detector being
    // off.
    MoveHero(hero, 19.0f, 0.0f);
    Step(3);
    EXPECT_FALSE(detector->get_detected()) << "off once the level's end is reached";
    EXPECT_EQ(Sounds(), 2);
    // Confirms that the noes above were not due to this chest having been opened.
    EXPECT_FALSE(far->get_isOpened());
}

TEST_F(DetectorTest, ATreasureDetectorWithoutAPopupSoundsOnlyWhenTheAnswerTurnsToYes)
{
    Floor(0.0f, -0.5f, 60.0f, 1.0f);
    Tobbin* hero = Hero(0.0f, 0.0f);
    Chest(2.0f);
    auto* detector = Detector<TreasureDetector>();
    // Cleared before the detector is attached, so the answer and the sound must work with no
    // animator to show.
    detector->m_detectorPopupAnimPrefab = nullptr;
    Step();
    detector->AttachDetector();
    Step(10);
    EXPECT_TRUE(detector->get_detected());
    EXPECT_EQ(Sounds(), 1) << "not once a frame";
    // Eighteen units from the chest at 2. Going out and back makes a second turn to yes, and so a
    // second sound.
    MoveHero(hero, 20.0f, 0.0f);
    Step();
    EXPECT_FALSE(detector->get_detected());
    MoveHero(hero, 0.0f, 0.0f);
    Step();
    EXPECT_EQ(Sounds(), 2);
}

TEST_F(DetectorTest, TheVillagerIsToldAQuarterSecondAfterLandingForTwoAndAHalfSeconds)
{
    Floor(0.0f, -0.5f, 20.0f, 1.0f);
    RoomWithVillager("Forest1-1A");
    Tobbin* hero = Hero(0.0f, 3.0f);
    auto* detector = Detector<VillagerDetector>();
    // Under the hero, because using the item looks for the detector among his descendants.
    detector->get_transform()->SetParent(hero->get_transform(), false);
    Step();
    Consumable::Use(Framework::Text(Consumable::VillagerDetector));
    EXPECT_TRUE(detector->m_detectorActive) << "the item's use switches on the detector among the hero's descendants";
    Step(20);
    EXPECT_FALSE(detector->get_detected()) << "the hero is still in the air";

    MoveHero(hero, 0.0f, 0.0f);
    // The answer is due 0.25 s after landing: 0.2 s falls short of it and the next 0.1 s passes
    // it.
    StepFor(0.2f);
    EXPECT_FALSE(detector->get_detected());
    StepFor(0.1f);
    EXPECT_TRUE(detector->get_detected());
    EXPECT_EQ(Sounds(), 1);
    // Shown at about 0.25 s for 2.5 s, the pop-up ends near 2.75 s. This step reaches 2.7 s, still
    // up, and the next reaches 2.9 s, gone.
    StepFor(2.4f);
    EXPECT_TRUE(detector->get_detected());
    StepFor(0.2f);
    EXPECT_FALSE(detector->get_detected());

    // The same room is announced again; the hero already stands on the floor, so half a second
    // covers the wait.
    EventBus::get_instance()->Raise(ScriptNew<RoomChangeEvent>(Universe::instance->get_activeRoom()));
    StepFor(0.5f);
    ASSERT_TRUE(detector->get_detected()) << "every room entry asks again";
    // Checked with no step in between: the handler must drop the pop-up inside Raise. The half
    // second after it shows that the pop-up does not come back.
    EventBus::get_instance()->Raise(ScriptNew<TobbinDeathEvent>(nullptr));
    EXPECT_FALSE(detector->get_detected()) << "a death drops the pop-up at once";
    StepFor(0.5f);
    EXPECT_FALSE(detector->get_detected());

    // The id matches the villager in the room, so the next entry must stay silent although the
    // detector is still on.
    m_Statistics->AddVillagerFound(Framework::Text("Forest1-1A"));
    const int sounds = Sounds();
    EventBus::get_instance()->Raise(ScriptNew<RoomChangeEvent>(Universe::instance->get_activeRoom()));
    StepFor(1.0f);
    EXPECT_FALSE(detector->get_detected()) << "the death left it on; the villager is found";
    EXPECT_EQ(Sounds(), sounds);
}

TEST_F(DetectorTest, ADetectorEnabledAgainLeavesNoHandlerBehindWhenItGoes)
{
    EventBus* bus = EventBus::get_instance();
    // The events whose handlers are checked. Other objects may have entries on the bus already, so
    // the state before is recorded and compared, not assumed empty.
    ScriptClass* const heard[] = {ScriptClassOf<RoomChangeEvent>(), ScriptClassOf<QuitToMapEvent>(),
                                  ScriptClassOf<LevelEndReachedEvent>(), ScriptClassOf<TobbinDeathEvent>()};
    std::vector<bool> before;
    for (ScriptClass* type : heard)
        before.push_back(bus->HasEntry(type));
    auto* detector = Detector<VillagerDetector>();
    Step();
    // A second enabling could add the handlers twice; a single removal at the end would then leave
    // an entry behind.
    detector->get_gameObject()->SetActive(false);
    detector->get_gameObject()->SetActive(true);
    // Destroyed at once, not at the frame's end, so the handlers must be gone by the checks below.
    RevazErevav::Object::DestroyImmediate(detector->get_gameObject());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(bus->HasEntry(heard[i]), before[i]) << ScriptRuntime::ClassGetName(heard[i]);
}
}
