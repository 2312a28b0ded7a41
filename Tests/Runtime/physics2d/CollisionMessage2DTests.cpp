/*
 * Checks which collision and trigger messages scripts receive from 2D contacts, how often, and
 * with which contact normal. Contact2DListener's handlers turn each message into a line of text
 * and append it to one shared list, which the tests read through Count and Lines. A test loads its
 * scene, attaches listeners, steps the physics and then compares the list, clearing it first when
 * just the later messages matter. Some tests also ask the engine's collision listener for the pair
 * itself, to see whether it is still tracked.
 */
#include <string>
#include <vector>

#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/physics2d/BoxCollider2D.h"
#include "Runtime/physics2d/CollisionListener2D.h"
#include "Runtime/physics2d/Physics2DManager.h"
#include "Runtime/physics2d/Physics2DSettings.h"
#include "Runtime/physics2d/Rigidbody2D.h"
#include "ScriptEngine/Physics2D.h"
#include "Tests/Runtime/physics2d/Physics2DSceneTest.h"

using namespace Physics2DTests;

namespace Collision2DMessageTests
{
// What one handler received: "<receiver> <message> <other game object>", and the first normal.
struct Heard
{
    std::string line;
    Vector2f normal;
    int contacts = 0;
};

// One list serves all the handlers and tests. It lives as long as the program, so SetUp has to
// empty it or a test would count messages from the one before.
std::vector<Heard>& HeardMessages()
{
    static std::vector<Heard> heard;
    return heard;
}

::Component* EngineSide(RevazErevav::Object* object)
{
    // The cast is unchecked, so pass script objects whose engine side is a component. A null
    // object gives null.
    return object != nullptr ? static_cast<::Component*>(object->m_DarevRuntimeReferenceData.cachedPtr) : nullptr;
}

std::string NameOf(RevazErevav::Object* object)
{
    ::Component* component = EngineSide(object);
    // A missing script object and one without an engine side both read as "null", so such a
    // message still leaves a line and fails the comparison without crashing.
    return component != nullptr ? component->GetName() : "null";
}

void RecordCollision(RevazErevav::Object* self, const char* message, RevazErevav::Collision2D* collision)
{
    Heard heard;
    heard.line = NameOf(self) + " " + message + " " + NameOf(collision->get_collider());
    // A missing contact array counts as no contacts, and the normal then keeps its default value.
    heard.contacts = collision->get_contacts() != nullptr ? collision->get_contacts()->GetLength() : 0;
    if (heard.contacts > 0)
    {
        // Only the first contact is kept. Its normal is copied during the message, so nothing here
        // relies on the collision object after the handler returns.
        const RevazErevav::Vector2 normal = (*collision->get_contacts())[0].get_normal();
        heard.normal = Vector2f{normal.x, normal.y};
    }
    HeardMessages().push_back(heard);
}

void RecordTrigger(RevazErevav::Object* self, const char* message, RevazErevav::Collider2D* other)
{
    // Triggers carry no contact points, so the count is 0 and the normal stays at its default.
    HeardMessages().push_back(Heard{NameOf(self) + " " + message + " " + NameOf(other), Vector2f(), 0});
}

class Contact2DListener : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(Contact2DListener, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Physics2DTests", "Contact2DListener")
public:
    // Set: the handler of an enter disables the receiver's own collider.
    static inline bool s_DisableOnEnter = false;

    void OnCollisionEnter2D(RevazErevav::Collision2D* collision)
    {
        // Recorded before the collider is disabled, so this enter is on the list whatever the
        // change does to later sends.
        RecordCollision(this, "OnCollisionEnter2D", collision);
        // Disabling the collider here changes the pair while its messages are still being sent
        // out.
        if (s_DisableOnEnter)
            EngineSide(this)->GetGameObject()->QueryComponent<Collider2D>()->SetEnabled(false);
    }
    void OnCollisionStay2D(RevazErevav::Collision2D* collision) { RecordCollision(this, "OnCollisionStay2D", collision); }
    void OnCollisionExit2D(RevazErevav::Collision2D* collision) { RecordCollision(this, "OnCollisionExit2D", collision); }
    void OnTriggerEnter2D(RevazErevav::Collider2D* other) { RecordTrigger(this, "OnTriggerEnter2D", other); }
    void OnTriggerExit2D(RevazErevav::Collider2D* other) { RecordTrigger(this, "OnTriggerExit2D", other); }
};

class CollisionMessage2DTest : public Physics2DSceneTest
{
protected:
    void SetUp() override
    {
        Physics2DSceneTest::SetUp();
        HeardMessages().clear();
        // The flag is static and outlives a test, so it is reset both before and after each one.
        Contact2DListener::s_DisableOnEnter = false;
    }
    void TearDown() override
    {
        Contact2DListener::s_DisableOnEnter = false;
        Physics2DSceneTest::TearDown();
    }

    // The object must already be loaded. A failed ASSERT leaves this helper but not the calling
    // test, which goes on without the listener.
    void Listen(const char* name) { ASSERT_NE(AddScript(Find(name), ScriptClassOf<Contact2DListener>()), nullptr); }
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (const Heard& heard : HeardMessages())
            lines.push_back(heard.line);
        return lines;
    }
    // Compares whole lines, so the receiver, message and other object must all match.
    int Count(const std::string& line) const
    {
        int count = 0;
        for (const Heard& heard : HeardMessages())
            count += heard.line == line ? 1 : 0;
        return count;
    }
};

// The box is 1 high and centred at -0.5, so its top lies at y = 0. It has no rigid body and stays
// where it is.
Json Ground()
{
    return Json{{"name", "Ground"},
                {"position", {0, -0.5}},
                {"components", Json::array({Json{{"class", "BoxCollider2D"}, {"fields", {{"m_Size", {{"x", 20}, {"y", 1}}}}}}})}};
}

// With default fields the box is 1 by 1, so y = 0.5 puts it right on the ground and y = 1 leaves a
// gap of 0.5.
Json FallingBox(const char* name, float y, Json bodyFields = Json::object(), Json boxFields = Json::object())
{
    return Json{{"name", name},
                {"position", {0, y}},
                {"components", Json::array({Json{{"class", "Rigidbody2D"}, {"fields", std::move(bodyFields)}},
                                            Json{{"class", "BoxCollider2D"}, {"fields", std::move(boxFields)}}})}};
}
}

using namespace Collision2DMessageTests;

// Names the handlers to the script engine. There is none for a trigger's stay, so those messages
// do not appear in the list.
SCRIPT_MEMBERS(Contact2DListener)
{
    SCRIPT_METHOD(OnCollisionEnter2D);
    SCRIPT_METHOD(OnCollisionStay2D);
    SCRIPT_METHOD(OnCollisionExit2D);
    SCRIPT_METHOD(OnTriggerEnter2D);
    SCRIPT_METHOD(OnTriggerExit2D);
}

TEST_F(CollisionMessage2DTest, ALandingBoxAndTheGroundEachHearTheOtherWithTheNormalTowardsThemselves)
{
    LoadScene(Json::array({Ground(), FallingBox("Box", 1.0f)}));
    Listen("Ground");
    Listen("Box");
    Step(40);
    ASSERT_EQ(Count("Box OnCollisionEnter2D Ground"), 1);
    ASSERT_EQ(Count("Ground OnCollisionEnter2D Box"), 1);
    EXPECT_GT(Count("Box OnCollisionStay2D Ground"), 10);
    for (const Heard& heard : HeardMessages())
    {
        // Without a contact the normal would be a default and the check below would mean nothing.
        ASSERT_GT(heard.contacts, 0) << heard.line;
        // A match at position 0 means the line starts with "Box", so the box is the receiver and
        // its normal points up. For the ground the same contact must read as pointing down.
        const float up = heard.line.rfind("Box", 0) == 0 ? 1.0f : -1.0f;
        EXPECT_NEAR(heard.normal.y, up, 1e-4f) << heard.line;
    }
}

TEST_F(CollisionMessage2DTest, APairTouchingThroughTwoConvexPartsEntersAndExitsOnce)
{
    // A floor with a notch: two convex parts, both under the box.
    const Json notch = Json::array({Json::array({Json{{"x", -4}, {"y", -1}}, Json{{"x", 4}, {"y", -1}}, Json{{"x", 4}, {"y", 0}},
                                                 Json{{"x", 0.5}, {"y", 0}}, Json{{"x", 0}, {"y", -0.5}},
                                                 Json{{"x", -0.5}, {"y", 0}}, Json{{"x", -4}, {"y", 0}}})});
    // The notch is open from x = -0.5 to 0.5, while the box spans -1.5 to 1.5 and so rests on the
    // floor on both sides of it.
    LoadScene(Json::array({Json{{"name", "Floor"},
                                {"components", Json::array({Json{{"class", "PolygonCollider2D"}, {"fields", {{"m_Poly", {{"m_Paths", notch}}}}}}})}},
                           FallingBox("Box", 1.0f, Json::object(), {{"m_Size", {{"x", 3}, {"y", 1}}}})}));
    Listen("Box");
    Step(40);
    EXPECT_EQ(Count("Box OnCollisionEnter2D Floor"), 1);
    // Whichever part's contact was solved last, the normal points from the floor to the box.
    for (const Heard& heard : HeardMessages())
        EXPECT_NEAR(heard.normal.y, 1.0f, 1e-4f) << heard.line;
    const CollisionPair2D* pair = GetCollisionListener2D()->FindPair(Get<BoxCollider2D>("Box"), *Find("Floor").QueryComponent<Collider2D>());
    ASSERT_NE(pair, nullptr);
    // One pair stands for both contacts, one per convex part. The count shows that both really
    // touch, without which a single enter would prove little.
    EXPECT_EQ(pair->touchCount, 2);
    HeardMessages().clear();
    TransformOf("Box").SetPosition(Vector3f(0, 10, 0));
    Step(2);
    // Both contacts end with the jump, but the pair exits just once, and no stay follows.
    EXPECT_EQ(Lines(), std::vector<std::string>{"Box OnCollisionExit2D Floor"});
}

TEST_F(CollisionMessage2DTest, TheNormalPointsFromTheOtherColliderWhateverOrderItsPartsMeetIn)
{
    // The library orders a pair of fixtures by their places in its box tree. In a fresh world the
    // floor's parts are made after the spacers' places were freed: of the two parts under the box
    // one takes a place before the box's and one after it, so the contacts name the floor and the
    // box in turn.
    ResetPhysics2DWorldIfEmpty();
    const Json notch = Json::array({Json::array({Json{{"x", -4}, {"y", -1}}, Json{{"x", 4}, {"y", -1}}, Json{{"x", 4}, {"y", 0}},
                                                 Json{{"x", 0.5}, {"y", 0}}, Json{{"x", 0}, {"y", -0.5}},
                                                 Json{{"x", -0.5}, {"y", 0}}, Json{{"x", -4}, {"y", 0}}})});
    auto spacer = [](const char* name, float x) {
        return Json{{"name", name}, {"position", {x, 50}}, {"components", Json::array({Json{{"class", "BoxCollider2D"}}})}};
    };
    // The floor is loaded disabled, so it has no fixtures yet and takes no places in the tree
    // while the spacers and the box do.
    LoadScene(Json::array({spacer("SpacerA", 40), spacer("SpacerB", 50),
                           FallingBox("Box", 0.6f, Json::object(), {{"m_Size", {{"x", 3}, {"y", 1}}}}),
                           Json{{"name", "Floor"},
                                {"components", Json::array({Json{{"class", "PolygonCollider2D"},
                                                                 {"fields", {{"m_Enabled", 0}, {"m_Poly", {{"m_Paths", notch}}}}}}})}}}));
    Listen("Box");
    Listen("Floor");
    // The spacers must go before the floor is enabled, since their freed places are what its parts
    // are meant to take.
    DestroyObjectImmediate(&Find("SpacerA"), true);
    DestroyObjectImmediate(&Find("SpacerB"), true);
    Find("Floor").QueryComponent<Collider2D>()->SetEnabled(true);
    Step(30);
    ASSERT_EQ(Count("Box OnCollisionEnter2D Floor"), 1);
    for (const Heard& heard : HeardMessages())
    {
        // The sign depends on the receiver alone, whichever fixture the library names first.
        const float up = heard.line.rfind("Box", 0) == 0 ? 1.0f : -1.0f;
        EXPECT_NEAR(heard.normal.y, up, 1e-4f) << heard.line;
    }
}

TEST_F(CollisionMessage2DTest, DisablingATouchingColliderSendsNoExit)
{
    LoadScene(Json::array({Ground(), FallingBox("Box", 0.5f)}));
    Listen("Box");
    Step(5);
    ASSERT_EQ(Count("Box OnCollisionEnter2D Ground"), 1);
    Get<BoxCollider2D>("Box").SetEnabled(false);
    HeardMessages().clear();
    Step(3);
    EXPECT_EQ(Lines(), std::vector<std::string>{});
    // The pair is gone altogether, not merely silent.
    EXPECT_EQ(GetCollisionListener2D()->FindPair(Get<BoxCollider2D>("Box"), Get<BoxCollider2D>("Ground")), nullptr);
}

TEST_F(CollisionMessage2DTest, SleepingBodiesOnEachOtherStopStayingButOneOnTheGroundStays)
{
    // The boxes start stacked without gaps, at 0.5 and 1.5, so they can settle and fall asleep
    // within the steps below.
    LoadScene(Json::array({Ground(), FallingBox("Lower", 0.5f), FallingBox("Upper", 1.5f)}));
    Listen("Lower");
    Step(120);
    ASSERT_TRUE(Get<Rigidbody2D>("Lower").IsSleeping());
    ASSERT_TRUE(Get<Rigidbody2D>("Upper").IsSleeping());
    HeardMessages().clear();
    Step(1);
    // Lower also touches Upper, but with both asleep that pair sends nothing. The pair with the
    // ground goes on reporting a stay although the body sleeps.
    EXPECT_EQ(Lines(), std::vector<std::string>{"Lower OnCollisionStay2D Ground"});
}

TEST_F(CollisionMessage2DTest, ResizingARestingBoxKeepsThePairAndShrinkingItAwayExits)
{
    LoadScene(Json::array({Ground(), FallingBox("Box", 0.5f, {{"m_SleepingMode", 0}})}));
    Listen("Box");
    Step(10);
    HeardMessages().clear();
    auto& box = Get<BoxCollider2D>("Box");
    // Only the width changes, so the rebuilt box still touches the ground. The pair carries over
    // to the new fixture, and the next step reports a stay without an exit and a new enter.
    box.SetSize(Vector2f{1.2f, 1.0f});
    Step(1);
    EXPECT_EQ(Lines(), std::vector<std::string>{"Box OnCollisionStay2D Ground"});
    // A box that no longer reaches the ground exits at the next report.
    HeardMessages().clear();
    // The box's middle moves to about 2.5, which puts its underside about 2 above the ground.
    box.SetCenter(Vector2f{0.0f, 2.0f});
    Step(1);
    EXPECT_EQ(Lines(), std::vector<std::string>{"Box OnCollisionExit2D Ground"});
}

TEST_F(CollisionMessage2DTest, TriggerMessagesReachEachBodyOnceWithTheOtherCollider)
{
    // Mover's underside starts at 1.5 and Zone's top is at 1, so they begin apart and the enter
    // has to come from the motion.
    LoadScene(Json::array({FallingBox("Mover", 2.0f, {{"m_GravityScale", 0}}),
                           FallingBox("Zone", 0.0f, {{"m_IsKinematic", true}}, {{"m_IsTrigger", true}, {"m_Size", {{"x", 2}, {"y", 2}}}})}));
    Listen("Mover");
    Listen("Zone");
    // To leave at the far side, Mover's centre must go from 2 to below -1.5. That is 3.5 units, or
    // 0.14 seconds at this speed, and gravity is off so it adds nothing.
    Get<Rigidbody2D>("Mover").GetBody().SetLinearVelocity(Vector2f{0.0f, -25.0f});
    Step(10);
    EXPECT_EQ(Count("Mover OnTriggerEnter2D Zone"), 1);
    EXPECT_EQ(Count("Zone OnTriggerEnter2D Mover"), 1);
    EXPECT_EQ(Count("Mover OnTriggerExit2D Zone"), 1);
    EXPECT_EQ(Count("Zone OnTriggerExit2D Mover"), 1);
}

TEST_F(CollisionMessage2DTest, AChangeDuringAMessageStopsThePairsLaterSendsOnlyWhenTheSettingsSaySo)
{
    for (bool stops : {false, true})
    {
        LoadSettings(Json{{"m_ChangeStopsCallbacks", stops}});
        LoadScene(Json::array({Ground(), FallingBox("Box", 0.5f)}));
        Listen("Ground");
        Listen("Box");
        HeardMessages().clear();
        Contact2DListener::s_DisableOnEnter = true;
        Step(3);
        Contact2DListener::s_DisableOnEnter = false;
        // Either side may be told first, so the two enters are added together. The first receiver
        // disables its collider: with the setting on, the second send is dropped and the sum is 1,
        // otherwise both arrive.
        const int enters = Count("Box OnCollisionEnter2D Ground") + Count("Ground OnCollisionEnter2D Box");
        EXPECT_EQ(enters, stops ? 1 : 2) << "stops " << stops;
        // The next round loads objects with the same names, so these must go first or Find could
        // meet the old ones.
        DestroyObjectImmediate(&Find("Box"), true);
        DestroyObjectImmediate(&Find("Ground"), true);
    }
}
