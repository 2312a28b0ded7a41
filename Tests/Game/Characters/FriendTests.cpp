// The companion that runs up to the hero: from 12 left of it to within 1.5, then the level signal,
// without its animation too.
#include <string>
#include <vector>

#include "Game/Characters/Friend.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Presentation/CvStubAnim.h"
#include "Game/World/SpeckRoom.h"
#include "Game/World/Universe.h"
#include "Game/World/World.h"
#include "Tests/Game/Characters/BodyScenes.h"

namespace friend_tests
{
namespace SE = RevazErevav;
using SE::Vector3;

// Kept at file scope because the listener is a plain function with nowhere else to store what it
// hears. Each test clears it before the walk starts.
std::vector<std::string> g_Signals;

void NoteSignal(ScriptObject*, ScriptObject* record)
{
    // The cast is unchecked. It holds because the tests add this listener for IdEvent alone.
    g_Signals.push_back(Framework::Utf8(static_cast<IdEvent*>(record)->get_eventId()));
}

class FriendTest : public body_scenes::BodySceneTest
{
protected:
    void SetUp() override
    {
        BodySceneTest::SetUp();
        m_Hero = Corvane::Speck::Tobbin::m_instance;
        m_Universe = Corvane::Speck::Universe::instance;
    }
    void TearDown() override
    {
        // The base teardown runs first and the saved pointers go back last, so the statics do not
        // keep pointing at this test's hero and level.
        BodySceneTest::TearDown();
        Corvane::Speck::Tobbin::m_instance = m_Hero;
        Corvane::Speck::Universe::instance = m_Universe;
    }

    // A room at (0, 10) in the active world and the hero at (20, 11); the room's object.
    SE::GameObject* MakeRoomAndHero()
    {
        auto* universe = Object("Level")->AddComponent<Corvane::Speck::Universe>();
        auto* world = Object("World")->AddComponent<Corvane::Speck::World>();
        // The room is reached through the static level, its front world and that world's active
        // room, so each link has to be set before a friend wakes.
        universe->m_frontWorld = world;
        Corvane::Speck::Universe::instance = universe;
        SE::GameObject* roomObject = Object("Room");
        roomObject->get_transform()->set_position(Vector3(0.0f, 10.0f, 0.0f));
        world->m_activeRoom = roomObject->AddComponent<Corvane::Speck::SpeckRoom>();
        SE::GameObject* hero = Object("Tobbin");
        hero->get_transform()->set_position(Vector3(20.0f, 11.0f, 0.0f));
        Corvane::Speck::Tobbin::m_instance = hero->AddComponent<Corvane::Speck::Tobbin>();
        return roomObject;
    }

    // The friend, awoken with the animation prefab (or none) under its own transform.
    Friend* MakeFriend(Corvane::Speck::CvAnim* art)
    {
        SE::GameObject* friendObject = Object("Friend");
        // Adding a component to an active object wakes it at once. Holding the object inactive
        // lets the prefab and the parent be set before the friend wakes and reads them.
        friendObject->SetActive(false);
        auto* companion = friendObject->AddComponent<Friend>();
        companion->m_friendAnimPrefab = art;
        companion->m_animParent = friendObject->get_transform();
        friendObject->SetActive(true);
        return companion;
    }

private:
    Corvane::Speck::Tobbin* m_Hero = nullptr;
    Corvane::Speck::Universe* m_Universe = nullptr;
};

TEST_F(FriendTest, TheFriendRunsUpToTheHeroAndSignalsItsArrivalOnce)
{
    SE::GameObject* roomObject = MakeRoomAndHero();
    SE::GameObject* prefab = Object("FriendArt");
    auto* art = prefab->AddComponent<Corvane::Speck::CvStubAnim>();
    Friend* companion = MakeFriend(art);
    SE::GameObject* friendObject = companion->get_gameObject();
    EXPECT_EQ(friendObject->get_transform()->get_parent(), roomObject->get_transform());
    ASSERT_NE(companion->m_anim, nullptr);

    EventBusHandler* listener = EventBusHandler::Make(&NoteSignal, nullptr);
    EventBus::get_instance()->AddListener<IdEvent>(listener);
    g_Signals.clear();
    companion->WalkToTobbin();
    // The start is 12 left of the hero: 20 - 12 = 8.
    EXPECT_EQ(friendObject->get_transform()->get_position(), Vector3(8.0f, 13.0f, 0.0f));
    // A hundred steps are two seconds, which bring the friend from 8 to 18, 2 short of the hero.
    // Coming within 1.5 means x 18.5, five steps more, so the ten below are enough.
    Step(100);
    EXPECT_TRUE(companion->m_walkingToTobbin) << "still 2 short after two seconds";
    Step(10);
    EXPECT_FALSE(companion->m_walkingToTobbin);
    // This is a lower bound because the last step may carry the friend a little past 18.5. The
    // small margin absorbs float rounding.
    EXPECT_GE(friendObject->get_transform()->get_position().x, 18.5f - 1e-4f);
    EXPECT_EQ(g_Signals, (std::vector<std::string>{"FriendWalkedToTobbin"}));
    // The event bus is shared beyond this test, so a listener left on it would go on noting the
    // signals of later ones.
    EventBus::get_instance()->RemoveListener<IdEvent>(listener);
}

TEST_F(FriendTest, AFriendWithoutItsAnimationReportsItAndStillRunsUp)
{
    MakeRoomAndHero();
    Friend* companion = MakeFriend(nullptr);
    ASSERT_EQ(companion->m_anim, nullptr);
    EventBusHandler* listener = EventBusHandler::Make(&NoteSignal, nullptr);
    EventBus::get_instance()->AddListener<IdEvent>(listener);
    g_Signals.clear();
    EXPECT_THROW(companion->WalkToTobbin(), ScriptThrownException);
    // The error comes after the friend has been placed at its start, and the walk goes on in the
    // steps below, so the missing animation costs nothing but the raise.
    EXPECT_EQ(companion->get_transform()->get_position(), Vector3(8.0f, 13.0f, 0.0f));
    Step(110);
    EXPECT_FALSE(companion->m_walkingToTobbin);
    EXPECT_EQ(g_Signals, (std::vector<std::string>{"FriendWalkedToTobbin"}));
    EventBus::get_instance()->RemoveListener<IdEvent>(listener);
}
}
