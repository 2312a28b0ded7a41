// The kit's own view of the rigid-body library: conversions between the engine's math
// types and the library's, the world each scene simulates, and the tags by which a library
// collision object leads back to its actor or trigger shape. Included only by the kit's
// source files.
#pragma once

#include <btBulletDynamicsCommon.h>
#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Runtime/dynamics/kit/KitController.h"
#include "Runtime/dynamics/kit/KitTypes.h"

class KitCloth;
class KitControllerManager;
class KitScene;

inline btVector3 ToBullet(const Vector3f& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBullet(const Quaternionf& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline btTransform ToBullet(const KitPose& pose) { return btTransform(ToBullet(pose.rotation), ToBullet(pose.position)); }
inline Vector3f FromBullet(const btVector3& v) { return Vector3f(v.x(), v.y(), v.z()); }
inline Quaternionf FromBullet(const btQuaternion& q) { return Quaternionf(q.x(), q.y(), q.z(), q.w()); }
inline KitPose FromBullet(const btTransform& t) { return KitPose{FromBullet(t.getRotation()), FromBullet(t.getOrigin())}; }

// What a library collision object stands for (its user index); its user pointer is then
// the KitActor or the trigger's KitShape.
enum KitObjectKind : int
{
    kKitObjectActor = 1,
    kKitObjectTrigger = 2,
    kKitObjectCloth = 3,
};

// A touching actor pair's state across the steps of one Simulate call and the last one.
struct KitPairState
{
    KitActor* actors[2] = {nullptr, nullptr};
    bool touchingBefore = false;  // at the end of the last Simulate
    bool touchingNow = false;     // found touching by this Simulate's steps
    bool separatedAfter = false;  // touched in the step, apart at its end
    // The pair's manifolds found by the last step (several for compound actors).
    std::vector<btPersistentManifold*> manifolds;
};

struct KitTriggerPair
{
    KitShape* trigger;
    KitShape* other;
    bool operator==(const KitTriggerPair& o) const { return trigger == o.trigger && other == o.other; }
};

class KitDynamicsWorld;

// The library's broadphase, which also keeps the scene's static actors (actors without a body)
// in a tree of their own: each of their leaves holds the same box as the actor's broadphase
// leaf, refreshed whenever the broadphase enters, moves, re-sorts or removes one, so a ray
// that can only hit static actors walks that small tree and meets the same actors.
class KitBroadphase final : public btDbvtBroadphase
{
public:
    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;

    const btDbvt& GetStaticActors() const { return m_StaticActors; }
    btDbvt& GetStaticActors() { return m_StaticActors; }

private:
    void CopyLeafBox(btBroadphaseProxy* proxy, btDbvtNode* leaf);

    btDbvt m_StaticActors;
    // Each static actor's broadphase proxy and its leaf in m_StaticActors.
    std::unordered_map<btBroadphaseProxy*, btDbvtNode*> m_StaticLeaves;
};

// Whether the broadphase can hold a box: every bound finite and within 1e18 of the origin.
bool KitBoxFitsBroadphase(const btVector3& aabbMin, const btVector3& aabbMax);

// Everything the library needs for one scene, owned by the scene.
struct KitSceneWorld
{
    explicit KitSceneWorld(KitScene& scene);
    ~KitSceneWorld();

    KitScene& scene;
    btSoftBodyRigidBodyCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    KitBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    KitDynamicsWorld* world;
    btOverlapFilterCallback* filter;

    // The scene's cloths, stepped with its bodies.
    std::vector<KitCloth*> cloths;
    // The pairs of one collision object are filtered afresh (its filtering changed).
    void RefreshObjectPairs(btCollisionObject& object);
    // A library shape about to go: cached distance fields over it are dropped.
    void ForgetLibraryShape(const btCollisionShape* shape);
    // Trigger shapes of bodies: placed at their body before every step.
    std::vector<KitShape*> movingTriggers;
    // Wheel shapes of bodies: stepped before every step.
    std::vector<KitShape*> wheels;
    // Shapes placed since the last step, holding the bounds that step left them.
    std::vector<KitShape*> heldBounds;
    // Kinematic bodies with a target for the next step.
    std::vector<KitActor*> pendingTargets;
    // Actor pairs whose groups report contacts, by the pair's key.
    std::unordered_map<uint64_t, KitPairState> pairs;
    std::vector<KitTriggerPair> triggerPairs;     // overlapping after the last step
    std::vector<KitTriggerPair> triggerPairsNow;  // found by the current step
    std::vector<KitContactPoint> pointScratch;
    bool filteringChanged = false;
    uint32_t materialGeneration = 0;
    uint32_t appliedMaterialGeneration = 0;
    bool detecting = false;  // inside a step: contact and trigger states are being gathered

    // Objects entered into the broadphase one by one make a tree shaped by their order (a
    // level's colliders row by row) that rays and sweeps walk slowly; once as many have
    // entered as the tree held at its last rebuild, it is rebuilt top-down, so a growing
    // scene pays a logarithmic share per object.
    void NoteBroadphaseInsertions(uint32_t count);
    uint32_t insertionsSinceRebuild = 0;
    uint32_t leavesAtRebuild = 0;
    // The nodes still to visit of the scene's ray walks, kept from ray to ray so that a ray
    // allocates nothing; the scene is queried from one thread at a time, and no ray starts
    // another while it walks.
    std::vector<const btDbvtNode*> rayStack;

    // Shapes a ray can meet outside the static actors' tree (those of bodies, triggers), counted
    // by group, and the groups that have any.
    void NoteShapeOutsideStaticTree(uint16_t group, int change);
    bool OnlyStaticActorsIn(uint32_t groups) const { return (groups & groupsOutsideStaticTree) == 0; }
    uint32_t shapesOutsideStaticTree[32] = {};
    uint32_t groupsOutsideStaticTree = 0;
};

// The library's world with the kit's hooks around each step: triggers placed at their
// bodies and damping applied before it, contact and trigger states gathered between the
// collision detection and the solver, pairs that separated by the end of it noted after.
// Cloths (soft bodies) step inside the same step: their accelerations before it, their
// solve after the bodies' (with the impulses they gave bodies scaled by their response),
// their constraints and tearing after that.
class KitDynamicsWorld : public btSoftRigidDynamicsWorld
{
public:
    KitDynamicsWorld(KitSceneWorld& owner);

    void solveConstraints(btContactSolverInfo& solverInfo) override;
    // The states of the current contacts without a step (a simulation of 0 s).
    void DetectWithoutStep();

protected:
    void internalSingleStepSimulation(btScalar timeStep) override;
    void predictUnconstraintMotion(btScalar timeStep) override;

private:
    void BeforeStep(btScalar timeStep);
    void SolveCloths(btScalar timeStep);
    void GatherContactStates();
    void NoteSeparatedPairs();

    KitSceneWorld& m_Owner;
};

// Children of a compound never collide when either is a trigger or their groups are kept
// apart by their scene's group table.
bool KitCompoundChildrenCollide(const btCollisionShape* shape0, const btCollisionShape* shape1);
// Gives a new contact point the combined friction and restitution of its two shapes'
// materials.
bool KitContactAdded(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int partId0, int index0,
                     const btCollisionObjectWrapper* wrapper1, int partId1, int index1);
// The shape a contact point of a collision object touched: for an actor, its only solid
// shape or the compound child named by the point's index.
KitShape* KitShapeOfContact(const btCollisionObject* object, int childIndex);

// The contact distance below which a pair counts as touching.
float KitTouchDistance(const KitScene& scene);
uint64_t KitPairKey(const KitActor* a, const KitActor* b);

// The shapes a controller may touch within a box, gathered once per move (the scene does
// not change during one): solid shapes in the groups whose bounds overlap the box, in the
// broadphase's order; its own actor, actors that let bodies pass and, with a manager, that
// manager's controllers are left out.
void KitGatherControllerCandidates(const KitScene& scene, const Vector3f& min, const Vector3f& max, uint32_t groups,
                                   const KitActor& self, const KitControllerManager* skippedControllers,
                                   std::vector<KitSweepCandidate>& candidates);
// A controller's sweep: its upright capsule (the segment of halfHeight above and below
// center, and the radius) moved by motion; the closest of the candidates it touches.
bool KitControllerSweep(const std::vector<KitSweepCandidate>& candidates, const Vector3f& center, float halfHeight,
                        float radius, const Vector3f& motion, KitSweepHit& hit);
