// Pressure plates over real physics: the hero stepping on sinks the plate once and raises its id,
// a push block joining and the hero leaving change nothing, the block leaving raises the other id;
// a plate that stays pushed never rises, an enemy that does not press plates is ignored, and the
// last activation parameter of the placement gives the ids.
#include <string>
#include <vector>

#include "Game/Characters/Npc.h"
#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Doodads/PressurePlate.h"
#include "Game/Doodads/PushBlock.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Framework/FrameworkText.h"
#include "Tests/Game/Doodads/PlatformScenes.h"

namespace pressure_plate_tests
{
namespace SE = RevazErevav;
using namespace Corvane::Speck;
using platform_scenes::PlatformSceneTest;
using SE::GameObject;
using SE::Vector2;
using SE::Vector3;

// Feeds a plate's trigger with bodies teleported on and off it, and checks the event ids it
// raises. NoteId appends the id of each raised IdEvent to g_Ids, a global that SetUp empties
// because it outlives each test. The tests build the plate first, move a presser with MoveTo and
// then Step, since the plate reacts only once a physics step has reported the overlap. The plate's
// log lines are read through captured stdout.
std::vector<std::string> g_Ids;
// The cast is unchecked, so this handler may be added for IdEvent only. The first argument is the
// bound target, null here as the function needs none.
void NoteId(ScriptObject*, ScriptObject* record)
{
    g_Ids.push_back(Framework::Utf8(static_cast<IdEvent*>(record)->get_eventId()));
}

class PressurePlateTest : public PlatformSceneTest
{
protected:
    void SetUp() override
    {
        PlatformSceneTest::SetUp();
        g_Ids.clear();
        // Listens only after the base fixture is up; TearDown undoes this in the opposite order,
        // before the base is taken down.
        EventBus::get_instance()->AddListener<IdEvent>(EventBusHandler::Make(&NoteId, nullptr));
        // The centre at -0.5 and the height of 1 put the ground's top at y 0, from which the
        // heights in these tests are measured.
        StaticBox("Ground", 0.0f, -0.5f, 20.0f, 1.0f);
    }
    void TearDown() override
    {
        // The handler made in SetUp is not kept, so the one to remove is made again from the same
        // function and null target.
        EventBus::get_instance()->RemoveListener<IdEvent>(EventBusHandler::Make(&NoteId, nullptr));
        PlatformSceneTest::TearDown();
    }

    // Each call makes its own placement object, so a plate can be given several of these
    // parameters in a chosen order.
    static ActiveDeactiveEventIdDoodadParameter* Ids(const char* on, const char* off)
    {
        auto* ids = Object("Placement")->AddComponent<ActiveDeactiveEventIdDoodadParameter>();
        ids->m_activeEventId = Framework::Text(on);
        ids->m_deactiveEventId = Framework::Text(off);
        return ids;
    }

    // A 2 wide plate's trigger on the ground at x 0, initialised with the placement's parameters.
    static PressurePlate* MakePlate(std::initializer_list<DoodadParameters*> parameters)
    {
        GameObject* object = Object("PressurePlate");
        // Centred at 0.1 and 0.2 high, the trigger fills y 0 to 0.2 and x -1 to 1; a presser must
        // reach into that range.
        object->get_transform()->set_position(Vector3(0.0f, 0.1f, 0.0f));
        auto* trigger = object->AddComponent<SE::BoxCollider>();
        trigger->set_size(Vector3(2.0f, 0.2f, 1.0f));
        trigger->set_isTrigger(true);
        auto* plate = object->AddComponent<PressurePlate>();
        auto* array = ScriptNewArray<DoodadParameters*>(static_cast<int32_t>(parameters.size()));
        int32_t i = 0;
        for (DoodadParameters* parameter : parameters)
            (*array)[i++] = parameter;
        // The object carries a trigger and the plate but no art, so OnInit has to log this
        // message. The capture must end before a test begins its own, as only one can be open at a
        // time.
        testing::internal::CaptureStdout();
        plate->OnInit(array);
        EXPECT_NE(testing::internal::GetCapturedStdout().find("} PressurePlate has its art set up incorrectly."),
                  std::string::npos);
        return plate;
    }

    // A block whose child collider is what plates feel.
    static PushBlock* MakeBlock(float x, float bottom)
    {
        GameObject* object = KinematicBody("PushBlock", x, bottom + 0.5f, 1.0f, 1.0f, 16);
        auto* block = object->AddComponent<PushBlock>();
        GameObject* presser = Object("Presser");
        // With false the child keeps its local position of zero and so sits at the block's centre,
        // wherever the block is.
        presser->get_transform()->SetParent(object->get_transform(), false);
        // For a block centred at y 0.501 this box reaches down to 0.051, low enough to dip into
        // the plate's trigger.
        presser->AddComponent<SE::BoxCollider>()->set_size(Vector3(0.9f, 0.9f, 1.0f));
        return block;
    }

    // Sets the centre, not the bottom: 1.001 stands the 2 high hero on the ground, 0.501 the 1
    // high block.
    static void MoveTo(SE::Component* component, float x, float y)
    {
        component->get_transform()->set_position(Vector3(x, y, 0.0f));
    }

    // The frame's log while `run` runs.
    template <class F>
    static std::string Logged(F run)
    {
        // `run` must not capture stdout itself, because captures cannot be nested.
        testing::internal::CaptureStdout();
        run();
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(PressurePlateTest, ItSinksForTheFirstPresserAndRisesAfterTheLast)
{
    PressurePlate* plate = MakePlate({Ids("first", "first0"), Ids("", "ignored"), Ids("plateA", "plateA0")});
    Hero hero = MakeHero(5.0f, 0.0f);
    // MakeHero leaves him moving down at 1; at rest he stays where MoveTo puts him.
    hero.box->set_velocity(Vector2(0.0f, 0.0f));
    PushBlock* block = MakeBlock(-5.0f, 0.001f);
    Step();

    std::string log = Logged([&] {
        // At x -0.4 the 1 wide hero covers -0.9 to 0.1, wholly over the plate.
        MoveTo(hero.box, -0.4f, 1.001f);
        Step(2);
    });
    EXPECT_NE(log.find("} Sinking plate and firing event id plateA if it is not null or empty."), std::string::npos)
        << log;
    EXPECT_EQ(g_Ids, std::vector<std::string>{"plateA"}) << "the last parameter with an activation id";
    EXPECT_TRUE(plate->get_pressedDown());

    MoveTo(block, 0.5f, 0.501f);
    Step(2);
    // One entry for the hero and one for the block, although the block has two colliders, its own
    // and the presser's.
    EXPECT_EQ(plate->get_collidersOnPlate().size(), 2u);
    MoveTo(hero.box, 5.0f, 1.001f);
    Step(2);
    EXPECT_EQ(g_Ids, std::vector<std::string>{"plateA"}) << "joining and leaving while the block stays: nothing";
    log = Logged([&] {
        // The block is the last presser, so only its leaving may raise the other id.
        MoveTo(block, -5.0f, 0.501f);
        Step(2);
    });
    EXPECT_NE(log.find("} Rising."), std::string::npos) << log;
    EXPECT_EQ(g_Ids, (std::vector<std::string>{"plateA", "plateA0"}));
    EXPECT_FALSE(plate->get_pressedDown());

    // The hero's collider left the plate earlier, so this exit has no matching entry and must be
    // logged.
    log = Logged([&] { plate->StopTracking(hero.box->get_collider()); });
    EXPECT_NE(log.find("} OnTriggerEnters and OnTriggerExits are not sync'd as expected."), std::string::npos)
        << "leaving without having entered";
}

TEST_F(PressurePlateTest, AStayPushedPlateNeverRisesAndEnemiesThatDoNotPressAreIgnored)
{
    PressurePlate* plate = MakePlate({Ids("down", "up")});
    // Set after OnInit but before anything touches the plate.
    plate->m_stayPushed = true;
    GameObject* enemy = KinematicBody("Enemy", 5.0f, 1.001f, 1.0f, 2.0f);
    enemy->AddComponent<Npc>()->set_triggersPressurePlates(false);
    Hero hero = MakeHero(-5.0f, 0.0f);
    hero.box->set_velocity(Vector2(0.0f, 0.0f));
    Step();
    MoveTo(enemy->GetComponent<Npc>(), 0.0f, 1.001f);
    Step(2);
    EXPECT_TRUE(g_Ids.empty());
    EXPECT_FALSE(plate->get_pressedDown());

    // The enemy still stands on the plate, yet the hero counts as the first presser.
    MoveTo(hero.box, 0.0f, 1.001f);
    Step(2);
    MoveTo(hero.box, -5.0f, 1.001f);
    Step(2);
    EXPECT_EQ(g_Ids, std::vector<std::string>{"down"});
    EXPECT_TRUE(plate->get_pressedDown()) << "down for good";
}
}
