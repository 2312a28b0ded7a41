// CollisionListener2D: the contact listener of the 2D world. The library reports contacts per
// pair of fixtures in the middle of a step; the listener keeps one record per touching pair of
// colliders (how many fixture contacts hold it, its latest contact geometry) and, after each
// step, turns the records into the six 2D collision and trigger messages. Colliders and rigid
// bodies that are rebuilt, disabled or destroyed tell it at once, so a rebuild is no exit and
// enter, and no message names an object that is gone. Also builds the script Collision2D a
// collision message hands over. Uses the colliders and rigid bodies and the scripting bridge.
#pragma once

#include <cstdint>

#include <sparsehash/dense_hash_map>

#include "Runtime/core/math/Vector2.h"
#include "Runtime/physics2d/box2d/Box2DWorld.h"
#include "Runtime/serialize/DynamicArray.h"

class Collider2D;
class Rigidbody2D;
class ScriptObject;

enum CollisionPairState : uint32_t
{
    kCollisionPairDead = 0,      // dropped at the next report without a message
    kCollisionPairEntered = 1,   // began touching since the last report
    kCollisionPairExited = 2,    // stopped touching after its enter was reported
    kCollisionPairStaying = 3,   // touching, enter reported
    kCollisionPairRecreated = 4, // a collider is being rebuilt: stays if it touches again, else exits
};

// One touching pair of colliders; the report queue holds copies. The colliders are in the
// order of the contact's fixtures, which need not be the key's.
struct CollisionPair2D
{
    Rigidbody2D* firstRigidbody;
    Rigidbody2D* secondRigidbody;
    Collider2D* firstCollider;
    Collider2D* secondCollider;
    uint32_t pointCount;
    int32_t touchCount;
    Vector2f normal; // from the first collider's fixture to the second's
    Vector2f points[2];
    float separations[2];
    Vector2f relativeVelocity; // the second body's velocity at the first point minus the first's
    uint32_t state;
    uint8_t perspective; // set while a message goes to the first side
    uint8_t trigger;
    uint8_t reported;
};

class CollisionListener2D final : public Box2DContactListener
{
public:
    CollisionListener2D();

    void BeginContact(Box2DContact contact) override;
    void EndContact(Box2DContact contact) override;
    void PreSolve(Box2DContact contact) override;

    // After each step: the records become messages, sent in the map's bucket order.
    void ReportContacts();
    // Records holding the collider (not dead) take the state: 4 while it is rebuilt keeping its
    // contacts, 0 otherwise; queued copies with it die.
    void MarkColliderContacts(const Collider2D& collider, CollisionPairState state);
    // Records holding the collider, or with the rigid body on a side, are erased; queued copies
    // with them die.
    void RemoveColliderContacts(const Collider2D& collider);
    void RemoveRigidbodyContacts(const Rigidbody2D& rigidbody);

    size_t GetPairCount() const { return m_Pairs.size(); }
    // The record of two colliders, in either order; null when they do not touch.
    const CollisionPair2D* FindPair(const Collider2D& a, const Collider2D& b) const;

private:
    // The two colliders' instance ids, the lower first.
    struct PairKey
    {
        int32_t first;
        int32_t second;
        bool operator==(const PairKey& other) const { return first == other.first && second == other.second; }
    };
    struct PairKeyHash
    {
        size_t operator()(const PairKey& key) const;
    };
    using PairMap = google::dense_hash_map<PairKey, CollisionPair2D, PairKeyHash>;

    static PairKey KeyOf(const Collider2D* a, const Collider2D* b);
    CollisionPair2D* Find(Box2DContact contact);
    void Dispatch(CollisionPair2D& pair);

    PairMap m_Pairs;
    DynamicArray<CollisionPair2D> m_Queue;
};

// The script Collision2D for a queued record, seen from the side its perspective byte names;
// null when the script classes are missing.
ScriptObject* ConvertCollision2D(const CollisionPair2D& pair);
// The hash of two instance ids, shared with the ignored collider pairs.
uint32_t HashColliderPair(int32_t first, int32_t second);
