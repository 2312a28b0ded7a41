// Vents over real physics on the game clock: the timed cycle after the delay and its freeze by a
// pause, the inert vent on for less than a second, the activation and deactivation ids, the
// horizontal push by form shared by the vents of one direction and the spawn point made in front of
// a vent, the vertical steam that slows a falling hero and carries him up and tells once when the
// last column lets him go, and the bubbles' marker at the water surface.
#include <cmath>
#include <string>
#include <vector>

#include "Game/Characters/StatusEffectController.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Doodads/BaseVent.h"
#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Doodads/HorizontalSteamVent.h"
#include "Game/Doodads/RotatableSteam.h"
#include "Game/Doodads/TimedOnOffParameter.h"
#include "Game/Doodads/UnderwaterBubbleVent.h"
#include "Game/Doodads/UnderwaterBubbles.h"
#include "Game/Doodads/VerticalSteam.h"
#include "Game/Doodads/VerticalSteamVent.h"
#include "Game/Events/EventBus.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Presentation/CvStubAnim.h"
#include "Game/World/RoomWater.h"
#include "Game/World/SpeckRoom.h"
#include "Game/World/Universe.h"
#include "Game/World/World.h"
#include "ScriptEngine/Values/Quaternion.h"
#include "Tests/Game/Doodads/HazardFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace vents_tests
{
using namespace Corvane::Speck;
namespace SE = RevazErevav;
using RevazErevav::GameObject;
using RevazErevav::Vector2;
using RevazErevav::Vector3;

// The tests fill this by position, as in {2.0f, true, 3.0f, 1.0f}, so the order of the fields
// matters. An empty Timing gives a vent with no delay, no cycle and no event ids.
struct Timing
{
    float delay = 0.0f;
    // While this is false no cycle parameter is made, and the on and off times are ignored.
    bool timed = false;
    float on = 0.0f;
    float off = 0.0f;
    // Either id may be left null on its own; the id parameter is added as soon as one of them is
    // set.
    const char* activate = nullptr;
    const char* deactivate = nullptr;
};

class VentTest : public hazard_fixture::HazardTest
{
protected:
    void SetUp() override
    {
        HazardTest::SetUp();
        // Three statics are saved together. The tracker of the vents holding the hero is shared by
        // all of them, so it is copied and then cleared; entries left from elsewhere would count
        // as vents still holding him.
        m_Saved = Saved{Universe::instance, RoomWater::m_boxCollider.Get(), BaseVent::m_triggeringTobbin};
        Universe::instance = nullptr;
        BaseVent::m_triggeringTobbin.Clear();
        // Prefabs wait under an inactive holder; their copies are active at the root.
        m_Prefabs = Object("Prefabs");
        m_Prefabs->SetActive(false);
        StartClock();
    }
    void TearDown() override
    {
        // The fixture's objects are torn down before the statics are written back, so that their
        // going cannot change the restored tracker.
        HazardTest::TearDown();
        Universe::instance = m_Saved.universe;
        RoomWater::m_boxCollider = m_Saved.water;
        BaseVent::m_triggeringTobbin = m_Saved.tracker;
    }

    // The object is put under the inactive holder before the column component goes on. The layer
    // mask is set on the prefab, so the copies made from it stop at walls of layer 10.
    template <class Column>
    Column* ColumnPrefab()
    {
        GameObject* object = Object("Steam");
        object->get_transform()->SetParent(m_Prefabs->get_transform(), false);
        auto* column = object->AddComponent<Column>();
        column->blockingLayers = RevazErevav::LayerMask{1 << 10};
        return column;
    }

    // A vent at `at` turned by `degrees` about z, with a stub steam art and a marker, initialised
    // with the timing's parameters.
    template <class Kind, class Column>
    Kind* Vent(Vector3 at, float degrees, const Timing& timing = {}, bool spawnPoint = false,
               void (*prepare)(BaseVent*) = nullptr)
    {
        GameObject* object = Object("Vent");
        object->get_transform()->set_position(at);
        object->get_transform()->set_rotation(RevazErevav::Quaternion::Euler(0.0f, 0.0f, degrees));
        auto* vent = object->AddComponent<Kind>();
        vent->m_steamEffect = Object("SteamArt")->template AddComponent<CvStubAnim>();
        vent->m_steamColliderPrefab = ColumnPrefab<Column>();
        vent->m_steamEffectCollisionLocation = Object("Marker")->get_transform();
        // The mouth keeps its local position of zero under the vent, so this spawn point lies at
        // the vent itself. Without one, the vent makes its own a unit in front.
        if (spawnPoint)
        {
            GameObject* mouth = Object("Mouth");
            mouth->get_transform()->SetParent(object->get_transform(), false);
            vent->m_steamSpawnPoint = mouth->get_transform();
        }
        GameObject* placement = Object("Placement");
        std::vector<DoodadParameters*> parameters;
        auto* delay = placement->AddComponent<DelayParameter>();
        delay->m_delayTimeInSeconds = timing.delay;
        parameters.push_back(delay);
        if (timing.timed)
        {
            auto* cycle = placement->AddComponent<TimedOnOffParameter>();
            cycle->m_alwaysOn = false;
            cycle->m_onTime = timing.on;
            cycle->m_offTime = timing.off;
            parameters.push_back(cycle);
        }
        // A missing id goes in as null rather than as an empty text.
        if (timing.activate != nullptr || timing.deactivate != nullptr)
        {
            auto* ids = placement->AddComponent<ActiveDeactiveEventIdDoodadParameter>();
            ids->m_activeEventId = timing.activate != nullptr ? Framework::Text(timing.activate) : nullptr;
            ids->m_deactiveEventId = timing.deactivate != nullptr ? Framework::Text(timing.deactivate) : nullptr;
            parameters.push_back(ids);
        }
        // Runs when the vent is fully wired but not yet initialised, so a case can take away a
        // reference and let OnInit find it gone.
        if (prepare != nullptr)
            prepare(vent);
        // The number of parameters is known at this point, so the array has exactly that length
        // and no null entries.
        auto* array = ScriptNewArray<DoodadParameters*>(static_cast<int32_t>(parameters.size()));
        for (size_t i = 0; i < parameters.size(); ++i)
            (*array)[static_cast<int32_t>(i)] = parameters[i];
        static_cast<IDoodad*>(vent)->OnInit(array);
        return vent;
    }

    // The hero at (x, bottom) in the form, walking at 4.
    RigidbodySkinnedBoxController* Hero(float x, float bottom, int32_t level)
    {
        RigidbodySkinnedBoxController* box = StartHero(x, bottom);
        Tobbin::get_instance()->get_stats()->set_level(level);
        // The horizontal push is a factor times this speed, which makes the expected values easy
        // to trace: 1.5 x 4 = 6 for the first form.
        Tobbin::get_instance()->get_tobbinMovementController()->m_currentMovementSpeed = 4.0f;
        return box;
    }

    // Looks up the push stored for the hero under a vent type. A key that is absent gives NaN, not
    // zero, so a test can tell an entry that was set back to (0, 0) from one that was never made.
    static Vector2 Push(const char* key)
    {
        for (const auto& entry : Tobbin::get_instance()->get_statusEffectController()->m_additionalVelocities)
            if (Framework::Utf8(entry.key) == key)
                return entry.value;
        return Vector2(NAN, NAN);
    }

    // Centred at y and one unit high, so the underside is at y - 0.5.
    static void Ceiling(float x, float y)
    {
        GameObject* object = Object("Ceiling");
        object->set_layer(10);
        object->get_transform()->set_position(Vector3(x, y, 0.0f));
        object->AddComponent<RevazErevav::BoxCollider>()->set_size(Vector3(4.0f, 1.0f, 1.0f));
    }

    // Handlers run inside the call: a test sees a vent go off straight after announcing its id,
    // with no frame between.
    static void Announce(const char* id) { EventBus::get_instance()->Raise(ScriptNew<IdEvent>(Framework::Text(id))); }

private:
    GameObject* m_Prefabs = nullptr;
    struct Saved
    {
        Universe* universe;
        RevazErevav::BoxCollider* water;
        BaseVent::Tracker tracker;
    };
    // Static data, which the collector scans.
    static inline Saved m_Saved{};
};

TEST_F(VentTest, ATimedVentWaitsItsDelayThenCyclesOnTheGameClockFrozenByAPause)
{
    const float made = GameTime::get_gameTime();
    auto* vent = Vent<HorizontalSteamVent, RotatableSteam>(Vector3(0.0f, 0.0f, 0.0f), 0.0f, {2.0f, true, 3.0f, 1.0f});
    // Fatal, because the loop reads the column at each switch.
    ASSERT_NE(vent->get_steam(), nullptr);
    std::vector<float> switches;
    bool was = vent->get_isOn();
    EXPECT_FALSE(was);
    for (int i = 0; i < 30 * 10; ++i)
    {
        // Frame 90 is 3 seconds in, one second into the on phase from 2 to 5. The pause is as long
        // as that whole phase, so a vent that counted it would have switched off.
        if (i == 30 * 3)
        {
            // Three seconds of pause in the first on phase.
            hero_fixture::HeroTest::Pause(true);
            RunFrames(90);
            EXPECT_TRUE(vent->get_isOn()) << "frozen in its phase";
            hero_fixture::HeroTest::Pause(false);
        }
        RunFrame();
        if (vent->get_isOn() != was)
        {
            was = vent->get_isOn();
            switches.push_back(GameTime::get_gameTime());
            // The column has to follow in the same frame in which the vent switches.
            EXPECT_EQ(vent->get_steam()->get_isRunning(), was);
        }
    }
    // Delay 2, then 3 on and 1 off in turn: 2, 2 + 3, 5 + 1, 6 + 3. Since each phase is rounded up
    // to whole frames, the lateness adds up from switch to switch, and 0.1 leaves room for three
    // frames.
    const float expected[] = {2.0f, 5.0f, 6.0f, 9.0f};
    ASSERT_GE(switches.size(), 4u);
    // Each phase lasts the whole frames that reach its length.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(switches[i] - made, expected[i], 0.1f) << "switch " << i;
}

TEST_F(VentTest, AVentOnForLessThanASecondIsInertAndTheIdsSwitchTheOthers)
{
    ConsoleCapture console;
    // It is given the id "go" as well, so the announcements further down also test that an id
    // cannot wake it.
    auto* inert = Vent<HorizontalSteamVent, RotatableSteam>(Vector3(0.0f, 0.0f, 0.0f), 0.0f,
                                                            {0.0f, true, 0.5f, 1.0f, "go"});
    EXPECT_NE(console.Text().find("On Time can't be less than 1!"), std::string::npos);
    EXPECT_EQ(inert->get_steam(), nullptr) << "no column";

    auto* vent = Vent<HorizontalSteamVent, RotatableSteam>(Vector3(0.0f, 5.0f, 0.0f), 0.0f,
                                                           {1.0f, false, 0.0f, 0.0f, "go", "stop"});
    // Two seconds, twice the delay, and still off: with an activation id the delay counts from the
    // announcement, not from the start.
    RunFrames(60);
    EXPECT_FALSE(vent->get_isOn()) << "waiting for its id";
    Announce("go");
    // Twenty frames are 0.67 seconds, short of the delay of 1; twenty more make 1.33 and pass it.
    RunFrames(20);
    EXPECT_FALSE(vent->get_isOn()) << "its delay";
    RunFrames(20);
    EXPECT_TRUE(vent->get_isOn());
    Announce("stop");
    EXPECT_FALSE(vent->get_isOn());
    // The second announcement must wait the full delay again, so time already served before the
    // stop does not carry over.
    Announce("go");
    RunFrames(20);
    EXPECT_FALSE(vent->get_isOn()) << "the delay again";
    RunFrames(20);
    EXPECT_TRUE(vent->get_isOn());
    RunFrames(60);
    EXPECT_FALSE(inert->get_isOn()) << "never on, ids or not";

    // A cycling vent that is on when its id comes again starts its cycle anew: off first.
    auto* cycling = Vent<HorizontalSteamVent, RotatableSteam>(Vector3(0.0f, 10.0f, 0.0f), 0.0f,
                                                              {0.0f, true, 2.0f, 1.0f, "cycle"});
    // Even with no delay a cycling vent with an activation id stays off until it is announced.
    RunFrames(10);
    EXPECT_FALSE(cycling->get_isOn());
    Announce("cycle");
    RunFrame();
    EXPECT_TRUE(cycling->get_isOn());
    // One second into an on phase of 2, so the switch off seen next comes from the id and not from
    // the end of the phase.
    RunFrames(30);
    Announce("cycle");
    RunFrame();
    EXPECT_FALSE(cycling->get_isOn()) << "the new cycle's first switch";
    // 40 frames are 1.33 seconds, past the off time of 1 and well before the following on phase
    // ends.
    RunFrames(40);
    EXPECT_TRUE(cycling->get_isOn()) << "after its off time";
}

TEST_F(VentTest, HorizontalVentsOfOneDirectionPushTheHeroOnceByHisForm)
{
    Hero(4.0f, -1.0f, 1);
    auto* first = Vent<HorizontalSteamVent, RotatableSteam>(Vector3(0.0f, 0.0f, 0.0f), 0.0f);
    // Half a unit below the first and facing the same way, so both columns cross the hero and
    // share one vent type, which is the key of the push.
    auto* second = Vent<HorizontalSteamVent, RotatableSteam>(Vector3(0.0f, -0.5f, 0.0f), 0.0f);
    EXPECT_EQ(Framework::Utf8(first->get_ventType()), "right__horizontalSteamVent");
    // The column hangs under the spawn point, so its parent is the mouth the vent made for itself.
    SE::Transform* mouth = first->get_steam()->get_transform()->get_parent();
    EXPECT_EQ(Framework::Utf8(mouth->get_gameObject()->get_name()), "right__horizontalSteamVentSpawnPoint");
    EXPECT_EQ(mouth->get_position(), Vector3(1.0f, 0.0f, 0.0f)) << "one unit in front";
    RunFrames(30);
    ASSERT_TRUE(first->get_isTriggeringTobbin());
    // The two vents write the same key, so the second replaces the value instead of adding to it;
    // a sum would be 12.
    EXPECT_EQ(Push("right__horizontalSteamVent"), Vector2(6.0f, 0.0f)) << "1.5 x 4, once for both";

    // Turned by 180 degrees at x 8, it blows back at the hero at 4. Its type differs, so its push
    // stands beside the other one and does not overwrite it.
    auto* left = Vent<HorizontalSteamVent, RotatableSteam>(Vector3(8.0f, 0.0f, 0.0f), 180.0f);
    EXPECT_EQ(Framework::Utf8(left->get_ventType()), "left__horizontalSteamVent");
    RunFrames(30);
    const Vector2 back = Push("left__horizontalSteamVent");
    EXPECT_NEAR(back.x, -6.0f, 1e-4f) << "its own push";
    EXPECT_NEAR(Push("right__horizontalSteamVent").x, 6.0f, 1e-4f);

    const struct
    {
        // The push is refreshed each frame from the current form: 4.4 is 1.1 x 4, and the third
        // form gets none. The first form comes last because the checks after the loop expect 6
        // again.
        int32_t level;
        float push;
    } forms[] = {{2, 4.4f}, {3, 0.0f}, {1, 6.0f}};
    for (const auto& f : forms)
    {
        Tobbin::get_instance()->get_stats()->set_level(f.level);
        RunFrame();
        EXPECT_NEAR(Push("right__horizontalSteamVent").x, f.push, 1e-4f) << "form " << f.level;
    }

    // A hero not yet bound has no status effects: the vents leave him alone.
    StatusEffectController* effects = Tobbin::get_instance()->m_statusEffectController;
    Tobbin::get_instance()->m_statusEffectController = nullptr;
    RunFrames(2);
    // Put back before Push() is used again, since that reads the pushes through this controller.
    Tobbin::get_instance()->m_statusEffectController = effects;

    // One vent of the pair going leaves the other pushing; the last one ends the push.
    first->get_gameObject()->SetActive(false);
    RunFrame();
    EXPECT_NEAR(Push("right__horizontalSteamVent").x, 6.0f, 1e-4f);
    second->get_gameObject()->SetActive(false);
    RunFrame();
    // The entry stays in the list with a value of zero. Had it been removed, Push() would give NaN
    // and this would fail.
    EXPECT_EQ(Push("right__horizontalSteamVent"), Vector2(0.0f, 0.0f));
}

TEST_F(VentTest, BubblesPutTheirMarkerAndTopAtTheWaterSurface)
{
    GameObject* universeObject = Object("Universe");
    universeObject->SetActive(false);
    auto* universe = universeObject->AddComponent<Universe>();
    auto* world = universeObject->AddComponent<World>();
    GameObject* roomObject = Object("Room");
    roomObject->SetActive(false);
    auto* room = roomObject->AddComponent<SpeckRoom>();
    room->set_bounds(RevazErevav::Bounds(Vector3(0.0f, 5.0f, 0.0f), Vector3(20.0f, 10.0f, 1.0f)));
    world->m_activeRoom = room;
    universe->m_frontWorld = world;
    Universe::instance = universe;
    GameObject* waterObject = Object("Water");
    // Kept inactive until its parent room is set, so the water already knows its room when it
    // becomes active.
    waterObject->SetActive(false);
    waterObject->get_transform()->set_position(Vector3(0.0f, 4.0f, 0.0f));
    waterObject->AddComponent<RevazErevav::BoxCollider>();
    auto* water = waterObject->AddComponent<RoomWater>();
    water->m_parentRoom = room;
    waterObject->SetActive(true);
    room->m_water = water;
    RunFrame();
    // Fatal, as the marker and the top of the column are both measured against this level.
    ASSERT_FLOAT_EQ(RoomWater::get_waterLevel(), 4.0f);

    // Its underside is at 8.5, so a column that ignored the water would pass 4 and stop there
    // instead.
    Ceiling(0.0f, 9.0f);  // above the surface
    auto* vent = Vent<UnderwaterBubbleVent, UnderwaterBubbles>(Vector3(0.0f, 0.0f, 0.0f), 0.0f);
    EXPECT_EQ(Framework::Utf8(vent->get_ventType()), "upBubbleVents");
    const struct
    {
        // Positive angles turn counterclockwise, so -90 points the vent's up axis to the right and
        // 90 to the left. At -30 the vertical part is still the larger one, and the side stays up.
        float degrees;
        const char* side;
    } turns[] = {{-90.0f, "right"}, {180.0f, "down"}, {90.0f, "left"}, {-30.0f, "up"}};
    for (const auto& t : turns)
    {
        vent->get_transform()->set_rotation(RevazErevav::Quaternion::Euler(0.0f, 0.0f, t.degrees));
        EXPECT_EQ(Framework::Utf8(vent->GetTransformUpDirection()), t.side) << t.degrees;
    }
    // Turned upright again before any frame runs, so the column and marker are tested on a vent
    // that points up.
    vent->get_transform()->set_rotation(RevazErevav::Quaternion::get_identity());
    RunFrames(30);
    EXPECT_FLOAT_EQ(vent->m_steamEffectCollisionLocation->get_position().y, 4.0f);
    EXPECT_FLOAT_EQ(vent->get_steam()->get_bounds().get_max().y, 4.0f);

    // A hero in the bubbles: pushed up by his form; a form the vent does not know keeps his push.
    Hero(0.0f, 2.0f, 1);
    const struct
    {
        // The order matters: form 4 follows form 2 and is expected to keep its 7.5, while form 3
        // is known to the vent and sets the push to zero.
        int32_t level;
        float push;
    } forms[] = {{1, 9.5f}, {2, 7.5f}, {4, 7.5f}, {3, 0.0f}};
    for (const auto& f : forms)
    {
        Tobbin::get_instance()->get_stats()->set_level(f.level);
        RunFrame();
        EXPECT_EQ(Push("upBubbleVents"), Vector2(0.0f, f.push)) << "form " << f.level;
    }
}

TEST_F(VentTest, VerticalSteamSlowsAFallingFirstFormAndTellsOnceWhenTheLastColumnLetsGo)
{
    Hero(0.0f, 6.0f, 1);
    TobbinMovementController* movement = Tobbin::get_instance()->get_tobbinMovementController();
    auto* first = Vent<VerticalSteamVent, VerticalSteam>(Vector3(0.0f, 0.0f, 0.0f), 0.0f, {}, true);
    // Half a unit beside the first, so that both columns cover the hero and one can let go while
    // the other still holds him.
    auto* second = Vent<VerticalSteamVent, VerticalSteam>(Vector3(0.5f, 0.0f, 0.0f), 0.0f, {}, true);
    EXPECT_FALSE(VerticalSteamVent::get_isAffectingTobbin());
    movement->set_baseVelocity(Vector2(0.0f, -10.0f));
    RunFrames(30);
    ASSERT_TRUE(VerticalSteamVent::get_isAffectingTobbin());
    // The fall of 10 is cut to 6 but not stopped; the reversed gravity is what turns it into a
    // rise.
    EXPECT_FLOAT_EQ(movement->get_baseVelocity().y, -6.0f) << "falling no faster than 6";
    EXPECT_FLOAT_EQ(Tobbin::get_instance()->get_statusEffectController()->get_gravityModifier(), -1.0f)
        << "gravity turned around: carried up";

    // Capturing starts with both columns holding the hero, so a notice found below belongs to one
    // of the two switch-offs.
    ConsoleCapture console;
    first->set_isOn(false);
    // A switched-off column retracts rather than vanishing, so it is given a second to clear the
    // hero.
    RunFrames(30);
    EXPECT_TRUE(VerticalSteamVent::get_isAffectingTobbin());
    EXPECT_EQ(console.Text().find("Got notice"), std::string::npos) << "one column still holds him";
    second->set_isOn(false);
    RunFrames(30);
    EXPECT_FALSE(VerticalSteamVent::get_isAffectingTobbin());
    const std::string notice = " Got notice that a all vertical steams stopped triggering Tobbin.";
    const size_t at = console.Text().find(notice);
    ASSERT_NE(at, std::string::npos) << console.Text();
    // Searching again from one place past the first match finds a second notice if there is one.
    EXPECT_EQ(console.Text().find(notice, at + 1), std::string::npos) << "once";
    EXPECT_FLOAT_EQ(Tobbin::get_instance()->get_statusEffectController()->get_gravityModifier(), 1.0f);
}

TEST_F(VentTest, ABrokenPrefabOrAnOnTimeThatIsNoNumberLeavesTheVentInertWithAnError)
{
    const struct
    {
        const char* name;
        Timing timing;
        // Lambdas without captures convert to this plain function pointer; null leaves the vent as
        // it was built.
        void (*prepare)(BaseVent*);
        const char* error;
    } cases[] = {
        {"on time not a number", {0.0f, true, NAN, 1.0f}, nullptr, "On Time can't be less than 1!"},
        {"no column prefab", {}, [](BaseVent* v) { v->m_steamColliderPrefab = nullptr; },
         " lacks its steam column prefab or its steam effect collision location."},
        {"no marker", {}, [](BaseVent* v) { v->m_steamEffectCollisionLocation = nullptr; },
         " lacks its steam column prefab or its steam effect collision location."},
    };
    for (const auto& c : cases)
    {
        ConsoleCapture console;
        // The same fault is given to each of the three kinds, 4 units apart. The vertical vent
        // gets a spawn point, so that its lack cannot add a second fault.
        BaseVent* kinds[] = {
            Vent<HorizontalSteamVent, RotatableSteam>(Vector3(0.0f, 0.0f, 0.0f), 0.0f, c.timing, false, c.prepare),
            Vent<VerticalSteamVent, VerticalSteam>(Vector3(4.0f, 0.0f, 0.0f), 0.0f, c.timing, true, c.prepare),
            Vent<UnderwaterBubbleVent, UnderwaterBubbles>(Vector3(8.0f, 0.0f, 0.0f), 0.0f, c.timing, false,
                                                          c.prepare)};
        // Three seconds with no delay set, time enough for a working vent to switch on.
        RunFrames(90);
        for (BaseVent* vent : kinds)
        {
            EXPECT_EQ(vent->get_steam(), nullptr) << c.name << ": no column";
            EXPECT_FALSE(vent->get_isOn()) << c.name;
        }
        EXPECT_NE(console.Text().find(c.error), std::string::npos) << c.name << console.Text();
    }

    // A vertical vent without its spawn point makes its column in front of it but has nowhere to
    // cast its marker's ray from: it says so and leaves the marker alone.
    ConsoleCapture console;
    auto* vertical = Vent<VerticalSteamVent, VerticalSteam>(Vector3(12.0f, 0.0f, 0.0f), 0.0f);
    // Read before any frame, so the comparison at the end shows whether the updates moved the
    // marker.
    const Vector3 marker = vertical->m_steamEffectCollisionLocation->get_position();
    RunFrames(30);
    EXPECT_NE(console.Text().find(" has no steam spawn point to cast its effect marker from."), std::string::npos);
    // The lack of a spawn point costs the vent its marker but not its steam.
    EXPECT_TRUE(vertical->get_isOn());
    EXPECT_EQ(vertical->m_steamEffectCollisionLocation->get_position(), marker);
}

TEST_F(VentTest, ACycleWhosePhasesAreBothEmptyGoesOnFrameByFrame)
{
    auto* vent = Vent<HorizontalSteamVent, RotatableSteam>(Vector3(0.0f, 0.0f, 0.0f), 0.0f, {0.0f, true, 2.0f, 1.0f});
    RunFrame();
    // The cycle must be in progress before its times are changed, since the cases below alter a
    // running vent.
    ASSERT_TRUE(vent->get_isOn());
    const struct
    {
        // With both phases empty a next switch is always due. An update that worked off all due
        // switches within one frame would not end, so it matters that RunFrames returns at all.
        float on;
        float off;
    } phases[] = {{0.0f, 0.0f}, {NAN, NAN}, {0.0f, NAN}};
    for (const auto& p : phases)
    {
        vent->set_onDuration(p.on);
        vent->set_offDuration(p.off);
        RunFrames(3);
        // How often the vent switches here is left open; what must hold is that its column still
        // exists and runs exactly when the vent is on.
        EXPECT_TRUE(vent->get_steam() != nullptr && vent->get_steam()->get_isRunning() == vent->get_isOn());
    }
    // Usable times are given back to the same vent, to show that the empty or NaN phases left
    // nothing behind that stops the cycle.
    vent->set_onDuration(2.0f);
    vent->set_offDuration(1.0f);
    RunFrames(3);
    int switches = 0;
    // 90 frames are 3 seconds, one full round of 2 on and 1 off, which holds two switches.
    // Allowing one to three leaves room for where in the round the count begins.
    for (int i = 0; i < 90; ++i)
    {
        const bool was = vent->get_isOn();
        RunFrame();
        switches += vent->get_isOn() != was ? 1 : 0;
    }
    EXPECT_GE(switches, 1) << "the cycle goes on with its times again";
    EXPECT_LE(switches, 3);
}
}
