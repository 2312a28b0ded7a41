// A toggle plate and the warp point in a physics level with the hero's body: the plate sinks under
// the hero and rises into its other position when he leaves, announcing its ids, stays down while
// a push block still presses it and logs enters and exits that do not pair up; the warp ends the
// level once for a hero who crosses its centre (one level with it on entering counts as left), never
// for one who turns back, and also when its sound or the hero's movement controller is missing.
#include <string>
#include <vector>

#include "Game/Characters/Npc.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/Characters/controllers/RigidbodySkinnedBoxController.h"
#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Doodads/PushBlock.h"
#include "Game/Doodads/TogglePlate.h"
#include "Game/Doodads/WarpPoint.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/Audio/CvAudioSource.h"
#include "Game/Presentation/CvAnim.h"
#include "Game/Progress/LevelRecord.h"
#include "Game/Progress/LevelRecordLogger.h"
#include "Kits/StateKit/StateKitFSM.h"
#include "Tests/Game/Loot/LootFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace plate_and_warp_tests
{
using namespace loot_fixture;

// Both handlers write to this one list, so it also shows the order in which ids and level ends
// were raised. It is global because the handlers are plain functions without a target.
std::vector<std::string> g_Heard;
std::vector<std::string> g_Clips;

void NoteId(ScriptObject*, ScriptObject* record)
{
    // The cast is unchecked and relies on the handler being registered for IdEvent alone.
    g_Heard.push_back(Framework::Utf8(static_cast<IdEvent*>(record)->get_eventId()));
}

void NoteLevelEnd(ScriptObject*, ScriptObject*)
{
    g_Heard.push_back("LevelEndReachedEvent");
}

// Art that notes the clips it is asked to play.
class ClipNotingAnim : public CvAnim
{
    SCRIPT_CLASS(ClipNotingAnim, CvAnim, kGameAssemblyName, "PlateAndWarpTests", "ClipNotingAnim")
public:
    void Play(ScriptString* clipName) override { g_Clips.push_back(Framework::Utf8(clipName)); }

protected:
    Anim* get_anim() override { return nullptr; }
};

// A character for the plate to weigh.
class PlateWalker : public Npc
{
    SCRIPT_CLASS(PlateWalker, Npc, kGameAssemblyName, "PlateAndWarpTests", "PlateWalker")
};

class PlateAndWarpTest : public LootTest
{
protected:
    void SetUp() override
    {
        LootTest::SetUp();
        // The lists outlive each fixture, so they are emptied before the listeners are added;
        // otherwise a test would see what the one before it heard.
        g_Heard.clear();
        g_Clips.clear();
        EventBus* bus = EventBus::get_instance();
        bus->AddListener<IdEvent>(EventBusHandler::Make(&NoteId, nullptr));
        bus->AddListener<LevelEndReachedEvent>(EventBusHandler::Make(&NoteLevelEnd, nullptr));
    }
    void TearDown() override
    {
        // The listeners are taken off before the base fixture is torn down. Each handler is built
        // from the same function and null target as in SetUp, so that it names the one that was
        // added.
        EventBus* bus = EventBus::get_instance();
        bus->RemoveListener<IdEvent>(EventBusHandler::Make(&NoteId, nullptr));
        bus->RemoveListener<LevelEndReachedEvent>(EventBusHandler::Make(&NoteLevelEnd, nullptr));
        LootTest::TearDown();
    }

    // The hero's body: its box controller and movement controller with an empty machine.
    Tobbin* HeroWithBody()
    {
        Tobbin* hero = Hero();
        RevazErevav::GameObject* object = hero->get_gameObject();
        // The machine, the box and the movement controller are put on the same object and then
        // tied together by hand. The last link, from hero to movement controller, is the one a
        // warp test cuts again.
        object->AddComponent<StateWorks::StateKit::StateKitFSM>();
        auto* box = object->AddComponent<RigidbodySkinnedBoxController>();
        auto* movement = object->AddComponent<TobbinMovementController>();
        movement->m_characterController = box;
        movement->set_movementFsm(object->GetComponent<StateWorks::StateKit::StateKitFSM>());
        hero->m_tobbinMovementController = movement;
        return hero;
    }

    static void MoveTo(Tobbin* hero, float x, float y)
    {
        // A jump and not a walk: the hero is at the new place at once, and the triggers learn of
        // it only in the steps that follow. Each call therefore needs a Step before its effect is
        // checked.
        hero->get_transform()->set_position(Vector3(x, y, 0.0f));
    }

    // A kinematic trigger box of the size at (x, y) carrying the doodad.
    template <class D>
    static D* TriggerDoodad(const char* name, float x, float y, float width, float height)
    {
        RevazErevav::GameObject* object = Object(name);
        object->get_transform()->set_position(Vector3(x, y, 0.0f));
        auto* box = object->AddComponent<RevazErevav::BoxCollider>();
        box->set_size(Vector3(width, height, 1.0f));
        box->set_isTrigger(true);
        object->AddComponent<RevazErevav::Rigidbody>()->set_isKinematic(true);
        // The doodad is added last, when the collider and the body it works with are already on
        // the object.
        return object->AddComponent<D>();
    }
};

TEST_F(PlateAndWarpTest, APlateSinksUnderTheHeroAndRisesIntoBWhenHeLeaves)
{
    Tobbin* hero = HeroWithBody();
    auto* plate = TriggerDoodad<TogglePlate>("Plate", 0.0f, 0.0f, 1.0f, 0.2f);
    RevazErevav::GameObject* placement = Object("Placement");
    auto* parameter = placement->AddComponent<TogglePlateParameter>();
    // The three ids differ, so the list of heard events tells which position the plate took and in
    // what order.
    parameter->m_aUpEventId = Framework::Text("aUp");
    parameter->m_bUpEventId = Framework::Text("bUp");
    parameter->m_downEventId = Framework::Text("down");
    plate->m_artParent = plate->get_transform();
    plate->m_artPrefab = Object("PlateArt")->AddComponent<ClipNotingAnim>();
    auto* parameters = ScriptNewArray<DoodadParameters*>(1);
    (*parameters)[0] = parameter;
    plate->OnInit(parameters);
    EXPECT_EQ(g_Clips, (std::vector<std::string>{"ToggleIdleA"}));

    // The plate settles for two steps with nobody on it, so the enter that follows is the hero's.
    Step(2);
    MoveTo(hero, 0.0f, 0.3f);
    Step(3);
    EXPECT_EQ(plate->get_currentState(), TogglePlate::State::Down);
    MoveTo(hero, 10.0f, 0.3f);
    Step(3);
    // It started in A, so the first release lifts it into B: "aUp" must not be heard, and leaving
    // raises exactly one id.
    EXPECT_EQ(g_Heard, (std::vector<std::string>{"down", "bUp"}));
    EXPECT_EQ(plate->get_currentState(), TogglePlate::State::BUp);
    EXPECT_EQ(g_Clips.back(), "ToggleUpB");

    // Another body presses nothing.
    RevazErevav::GameObject* crate = Object("Crate");
    // A collider with a body but neither hero, character nor push block, so the plate has to
    // ignore it.
    crate->AddComponent<RevazErevav::BoxCollider>();
    crate->AddComponent<RevazErevav::Rigidbody>()->set_isKinematic(true);
    Step(3);
    EXPECT_EQ(plate->get_currentState(), TogglePlate::State::BUp);
}

TEST_F(PlateAndWarpTest, APlateStaysDownUntilItsLastPresserLeavesAndLogsUnpairedNotifications)
{
    Tobbin* hero = HeroWithBody();
    // The enters and exits are passed to the plate by hand with these colliders. The test runs no
    // step, so physics adds no notifications of its own and the count stays predictable.
    RevazErevav::Collider* heroBody = hero->get_tobbinMovementController()->get_controller()->get_collider();
    RevazErevav::GameObject* blockObject = Object("Block");
    auto* block = blockObject->AddComponent<RevazErevav::BoxCollider>();
    blockObject->AddComponent<PushBlock>();
    RevazErevav::GameObject* walker = Object("Walker");
    auto* walkerBody = walker->AddComponent<RevazErevav::BoxCollider>();
    // A character could press the plate; this flag alone takes him out, and the crate below stands
    // for bodies that are no character at all.
    walker->AddComponent<PlateWalker>()->set_triggersTogglePlates(false);
    auto* crate = Object("Crate")->AddComponent<RevazErevav::BoxCollider>();

    auto* plate = TriggerDoodad<TogglePlate>("Plate", 0.0f, 0.0f, 1.0f, 0.2f);
    auto* parameter = Object("Placement")->AddComponent<TogglePlateParameter>();
    // Starting in B makes the release end in A, the opposite of the test above.
    parameter->m_startOnB = true;
    parameter->m_aUpEventId = Framework::Text("aUp");
    parameter->m_downEventId = Framework::Text("");
    auto* parameters = ScriptNewArray<DoodadParameters*>(1);
    (*parameters)[0] = parameter;
    plate->OnInit(parameters);
    ASSERT_EQ(plate->get_currentState(), TogglePlate::State::BUp);

    // Neither a character that presses no plates nor another body moves it.
    plate->OnTriggerEnter(walkerBody);
    plate->OnTriggerEnter(crate);
    EXPECT_EQ(plate->get_currentState(), TogglePlate::State::BUp);

    ConsoleCapture console;
    plate->OnTriggerEnter(heroBody);
    plate->OnTriggerEnter(block);
    // The second enter of the block has no exit before it. It is logged and the block is kept
    // once; held twice, it would need two exits before the plate could rise.
    plate->OnTriggerEnter(block);
    EXPECT_NE(console.Text().find("} OnTriggerEnters and OnTriggerExits are not sync'd as expected."),
              std::string::npos);
    EXPECT_EQ(plate->collidersOnPlate.size(), 2u) << "the block once";
    plate->OnTriggerExit(heroBody);
    EXPECT_EQ(plate->get_currentState(), TogglePlate::State::Down) << "the block still presses";
    // Emptied, so the next check cannot be met by the message the double enter left.
    console.Clear();
    // The hero is already off the list, so this exit is logged and changes nothing. Were it
    // counted against the block, the plate would rise with the block still on it.
    plate->OnTriggerExit(heroBody);
    EXPECT_NE(console.Text().find("} OnTriggerEnters and OnTriggerExits are not sync'd as expected."),
              std::string::npos);
    EXPECT_EQ(plate->get_currentState(), TogglePlate::State::Down);
    // The last presser goes, the list is empty, and only now does the plate rise.
    plate->OnTriggerExit(block);
    EXPECT_EQ(plate->get_currentState(), TogglePlate::State::AUp);
    EXPECT_EQ(g_Heard, (std::vector<std::string>{"aUp"})) << "the empty down id raises nothing";
}

TEST_F(PlateAndWarpTest, TheWarpEndsTheLevelOnceForAHeroWhoCrossesItsCentre)
{
    // The level's id must be set before the level ends, because the record is filed under it and
    // looked up by it below.
    m_Save->get_levelData()->set_currentLevelId(Framework::Text("Forest 1-1"));
    RevazErevav::GameObject* level = Object("Level");
    level->AddComponent<LevelStatistics>();
    level->AddComponent<LevelRecordLogger>();
    Tobbin* hero = HeroWithBody();
    auto* warp = TriggerDoodad<WarpPoint>("Warp", 0.0f, 0.0f, 2.0f, 2.0f);
    RevazErevav::GameObject* sound = Object("WarpSound");
    sound->AddComponent<RevazErevav::AudioSource>();
    // The audio source is put on the object before the player that works with it.
    warp->audioPlayer = sound->AddComponent<Corvane::Audio::CvAudioSource>();
    warp->OnInit(ScriptNewArray<DoodadParameters*>(0));

    // In from the right and back out to the right: nothing.
    Step(2);
    // The warp covers x from -1 to 1. At 1.2 the hero's centre is outside but his box reaches in,
    // so he enters on the right side of the centre.
    MoveTo(hero, 1.2f, 0.0f);
    Step(3);
    MoveTo(hero, 10.0f, 0.0f);
    Step(3);
    EXPECT_TRUE(g_Heard.empty());

    // In from the left, across the centre: the level ends, once, however long he stays.
    MoveTo(hero, -1.2f, 0.0f);
    Step(3);
    // From -1.2 to 0.5 he passes the centre at 0 while staying in the trigger. The five steps give
    // a repeated level end time to show itself.
    MoveTo(hero, 0.5f, 0.0f);
    Step(5);
    EXPECT_EQ(g_Heard, (std::vector<std::string>{"LevelEndReachedEvent"}));
    LevelRecord* record = m_Save->get_savedLevelRecords()->GetLevelRecord(Framework::Text("Forest 1-1"));
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->isCompleted) << "the level recorded completed";
    // The collider is switched off once the warp has fired, so going back to the left and staying
    // there raises nothing more.
    EXPECT_FALSE(static_cast<RevazErevav::Collider*>(warp->get_collider())->get_enabled());
    MoveTo(hero, -1.0f, 0.0f);
    Step(3);
    EXPECT_EQ(g_Heard.size(), 1u);
}

TEST_F(PlateAndWarpTest, AHeroLevelWithTheWarpCountsAsLeftAndAWarpWithoutItsSoundStillEndsTheLevel)
{
    Tobbin* hero = HeroWithBody();
    auto* warp = TriggerDoodad<WarpPoint>("Warp", 0.0f, 0.0f, 2.0f, 2.0f);
    warp->OnInit(ScriptNewArray<DoodadParameters*>(0));
    Step(2);
    // Exactly on the centre, the limiting case of the comparison. Counting it as left lets the
    // small move to 0.5 pass for a crossing; counted as right, he could never end the level from
    // here.
    MoveTo(hero, 0.0f, 0.0f);
    Step(3);
    EXPECT_TRUE(warp->m_tobbinLeftOfTrigger) << "level with the centre";
    EXPECT_TRUE(g_Heard.empty());

    // The capture begins before the crossing, since the warp reports the absent player only when
    // it fires and would stop the sound.
    ConsoleCapture console;
    MoveTo(hero, 0.5f, 0.0f);
    Step(3);
    EXPECT_EQ(g_Heard, (std::vector<std::string>{"LevelEndReachedEvent"}));
    EXPECT_FALSE(static_cast<RevazErevav::Collider*>(warp->get_collider())->get_enabled());
    EXPECT_NE(console.Text().find("WarpPoint Warp has no audioPlayer to stop."), std::string::npos);
}

TEST_F(PlateAndWarpTest, AWarpWhoseHeroHasNoMovementControllerEndsTheLevelOnce)
{
    Tobbin* hero = HeroWithBody();
    // Cut after the body is complete, so the hero still enters the trigger and is recognised, and
    // only the step of handing him over finds no controller.
    hero->m_tobbinMovementController = nullptr;
    auto* warp = TriggerDoodad<WarpPoint>("Warp", 0.0f, 0.0f, 2.0f, 2.0f);
    warp->OnInit(ScriptNewArray<DoodadParameters*>(0));
    Step(2);
    MoveTo(hero, -1.2f, 0.0f);
    Step(3);
    ConsoleCapture console;
    MoveTo(hero, 0.5f, 0.0f);
    // Several steps inside the trigger, because a warp that gave up before marking itself as used
    // would raise the event again in each of them.
    Step(5);
    EXPECT_EQ(g_Heard, (std::vector<std::string>{"LevelEndReachedEvent"})) << "once, however long he stays";
    EXPECT_FALSE(static_cast<RevazErevav::Collider*>(warp->get_collider())->get_enabled());
    EXPECT_NE(console.Text().find("WarpPoint Warp finds no hero's movement controller to send into the bit stream."),
              std::string::npos)
        << console.Text();
}
}

// The test classes are registered outside the namespace under their full names. The lists are
// empty, as neither class has a field or method to name here.
SCRIPT_MEMBERS(plate_and_warp_tests::ClipNotingAnim)
{
}

SCRIPT_MEMBERS(plate_and_warp_tests::PlateWalker)
{
}
