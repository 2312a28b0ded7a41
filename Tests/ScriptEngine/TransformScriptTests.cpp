// Transform through the script side: stored local values read back exactly, reparenting keeps
// world or local values as asked, children are detached and enumerated over the live list,
// look-at falls back to the turn from the forward axis, bad child indices and dead receivers
// raise.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/RectTransform.h"
#include "Tests/ScriptEngine/ScriptEngineTestEnvironment.h"
#include "Tests/Support/ConsoleCapture.h"

namespace ScriptEngineTests
{
namespace
{
using RevazErevav::GameObject;
using RevazErevav::Quaternion;
using RevazErevav::Transform;
using RevazErevav::Vector3;

// An absolute limit for each component, meant for the small coordinates used here. Rotations
// through sines and cosines leave small rounding errors that exact comparison would reject.
constexpr float kTransformTolerance = 1e-5f;

void ExpectNear(const Vector3& actual, const Vector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, kTransformTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTransformTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTransformTolerance);
}

// A missing transform becomes the word "null", so a failed lookup shows up as a readable mismatch
// instead of a null access.
std::string NameOfTransform(Transform* transform)
{
    return transform == nullptr ? "null" : UTF8(transform->get_gameObject()->get_name());
}

// A root "Rig" with children "A", "B", "C"; every game object is destroyed with the test.
class TransformScriptTest : public testing::Test
{
protected:
    // The children are attached in the order A, B, C, and the tests on sibling order and child
    // indices depend on it.
    void SetUp() override
    {
        m_Rig = Make("Rig");
        for (const char* name : {"A", "B", "C"})
        {
            Transform* child = Make(name);
            // Passing false keeps the local values, so the children start with their fresh local
            // values under the rig.
            child->SetParent(m_Rig, false);
            m_Children.push_back(child);
        }
    }

    // Some tests destroy an object themselves and it stays listed in m_Made, so this loop also
    // passes objects that are already destroyed.
    void TearDown() override
    {
        for (GameObject* gameObject : m_Made)
            RevazErevav::Object::DestroyImmediate(gameObject);
    }

    // Records the game object for TearDown before returning its transform. Objects created without
    // this method are not cleaned up by the fixture.
    Transform* Make(const char* name)
    {
        GameObject* gameObject = ScriptNew<GameObject>(Text(name));
        m_Made.push_back(gameObject);
        return gameObject->get_transform();
    }

    // Reads the live child list by index, so the names come back in the current sibling order.
    std::vector<std::string> ChildNames(Transform* parent)
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < parent->get_childCount(); ++i)
            names.push_back(NameOfTransform(parent->GetChild(i)));
        return names;
    }

    std::vector<GameObject*> m_Made;
    Transform* m_Rig = nullptr;
    // Keeps A, B and C at indices 0, 1 and 2 however the tests reparent or reorder them.
    std::vector<Transform*> m_Children;
};
}

TEST_F(TransformScriptTest, LocalValuesReadBackAsStoredAndWorldValuesAreComputed)
{
    // An unnormalised rotation is stored normalised; the scale and position exactly.
    m_Rig->set_localPosition(Vector3{1.0f, 0.0f, 0.0f});
    // The length of this quaternion is the square root of 8, and 2 / 2.8284 is 0.7071: a turn of
    // 90 degrees about y.
    m_Rig->set_localRotation(Quaternion{0.0f, 2.0f, 0.0f, 2.0f});
    m_Rig->set_localScale(Vector3{2.0f, 2.0f, 2.0f});
    const Quaternion rotation = m_Rig->get_localRotation();
    EXPECT_FLOAT_EQ(rotation.y, 0.70710677f);
    EXPECT_FLOAT_EQ(rotation.w, 0.70710677f);
    EXPECT_EQ(m_Rig->get_localScale().x, 2.0f);

    Transform* a = m_Children[0];
    a->set_localPosition(Vector3{1.0f, 0.0f, 0.0f});
    // Scale, rotation and translation apply in that order: (1, 0, 0) doubles to (2, 0, 0), turns
    // to (0, 0, -2) and moves by the rig's (1, 0, 0).
    ExpectNear(a->get_position(), Vector3{1.0f, 0.0f, -2.0f});
    ExpectNear(a->get_lossyScale(), Vector3{2.0f, 2.0f, 2.0f});
    ExpectNear(m_Rig->get_localEulerAngles(), Vector3{0.0f, 90.0f, 0.0f});
    ExpectNear(m_Rig->InverseTransformPoint(Vector3{1.0f, 0.0f, -2.0f}), Vector3{1.0f, 0.0f, 0.0f});
    // A direction takes the rotation but not the scale of 2, so its length stays 1.
    ExpectNear(m_Rig->TransformDirection(Vector3{1.0f, 0.0f, 0.0f}), Vector3{0.0f, 0.0f, -1.0f});
    const RevazErevav::Matrix4x4 toWorld = a->get_localToWorldMatrix();
    // The last column of the matrix holds the translation, the same (1, 0, -2) as the world
    // position.
    EXPECT_NEAR(toWorld.m03, 1.0f, kTransformTolerance);
    EXPECT_NEAR(toWorld.m23, -2.0f, kTransformTolerance);

    // Setting the world position moves the local one through the parent.
    a->set_position(Vector3{1.0f, 0.0f, -4.0f});
    // Runs the chain backwards: less the rig's position it is (0, 0, -4), turned back (4, 0, 0),
    // and halved by the scale (2, 0, 0).
    ExpectNear(a->get_localPosition(), Vector3{2.0f, 0.0f, 0.0f});
}

TEST_F(TransformScriptTest, ReparentingKeepsWorldOrLocalValuesAsAsked)
{
    m_Rig->set_localPosition(Vector3{1.0f, 0.0f, 0.0f});
    m_Rig->set_localScale(Vector3{2.0f, 2.0f, 2.0f});
    Transform* a = m_Children[0];
    a->set_localPosition(Vector3{1.0f, 0.0f, 0.0f});

    // Keeping the local values means the world position jumps from (3, 0, 0) to (1, 0, 0), because
    // the rig's offset and scale no longer apply.
    a->SetParent(nullptr, false);
    EXPECT_EQ(a->get_parent(), nullptr);
    ExpectNear(a->get_localPosition(), Vector3{1.0f, 0.0f, 0.0f});
    ExpectNear(a->get_position(), Vector3{1.0f, 0.0f, 0.0f});

    // The property keeps the world values instead, so the local scale has to become 1 / 2 to
    // cancel the rig's scale of 2.
    a->set_parent(m_Rig);
    EXPECT_EQ(a->get_parent(), m_Rig);
    EXPECT_EQ(a->get_root(), m_Rig);
    ExpectNear(a->get_position(), Vector3{1.0f, 0.0f, 0.0f});
    ExpectNear(a->get_localScale(), Vector3{0.5f, 0.5f, 0.5f});
    EXPECT_TRUE(a->IsChildOf(m_Rig));
    // A transform counts as a child of itself.
    EXPECT_TRUE(a->IsChildOf(a));
    EXPECT_FALSE(m_Rig->IsChildOf(a));

    // A cycle is refused and changes nothing.
    m_Rig->set_parent(a);
    EXPECT_EQ(m_Rig->get_parent(), nullptr);

    EXPECT_EQ(NameOfTransform(m_Rig->Find(Text("A"))), "A");
    EXPECT_EQ(NameOfTransform(a->Find(Text("../B"))), "B");
    EXPECT_EQ(m_Rig->FindChild(Text("Nobody")), nullptr);
    // Detaching and attaching again had put A at the end, so the order before this call is B, C,
    // A.
    a->SetAsFirstSibling();
    EXPECT_EQ(ChildNames(m_Rig), (std::vector<std::string>{"A", "B", "C"}));
    m_Children[2]->SetAsFirstSibling();
    EXPECT_EQ(ChildNames(m_Rig), (std::vector<std::string>{"C", "A", "B"}));
}

TEST_F(TransformScriptTest, DetachChildrenLeavesEveryChildARootWhereItWas)
{
    m_Rig->set_localPosition(Vector3{0.0f, 3.0f, 0.0f});
    m_Children[1]->set_localPosition(Vector3{1.0f, 0.0f, 0.0f});
    m_Rig->DetachChildren();
    EXPECT_EQ(m_Rig->get_childCount(), 0);
    for (Transform* child : m_Children)
        EXPECT_EQ(child->get_parent(), nullptr);
    // The rig's offset of 3 is now part of the child's own position, so its world position is
    // unchanged.
    ExpectNear(m_Children[1]->get_position(), Vector3{1.0f, 3.0f, 0.0f});
}

TEST_F(TransformScriptTest, ChildIndicesOutsideTheListRaise)
{
    EXPECT_EQ(NameOfTransform(m_Rig->GetChild(2)), "C");
    // The two nearest indices outside the valid range of 0 to 2.
    for (int32_t index : {-1, 3})
        EXPECT_EQ(RaisedBy([&] { m_Rig->GetChild(index); }),
                  "RevazErevav.DarevException: Transform child out of bounds")
            << index;
}

// The enumerator keeps an index into the live list, not a copy of it, so changes made during the
// walk affect what it visits.
TEST_F(TransformScriptTest, TheEnumeratorWalksTheLiveChildList)
{
    std::vector<std::string> seen;
    Transform::Enumerator* walk = m_Rig->GetEnumerator();
    while (walk->MoveNext())
    {
        auto* child = static_cast<Transform*>(walk->get_Current());
        seen.push_back(NameOfTransform(child));
        // Moving the current child away shifts the next one under the index.
        if (seen.size() == 1)
            child->SetParent(nullptr);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "C"}));
    // The walk has ended past the last child, so there is no current one to return.
    EXPECT_EQ(RaisedBy([&] { walk->get_Current(); }), "RevazErevav.DarevException: Transform child out of bounds");

    // Reset goes back to before the first child, so MoveNext is needed before reading, and the
    // first child is now B.
    walk->Reset();
    ASSERT_TRUE(walk->MoveNext());
    EXPECT_EQ(NameOfTransform(static_cast<Transform*>(walk->get_Current())), "B");

    Transform::Enumerator* orphan = ScriptNew<Transform::Enumerator>(nullptr);
    // Creating an enumerator without a transform succeeds and the first step raises. Searching
    // backwards from position 0 can match only there, so this checks the start of the message and
    // leaves the rest open.
    EXPECT_EQ(RaisedBy([&] { orphan->MoveNext(); }).rfind("System.NullReferenceException", 0), 0u);
}

TEST_F(TransformScriptTest, LookAtTurnsTheForwardAxisAndFallsBackForAParallelUp)
{
    Transform* a = m_Children[0];
    // Without a parent and with its position at the origin, the target's coordinates are also the
    // direction to look in.
    a->SetParent(nullptr);
    a->LookAt(Vector3{5.0f, 0.0f, 0.0f}, Vector3{0.0f, 1.0f, 0.0f});
    ExpectNear(a->TransformDirection(Vector3{0.0f, 0.0f, 1.0f}), Vector3{1.0f, 0.0f, 0.0f});

    // Straight up with up as the world up: no look rotation, the turn from forward instead.
    a->LookAt(Vector3{0.0f, 7.0f, 0.0f}, Vector3{0.0f, 1.0f, 0.0f});
    ExpectNear(a->TransformDirection(Vector3{0.0f, 0.0f, 1.0f}), Vector3{0.0f, 1.0f, 0.0f});

    // At its own position nothing changes.
    const Quaternion before = a->get_rotation();
    a->LookAt(a->get_position(), Vector3{0.0f, 1.0f, 0.0f});
    const Quaternion after = a->get_rotation();
    // Compared exactly, because the rotation must be left alone and not merely computed again to
    // nearly the same value.
    EXPECT_EQ(before.x, after.x);
    EXPECT_EQ(before.y, after.y);
    EXPECT_EQ(before.z, after.z);
    EXPECT_EQ(before.w, after.w);
}

TEST_F(TransformScriptTest, TranslateMovesAlongOwnAxesUnlessAskedForWorldSpace)
{
    m_Rig->set_localRotation(Quaternion{0.0f, 0.70710677f, 0.0f, 0.70710677f});
    // After the turn of 90 degrees about y, the rig's own x axis points along the world's -z.
    m_Rig->Translate(Vector3(1.0f, 0.0f, 0.0f));
    ExpectNear(m_Rig->get_position(), Vector3(0.0f, 0.0f, -1.0f));
    m_Rig->Translate(Vector3(1.0f, 0.0f, 0.0f), RevazErevav::Space::World);
    ExpectNear(m_Rig->get_position(), Vector3(1.0f, 0.0f, -1.0f));
    // Its own z axis now points along the world's +x, so 2 units take x from 1 to 3.
    m_Rig->Translate(0.0f, 0.0f, 2.0f);
    ExpectNear(m_Rig->get_position(), Vector3(3.0f, 0.0f, -1.0f));
    m_Rig->Translate(0.0f, 2.0f, 0.0f, RevazErevav::Space::World);
    ExpectNear(m_Rig->get_position(), Vector3(3.0f, 2.0f, -1.0f));
}

// The same rotation, either sign.
void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected)
{
    // A quaternion and its negative describe the same rotation, hence the absolute value. The dot
    // product of unit quaternions is the cosine of half the angle between them, so 0.99999 allows
    // about half a degree.
    EXPECT_GT(std::fabs(Quaternion::Dot(actual, expected)), 0.99999f)
        << actual.x << " " << actual.y << " " << actual.z << " " << actual.w;
}

TEST_F(TransformScriptTest, RotateTurnsInOwnOrWorldSpaceInTheirProductOrder)
{
    // Uneven angles about several axes make the two product orders give different rotations, so a
    // swapped order cannot pass.
    const Quaternion start = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    const Vector3 turn(0.0f, 90.0f, 45.0f);
    m_Rig->set_rotation(start);
    // A turn in world space is multiplied on the left of the current rotation, one in own space on
    // the right.
    m_Rig->Rotate(turn, RevazErevav::Space::World);
    ExpectSameRotation(m_Rig->get_rotation(), Quaternion::Euler(turn) * start);

    // Each check starts again from the same rotation, so the turns do not build on one another.
    m_Rig->set_rotation(start);
    m_Rig->Rotate(turn, RevazErevav::Space::Self);
    ExpectSameRotation(m_Rig->get_rotation(), start * Quaternion::Euler(turn));

    // An axis in own space is the rotated axis in world space.
    m_Rig->set_rotation(start);
    m_Rig->Rotate(Vector3(0.0f, 0.0f, 1.0f), 90.0f);
    ExpectSameRotation(m_Rig->get_rotation(), start * Quaternion::AngleAxis(90.0f, Vector3(0.0f, 0.0f, 1.0f)));
    m_Rig->set_rotation(start);
    m_Rig->Rotate(Vector3(0.0f, 0.0f, 1.0f), 90.0f, RevazErevav::Space::World);
    ExpectSameRotation(m_Rig->get_rotation(), Quaternion::AngleAxis(90.0f, Vector3(0.0f, 0.0f, 1.0f)) * start);
}

TEST_F(TransformScriptTest, RotateAroundMovesThePositionAndTurnsTheRotation)
{
    m_Rig->set_position(Vector3(2.0f, 0.0f, 0.0f));
    m_Rig->RotateAround(Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f), 90.0f);
    // The offset from the pivot is (1, 0, 0). A turn of 90 degrees about y makes it (0, 0, -1),
    // and adding the pivot back gives (1, 0, -1).
    ExpectNear(m_Rig->get_position(), Vector3(1.0f, 0.0f, -1.0f));
    ExpectNear(m_Rig->get_forward(), Vector3(1.0f, 0.0f, 0.0f));
    ExpectNear(m_Rig->get_right(), Vector3(0.0f, 0.0f, -1.0f));
    ExpectNear(m_Rig->get_up(), Vector3(0.0f, 1.0f, 0.0f));
    ExpectNear(m_Rig->get_eulerAngles(), Vector3(0.0f, 90.0f, 0.0f));

    m_Rig->set_eulerAngles(Vector3(0.0f, 0.0f, 90.0f));
    ExpectNear(m_Rig->get_right(), Vector3(0.0f, 1.0f, 0.0f));
    // Setting one axis fixes just that direction, so the other two are not compared here or after
    // set_right.
    m_Rig->set_up(Vector3(1.0f, 0.0f, 0.0f));
    ExpectNear(m_Rig->get_up(), Vector3(1.0f, 0.0f, 0.0f));
    m_Rig->set_right(Vector3(0.0f, 0.0f, 1.0f));
    ExpectNear(m_Rig->get_right(), Vector3(0.0f, 0.0f, 1.0f));
}

TEST_F(TransformScriptTest, LookAtATargetFollowsItsPositionAndADestroyedTargetChangesNothing)
{
    Transform* a = m_Children[0];
    Transform* b = m_Children[1];
    // Both transforms start at the origin, so moving B to z = -3 makes A look straight backwards.
    b->set_position(Vector3(0.0f, 0.0f, -3.0f));
    a->LookAt(b);
    ExpectNear(a->TransformDirection(Vector3(0.0f, 0.0f, 1.0f)), Vector3(0.0f, 0.0f, -1.0f));

    const Quaternion before = a->get_rotation();
    RevazErevav::Object::DestroyImmediate(b->get_gameObject());
    // The pointer is still set but its engine object is gone. This call and the one with a real
    // null must both leave the rotation alone.
    a->LookAt(b);
    // The cast gives the null a type, so that the overload taking a Transform is chosen.
    a->LookAt(static_cast<Transform*>(nullptr), Vector3(0.0f, 1.0f, 0.0f));
    const Quaternion after = a->get_rotation();
    EXPECT_EQ(before.y, after.y);
    EXPECT_EQ(before.w, after.w);
}

// Each call given a value that is not finite logs what it refused and leaves the transform, and
// the child under it, where they were.
TEST_F(TransformScriptTest, ValuesThatAreNotFiniteAreRefusedAndTheTransformStaysPut)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // None of these three values is a default, so a transform that was reset instead of left alone
    // would fail the checks below.
    m_Rig->set_localPosition(Vector3(1.0f, 2.0f, 3.0f));
    m_Rig->set_localRotation(Quaternion(0.0f, 0.70710677f, 0.0f, 0.70710677f));
    m_Rig->set_localScale(Vector3(2.0f, 2.0f, 2.0f));
    // The message holds the name that is logged, which can differ from the member called:
    // set_eulerAngles reports Transform.rotation and Rotate about an axis reports
    // Transform.RotateAround.
    const struct
    {
        const char* message;
        std::function<void()> call;
    } cases[] = {
        {"Transform.position of 'Rig' cannot take (nan, 0, 0)", [&] { m_Rig->set_position(Vector3(nan, 0, 0)); }},
        {"Transform.localPosition of 'Rig' cannot take (0, inf, 0)",
         [&] { m_Rig->set_localPosition(Vector3(0, infinity, 0)); }},
        {"Transform.localScale of 'Rig' cannot take (1, 1, -inf)",
         [&] { m_Rig->set_localScale(Vector3(1, 1, -infinity)); }},
        {"Transform.rotation of 'Rig'", [&] { m_Rig->set_rotation(Quaternion(nan, 0, 0, 1)); }},
        {"Transform.localRotation of 'Rig'", [&] { m_Rig->set_localRotation(Quaternion(0, 0, infinity, 1)); }},
        {"Transform.localEulerAngles of 'Rig'", [&] { m_Rig->set_localEulerAngles(Vector3(0, nan, 0)); }},
        {"Transform.rotation of 'Rig'", [&] { m_Rig->set_eulerAngles(Vector3(0, nan, 0)); }},
        {"Transform.RotateAround of 'Rig'", [&] { m_Rig->Rotate(Vector3(0, 1, 0), nan); }},
        {"Transform.RotateAround of 'Rig'", [&] { m_Rig->RotateAroundInternal(Vector3(0, 1, 0), infinity); }},
        {"Transform.LookAt of 'Rig'", [&] { m_Rig->LookAt(Vector3(infinity, 0, 0), Vector3(0, 1, 0)); }},
        {"Transform.LookAt of 'Rig'", [&] { m_Rig->LookAt(Vector3(1, 0, 0), Vector3(0, nan, 0)); }},
    };
    Transform* child = m_Children[0];
    // The child's world position depends on the rig's position, rotation and scale together, so it
    // also shows a change that the rig's own getters might not.
    const Vector3 childBefore = child->get_position();
    for (const auto& refused : cases)
    {
        // A new capture for each case, because several cases share the same message.
        ConsoleCapture console;
        refused.call();
        EXPECT_NE(console.Text().find(refused.message), std::string::npos) << console.Text();
        EXPECT_NE(console.Text().find("the transform is left as it was"), std::string::npos) << refused.message;
        ExpectNear(m_Rig->get_localPosition(), Vector3(1.0f, 2.0f, 3.0f));
        ExpectNear(m_Rig->get_localScale(), Vector3(2.0f, 2.0f, 2.0f));
        EXPECT_FLOAT_EQ(m_Rig->get_localRotation().y, 0.70710677f) << refused.message;
        EXPECT_FLOAT_EQ(m_Rig->get_localRotation().w, 0.70710677f) << refused.message;
        ExpectNear(child->get_position(), childBefore);
    }
}

TEST_F(TransformScriptTest, ADestroyedReceiverRaisesAnEmptyNullReference)
{
    Transform* a = m_Children[0];
    GameObject* owner = a->get_gameObject();
    // Both values are read back while the object lives, so the exceptions below come from its
    // destruction.
    a->set_hasChanged(false);
    EXPECT_FALSE(a->get_hasChanged());
    a->set_hasChanged(true);
    EXPECT_TRUE(a->get_hasChanged());
    RevazErevav::Object::DestroyImmediate(owner);
    // The whole text is compared, so nothing may follow the colon. The script object outlives the
    // engine object, which is why the call can still be made.
    EXPECT_EQ(RaisedBy([&] { a->get_position(); }), "System.NullReferenceException: ");
    EXPECT_EQ(RaisedBy([&] { a->get_childCount(); }), "System.NullReferenceException: ");
}

TEST_F(TransformScriptTest, SettingTheParentOfARectTransformWarnsEachTimeAndStillReparents)
{
    const std::string warning = "Parent of RectTransform is being set with parent property. Consider using the "
                                "SetParent method instead, with the worldPositionStays argument set to false.";
    GameObject* owner = Make("Panel")->get_gameObject();
    owner->AddComponent<RevazErevav::RectTransform>();
    // Read again after the component was added, because the game object's transform is now the
    // RectTransform and not the one Make returned.
    Transform* panel = owner->get_transform();
    ASSERT_NE(ScriptViewAs<RevazErevav::RectTransform>(panel), nullptr);
    panel->set_position(Vector3(4.0f, 5.0f, 6.0f));
    m_Rig->set_position(Vector3(1.0f, 0.0f, 0.0f));
    // Assigns two different parents in turn, so a warning that appears just the first time would
    // fail on the second.
    for (Transform* parent : {m_Rig, m_Children[0]})
    {
        ConsoleCapture console;
        panel->set_parent(parent);
        EXPECT_EQ(panel->get_parent(), parent);
        // The world position survives both assignments even though the rig is away from the
        // origin.
        ExpectNear(panel->get_position(), Vector3(4.0f, 5.0f, 6.0f));
        const std::string& text = console.Text();
        const size_t first = text.find(warning);
        ASSERT_NE(first, std::string::npos) << text;
        // Searching again from one past the first match finds any second copy of the warning.
        EXPECT_EQ(text.find(warning, first + 1), std::string::npos) << "once per assignment";
    }

    // A plain transform takes its parent without a word.
    ConsoleCapture console;
    m_Children[1]->set_parent(m_Children[2]);
    EXPECT_EQ(m_Children[1]->get_parent(), m_Children[2]);
    EXPECT_EQ(console.Text(), "");
}
}
