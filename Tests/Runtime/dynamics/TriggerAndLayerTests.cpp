/*
 * Builds small scenes and checks which game objects hear which trigger messages, then how edited
 * physics settings take effect once loaded. A script on each listening object writes what it hears
 * as a string into one shared list, and the tests count or compare those strings after running
 * frames. The fixture empties that list before each test, since entries would otherwise carry
 * over. The settings tests load a changed copy of the default settings first, then read the
 * resulting parameters or see where falling balls end up.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/core/time/TimeManager.h"
#include "Runtime/dynamics/BoxCollider.h"
#include "Runtime/dynamics/Rigidbody.h"
#include "Runtime/dynamics/SphereCollider.h"
#include "Runtime/dynamics/kit/KitTypes.h"
#include "Runtime/dynamics/kit/PhysicsKit.h"
#include "Tests/Runtime/dynamics/PhysicsSceneTest.h"

using namespace PhysicsSceneTests;
using SerializedTools::Json;

namespace TriggerAndLayerTests
{
// A function-local static, so all listeners in the process share one list and entries stay in the
// order the messages arrived.
std::vector<std::string>& HeardTriggers()
{
    static std::vector<std::string> heard;
    return heard;
}

std::string NameOf(RevazErevav::Component* component)
{
    // Goes from the script-side component to the engine component through the cached pointer. A
    // null component or a null cached pointer gives "none", so a missing partner shows up in the
    // log instead of crashing the listener.
    auto* engine = component != nullptr ? static_cast<::Component*>(component->m_DarevRuntimeReferenceData.cachedPtr)
                                        : nullptr;
    return engine != nullptr ? engine->GetName() : "none";
}

// "receiver:Message:other" for every trigger message its game object hears.
class TriggerListener : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(TriggerListener, RevazErevav::ScriptBehaviour, kGameAssemblyName, "PhysicsTests", "TriggerListener")
public:
    void OnTriggerEnter(RevazErevav::Component* other) { Record("OnTriggerEnter", other); }
    void OnTriggerExit(RevazErevav::Component* other) { Record("OnTriggerExit", other); }

private:
    void Record(const char* message, RevazErevav::Component* other)
    {
        // The sensor's script hearing the coin logs "Sensor:OnTriggerEnter:Coin": the receiver
        // comes first, the other side last.
        HeardTriggers().push_back(NameOf(this) + ":" + message + ":" + NameOf(other));
    }
};

class TriggerTest : public PhysicsSceneTest
{
protected:
    void SetUp() override
    {
        PhysicsSceneTest::SetUp();
        HeardTriggers().clear();
    }

    // ASSERT_NE returns from its function without a value, so this helper has to return void.
    void Listen(GameObject& gameObject) { ASSERT_NE(AddScript(gameObject, ScriptClassOf<TriggerListener>()), nullptr); }

    // "Hero", a rigidbody without gravity, carries the trigger sphere "Sensor" on a child; the
    // static box "Coin" waits to its right.
    Rigidbody& MakeHeroAndCoin()
    {
        // The sphere (radius 0.5) ends at x = 0.5 and the coin begins at x = 2.5, so the hero must
        // travel 2 units before the two touch. The sensor has no rigidbody of its own and
        // therefore belongs to the hero's.
        GameObject& hero = MakeObject("Hero", Vector3f(0, 0, 0));
        Rigidbody& body = Add<Rigidbody>(hero);
        body.SetUseGravity(false);
        GameObject& sensor = MakeObject("Sensor", Vector3f(0, 0, 0), &TransformOf(hero));
        SphereCollider& sphere = Add<SphereCollider>(sensor);
        sphere.SetIsTrigger(true);
        GameObject& coin = *MakeBox("Coin", Vector3f(3, 0, 0), Vector3f(1, 1, 1)).GetGameObject();
        Listen(hero);
        Listen(sensor);
        Listen(coin);
        return body;
    }
};
}

using namespace TriggerAndLayerTests;

SCRIPT_MEMBERS(TriggerListener)
{
    SCRIPT_METHOD(OnTriggerEnter);
    SCRIPT_METHOD(OnTriggerExit);
}

TEST_F(TriggerTest, ATriggerOnAChildOfARigidbodyTellsTheTriggerTheOtherAndTheRigidbodyOnce)
{
    Rigidbody& hero = MakeHeroAndCoin();
    hero.SetVelocity(Vector3f(5, 0, 0));
    // Ten frames of 0.05 s at 5 units/s move the hero 2.5 units: past the 2 needed to enter, short
    // of the 4 needed to leave on the far side.
    RunFrames(10);
    // The order matters here: the trigger hears first, then the collider it met, then the object
    // holding the trigger's rigidbody. The coin has no rigidbody, so there is no fourth receiver.
    // The counts below also rule out later repeats.
    const std::vector<std::string> expected = {"Sensor:OnTriggerEnter:Coin", "Coin:OnTriggerEnter:Sensor",
                                               "Hero:OnTriggerEnter:Coin"};
    ASSERT_GE(HeardTriggers().size(), 3u);
    EXPECT_EQ(std::vector<std::string>(HeardTriggers().begin(), HeardTriggers().begin() + 3), expected);
    for (const std::string& heard : expected)
        EXPECT_EQ(std::count(HeardTriggers().begin(), HeardTriggers().end(), heard), 1) << heard;
}

TEST_F(TriggerTest, WithTheTimeStoppedATeleportIntoATriggerStillReportsInTheNextFrame)
{
    Rigidbody& hero = MakeHeroAndCoin();
    // The pair has to be seen apart once, so that the overlap after the teleport is a new one.
    RunFrames(1);
    // With a scale of 0 game time stands still, so the message cannot depend on time passing
    // between the two frames.
    m_Time->SetTimeScale(0.0f);
    TransformOf(*hero.GetGameObject()).SetPosition(Vector3f(3, 0, 0));
    RunFrames(1);
    EXPECT_EQ(std::count(HeardTriggers().begin(), HeardTriggers().end(), "Sensor:OnTriggerEnter:Coin"), 1);
    EXPECT_EQ(std::count(HeardTriggers().begin(), HeardTriggers().end(), "Coin:OnTriggerEnter:Sensor"), 1);
    m_Time->SetTimeScale(1.0f);
}

// Two triggers meet when either has a body, moving or kinematic; two static ones never do. Each
// side of a meeting hears the other once.
TEST_F(TriggerTest, TwoTriggersMeetWhenEitherHasABody)
{
    enum class Body
    {
        None,
        Moving,
        Kinematic
    };
    // The mover is teleported onto the waiter, which stays put; None means a collider without a
    // rigidbody. The third case shows that the body may be on the side that does not move.
    struct Case
    {
        const char* name;
        Body mover;
        Body waiter;
        bool meet;
    } cases[] = {{"moving into static", Body::Moving, Body::None, true},
                 {"kinematic into static", Body::Kinematic, Body::None, true},
                 {"static into kinematic", Body::None, Body::Kinematic, true},
                 {"static into static", Body::None, Body::None, false}};
    // Each case a row of its own, far from the others.
    float row = 0.0f;
    for (const Case& test : cases)
    {
        // All cases reuse the names Ball and Lava, so the messages of the previous case must go
        // before the new counts.
        HeardTriggers().clear();
        row += 10.0f;
        // The return type is spelled out because a deduced one would drop the reference and return
        // a copy of the game object.
        const auto trigger = [&](const char* name, float x, Body body) -> GameObject& {
            GameObject& object = MakeObject(name, Vector3f(x, row, 0));
            Add<SphereCollider>(object).SetIsTrigger(true);
            if (body != Body::None)
            {
                Rigidbody& rigidbody = Add<Rigidbody>(object);
                rigidbody.SetUseGravity(false);
                rigidbody.SetIsKinematic(body == Body::Kinematic);
            }
            Listen(object);
            return object;
        };
        GameObject& ball = trigger("Ball", 0, test.mover);
        trigger("Lava", 3, test.waiter);
        // Starts the pair 3 units apart, wider than the two radii of 0.5 together, so nothing is
        // heard before the move.
        RunFrames(2);
        // Placed into the other, as a moving platform or a teleport would.
        TransformOf(ball).SetPosition(Vector3f(3, row, 0));
        RunFrames(2);
        // An exact count checks both ways: a static pair must stay silent, and a meeting must not
        // be reported twice.
        const int heard = test.meet ? 1 : 0;
        EXPECT_EQ(std::count(HeardTriggers().begin(), HeardTriggers().end(), "Ball:OnTriggerEnter:Lava"), heard)
            << test.name;
        EXPECT_EQ(std::count(HeardTriggers().begin(), HeardTriggers().end(), "Lava:OnTriggerEnter:Ball"), heard)
            << test.name;
    }
}

// The other side of a meeting is a trigger on a child of a rigidbody: its own object hears it as
// well as the rigidbody's.
TEST_F(TriggerTest, ATriggerMeetingATriggerOnAChildOfARigidbodyTellsTheChildAndTheRigidbody)
{
    Rigidbody& hero = MakeHeroAndCoin();
    GameObject& lava = MakeObject("Lava", Vector3f(0, 3, 0));
    Add<BoxCollider>(lava).SetIsTrigger(true);
    Listen(lava);
    // Moving up, the sensor covers the 2 units to the lava within the ten frames, while the coin
    // at x = 3 stays out of its reach.
    hero.SetVelocity(Vector3f(0, 5, 0));
    RunFrames(10);
    for (const char* heard : {"Sensor:OnTriggerEnter:Lava", "Lava:OnTriggerEnter:Sensor", "Hero:OnTriggerEnter:Lava"})
        EXPECT_EQ(std::count(HeardTriggers().begin(), HeardTriggers().end(), heard), 1) << heard;
}

namespace TriggerAndLayerTests
{
class PhysicsSettingsTest : public PhysicsSceneTest
{
protected:
    // The default settings with some fields replaced; a field may be renamed first.
    Json SettingsWith(const Json& values, const char* oldName = nullptr, const char* newName = nullptr)
    {
        // Pass both names or neither, since only oldName is tested for null.
        Json settings = DefaultPhysicsSettings();
        // The name appears twice, in the type's field list and as the key of the stored value, and
        // both have to change together for the data to match its description.
        for (Json& field : settings["types"][0]["fields"])
            if (oldName != nullptr && field["name"] == newName)
                field["name"] = oldName;
        Json& stored = settings["objects"][0]["fields"];
        if (oldName != nullptr)
        {
            // Carries the default value over to the old name. This runs before the replacements
            // below, which would otherwise be overwritten by that default.
            stored[oldName] = stored[newName];
            stored.erase(newName);
        }
        for (auto& [name, value] : values.items())
            stored[name] = value;
        return settings;
    }
};
}

TEST_F(PhysicsSettingsTest, OldBounceFieldNameAndAnOutOfRangeSolverCountLoad)
{
    LoadSettings(SettingsWith(Json{{"m_BounceTreshold", 3.0}, {"m_SolverIterationCount", 500}}, "m_BounceTreshold",
                              "m_BounceThreshold"));
    // The setting is positive but the kit holds it negated, so 3 becomes -3. The solver count of
    // 500 is cut to 100.
    EXPECT_FLOAT_EQ(GetPhysicsKit()->GetParameter(kKitParameterBounceThreshold), -3.0f);
    EXPECT_EQ(Manager().GetSolverIterationCount(), 100);
}

TEST_F(PhysicsSettingsTest, ALayerLeftOutOfTheMatrixByTheLowerRowFallsThroughTheFloor)
{
    std::vector<uint32_t> matrix(32, 0xFFFFFFFFu);
    // Clears bit 5 in row 3 only; row 5 still has bit 3 set. The two rows disagree, and the row of
    // the lower layer decides.
    matrix[3] &= ~(1u << 5);
    LoadSettings(SettingsWith(Json{{"m_LayerCollisionMatrix", matrix}}));
    GameObject& floor = *MakeBox("Floor", Vector3f(0, -0.5f, 0), Vector3f(20, 1, 20)).GetGameObject();
    floor.SetLayer(5);
    Rigidbody& ball = MakeBall("Ball", Vector3f(0, 2, 0));
    ball.GetGameObject()->SetLayer(3);
    // Keeps the layer it was made with, as a control: it shows that the floor does hold balls
    // whose layer was not excluded.
    Rigidbody& stopped = MakeBall("Stopped", Vector3f(5, 2, 0));
    RunFrames(30);
    // In 1.5 s a free ball drops about 11 units, so -1 is passed by a wide margin.
    EXPECT_LT(ball.GetPosition().y, -1.0f);
    EXPECT_NEAR(stopped.GetPosition().y, 0.5f, 0.02f);
}
