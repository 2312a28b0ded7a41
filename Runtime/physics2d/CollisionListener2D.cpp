/*
 * Counts fixture contacts into one record per pair of colliders while the world steps, then turns
 * the records into messages. BeginContact and EndContact move a record through its states, and
 * PreSolve fills in its geometry. ReportContacts, called after the step, first copies what is to
 * be told into a queue and advances or erases the records, and only then dispatches, because the
 * scripts it runs may change colliders and with them the map. The Mark and Remove methods work on
 * both map and queue, since both hold raw pointers to colliders and rigid bodies.
 * ConvertCollision2D builds the script object from such a copy, with field offsets cached at the
 * first successful lookup.
 */
#include "Runtime/physics2d/CollisionListener2D.h"

#include <cstring>

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/physics2d/Collider2D.h"
#include "Runtime/physics2d/Physics2DManager.h"
#include "Runtime/physics2d/Physics2DSettings.h"
#include "Runtime/physics2d/Rigidbody2D.h"
#include "Runtime/scripting/ScriptingArrays.h"
#include "Runtime/scripting/ScriptingGlue.h"
#include "Runtime/scripting/ScriptingQueries.h"
#include "Runtime/scripting/ScriptingWrapper.h"

namespace collision_listener2d
{
Collider2D* ColliderOf(Box2DFixture fixture)
{
    return static_cast<Collider2D*>(fixture.GetUserData());
}

// Decides in EndContact whether the end of a touch may be told as an exit. The game object is
// tested before IsActive, so IsActive is not asked of a component without one.
bool IsLive(const Collider2D& collider)
{
    return collider.GetEnabled() && collider.GetGameObject() != nullptr && collider.IsActive();
}

// Starts a touch afresh from one fixture contact. The sides follow this contact's fixtures, so a
// refilled record may have them swapped against its earlier touch. Normal, points and separations
// keep their old values; the zero pointCount says that none of them count until PreSolve runs.
// With continued set, the reported flag is left as it was.
void Fill(CollisionPair2D& pair, Box2DContact contact, bool continued)
{
    Collider2D* first = ColliderOf(contact.GetFixtureA());
    Collider2D* second = ColliderOf(contact.GetFixtureB());
    pair.firstRigidbody = first != nullptr ? first->GetAttachedRigidbody() : nullptr;
    pair.secondRigidbody = second != nullptr ? second->GetAttachedRigidbody() : nullptr;
    pair.firstCollider = first;
    pair.secondCollider = second;
    pair.touchCount = 1;
    pair.pointCount = 0;
    pair.relativeVelocity = Vector2f();
    pair.perspective = 0;
    // One sensor fixture is enough to make the pair a trigger pair. Box2D does not call PreSolve
    // for sensors, so such a record keeps no points and a zero velocity.
    pair.trigger = contact.GetFixtureA().IsSensor() || contact.GetFixtureB().IsSensor() ? 1 : 0;
    pair.state = continued ? kCollisionPairStaying : kCollisionPairEntered;
    if (!continued)
        pair.reported = 0;
}

// The body a side moves with: its rigid body's, else the ground.
Box2DBody BodyOfSide(const Rigidbody2D* rigidbody)
{
    return rigidbody != nullptr && rigidbody->GetBody() ? rigidbody->GetBody() : GetPhysics2DGroundBody();
}

void Send(Component& recipient, const MessageIdentifier& message, MessageData& data)
{
    recipient.SendMessageAny(message, data);
}

// The script classes and field offsets, looked up by name once.
struct CollisionLayout
{
    ScriptingClassPtr collisionClass = nullptr;
    ScriptingClassPtr contactClass = nullptr;
    // Used both to allocate the contact array and to step through it, so the two agree.
    int32_t contactSize = 0;
    int32_t rigidbody = -1;
    int32_t collider = -1;
    int32_t contacts = -1;
    int32_t relativeVelocity = -1;
    int32_t point = -1;
    int32_t normal = -1;
    int32_t contactCollider = -1;
    int32_t contactOtherCollider = -1;
};

// Value types count their field offsets as if boxed, behind the object header.
constexpr int32_t kBoxedHeaderSize = 16;

// Gives -1 for a missing field. For a contact field the header size is taken off afterwards, so a
// missing one becomes -17 and still fails the test for negative offsets, while a boxed offset of
// 24 becomes 8 within the array element.
int32_t FieldOffset(ScriptingClassPtr klass, const char* name)
{
    ScriptingFieldPtr field = ScriptingClassGetField(klass, name);
    return field != nullptr ? ScriptingFieldGetOffset(field) : -1;
}

const CollisionLayout* GetCollisionLayout()
{
    static CollisionLayout layout;
    // The class pointer marks the cache as complete. It is set only once every field has been
    // found, so a failed lookup leaves the cache empty and the next call tries again.
    if (layout.collisionClass != nullptr)
        return &layout;
    ScriptingClassPtr collision = ScriptingFindClass("RevazErevav.dll", "RevazErevav", "Collision2D");
    ScriptingClassPtr contact = ScriptingFindClass("RevazErevav.dll", "RevazErevav", "ContactPoint2D");
    if (collision == nullptr || contact == nullptr)
        return nullptr;
    CollisionLayout found;
    found.contactClass = contact;
    found.contactSize = ScriptingClassGetValueSize(contact, nullptr);
    found.rigidbody = FieldOffset(collision, "m_Rigidbody");
    found.collider = FieldOffset(collision, "m_Collider");
    found.contacts = FieldOffset(collision, "m_Contacts");
    found.relativeVelocity = FieldOffset(collision, "m_RelativeVelocity");
    found.point = FieldOffset(contact, "m_Point") - kBoxedHeaderSize;
    found.normal = FieldOffset(contact, "m_Normal") - kBoxedHeaderSize;
    found.contactCollider = FieldOffset(contact, "m_Collider") - kBoxedHeaderSize;
    found.contactOtherCollider = FieldOffset(contact, "m_OtherCollider") - kBoxedHeaderSize;
    if (found.rigidbody < 0 || found.collider < 0 || found.contacts < 0 || found.relativeVelocity < 0 ||
        found.point < 0 || found.normal < 0 || found.contactCollider < 0 || found.contactOtherCollider < 0)
        return nullptr;
    found.collisionClass = collision;
    layout = found;
    return &layout;
}

// Copies exactly sizeof(T) bytes, so the argument's type must match the script field's type; a
// wider one would overwrite the neighbouring field.
template <class T>
void WriteAt(void* base, int32_t offset, const T& value)
{
    std::memcpy(static_cast<char*>(base) + offset, &value, sizeof(T));
}
}

// Mixes in unsigned arithmetic, where overflow wraps by definition; negative ids are therefore
// fine. The result depends on the order of the arguments, so callers must bring a pair into one
// fixed order first, as KeyOf does.
uint32_t HashColliderPair(int32_t first, int32_t second)
{
    const uint32_t a = static_cast<uint32_t>(first);
    const uint32_t b = static_cast<uint32_t>(second);
    uint32_t h = a + (a << 12) + 0x7ed55d16u;
    h = (h ^ b) ^ (h >> 19);
    h = h ^ 0xc761c23cu;
    h = h + (h << 5);
    h = (h + 0xe9f8cc1du) ^ ((h + 0x165667b1u) << 9);
    return h;
}

size_t CollisionListener2D::PairKeyHash::operator()(const PairKey& key) const
{
    return HashColliderPair(key.first, key.second);
}

CollisionListener2D::CollisionListener2D() : m_Queue(kMemPhysics)
{
    // dense_hash_map needs both reserved keys before its first insert and first erase, and neither
    // may ever be a real key. Both have equal halves, which a pair of two different ids cannot
    // have.
    m_Pairs.set_empty_key(PairKey{0, 0});
    m_Pairs.set_deleted_key(PairKey{-1, -1});
}

// Sorting makes the key independent of the order in which the library names the fixtures: ids 12
// and -4 give {-4, 12} either way.
CollisionListener2D::PairKey CollisionListener2D::KeyOf(const Collider2D* a, const Collider2D* b)
{
    const int32_t idA = a->GetInstanceID();
    const int32_t idB = b->GetInstanceID();
    return idA < idB ? PairKey{idA, idB} : PairKey{idB, idA};
}

CollisionPair2D* CollisionListener2D::Find(Box2DContact contact)
{
    const Collider2D* a = collision_listener2d::ColliderOf(contact.GetFixtureA());
    const Collider2D* b = collision_listener2d::ColliderOf(contact.GetFixtureB());
    if (a == nullptr || b == nullptr)
        return nullptr;
    auto it = m_Pairs.find(KeyOf(a, b));
    return it != m_Pairs.end() ? &it->second : nullptr;
}

// The result may be a record that is exited, dead or recreated and waits for the next report, so
// its state has to be read to know whether the pair touches now. The pointer leads into the map's
// table and does not survive an insertion that makes the table grow.
const CollisionPair2D* CollisionListener2D::FindPair(const Collider2D& a, const Collider2D& b) const
{
    auto it = m_Pairs.find(KeyOf(&a, &b));
    return it != m_Pairs.end() ? &it->second : nullptr;
}

// ---------------------------------------------------------------------------------------------
// The library's calls during a step

void CollisionListener2D::BeginContact(Box2DContact contact)
{
    using namespace collision_listener2d;
    const Collider2D* a = ColliderOf(contact.GetFixtureA());
    const Collider2D* b = ColliderOf(contact.GetFixtureB());
    // Fixtures without a collider as user data get no record; EndContact and Find pass over them
    // in the same way.
    if (a == nullptr || b == nullptr)
        return;
    const PairKey key = KeyOf(a, b);
    auto it = m_Pairs.find(key);
    if (it == m_Pairs.end())
    {
        // Zeroed first because Fill leaves the normal, points and separations alone.
        CollisionPair2D pair = {};
        Fill(pair, contact, false);
        m_Pairs.insert({key, pair});
        return;
    }
    CollisionPair2D& pair = it->second;
    switch (pair.state)
    {
    case kCollisionPairEntered:
    case kCollisionPairStaying:
        // Another fixture pair of the same two colliders. If two shapes of one collider touch the
        // other, the count goes 1, 2 and back 1, 0, and only the last step ends the touch.
        ++pair.touchCount;
        break;
    case kCollisionPairRecreated:
        // A rebuilt collider that touches again goes on staying.
        Fill(pair, contact, true);
        break;
    default:
        // Exited and entered again before a report: only the enter is told.
        Fill(pair, contact, false);
        break;
    }
}

void CollisionListener2D::EndContact(Box2DContact contact)
{
    using namespace collision_listener2d;
    const Collider2D* a = ColliderOf(contact.GetFixtureA());
    const Collider2D* b = ColliderOf(contact.GetFixtureB());
    if (a == nullptr || b == nullptr)
        return;
    auto it = m_Pairs.find(KeyOf(a, b));
    if (it == m_Pairs.end())
        return;
    CollisionPair2D& pair = it->second;
    // Holds the count before the decrement: 2 means another fixture contact still holds the pair,
    // 1 means this was the last.
    const int32_t touches = pair.touchCount--;
    if (touches != 1)
        return;
    // Stands before the state test below, so a record marked as recreated also turns dead when one
    // of its colliders is no longer live, and no exit is sent for it.
    if (!IsLive(*a) || !IsLive(*b))
    {
        pair.state = kCollisionPairDead;
        return;
    }
    // These states were set from outside while the fixtures went away. A recreated record must
    // survive its last EndContact, or BeginContact could not find it and would tell a second
    // enter.
    if (pair.state == kCollisionPairDead || pair.state == kCollisionPairRecreated)
        return;
    // The exit is only noted here; the record stays in the map until ReportContacts has queued it.
    if (pair.reported != 0)
        pair.state = kCollisionPairExited;
    else
        // It began and ended between two reports: nothing to tell.
        m_Pairs.erase(it);
}

// Runs for each touching fixture pair before it is solved, so the velocities are those from before
// the impact. If several fixture pairs hold the record, the last call's geometry stands.
void CollisionListener2D::PreSolve(Box2DContact contact)
{
    using namespace collision_listener2d;
    CollisionPair2D* pair = Find(contact);
    if (pair == nullptr || (pair->state != kCollisionPairEntered && pair->state != kCollisionPairStaying &&
                            pair->state != kCollisionPairRecreated))
        return;
    pair->pointCount = static_cast<uint32_t>(contact.GetManifoldPointCount());
    const Box2DWorldManifold manifold = contact.GetWorldManifold();
    // A pair touching through several fixture pairs may meet them in either order: the
    // geometry is kept in the record's order, so its normal always points from the first
    // collider to the second.
    const bool reversed = ColliderOf(contact.GetFixtureA()) != pair->firstCollider;
    pair->normal = reversed ? Vector2f{-manifold.normal.x, -manifold.normal.y} : manifold.normal;
    // Both slots are copied whatever the manifold holds; readers must go by pointCount.
    for (int i = 0; i < 2; ++i)
    {
        pair->points[i] = manifold.points[i];
        pair->separations[i] = manifold.separations[i];
    }
    // The velocity is taken at the first contact point, so spin counts too. With the first body
    // moving at (3, 0) and the second at rest, the result is (-3, 0).
    const Vector2f point = manifold.points[0];
    const Vector2f first = BodyOfSide(pair->firstRigidbody).GetLinearVelocityFromWorldPoint(point);
    const Vector2f second = BodyOfSide(pair->secondRigidbody).GetLinearVelocityFromWorldPoint(point);
    pair->relativeVelocity = Vector2f{second.x - first.x, second.y - first.y};
}

// ---------------------------------------------------------------------------------------------
// Reports

void CollisionListener2D::ReportContacts()
{
    // Erasing inside the loop works because dense_hash_map only marks the bucket as deleted and
    // keeps its iterators valid. Inserting here would not be allowed, as it may move the table.
    for (auto it = m_Pairs.begin(); it != m_Pairs.end(); ++it)
    {
        CollisionPair2D& pair = it->second;
        switch (pair.state)
        {
        case kCollisionPairDead:
            m_Pairs.erase(it);
            break;
        case kCollisionPairEntered:
            pair.reported = 1;
            // Copied before the state moves on: the copy says entered while the record already
            // says staying. A pair touching over two steps and then parting thus gives enter, stay
            // and exit in three reports.
            m_Queue.push_back(pair);
            pair.state = kCollisionPairStaying;
            break;
        case kCollisionPairStaying:
        {
            pair.reported = 1;
            // A collider without a rigid body counts as awake.
            const bool bothAsleep = pair.firstRigidbody != nullptr && pair.secondRigidbody != nullptr &&
                                    pair.firstRigidbody->IsSleeping() && pair.secondRigidbody->IsSleeping();
            // A sleeping pair sends no stay but keeps its record, so the stays resume once either
            // body wakes.
            if (!bothAsleep)
                m_Queue.push_back(pair);
            break;
        }
        // The rebuilt collider has not touched again by this report, so the touch is over. The
        // state is changed before copying so that the copy is sent as an exit.
        case kCollisionPairRecreated:
            pair.state = kCollisionPairExited;
            m_Queue.push_back(pair);
            m_Pairs.erase(it);
            break;
        default:
            m_Queue.push_back(pair);
            m_Pairs.erase(it);
            break;
        }
    }
    // Messages may mark queued copies dead; the queue itself does not grow meanwhile.
    for (size_t i = 0; i < m_Queue.size(); ++i)
        Dispatch(m_Queue[i]);
    m_Queue.clear();
}

// Sends one queued copy to up to four recipients: the first side's rigid body and collider, then
// the second side's.
void CollisionListener2D::Dispatch(CollisionPair2D& pair)
{
    const Physics2DSettings* settings = GetPhysics2DSettings();
    const bool changeStops = settings != nullptr && settings->GetChangeStopsCallbacks();
    // Asked again between the sends, because a script run by the one before may have marked this
    // very copy through the Mark or Remove methods. It has an effect only while the setting is on.
    auto cancelled = [&] {
        return changeStops && (pair.state == kCollisionPairDead || pair.state == kCollisionPairRecreated);
    };
    // The message is the one the pair was queued for: a side reached after a script changed one
    // of the colliders still hears its enter or exit, not a stay it never began.
    const uint32_t queuedState = pair.state;
    auto send = [&](Component& recipient, bool firstSide) {
        const bool trigger = pair.trigger != 0;
        const MessageIdentifier* message;
        if (queuedState == kCollisionPairEntered)
            message = trigger ? &kOnTriggerEnter2D : &kOnCollisionEnter2D;
        else if (queuedState == kCollisionPairExited)
            message = trigger ? &kOnTriggerExit2D : &kOnCollisionExit2D;
        else
            message = trigger ? &kOnTriggerStay2D : &kOnCollisionStay2D;
        MessageData data;
        if (trigger)
        {
            data.type = Collider2D::kClassID;
            // A trigger message carries just the other side's collider.
            data.data = reinterpret_cast<uint64_t>(firstSide ? pair.secondCollider : pair.firstCollider);
        }
        else
        {
            // One copy serves both sides, so the side is set anew before each send. The message
            // holds a pointer to the queue entry, which is valid only until the queue is cleared.
            pair.perspective = firstSide ? 1 : 0;
            data.type = kMessageParameterCollision2D;
            data.data = reinterpret_cast<uint64_t>(&pair);
        }
        collision_listener2d::Send(recipient, *message, data);
    };
    // A collider is reached through its rigid body when both share a game object.
    auto colliderAddressed = [](const Collider2D* collider, const Rigidbody2D* rigidbody) {
        return collider != nullptr &&
               (rigidbody == nullptr || collider->GetGameObject() != rigidbody->GetGameObject());
    };

    if (pair.firstRigidbody != nullptr)
        send(*pair.firstRigidbody, true);
    if (cancelled())
        return;
    if (colliderAddressed(pair.firstCollider, pair.firstRigidbody))
        send(*pair.firstCollider, true);
    if (cancelled())
        return;
    if (pair.secondRigidbody != nullptr)
        send(*pair.secondRigidbody, false);
    if (cancelled())
        return;
    if (colliderAddressed(pair.secondCollider, pair.secondRigidbody))
        send(*pair.secondCollider, false);
}

// ---------------------------------------------------------------------------------------------
// Invalidation

void CollisionListener2D::MarkColliderContacts(const Collider2D& collider, CollisionPairState state)
{
    const int32_t id = collider.GetInstanceID();
    for (auto it = m_Pairs.begin(); it != m_Pairs.end(); ++it)
        if ((it->first.first == id || it->first.second == id) && it->second.state != kCollisionPairDead)
            it->second.state = state;
    for (CollisionPair2D& queued : m_Queue)
        if (queued.firstCollider == &collider || queued.secondCollider == &collider)
            queued.state = kCollisionPairDead;
}

// Erases at once instead of marking, so no record keeps a pointer to the collider. An EndContact
// that comes later for such a pair finds nothing and returns.
void CollisionListener2D::RemoveColliderContacts(const Collider2D& collider)
{
    const int32_t id = collider.GetInstanceID();
    for (auto it = m_Pairs.begin(); it != m_Pairs.end(); ++it)
        if (it->first.first == id || it->first.second == id)
            m_Pairs.erase(it);
    for (CollisionPair2D& queued : m_Queue)
        if (queued.firstCollider == &collider || queued.secondCollider == &collider)
            queued.state = kCollisionPairDead;
}

// Compares the stored pointers, because the key holds only collider ids. It therefore finds the
// pairs of every collider whose record names this body, also those on other game objects.
void CollisionListener2D::RemoveRigidbodyContacts(const Rigidbody2D& rigidbody)
{
    for (auto it = m_Pairs.begin(); it != m_Pairs.end(); ++it)
        if (it->second.firstRigidbody == &rigidbody || it->second.secondRigidbody == &rigidbody)
            m_Pairs.erase(it);
    for (CollisionPair2D& queued : m_Queue)
        if (queued.firstRigidbody == &rigidbody || queued.secondRigidbody == &rigidbody)
            queued.state = kCollisionPairDead;
}

// ---------------------------------------------------------------------------------------------
// The script record

ScriptObject* ConvertCollision2D(const CollisionPair2D& pair)
{
    using namespace collision_listener2d;
    const CollisionLayout* layout = GetCollisionLayout();
    if (layout == nullptr)
        return nullptr;
    const bool toFirst = pair.perspective != 0;
    Rigidbody2D* otherBody = toFirst ? pair.secondRigidbody : pair.firstRigidbody;
    Collider2D* otherCollider = toFirst ? pair.secondCollider : pair.firstCollider;
    Collider2D* ownCollider = toFirst ? pair.firstCollider : pair.secondCollider;
    // Seen from the receiver: the normal points from the other collider towards its own, the
    // velocity is its own relative to the other's.
    const float sign = toFirst ? -1.0f : 1.0f;
    const Vector2f normal{pair.normal.x * sign, pair.normal.y * sign};
    const Vector2f relativeVelocity{pair.relativeVelocity.x * sign, pair.relativeVelocity.y * sign};

    ScriptingObjectPtr otherBodyObject = GetScriptingWrapper(otherBody);
    ScriptingObjectPtr otherColliderObject = GetScriptingWrapper(otherCollider);
    ScriptingObjectPtr ownColliderObject = GetScriptingWrapper(ownCollider);
    const auto count = static_cast<int32_t>(pair.pointCount);
    // One element per valid point; a count of 0 gives an empty array, not null.
    ScriptArray* contacts = ScriptingArrayNew(layout->contactClass, layout->contactSize, count);
    for (int32_t i = 0; i < count; ++i)
    {
        void* element = ScriptingArrayElementAddress(contacts, i, layout->contactSize);
        WriteAt(element, layout->point, pair.points[i]);
        // All points of a pair share one normal and the same two colliders; only the position
        // differs between elements.
        WriteAt(element, layout->normal, normal);
        WriteAt(element, layout->contactCollider, otherColliderObject);
        WriteAt(element, layout->contactOtherCollider, ownColliderObject);
    }
    ScriptingObjectPtr collision = ScriptingObjectNew(layout->collisionClass);
    WriteAt(collision, layout->rigidbody, otherBodyObject);
    WriteAt(collision, layout->collider, otherColliderObject);
    WriteAt(collision, layout->contacts, contacts);
    WriteAt(collision, layout->relativeVelocity, relativeVelocity);
    return collision;
}
