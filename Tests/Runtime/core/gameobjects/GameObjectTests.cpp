/*
 * Exercises game objects in memory: component queries, message masks, layers, the active lists,
 * activation order, list repair and sending a message that destroys its receiver. Most tests build
 * objects through the fixture, clear the shared event log or the console, act once, and compare
 * what was recorded, so the place of each clear decides what a check can see. Objects made with
 * Make or Track are destroyed at teardown together with the components they still list; a
 * component that a test or a repair takes off a list must be destroyed by the test itself.
 */
#include <gtest/gtest.h>

#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/dynamics/BoxCollider.h"
#include "Runtime/dynamics/Rigidbody.h"
#include "Runtime/dynamics/SphereCollider.h"
#include "Runtime/physics2d/Rigidbody2D.h"
#include "Runtime/ui/RectTransform.h"
#include "Tests/Runtime/core/gameobjects/GameObjectTestFixture.h"
#include "Tests/Runtime/core/objects/EngineTestEnvironment.h"

using namespace GameObjectTestClasses;
using Strings = std::vector<std::string>;

namespace
{
// Walks one of the intrusive circular lists of active game objects. The head is only a sentinel,
// so the walk starts behind it and ends on coming back to it; an empty list yields no members. The
// order is kept because the tests rely on the newest member being at the front.
std::vector<GameObject*> ListMembers(int list)
{
    std::vector<GameObject*> members;
    GameObjectListNode& head = GameObject::GetActiveGameObjectLists()[list];
    for (GameObjectListNode* node = head.next; node != &head; node = node->next)
        members.push_back(node->owner);
    return members;
}

bool InList(int list, GameObject& gameObject)
{
    for (GameObject* member : ListMembers(list))
    {
        if (member == &gameObject)
            return true;
    }
    return false;
}

// Takes "OnJointBreak" and destroys its game object there, as a script may.
class SelfDestroyingListener : public ::Component
{
    DECLARE_OBJECT_CLASS(SelfDestroyingListener, ::Component, 159, false)
public:
    using ::Component::Component;
};

// A global because the message handler is a plain function without captures. The test that uses it
// sets it back to zero first.
int gSelfDestroyingCalls = 0;

const bool gSelfDestroyingListenerRegistered = AddTestClassRegistration([] {
    RegisterClassCallbacks(
        SelfDestroyingListener::kClassID, &SelfDestroyingListener::RegisterClass,
        [] {
            RegisterMessageHandler(
                SelfDestroyingListener::kClassID, kOnJointBreak,
                [](Object* receiver, int, MessageData&) {
                    ++gSelfDestroyingCalls;
                    // The receiver goes away with its game object, so the call is counted first
                    // and nothing touches the receiver afterwards.
                    DestroyObjectImmediate(static_cast<Component*>(receiver)->GetGameObject(), false);
                },
                0);
        },
        nullptr, nullptr);
});
}

TEST_F(GameObjectTest, ComponentListQueries)
{
    GameObject& gameObject = Make("Crate");
    Rigidbody& body = AttachComponent<Rigidbody>(gameObject);
    BoxCollider& box = AttachComponent<BoxCollider>(gameObject);
    SphereCollider& sphere = AttachComponent<SphereCollider>(gameObject);

    // Make already attached a Transform, so the list is Transform 0, Rigidbody 1, BoxCollider 2,
    // SphereCollider 3.
    EXPECT_EQ(gameObject.GetComponentCount(), 4);
    EXPECT_EQ(gameObject.GetTransformComponent(), gameObject.GetComponentAtIndex(0));
    EXPECT_EQ(gameObject.GetComponentIndex(&box), 2);
    // No component is a plain Collider, so the exact query finds nothing, while the derived query
    // returns the first match in list order, the box at 2 and not the sphere at 3.
    EXPECT_EQ(gameObject.QueryComponentExactClassID(Collider::kClassID), nullptr);
    EXPECT_EQ(gameObject.QueryComponentDerivedFrom(Collider::kClassID), &box);
    EXPECT_EQ(gameObject.QueryComponentExactClassID(SphereCollider::kClassID), &sphere);
    EXPECT_EQ(gameObject.CountDerivedComponents(Collider::kClassID), 2);
    EXPECT_EQ(gameObject.CountDerivedComponents(::Component::kClassID), 4);
    // The question is asked about a class that might be added, and the answer is the component
    // already there that rules it out. A second Rigidbody is not a conflict in this sense, as the
    // next check shows.
    EXPECT_EQ(gameObject.FindConflictingComponent(::Rigidbody2D::kClassID), &body);
    EXPECT_EQ(gameObject.FindConflictingComponent(Rigidbody::kClassID), nullptr);
    EXPECT_EQ(body.GetGameObject(), &gameObject);

    // Removing an entry closes the gap, so the box moves from 2 to 1. The removed body loses its
    // link but stays alive, hence the explicit destruction below.
    gameObject.RemoveComponentAtIndex(1);
    EXPECT_EQ(gameObject.GetComponentIndex(&box), 1);
    EXPECT_EQ(body.GetGameObject(), nullptr);
    // Without a game object to take a name from, a component answers with its class name.
    EXPECT_STREQ(body.GetName(), "Rigidbody");
    DestroySingleObject(&body);

    // The name belongs to the game object: setting it through one component renames the owner and
    // so every sibling.
    box.SetName("Barrel");
    EXPECT_STREQ(gameObject.GetName(), "Barrel");
    EXPECT_STREQ(sphere.GetName(), "Barrel");
    // The cast does not go from a component to its owner; it accepts only a game object and passes
    // null through.
    EXPECT_EQ(DynamicCastGameObject(&box), nullptr);
    EXPECT_EQ(DynamicCastGameObject(&gameObject), &gameObject);
    EXPECT_EQ(DynamicCastGameObject(nullptr), nullptr);
}

TEST_F(GameObjectTest, AddingAComponentWakesItNotifiesAndUpdatesTheMask)
{
    GameObject& active = Make("Active");
    active.SetHideFlags(4);
    AttachComponent<ListeningComponent>(active);
    // Drops whatever attaching the listener logged, so that the comparison below sees the recorder
    // alone.
    Events().clear();

    RecordingComponent& recorder = *CreateObjectOfType<RecordingComponent>();
    // Set before attaching, because the mask is gathered while the component is added.
    // AttachComponent would create and attach in one step and leave no room for this.
    recorder.supportedMessages = 8;
    active.AddComponentInternal(&recorder);
    EXPECT_EQ(recorder.GetHideFlags(), 4u);
    EXPECT_EQ(recorder.GetGameObject(), &active);
    // The new component wakes before the others hear of it, so a listener can count on an awake
    // component.
    EXPECT_EQ(Events(), (Strings{"awake:Active", "did-add:Active:RecordingComponent"}));
    EXPECT_EQ(active.GetSupportedMessages(), 8u);
    EXPECT_EQ(recorder.notifiedMask, 8u);

    // An inactive game object wakes the component with the plain mode, which it does not record.
    GameObject& inactive = Make("Inactive", false);
    Events().clear();
    AttachComponent<RecordingComponent>(inactive);
    EXPECT_TRUE(Events().empty());

    // Once destruction began the mask stays empty.
    inactive.WillDestroyGameObject();
    EXPECT_EQ(Events(), (Strings{"will-destroy:Inactive"}));
    recorder.supportedMessages = 16;
    inactive.UpdateSupportedMessages();
    EXPECT_EQ(inactive.GetSupportedMessages(), 0u);
}

TEST_F(GameObjectTest, LayerOutsideTheRangeIsRefused)
{
    GameObject& gameObject = Make("Layered");
    AttachComponent<ListeningComponent>(gameObject);
    gameObject.SetLayer(7);
    Events().clear();

    // 32 is the first value past the range. Cast to unsigned, -1 becomes 4294967295 and so lies
    // above it too.
    for (uint32_t layer : {32u, static_cast<uint32_t>(-1)})
    {
        // Cleared in each round, so that the second value has to produce its own message and
        // cannot pass on the first one's.
        m_Console.Clear();
        gameObject.SetLayer(layer);
        EXPECT_EQ(gameObject.GetLayer(), 7u);
        EXPECT_TRUE(Logged("A game object can only be in one layer. The layer needs to be in the range [0...31]"));
    }
    // A refused layer sends no message either.
    EXPECT_TRUE(Events().empty());

    gameObject.SetLayer(31);
    EXPECT_EQ(gameObject.GetLayer(), 31u);
    EXPECT_EQ(Events(), (Strings{"layers-changed:Layered"}));

    // A component whose class takes no message is never even resolved.
    gameObject.AddComponentEntryUnresolved(MeshFilter::kClassID, -999996);
    gameObject.SetLayer(2);
    EXPECT_FALSE(gameObject.GetComponentContainerInternal().back().component.IsResolved());
    // The entry names no real object, so it is taken out before teardown walks the list and
    // destroys what it finds.
    gameObject.GetComponentContainerInternal().pop_back();
}

TEST_F(GameObjectTest, TagAndActivationDecideTheActiveList)
{
    GameObject& first = Make("First");
    GameObject& second = Make("Second");
    // New members enter at the front, so the game object made last comes first.
    EXPECT_EQ(ListMembers(kUntaggedActiveList).front(), &second);
    EXPECT_TRUE(InList(kUntaggedActiveList, first));

    // A tag other than the untagged one moves an active game object to the other list, so it has
    // to leave the first list as well as enter the second.
    first.SetTag(5);
    EXPECT_EQ(ListMembers(kTaggedActiveList).front(), &first);
    EXPECT_FALSE(InList(kUntaggedActiveList, first));

    first.SetActive(false);
    EXPECT_FALSE(InList(kTaggedActiveList, first));
    first.SetActive(true);
    EXPECT_EQ(ListMembers(kTaggedActiveList).front(), &first);

    // A game object of a data file is never active.
    GameObject& stored = Make("Stored", false);
    // Being persistent outweighs the object's own flag: SetActive still stores the flag, yet the
    // object counts as inactive and enters no list.
    stored.SetIsPersistent(true);
    stored.SetActive(true);
    EXPECT_TRUE(stored.IsSelfActive());
    EXPECT_FALSE(stored.IsActive());
    EXPECT_FALSE(InList(kUntaggedActiveList, stored));
    stored.SetIsPersistent(false);
}

TEST_F(GameObjectTest, DeactivatingAParentDeactivatesTheChildrenFirst)
{
    GameObject& parent = Track(CreateGameObjectWithComponents("Parent", "Transform", "RecordingComponent", nullptr));
    GameObject& left = Track(CreateGameObjectWithComponents("Left", "Transform", "RecordingComponent", nullptr));
    GameObject& right = Track(CreateGameObjectWithComponents("Right", "Transform", "RecordingComponent", nullptr));
    SetParent(left, &parent);
    SetParent(right, &parent);
    // Creating active objects has already logged their awakes; only the deactivation is of
    // interest below.
    Events().clear();

    parent.SetActive(false);
    // Children come in sibling order and the parent last. The 0 is the numeric value of the
    // deactivate operation that SetActive passes on.
    EXPECT_EQ(Events(), (Strings{"deactivate0:Left", "deactivate0:Right", "deactivate0:Parent"}));
    EXPECT_FALSE(left.IsActive());
    // Only the effective state follows the parent. The child's own flag stays set, which is what
    // brings it back when the parent wakes.
    EXPECT_TRUE(left.IsSelfActive());

    // A child of an inactive parent only keeps its own flag.
    left.SetActive(false);
    Events().clear();
    left.SetActive(true);
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(left.IsActive());

    // The whole subtree is marked before anything wakes; the children's components queue first.
    parent.SetActive(true);
    // Left is here only because its own flag was set again above.
    EXPECT_EQ(Events(), (Strings{"awake:Left", "awake:Right", "awake:Parent"}));
    EXPECT_TRUE(right.IsActive());
}

TEST_F(GameObjectTest, ActivationInsideDeactivationIsRefused)
{
    GameObject& gameObject = Make("Guarded");
    RecordingComponent& recorder = AttachComponent<RecordingComponent>(gameObject);
    // Runs in the middle of SetActive(false), so the request comes while the game object is still
    // being deactivated.
    recorder.onDeactivate = [](RecordingComponent& self) { self.GetGameObject()->SetActive(true); };

    gameObject.SetActive(false);
    EXPECT_TRUE(Logged("GameObject is already being activated or deactivated."));
    EXPECT_FALSE(gameObject.IsActive());
    // The guard must be down once the outer call returns, or the later activation would be refused
    // as well.
    EXPECT_FALSE(gameObject.IsActivating());

    // Outside the recursion the same request works.
    recorder.onDeactivate = nullptr;
    gameObject.SetActive(true);
    EXPECT_TRUE(gameObject.IsActive());
}

TEST_F(GameObjectTest, ConsistencyMovesTheTransformFirst)
{
    GameObject& gameObject = Make("Loaded");
    Rigidbody& body = AttachComponent<Rigidbody>(gameObject);
    MeshFilter& filter = AttachComponent<MeshFilter>(gameObject);
    // Reorder the list as a file might hold it: Rigidbody, MeshFilter, Transform.
    GameObject::ComponentList& list = gameObject.GetComponentContainerInternal();
    // Moves the first element to the end: Transform, Rigidbody, MeshFilter becomes Rigidbody,
    // MeshFilter, Transform.
    std::rotate(list.begin(), list.begin() + 1, list.end());
    Component* transform = gameObject.GetComponentAtIndex(2);

    gameObject.CheckConsistency();
    // The transform trades places with the first entry and the rest stays put: (Rigidbody,
    // MeshFilter, Transform) becomes (Transform, MeshFilter, Rigidbody). Shifting the others back
    // would have given the Rigidbody index 1.
    EXPECT_EQ(gameObject.GetComponentAtIndex(0), transform);
    EXPECT_EQ(gameObject.GetComponentAtIndex(2), &body);
    EXPECT_EQ(gameObject.GetComponentAtIndex(1), &filter);
    // Reordering is done silently; no message is logged for it.
    EXPECT_TRUE(m_Console.Text().empty());
}

TEST_F(GameObjectTest, ConsistencyMergesATransformIntoARectTransform)
{
    GameObject& parent = Make("Canvas");
    GameObject& gameObject = Make("Panel");
    GameObject& child = Make("Label");
    SetParent(gameObject, &parent);
    SetParent(child, &gameObject);
    Transform& transform = TransformOf(gameObject);
    transform.SetLocalPosition(Vector3f(1, 2, 3));
    transform.SetLocalScale(Vector3f(2, 2, 2));
    // Kept because the merge destroys the old transform, after which the reference above must not
    // be used.
    const InstanceID transformID = transform.GetInstanceID();
    UI::RectTransform& rect = *CreateObjectOfType<UI::RectTransform>();
    rect.Reset();
    // Puts a second transform into the list beside the first, which is the state the check has to
    // resolve.
    gameObject.AddComponentInternalNoNotify(&rect);

    gameObject.CheckConsistency();
    EXPECT_EQ(gameObject.GetComponentCount(), 1);
    EXPECT_EQ(gameObject.GetComponentAtIndex(0), &rect);
    EXPECT_EQ(FindObjectInMap(transformID), nullptr);
    // The kept one takes the rotation, scale, parent link and children; the old position's x
    // and y become its anchored position, which (under a plain transform) puts its pivot there.
    EXPECT_EQ(rect.GetAnchoredPosition(), (Vector2f{1, 2}));
    // The old z of 3 is not carried over: position (1, 2, 3) ends as (1, 2, 0).
    EXPECT_EQ(rect.GetLocalPosition(), Vector3f(1, 2, 0));
    EXPECT_EQ(rect.GetLocalScale(), Vector3f(2, 2, 2));
    EXPECT_EQ(rect.GetParent(), &TransformOf(parent));
    // Links are checked from both ends: the parent's child slot and the child's parent must name
    // the kept transform, not the destroyed one.
    EXPECT_EQ(&TransformOf(parent).GetChild(0), &rect);
    ASSERT_EQ(rect.GetChildrenCount(), 1);
    EXPECT_EQ(TransformOf(child).GetParent(), &rect);
}

TEST_F(GameObjectTest, ConsistencyRepairsTheComponentList)
{
    GameObject& gameObject = Make("Broken", false);
    GameObject& other = Make("Other", false);
    // The game object loses its transform, which nothing owns any more.
    Component* transform = gameObject.GetComponentAtIndex(0);
    gameObject.RemoveComponentAtIndex(0);
    DestroySingleObject(transform);
    MeshFilter& orphan = *CreateObjectOfType<MeshFilter>();
    MeshFilter& foreign = *CreateObjectOfType<MeshFilter>();
    // Sets only the component's side of the link; the list of the other game object stays without
    // it.
    foreign.SetGameObjectInternal(&other);
    // Adds a bare entry and leaves the component's own link alone, whereas AddComponentInternal
    // would also set that link and hide the damage.
    gameObject.AddComponentEntryUnresolved(MeshFilter::kClassID, orphan.GetInstanceID());
    gameObject.AddComponentEntryUnresolved(MeshFilter::kClassID, foreign.GetInstanceID());
    // No object has this id, so the message can name the class only from the entry.
    gameObject.AddComponentEntryUnresolved(Rigidbody::kClassID, -999998);

    gameObject.CheckConsistency();
    EXPECT_TRUE(Logged("Component Rigidbody could not be loaded when loading game object. Cleaning up!"));
    EXPECT_TRUE(Logged("Component (MeshFilter) has a broken GameObject reference. Fixing!"));
    EXPECT_TRUE(Logged("Failed to load component (MeshFilter)! Removing it!"));
    EXPECT_TRUE(Logged("Transform component could not be found on game object. Adding one!"));
    // Of three entries the orphan is adopted, while the foreign filter and the missing Rigidbody
    // are dropped; with the new transform in front that makes two.
    ASSERT_EQ(gameObject.GetComponentCount(), 2);
    EXPECT_EQ(gameObject.GetComponentClassIDAtIndex(0), ObjectTestClasses::Transform::kClassID);
    EXPECT_EQ(gameObject.GetComponentAtIndex(1), &orphan);
    EXPECT_EQ(orphan.GetGameObject(), &gameObject);
    // The dropped component is not destroyed, only given other hide flags, so the test destroys
    // it.
    EXPECT_EQ(foreign.GetHideFlags(), 13u);
    DestroySingleObject(&foreign);

    // A stored component in a scene game object's list comes from another file: nothing that
    // keeps the list keeps it, so the entry goes, here as when the game object is read.
    MeshFilter& stored = *CreateObjectOfType<MeshFilter>();
    stored.SetIsPersistent(true);
    gameObject.AddComponentEntryUnresolved(MeshFilter::kClassID, stored.GetInstanceID());
    // The log is emptied before each further case, since some messages repeat and an earlier one
    // would satisfy the search.
    m_Console.Clear();
    // Waking from disk runs the list repair itself, without a direct call to CheckConsistency.
    gameObject.AwakeFromLoad(kAwakeLoadedFromDisk);
    EXPECT_TRUE(Logged("Component (MeshFilter) of game object 'Broken' belongs to another file. Removing it!"));
    EXPECT_EQ(gameObject.GetComponentCount(), 2);
    EXPECT_EQ(stored.GetGameObjectInstanceID(), 0);
    stored.SetIsPersistent(false);
    DestroySingleObject(&stored);

    // A component that names a game object which does not list it is added back.
    MeshFilter& stray = *CreateObjectOfType<MeshFilter>();
    stray.SetGameObjectInternal(&other);
    m_Console.Clear();
    stray.CheckConsistency();
    EXPECT_TRUE(Logged("CheckConsistency: GameObject does not reference component MeshFilter. Fixing."));
    // Appended behind the transform at 0. The foreign filter named this game object too but was
    // never added to its list.
    EXPECT_EQ(other.GetComponentIndex(&stray), 1);

    // Read from a file, a component joins the list of the game object it names, or leaves a
    // game object of another file.
    MeshFilter& unlisted = *CreateObjectOfType<MeshFilter>();
    unlisted.SetGameObjectInternal(&other);
    m_Console.Clear();
    unlisted.AwakeFromLoad(kAwakeLoadedThreaded);
    EXPECT_TRUE(Logged("CheckConsistency: GameObject does not reference component MeshFilter. Fixing."));
    EXPECT_EQ(other.GetComponentIndex(&unlisted), 2);
    MeshFilter& elsewhere = *CreateObjectOfType<MeshFilter>();
    elsewhere.SetIsPersistent(true);
    elsewhere.SetGameObjectInternal(&other);
    elsewhere.AwakeFromLoad(kAwakeLoadedFromDisk);
    EXPECT_TRUE(Logged("Component (MeshFilter) names the game object 'Other' of another file. Detaching it!"));
    EXPECT_EQ(elsewhere.GetGameObject(), nullptr);
    // Still the transform, stray and unlisted. Those two filters are now destroyed with their game
    // object at teardown, while the detached one needs its own call.
    EXPECT_EQ(other.GetComponentCount(), 3);
    elsewhere.SetIsPersistent(false);
    DestroySingleObject(&elsewhere);
}

TEST_F(GameObjectTest, SendingStopsWhenAHandlerDestroysTheGameObject)
{
    GameObject& gameObject = Make("Doomed");
    AttachComponent<SelfDestroyingListener>(gameObject);
    // With a second listener, a send that went on after the destruction would bring the count to
    // 2.
    AttachComponent<SelfDestroyingListener>(gameObject);
    // The reference dangles once the message is sent, so the object is looked up by id afterwards.
    // Teardown does the same and passes over an id that finds nothing.
    const InstanceID instanceID = gameObject.GetInstanceID();
    gSelfDestroyingCalls = 0;
    MessageData data;
    data.type = kMessageParameterFloat;
    gameObject.SendMessageAny(kOnJointBreak, data);
    EXPECT_EQ(gSelfDestroyingCalls, 1);
    EXPECT_EQ(FindObjectInMap(instanceID), nullptr);
}
