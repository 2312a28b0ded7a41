/*
 * Runs one physics scene on the Bullet library: it filters object pairs, steps bodies and cloths,
 * and turns the library's contact manifolds into start, stay and end events. Simulate first
 * applies waiting filter changes and kinematic targets, then steps the world once or several
 * times. In a step, GatherContactStates fills the pair and trigger lists between collision
 * detection and solving, and NoteSeparatedPairs corrects them once the bodies have moved. The
 * reports come after the last step and compare those lists with the state kept from the previous
 * Simulate, so user callbacks never run inside the library's step. The scene owns its actors,
 * joints, cloths and materials, and each release clears the records that still point at the object
 * before deleting it.
 */
#include "Runtime/dynamics/kit/KitScene.h"

#include <algorithm>
#include <cmath>

#include "Runtime/dynamics/kit/KitActor.h"
#include "Runtime/dynamics/kit/KitCloth.h"
#include "Runtime/dynamics/kit/KitInternals.h"
#include "Runtime/dynamics/kit/KitJoint.h"
#include "Runtime/dynamics/kit/KitMaterial.h"
#include "Runtime/dynamics/kit/KitShape.h"
#include "Runtime/dynamics/kit/PhysicsKit.h"

namespace
{
// The broadphase's pair filter: a pair is simulated only when it can move (a body that is
// neither kinematic nor static, or a trigger on or against any body: two triggers meet when
// either has a body, two static ones never), its two objects belong to different actors and
// the scene's group table lets the two shapes collide. An actor carrying several shapes is
// judged shape by shape by the compound filter instead.
class KitPairFilter final : public btOverlapFilterCallback
{
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override
    {
        // The client object of a broadphase proxy is its collision object, and the user index on
        // that object tells what its user pointer may be cast to. Test the index before a cast.
        const auto* object0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const auto* object1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        // Cloths are settled first, because their user pointer is a KitCloth: ActorOf would answer
        // null for them and the test below would drop the pair.
        if (object0->getUserIndex() == kKitObjectCloth || object1->getUserIndex() == kKitObjectCloth)
            return ClothPairCollides(object0, object1);
        KitShape* trigger0 = object0->getUserIndex() == kKitObjectTrigger
                                 ? static_cast<KitShape*>(object0->getUserPointer())
                                 : nullptr;
        KitShape* trigger1 = object1->getUserIndex() == kKitObjectTrigger
                                 ? static_cast<KitShape*>(object1->getUserPointer())
                                 : nullptr;
        // A trigger object points at its shape, not at its actor, so the actor is reached through
        // the shape.
        const KitActor* actor0 = trigger0 != nullptr ? &trigger0->GetActor() : ActorOf(object0);
        const KitActor* actor1 = trigger1 != nullptr ? &trigger1->GetActor() : ActorOf(object1);
        if (actor0 == nullptr || actor1 == nullptr || actor0 == actor1)
            return false;
        // A trigger pair asks only for one dynamic actor, kinematic or not, so a kinematic actor
        // still sets off a static trigger. A solid pair needs a body that really moves, so a
        // kinematic one resting on static ground is dropped.
        if (trigger0 != nullptr || trigger1 != nullptr)
        {
            if (!actor0->IsDynamic() && !actor1->IsDynamic())
                return false;
        }
        else if (!Moves(*actor0) && !Moves(*actor1))
        {
            return false;
        }
        // Child index -1 means no child is chosen yet: a single shape is found, while a compound
        // gives null.
        const KitShape* shape0 = trigger0 != nullptr ? trigger0 : KitShapeOfContact(object0, -1);
        const KitShape* shape1 = trigger1 != nullptr ? trigger1 : KitShapeOfContact(object1, -1);
        // Null beside a compound lets the pair through, since its children are compared one by one
        // later in KitCompoundChildrenCollide. Null without a compound means there is no kit shape
        // to collide with.
        if (shape0 == nullptr || shape1 == nullptr)
            return object0->getCollisionShape()->isCompound() || object1->getCollisionShape()->isCompound();
        return actor0->GetScene().GetGroupCollisionFlag(shape0->GetGroup(), shape1->GetGroup());
    }

private:
    // A cloth meets the solid shapes of actors its group collides with, never a trigger, another
    // cloth or anything while its collision is off.
    static bool ClothPairCollides(const btCollisionObject* object0, const btCollisionObject* object1)
    {
        // The cloth may be on either side of the pair, so the two are sorted here before the user
        // pointer is cast.
        const bool first = object0->getUserIndex() == kKitObjectCloth;
        const auto* cloth = static_cast<const KitCloth*>((first ? object0 : object1)->getUserPointer());
        const btCollisionObject* other = first ? object1 : object0;
        const KitActor* actor = ActorOf(other);
        if (actor == nullptr || !cloth->CollidesWithBodies())
            return false;
        const KitShape* shape = KitShapeOfContact(other, -1);
        // As for solid pairs, a compound passes here without a look at its children's groups or
        // solidity.
        if (shape == nullptr)
            return other->getCollisionShape()->isCompound();
        return shape->IsSolid() && actor->GetScene().GetGroupCollisionFlag(cloth->GetGroup(), shape->GetGroup());
    }

    // Answers null for triggers and cloths, whose user pointers are of other types and must not be
    // read as an actor.
    static const KitActor* ActorOf(const btCollisionObject* object)
    {
        return object->getUserIndex() == kKitObjectActor ? static_cast<const KitActor*>(object->getUserPointer())
                                                          : nullptr;
    }

    // A kinematic actor is dynamic too, but it follows its targets and contacts do not push it.
    // That is why both conditions are needed.
    static bool Moves(const KitActor& actor)
    {
        return actor.IsDynamic() && !actor.ReadBodyFlag(kKitBodyKinematic);
    }
};

// The material where a contact touches the shape: a height field's triangle's own.
const KitMaterialDesc& KitMaterialOfShapeAt(const KitShape* shape, const btVector3& worldPoint)
{
    static const KitMaterialDesc kNoMaterial;
    if (shape == nullptr)
        return kNoMaterial;
    uint16_t index = shape->GetMaterial();
    // A height field looks its material up by a point in its own space, so the world point is
    // first taken through the inverse of the shape's pose. Other shapes have one material and
    // ignore the point.
    if (shape->GetType() == kKitShapeHeightField)
        index = shape->GetMaterialAt(FromBullet(shape->GetLibraryWorldTransform().invXform(worldPoint)));
    KitMaterial* material = shape->GetActor().GetScene().GetMaterialFromIndex(index);
    // A shape may still hold the index of a released material. It then falls back to the default
    // at index 0, which ReleaseMaterial refuses to free, so the pointer is set when it is read.
    if (material == nullptr)
        material = shape->GetActor().GetScene().GetMaterialFromIndex(0);
    return material->GetDesc();
}

// Measured again after the step, a pair counts as apart beyond this distance (the library's
// contact breaking distance): a resting pair never flickers apart.
constexpr float kKitSeparationDistance = 0.02f;

// One point at or under the distance is enough, and a manifold without points never touches.
// Distances are negative in penetration, so a limit of 0 accepts exact contact and anything
// deeper.
bool KitPointTouches(const btPersistentManifold& manifold, float distance)
{
    for (int i = 0; i < manifold.getNumContacts(); ++i)
    {
        if (manifold.getContactPoint(i).getDistance() <= distance)
            return true;
    }
    return false;
}
}

// Shape lookups and the library's process-wide callbacks.

KitShape* KitShapeOfContact(const btCollisionObject* object, int childIndex)
{
    // A trigger object carries its kit shape itself, whatever collision shape it uses, so this
    // test comes before the compound one.
    if (object->getUserIndex() == kKitObjectTrigger)
        return static_cast<KitShape*>(object->getUserPointer());
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape->isCompound())
    {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        // Covers both the -1 of a caller that knows no child and an index past the last child.
        // Callers must be ready for null.
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes())
            return nullptr;
        return static_cast<KitShape*>(compound->getChildShape(childIndex)->getUserPointer());
    }
    return static_cast<KitShape*>(shape->getUserPointer());
}

// The second stage of filtering, for children of compounds that the broadphase filter let through
// as a whole. A shape without a kit shape has no group to test, so the pair is kept.
bool KitCompoundChildrenCollide(const btCollisionShape* shape0, const btCollisionShape* shape1)
{
    const auto* kitShape0 = static_cast<const KitShape*>(shape0->getUserPointer());
    const auto* kitShape1 = static_cast<const KitShape*>(shape1->getUserPointer());
    if (kitShape0 == nullptr || kitShape1 == nullptr)
        return true;
    return kitShape0->GetActor().GetScene().GetGroupCollisionFlag(kitShape0->GetGroup(), kitShape1->GetGroup());
}

// The kit shape a contact's object wrapper stands for: a mesh's or height field's triangle is
// wrapped in a shape of the library's own, without a kit shape, inside its parent's wrapper.
const KitShape* KitShapeOfWrapper(const btCollisionObjectWrapper* wrapper)
{
    for (; wrapper != nullptr; wrapper = wrapper->m_parent)
    {
        if (void* shape = wrapper->getCollisionShape()->getUserPointer())
            return static_cast<const KitShape*>(shape);
    }
    return nullptr;
}

// Replaces the friction and restitution the library mixed for a new contact point with the kit's
// own mix of both materials. No scene is passed in, so each material is found through its shape's
// actor. A side without a kit shape takes part with the default description, and when neither side
// has one the library's values stay.
bool KitContactAdded(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int,
                     const btCollisionObjectWrapper* wrapper1, int, int)
{
    const KitShape* shape0 = KitShapeOfWrapper(wrapper0);
    const KitShape* shape1 = KitShapeOfWrapper(wrapper1);
    if (shape0 == nullptr && shape1 == nullptr)
        return false;
    // The callback's first object is the manifold's first body, whose frame local point A is
    // in (the world points are not yet swapped to match).
    const btVector3 onFirst = wrapper0->getCollisionObject()->getWorldTransform() * point.m_localPointA;
    // Local point B is in the second object's frame in the same way. Each side needs its own world
    // point, since a height field may change material from triangle to triangle.
    const btVector3 onSecond = wrapper1->getCollisionObject()->getWorldTransform() * point.m_localPointB;
    const KitMaterialDesc& material0 = KitMaterialOfShapeAt(shape0, onFirst);
    const KitMaterialDesc& material1 = KitMaterialOfShapeAt(shape1, onSecond);
    point.m_combinedFriction = KitMaterial::CombinedFriction(material0, material1);
    point.m_combinedRestitution = KitMaterial::CombinedRestitution(material0, material1);
    return false;
}

// A negative skin width counts as 0, so a pair then touches only when its shapes meet or overlap.
float KitTouchDistance(const KitScene& scene)
{
    return std::max(scene.GetKit().GetParameter(kKitParameterSkinWidth), 0.0f);
}

// The addresses are put in order before mixing, so (a, b) and (b, a) give the same key whichever
// way round the library stores the pair in a manifold.
uint64_t KitPairKey(const KitActor* a, const KitActor* b)
{
    auto first = reinterpret_cast<uintptr_t>(a);
    auto second = reinterpret_cast<uintptr_t>(b);
    if (first > second)
        std::swap(first, second);
    return (static_cast<uint64_t>(first) * 0x9E3779B97F4A7C15ull) ^ static_cast<uint64_t>(second);
}

// The scene's world.

KitSceneWorld::KitSceneWorld(KitScene& owner)
    : scene(owner), dispatcher(&configuration), filter(new KitPairFilter())
{
    // The filter is in place before any object can enter the world, so no pair is ever formed
    // without it.
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(filter);
    // The world takes the dispatcher, broadphase, solver and configuration by address, so it is
    // made last, when these members exist.
    world = new KitDynamicsWorld(*this);
}

KitSceneWorld::~KitSceneWorld()
{
    // The world goes first: its destructor still takes leftover objects out of the broadphase,
    // which holds the filter and needs the dispatcher. Those members are destroyed only after this
    // body has run.
    delete world;
    delete filter;
}

// Drops the collision algorithms cached for the object's pairs, and their contacts with them, so
// that the next detection builds them from the current shapes and filtering. An object that is not
// in the world has no broadphase handle and nothing to refresh.
void KitSceneWorld::RefreshObjectPairs(btCollisionObject& object)
{
    if (object.getBroadphaseHandle() != nullptr)
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(object.getBroadphaseHandle(), &dispatcher);
}

// The cloths' cache of distance fields is keyed by shape address. Call this before the shape is
// freed, or a later shape at the same address could be given the old one's distances.
void KitSceneWorld::ForgetLibraryShape(const btCollisionShape* shape)
{
    if (shape != nullptr && !cloths.empty())
        world->getWorldInfo().m_sparsesdf.RemoveReferences(const_cast<btCollisionShape*>(shape));
}

// Keeps a count per group and mirrors "not zero" in a bit mask, so a query can rule out groups
// without reading the counts. Adding the first shape of group 3 makes its count 1 and sets bit 8;
// taking it away brings the count to 0 and clears the bit. Calls with a positive and a negative
// change must therefore balance.
void KitSceneWorld::NoteShapeOutsideStaticTree(uint16_t group, int change)
{
    // Shapes of groups beyond the masks' bits are never queried.
    if (group >= 32)
        return;
    shapesOutsideStaticTree[group] += change;
    if (shapesOutsideStaticTree[group] != 0)
        groupsOutsideStaticTree |= 1u << group;
    else
        groupsOutsideStaticTree &= ~(1u << group);
}

namespace
{
// The index test has to come first: only an actor object's user pointer may be cast to KitActor.
// Triggers are left out even when their actor is static.
bool IsStaticActorObject(const void* userPtr)
{
    const auto* object = static_cast<const btCollisionObject*>(userPtr);
    return object->getUserIndex() == kKitObjectActor &&
           !static_cast<const KitActor*>(object->getUserPointer())->IsDynamic();
}
}

// Gives a static actor's object a second leaf in a tree that holds static actors only, next to the
// library's own. The base class goes first, because the new leaf copies the box of the proxy's
// library leaf. m_StaticLeaves links the two so that later box changes and removal reach both.
btBroadphaseProxy* KitBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                              void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                              btDispatcher* dispatcher)
{
    btBroadphaseProxy* proxy = btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr,
                                                             collisionFilterGroup, collisionFilterMask, dispatcher);
    if (IsStaticActorObject(userPtr))
    {
        btDbvtNode* leaf = m_StaticActors.insert(static_cast<btDbvtProxy*>(proxy)->leaf->volume, proxy);
        m_StaticLeaves.emplace(proxy, leaf);
    }
    return proxy;
}

void KitBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher)
{
    // The second leaf stores the proxy pointer, so it is removed while the proxy still exists.
    // Proxies of other objects are not in the map and go straight to the base class.
    auto found = m_StaticLeaves.find(proxy);
    if (found != m_StaticLeaves.end())
    {
        m_StaticActors.remove(found->second);
        m_StaticLeaves.erase(found);
    }
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

// The largest bound leaves room for the tree's sums in single precision: two bounds of 1e18 add up
// to 2e18, whose square is 4e36, still below the float limit of about 3.4e38.
bool KitBoxFitsBroadphase(const btVector3& aabbMin, const btVector3& aabbMax)
{
    // The tree sums, multiplies and squares the bounds as it orders its boxes: a huge but
    // finite size or place (read out of range) overflows there and corrupts the tree.
    constexpr btScalar kLargestBound = btScalar(1e18);
    for (int axis = 0; axis < 3; ++axis)
    {
        // Written as a negated "less or equal" so that NaN is refused too: every comparison with
        // NaN is false, and a plain "greater than" test would let it pass.
        if (!(std::fabs(aabbMin[axis]) <= kLargestBound && std::fabs(aabbMax[axis]) <= kLargestBound))
            return false;
    }
    return true;
}

void KitBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                            btDispatcher* dispatcher)
{
    // A box the tree cannot order would corrupt it for every other box: the proxy keeps the
    // last box it had (the library leaves a dynamic body's overflowing box out the same way).
    if (!KitBoxFitsBroadphase(aabbMin, aabbMax))
        return;
    btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
    // The copy is made after the base call, so it takes the box the library really stored in its
    // leaf and not the one passed in.
    auto found = m_StaticLeaves.find(proxy);
    if (found != m_StaticLeaves.end())
        CopyLeafBox(proxy, found->second);
}

void KitBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher)
{
    // The broadphase moves leaves that stood still between its two sets, boxes made afresh.
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
    for (auto& [proxy, leaf] : m_StaticLeaves)
        CopyLeafBox(proxy, leaf);
}

// Brings the static tree's leaf in line with the library's. Updating a leaf takes it out and
// inserts it again, so an unchanged box is skipped; this runs for every static leaf at each pair
// calculation.
void KitBroadphase::CopyLeafBox(btBroadphaseProxy* proxy, btDbvtNode* leaf)
{
    const btDbvtVolume& box = static_cast<btDbvtProxy*>(proxy)->leaf->volume;
    if (NotEqual(box, leaf->volume))
    {
        // The tree's update takes a box it may change, so it gets a copy and the library's own
        // leaf stays as it is.
        btDbvtVolume copy = box;
        m_StaticActors.update(leaf, copy);
    }
}

// Leaves inserted one by one leave a tree badly balanced, so the trees are rebuilt once the
// insertions match the size at the last rebuild. After a rebuild at 200 leaves the next comes 200
// insertions later; at 10 leaves it comes after 64. As the scene grows, rebuilds grow rarer and
// their cost per insertion stays low.
void KitSceneWorld::NoteBroadphaseInsertions(uint32_t count)
{
    // Small trees are cheap to walk whatever their shape.
    constexpr uint32_t kSmallestRebuiltTree = 64;
    insertionsSinceRebuild += count;
    if (insertionsSinceRebuild < std::max(leavesAtRebuild, kSmallestRebuiltTree))
        return;
    for (btDbvt& set : broadphase.m_sets)
        set.optimizeTopDown(8);
    broadphase.GetStaticActors().optimizeTopDown(8);
    // Only the library's two sets are counted: each proxy has one leaf in them, and the static
    // tree merely repeats some of those.
    leavesAtRebuild = static_cast<uint32_t>(broadphase.m_sets[0].m_leaves + broadphase.m_sets[1].m_leaves);
    insertionsSinceRebuild = 0;
}

KitDynamicsWorld::KitDynamicsWorld(KitSceneWorld& owner)
    : btSoftRigidDynamicsWorld(&owner.dispatcher, &owner.broadphase, &owner.solver, &owner.configuration), m_Owner(owner)
{
}

// Runs once per substep, so what it gathers must add up over several calls in one Simulate. It
// calls the rigid world's step directly, because the soft world's version would also solve the
// cloths in its own way, without SolveCloths' response scaling.
void KitDynamicsWorld::internalSingleStepSimulation(btScalar timeStep)
{
    BeforeStep(timeStep);
    // Tells solveConstraints that it is running inside a step, the point where fresh contacts have
    // been found and no body has moved yet.
    m_Owner.detecting = true;
    // The bodies' step; the cloths' motion is predicted inside it, before the collision
    // detection that finds their contacts.
    btDiscreteDynamicsWorld::internalSingleStepSimulation(timeStep);
    m_Owner.detecting = false;
    if (!m_Owner.cloths.empty())
        SolveCloths(timeStep);
    // Runs after the rigid step has moved the bodies, since it compares contact points with the
    // final poses.
    NoteSeparatedPairs();
    m_Owner.scene.CheckJointBreaks(timeStep);
    for (KitCloth* cloth : m_Owner.cloths)
        cloth->AfterStep(timeStep);
}

void KitDynamicsWorld::predictUnconstraintMotion(btScalar timeStep)
{
    // The rigid version is called on purpose: the soft world's own would predict the cloths as
    // well, and the loop below would then move them twice.
    btDiscreteDynamicsWorld::predictUnconstraintMotion(timeStep);
    for (KitCloth* cloth : m_Owner.cloths)
    {
        btSoftBody* body = cloth->GetLibraryBody();
        if (body->isActive())
            body->predictMotion(timeStep);
    }
}

// Each cloth's constraints and contacts, one cloth at a time: the velocity the bodies it
// touched gained from it is scaled by its collision response (0 unless two-way).
void KitDynamicsWorld::SolveCloths(btScalar)
{
    struct BodyVelocity
    {
        btRigidBody* body;
        btVector3 linear;
        btVector3 angular;
    };
    std::vector<BodyVelocity> touched;
    for (KitCloth* cloth : m_Owner.cloths)
    {
        btSoftBody* body = cloth->GetLibraryBody();
        if (!body->isActive())
            continue;
        touched.clear();
        // The velocities are saved before the cloth is solved, because solving changes them
        // directly. Bodies with no inverse mass cannot be pushed and are skipped.
        for (int i = 0; i < body->m_rcontacts.size(); ++i)
        {
            btRigidBody* rigid = btRigidBody::upcast(const_cast<btCollisionObject*>(body->m_rcontacts[i].m_cti.m_colObj));
            if (rigid == nullptr || rigid->getInvMass() == 0.0f)
                continue;
            auto same = [rigid](const BodyVelocity& entry) { return entry.body == rigid; };
            // A body usually has many contacts with one cloth but is saved once, so its change is
            // scaled once.
            if (std::find_if(touched.begin(), touched.end(), same) == touched.end())
                touched.push_back({rigid, rigid->getLinearVelocity(), rigid->getAngularVelocity()});
        }
        body->solveConstraints();
        const bool twoWay = (cloth->GetFlags() & kKitClothCollisionTwoWay) != 0;
        const float response = twoWay ? cloth->GetCollisionResponseCoefficient() : 0.0f;
        for (const BodyVelocity& entry : touched)
        {
            // Keeps only a share of what the cloth added. A body at speed 1 that the cloth pushed
            // to 3 ends at 2 with a response of 0.5, and back at 1 with a response of 0.
            entry.body->setLinearVelocity(entry.linear + (entry.body->getLinearVelocity() - entry.linear) * response);
            entry.body->setAngularVelocity(entry.angular +
                                           (entry.body->getAngularVelocity() - entry.angular) * response);
        }
        // Self-collision comes after the constraints and before the motion is integrated, so its
        // corrections still count in this substep.
        if ((body->m_cfg.collisions & btSoftBody::fCollision::CL_SELF) != 0)
            body->defaultCollisionHandler(body);
        body->integrateMotion();
    }
    // Distance fields of shapes no cloth came near for a while are dropped.
    getWorldInfo().m_sparsesdf.GarbageCollect();
}

void KitDynamicsWorld::BeforeStep(btScalar timeStep)
{
    for (KitCloth* cloth : m_Owner.cloths)
        cloth->BeforeStep(timeStep, m_Owner.scene.GetGravity());
    for (KitShape* wheel : m_Owner.wheels)
        wheel->StepWheel(timeStep);
    // Nothing in the library moves trigger objects along with their actor, so they are placed at
    // the shape's pose before detection. Otherwise overlaps would be found where the trigger was
    // last put.
    for (KitShape* trigger : m_Owner.movingTriggers)
        trigger->GetTriggerObject()->setWorldTransform(ToBullet(trigger->GetGlobalPose()));
    // The library knows no per-body limit of the angular velocity.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
    {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (!body->isActive())
            continue;
        // Each non-static body in the world must have its KitActor as user pointer, as the cast is
        // not checked.
        float limit = static_cast<const KitActor*>(body->getUserPointer())->GetMaxAngularVelocity();
        btScalar speed2 = body->getAngularVelocity().length2();
        // Only the length is cut and the axis stays: with a limit of 7 and a speed of 14 the
        // vector is halved. The squares are compared first, which avoids a root for most bodies
        // and means the divisor is above 0.
        if (speed2 > limit * limit)
            body->setAngularVelocity(body->getAngularVelocity() * (limit / std::sqrt(speed2)));
    }
}

// The library calls this after collision detection and before the solver changes velocities, which
// makes it the place to read the contacts a step has found.
void KitDynamicsWorld::solveConstraints(btContactSolverInfo& solverInfo)
{
    if (m_Owner.detecting)
        GatherContactStates();
    btDiscreteDynamicsWorld::solveConstraints(solverInfo);
}

// Used for a time step of zero: overlaps are found but nothing moves. No solver runs, so the
// gathering is called directly, and separatedAfter keeps the false that Simulate gave it.
void KitDynamicsWorld::DetectWithoutStep()
{
    for (KitShape* trigger : m_Owner.movingTriggers)
        trigger->GetTriggerObject()->setWorldTransform(ToBullet(trigger->GetGlobalPose()));
    performDiscreteCollisionDetection();
    GatherContactStates();
}

void KitDynamicsWorld::GatherContactStates()
{
    KitScene& scene = m_Owner.scene;
    float touchDistance = KitTouchDistance(scene);
    // Contact points live on over several steps with the friction they got when added. When the
    // materials' generation has moved on, the kept points are mixed again, once per change.
    bool refreshMaterials = m_Owner.materialGeneration != m_Owner.appliedMaterialGeneration;
    m_Owner.appliedMaterialGeneration = m_Owner.materialGeneration;
    // Triggers are judged by the last substep alone, so this list starts empty each time.
    // touchingNow is left as it is, so a contact in any substep counts for the whole Simulate.
    m_Owner.triggerPairsNow.clear();
    for (auto& entry : m_Owner.pairs)
        entry.second.manifolds.clear();

    int count = getDispatcher()->getNumManifolds();
    for (int i = 0; i < count; ++i)
    {
        btPersistentManifold* manifold = getDispatcher()->getManifoldByIndexInternal(i);
        if (manifold->getNumContacts() == 0)
            continue;
        const btCollisionObject* object0 = manifold->getBody0();
        const btCollisionObject* object1 = manifold->getBody1();
        bool trigger0 = object0->getUserIndex() == kKitObjectTrigger;
        bool trigger1 = object1->getUserIndex() == kKitObjectTrigger;
        if (trigger0 || trigger1)
        {
            // A trigger overlaps what it penetrates; which shape it met comes from the
            // first such point.
            for (int p = 0; p < manifold->getNumContacts(); ++p)
            {
                const btManifoldPoint& point = manifold->getContactPoint(p);
                if (point.getDistance() > 0.0f)
                    continue;
                KitShape* shape0 = KitShapeOfContact(object0, point.m_index0);
                KitShape* shape1 = KitShapeOfContact(object1, point.m_index1);
                // Without a kit shape on both sides there is nothing to report, and further points
                // are not tried.
                if (shape0 == nullptr || shape1 == nullptr)
                    break;
                // The trigger always goes first in the record. When both objects are triggers, the
                // manifold's first body takes that place.
                KitTriggerPair pair = trigger0 ? KitTriggerPair{shape0, shape1} : KitTriggerPair{shape1, shape0};
                // Several manifolds can name the same two shapes; one entry is enough, or the same
                // event would be sent twice.
                if (std::find(m_Owner.triggerPairsNow.begin(), m_Owner.triggerPairsNow.end(), pair) ==
                    m_Owner.triggerPairsNow.end())
                    m_Owner.triggerPairsNow.push_back(pair);
                break;
            }
            continue;
        }
        if (refreshMaterials)
        {
            for (int p = 0; p < manifold->getNumContacts(); ++p)
            {
                btManifoldPoint& point = manifold->getContactPoint(p);
                const KitShape* shape0 = KitShapeOfContact(object0, point.m_index0);
                const KitShape* shape1 = KitShapeOfContact(object1, point.m_index1);
                const KitMaterialDesc& material0 = KitMaterialOfShapeAt(shape0, point.getPositionWorldOnA());
                const KitMaterialDesc& material1 = KitMaterialOfShapeAt(shape1, point.getPositionWorldOnB());
                point.m_combinedFriction = KitMaterial::CombinedFriction(material0, material1);
                point.m_combinedRestitution = KitMaterial::CombinedRestitution(material0, material1);
            }
        }
        auto* actor0 = static_cast<KitActor*>(object0->getUserPointer());
        auto* actor1 = static_cast<KitActor*>(object1->getUserPointer());
        // Groups nobody asked to hear about are left out here, which saves their bookkeeping. The
        // group flags start at 0, so no actor pair is tracked until SetActorGroupPairFlags asks
        // for it.
        if (scene.GetActorGroupPairFlags(actor0->GetGroup(), actor1->GetGroup()) == 0)
            continue;
        bool touching = KitPointTouches(*manifold, touchDistance);
        KitPairState& state = m_Owner.pairs[KitPairKey(actor0, actor1)];
        // A null actor marks an entry just made by the lookup. Its first manifold fixes the order
        // of the actors, and later manifolds may hold them the other way round, which ReportPair
        // evens out.
        if (state.actors[0] == nullptr)
        {
            state.actors[0] = actor0;
            state.actors[1] = actor1;
        }
        // Several manifolds of one pair (compounds) count once.
        state.touchingNow = state.touchingNow || touching;
        state.manifolds.push_back(manifold);
    }
}

void KitDynamicsWorld::NoteSeparatedPairs()
{
    // A pair whose bodies moved apart by the end of the step stops touching within it: the
    // points the step found are measured again at the new poses.
    float touchDistance = std::max(KitTouchDistance(m_Owner.scene), kKitSeparationDistance);
    int count = getDispatcher()->getNumManifolds();
    for (int i = 0; i < count; ++i)
    {
        btPersistentManifold* manifold = getDispatcher()->getManifoldByIndexInternal(i);
        const btCollisionObject* object0 = manifold->getBody0();
        const btCollisionObject* object1 = manifold->getBody1();
        if (object0->getUserIndex() != kKitObjectActor || object1->getUserIndex() != kKitObjectActor ||
            manifold->getNumContacts() == 0)
            continue;
        auto found = m_Owner.pairs.find(KitPairKey(static_cast<const KitActor*>(object0->getUserPointer()),
                                                   static_cast<const KitActor*>(object1->getUserPointer())));
        // Pairs without an entry are not reported, and pairs that did not touch have nothing to
        // part from.
        if (found == m_Owner.pairs.end() || !found->second.touchingNow)
            continue;
        // Recomputes the point distances from the new poses and drops points that have drifted too
        // far. A manifold may be empty afterwards, which the next line counts as apart, so an end
        // event can arrive without points.
        manifold->refreshContactPoints(object0->getWorldTransform(), object1->getWorldTransform());
        found->second.separatedAfter = !KitPointTouches(*manifold, touchDistance);
    }
}

// The scene.

KitScene::KitScene(PhysicsKit& kit, const KitSceneDesc& desc) : m_Kit(kit), m_World(new KitSceneWorld(*this))
{
    // By default every collision group meets every other, while the actor pair flags ask for no
    // contact events.
    std::fill(std::begin(m_GroupCollisionMasks), std::end(m_GroupCollisionMasks), 0xFFFFFFFFu);
    for (auto& row : m_ActorGroupPairFlags)
        std::fill(std::begin(row), std::end(row), 0u);
    SetGravity(desc.gravity);
    SetTiming(desc.maxTimeStep, desc.maxSubSteps, desc.variableTimeStep);
    KitMaterialDesc defaultMaterial;
    defaultMaterial.dynamicFriction = 0.5f;
    defaultMaterial.staticFriction = 0.5f;
    // Index 0 is the default material. It has to be the first entry, as the fallback in
    // KitMaterialOfShapeAt looks for it there.
    m_Materials.push_back(new KitMaterial(*this, 0, defaultMaterial));
}

KitScene::~KitScene()
{
    // Goes from what refers to others towards what is referred to: cloths and joints before the
    // actors, materials last. Each release takes its entry off the list, which ends the loops, and
    // going from the back avoids shifting entries.
    while (!m_World->cloths.empty())
        ReleaseCloth(*m_World->cloths.back());
    while (!m_Joints.empty())
        ReleaseJoint(*m_Joints.back());
    while (!m_Actors.empty())
        ReleaseActor(*m_Actors.back());
    for (KitMaterial* material : m_Materials)
        delete material;
}

void KitScene::SetGravity(const Vector3f& gravity)
{
    m_Gravity = gravity;
    m_World->world->setGravity(ToBullet(gravity));
    // Soft bodies read gravity from a world info of their own, so setting the world's gravity
    // alone would leave the cloths on the old value.
    m_World->world->getWorldInfo().m_gravity = ToBullet(gravity);
}

void KitScene::SetTiming(float maxTimeStep, int maxSubSteps, bool variableTimeStep)
{
    m_MaxTimeStep = maxTimeStep;
    // At least one substep is kept. The library takes a maximum of 0 as a request for variable
    // steps, which would quietly turn off the fixed stepping in Simulate.
    m_MaxSubSteps = std::max(maxSubSteps, 1);
    m_VariableTimeStep = variableTimeStep;
}

void KitScene::Simulate(float dt)
{
    KitSceneWorld& world = *m_World;
    // Filter changes are gathered in a flag, so a run of SetGroupCollisionFlag calls costs one
    // refresh of the actors, made before the step that should obey them.
    if (world.filteringChanged)
    {
        world.filteringChanged = false;
        for (KitActor* actor : m_Actors)
            actor->RefreshFiltering();
    }
    // Targets are applied just before stepping and then forgotten, so each one serves a single
    // Simulate.
    for (KitActor* actor : world.pendingTargets)
        actor->ApplyKinematicTarget();
    world.pendingTargets.clear();

    btContactSolverInfo& solverInfo = world.world->getSolverInfo();
    // The library expects a positive speed and the kit keeps this parameter with the opposite
    // sign: a value of -2 gives a threshold of 2.
    solverInfo.m_restitutionVelocityThreshold = -m_Kit.GetParameter(kKitParameterBounceThreshold);

    for (auto& entry : world.pairs)
    {
        entry.second.separatedAfter = false;
        entry.second.touchingNow = false;
        // Manifolds die with pairs the library drops between steps.
        entry.second.manifolds.clear();
    }
    if (dt > 0.0f)
    {
        if (m_VariableTimeStep)
        {
            // Splits the time into equal steps no longer than the maximum: 0.05 with a maximum of
            // 0.02 gives a ratio of 2.5 and so 3 steps of about 0.0167. The small subtraction
            // keeps a ratio such as 2.00001, left by rounding, from costing a third step. When the
            // substep limit is reached, the steps get longer than the maximum instead.
            int steps = std::min(m_MaxSubSteps, std::max(1, static_cast<int>(std::ceil(dt / m_MaxTimeStep - 1e-4f))));
            // A substep count of 0 makes the library take the given time as one whole step,
            // without collecting time for later.
            for (int i = 0; i < steps; ++i)
                world.world->stepSimulation(dt / static_cast<float>(steps), 0);
        }
        else
        {
            // In fixed stepping the library makes whole steps only and carries the rest over to
            // the next call. Steps beyond the limit are lost, so the scene then runs slower than
            // real time.
            world.world->stepSimulation(dt, m_MaxSubSteps, m_MaxTimeStep);
        }
    }
    else
    {
        world.world->DetectWithoutStep();
    }
    for (KitShape* shape : world.heldBounds)
        shape->ReleaseSteppedBounds();
    world.heldBounds.clear();
    for (KitCloth* cloth : world.cloths)
        cloth->WriteReceiveBuffers();
    // The reports come last, when the world is no longer stepping and the states are final.
    ReportContacts();
    ReportTriggers();
    ReportBrokenJoints();
}

// Called after every substep, when the joints have just been solved. Breaks are only noted here,
// because telling the user or deleting a joint inside the step would change lists that are in use.
void KitScene::CheckJointBreaks(float dt)
{
    for (KitJoint* joint : m_Joints)
    {
        float force = 0.0f;
        if (joint->CheckBreak(dt, force))
            m_BrokenJoints.push_back(BrokenJoint{joint, force});
    }
}

void KitScene::ReportBrokenJoints()
{
    std::vector<BrokenJoint> broken;
    // The list is moved out first: ReleaseJoint also removes entries from m_BrokenJoints, which
    // must not be the list being walked. Without a notify the entries are simply dropped and the
    // joints stay in the scene.
    broken.swap(m_BrokenJoints);
    for (const BrokenJoint& entry : broken)
    {
        // The notify answers true to leave the broken joint to the kit.
        if (m_UserNotify != nullptr && m_UserNotify->OnJointBreak(entry.force, entry.joint->GetUserData()))
            ReleaseJoint(*entry.joint);
    }
}

KitJoint* KitScene::CreateJoint(const KitJointDesc& desc)
{
    if (!desc.IsValid())
    {
        m_Kit.ReportError(kKitErrorInvalidParameter, "Joint description is invalid", __FILE__, __LINE__);
        return nullptr;
    }
    KitJoint* joint = new KitJoint(*this, desc);
    m_Joints.push_back(joint);
    return joint;
}

void KitScene::ReleaseJoint(KitJoint& joint)
{
    auto found = std::find(m_Joints.begin(), m_Joints.end(), &joint);
    if (found == m_Joints.end())
        return;
    m_Joints.erase(found);
    // A break still waiting to be reported would otherwise leave a pointer to a deleted joint in
    // the list.
    m_BrokenJoints.erase(std::remove_if(m_BrokenJoints.begin(), m_BrokenJoints.end(),
                                        [&joint](const BrokenJoint& entry) { return entry.joint == &joint; }),
                         m_BrokenJoints.end());
    delete &joint;
}

void KitScene::ReportContacts()
{
    KitSceneWorld& world = *m_World;
    // The walk keeps its place in the pair map while the user's notify runs, and ForgetActor
    // erases from that map, so a notify must not release actors.
    for (auto entry = world.pairs.begin(); entry != world.pairs.end();)
    {
        KitPairState& state = entry->second;
        uint32_t events = 0;
        // Start and end can both come from one Simulate: a pair apart before, touching during the
        // step and apart at its end gets both events together, and its entry is then dropped.
        bool touchingAfter = state.touchingNow && !state.separatedAfter;
        if (!state.touchingBefore && state.touchingNow)
            events |= kKitContactStartTouch;
        if ((state.touchingBefore || state.touchingNow) && !touchingAfter)
            events |= kKitContactEndTouch;
        // Sleeping pairs keep touching without telling.
        bool asleep = state.actors[0]->IsResting() && state.actors[1]->IsResting();
        if (state.touchingBefore && touchingAfter && !asleep)
            events |= kKitContactTouch;
        // Sleeping bodies may show no contact because nothing was tested. The pair keeps its old
        // state and the end event set above is taken back; otherwise falling asleep would look
        // like parting.
        if (state.touchingBefore && !state.touchingNow && asleep)
        {
            // Untouched by the step: nothing was measured.
            touchingAfter = true;
            events = 0;
        }
        // The flags decide only what is told. touchingBefore is updated either way, so the state
        // stays right for events that are not asked for.
        events &= GetActorGroupPairFlags(state.actors[0]->GetGroup(), state.actors[1]->GetGroup());
        state.touchingBefore = touchingAfter;
        if (events != 0 && m_ContactReport != nullptr)
            ReportPair(state, events);
        // Only touching pairs are carried over. Pairs that came near without touching are dropped
        // here and made again when needed.
        if (!state.touchingBefore)
            entry = world.pairs.erase(entry);
        else
            ++entry;
    }
}

void KitScene::ReportPair(const KitPairState& state, uint32_t events)
{
    KitSceneWorld& world = *m_World;
    world.pointScratch.clear();
    for (btPersistentManifold* manifold : state.manifolds)
    {
        const btCollisionObject* object0 = manifold->getBody0();
        const btCollisionObject* object1 = manifold->getBody1();
        // The manifold may hold the actors in the other order than the pair does. Shapes and
        // normal are then swapped, so the receiver always gets a normal pointing from actor 1 to
        // actor 0.
        bool forward = object0 == state.actors[0]->GetCollisionObject();
        for (int p = 0; p < manifold->getNumContacts(); ++p)
        {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            KitContactPoint contact;
            KitShape* shape0 = KitShapeOfContact(object0, point.m_index0);
            KitShape* shape1 = KitShapeOfContact(object1, point.m_index1);
            // The library's normal lies on body 1, pointing at body 0.
            btVector3 normal = point.m_normalWorldOnB;
            // The two surface points differ by the gap or the penetration; the middle favours
            // neither shape.
            btVector3 position = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
            contact.shapes[0] = forward ? shape0 : shape1;
            contact.shapes[1] = forward ? shape1 : shape0;
            contact.normal = FromBullet(forward ? normal : -normal);
            contact.point = FromBullet(position);
            contact.separation = point.getDistance();
            world.pointScratch.push_back(contact);
        }
    }
    KitContactPair pair;
    pair.actors[0] = state.actors[0];
    pair.actors[1] = state.actors[1];
    // The points live in a buffer that the next pair reuses, so they are valid only during the
    // notify call.
    pair.points = world.pointScratch.data();
    pair.pointCount = world.pointScratch.size();
    m_ContactReport->OnContactNotify(pair, events);
}

void KitScene::ReportTriggers()
{
    KitSceneWorld& world = *m_World;
    std::vector<KitTriggerPair>& before = world.triggerPairs;
    std::vector<KitTriggerPair>& now = world.triggerPairsNow;
    if (m_TriggerReport != nullptr)
    {
        for (const KitTriggerPair& pair : now)
        {
            // A pair found in both lists stays, one found only now enters, and one found only
            // before leaves.
            bool stays = std::find(before.begin(), before.end(), pair) != before.end();
            // Resting actors keep overlapping without telling.
            if (stays && pair.trigger->GetActor().IsResting() && pair.other->GetActor().IsResting())
                continue;
            uint32_t status = stays ? kKitTriggerStay : kKitTriggerEnter;
            // The status itself serves as the flag that turns its event on, while leaving is
            // switched by a flag of its own.
            if (pair.trigger->GetFlag(status))
                m_TriggerReport->OnTrigger(*pair.trigger, *pair.other, status);
        }
        for (const KitTriggerPair& pair : before)
        {
            if (std::find(now.begin(), now.end(), pair) == now.end() && pair.trigger->GetFlag(kKitTriggerOnLeave))
                m_TriggerReport->OnTrigger(*pair.trigger, *pair.other, kKitTriggerLeave);
        }
    }
    // The lists are exchanged even without a receiver. One that is set later then hears of
    // existing overlaps as staying, not as entering.
    before.swap(now);
    now.clear();
}

void KitScene::SetGroupCollisionFlag(uint16_t group1, uint16_t group2, bool collide)
{
    if (group1 >= kGroupCount || group2 >= kGroupCount)
        return;
    // An unchanged flag returns early, which spares the refresh of every actor in the next
    // Simulate.
    bool current = GetGroupCollisionFlag(group1, group2);
    if (current == collide)
        return;
    if (collide)
    {
        // Both directions are stored, so a lookup gives the same answer whichever group is named
        // first. When the two groups are the same, the same bit is written twice.
        m_GroupCollisionMasks[group1] |= 1u << group2;
        m_GroupCollisionMasks[group2] |= 1u << group1;
    }
    else
    {
        m_GroupCollisionMasks[group1] &= ~(1u << group2);
        m_GroupCollisionMasks[group2] &= ~(1u << group1);
    }
    m_World->filteringChanged = true;
}

bool KitScene::GetGroupCollisionFlag(uint16_t group1, uint16_t group2) const
{
    // An unknown group collides with nothing, and the shift below stays within the table's range.
    if (group1 >= kGroupCount || group2 >= kGroupCount)
        return false;
    return (m_GroupCollisionMasks[group1] & (1u << group2)) != 0;
}

void KitScene::SetActorGroupPairFlags(uint16_t group1, uint16_t group2, uint32_t flags)
{
    if (group1 >= kActorGroupCount || group2 >= kActorGroupCount)
        return;
    // Written in both orders, since callers pass the groups in whatever order a manifold holds the
    // actors.
    m_ActorGroupPairFlags[group1][group2] = flags;
    m_ActorGroupPairFlags[group2][group1] = flags;
}

uint32_t KitScene::GetActorGroupPairFlags(uint16_t group1, uint16_t group2) const
{
    if (group1 >= kActorGroupCount || group2 >= kActorGroupCount)
        return 0;
    return m_ActorGroupPairFlags[group1][group2];
}

KitMaterial* KitScene::CreateMaterial(const KitMaterialDesc& desc)
{
    if (!desc.IsValid())
    {
        m_Kit.ReportError(kKitErrorInvalidParameter, "Material description is invalid", __FILE__, __LINE__);
        return nullptr;
    }
    // The lowest free slot is used again, so an index can pass to a new material. Shapes that
    // still hold the index then use the new one.
    auto freeSlot = std::find(m_Materials.begin(), m_Materials.end(), nullptr);
    if (freeSlot == m_Materials.end())
    {
        // Stops at 65535 entries, so the highest index given out is 65534 and the cast to 16 bits
        // loses nothing.
        if (m_Materials.size() >= 0xFFFF)
        {
            m_Kit.ReportError(kKitErrorOutOfMemory, "No material index left", __FILE__, __LINE__);
            return nullptr;
        }
        // The insertion may move the storage, so the iterator it returns replaces the old one.
        freeSlot = m_Materials.insert(m_Materials.end(), nullptr);
    }
    auto index = static_cast<uint16_t>(freeSlot - m_Materials.begin());
    *freeSlot = new KitMaterial(*this, index, desc);
    return *freeSlot;
}

void KitScene::ReleaseMaterial(KitMaterial& material)
{
    uint16_t index = material.GetMaterialIndex();
    // Refuses the default material and any material that does not sit in its slot in this scene.
    if (index == 0 || index >= m_Materials.size() || m_Materials[index] != &material)
        return;
    // The slot is emptied and not erased, because erasing would shift the indices that shapes
    // hold.
    m_Materials[index] = nullptr;
    delete &material;
    // Makes the next gathering mix the kept contact points again, as shapes with this index now
    // fall back to the default material.
    m_World->materialGeneration++;
}

KitMaterial* KitScene::GetMaterialFromIndex(uint16_t index) const
{
    return index < m_Materials.size() ? m_Materials[index] : nullptr;
}

uint32_t KitScene::GetMaterialCount() const
{
    // Empty slots of released materials are left out; the default material is counted.
    return static_cast<uint32_t>(m_Materials.size() - std::count(m_Materials.begin(), m_Materials.end(), nullptr));
}

KitActor* KitScene::CreateActor(const KitActorDesc& desc)
{
    if (!desc.IsValid())
    {
        m_Kit.ReportError(kKitErrorInvalidParameter, "Actor description is invalid", __FILE__, __LINE__);
        return nullptr;
    }
    KitActor* actor = new KitActor(*this, desc);
    m_Actors.push_back(actor);
    return actor;
}

void KitScene::ReleaseActor(KitActor& actor)
{
    auto found = std::find(m_Actors.begin(), m_Actors.end(), &actor);
    // An actor that is not in the list, for example one of another scene, is left alone.
    if (found == m_Actors.end())
        return;
    m_Actors.erase(found);
    // Its joints go first: none may act on a body that is gone.
    for (size_t i = m_Joints.size(); i-- > 0;)
    {
        if (m_Joints[i]->GetActor(0) == &actor || m_Joints[i]->GetActor(1) == &actor)
            ReleaseJoint(*m_Joints[i]);
    }
    // Done while the actor still exists, since its shapes are read to find the trigger pairs that
    // name them.
    ForgetActor(actor);
    delete &actor;
}

KitCloth* KitScene::CreateCloth(const KitClothDesc& desc)
{
    if (!desc.IsValid())
    {
        m_Kit.ReportError(kKitErrorInvalidParameter, "Invalid cloth description", __FILE__, __LINE__);
        return nullptr;
    }
    auto* cloth = new KitCloth(*this, desc);
    m_World->cloths.push_back(cloth);
    return cloth;
}

void KitScene::ReleaseCloth(KitCloth& cloth)
{
    std::vector<KitCloth*>& cloths = m_World->cloths;
    auto found = std::find(cloths.begin(), cloths.end(), &cloth);
    if (found == cloths.end())
        return;
    cloths.erase(found);
    delete &cloth;
}

const std::vector<KitCloth*>& KitScene::GetCloths() const
{
    return m_World->cloths;
}

// Only the kept list needs clearing between steps, as ReportTriggers leaves the current one empty.
// A removed pair is gone before the next comparison, so no leave event is sent for it.
void KitScene::ForgetShape(KitShape& shape)
{
    auto names = [&shape](const KitTriggerPair& pair) { return pair.trigger == &shape || pair.other == &shape; };
    std::vector<KitTriggerPair>& pairs = m_World->triggerPairs;
    pairs.erase(std::remove_if(pairs.begin(), pairs.end(), names), pairs.end());
}

void KitScene::ForgetActor(KitActor& actor)
{
    for (KitShape* shape : actor.GetShapes())
        ForgetShape(*shape);
    // A target still waiting would otherwise be applied to a deleted actor in the next Simulate.
    std::vector<KitActor*>& targets = m_World->pendingTargets;
    targets.erase(std::remove(targets.begin(), targets.end(), &actor), targets.end());
    // The pair entries hold actor pointers that ReportContacts reads without a check. They are
    // dropped without an end event.
    for (auto entry = m_World->pairs.begin(); entry != m_World->pairs.end();)
    {
        if (entry->second.actors[0] == &actor || entry->second.actors[1] == &actor)
            entry = m_World->pairs.erase(entry);
        else
            ++entry;
    }
}

uint32_t KitScene::GetStaticShapeCount() const
{
    uint32_t count = 0;
    for (const KitActor* actor : m_Actors)
    {
        if (!actor->IsDynamic())
            count += static_cast<uint32_t>(actor->GetShapes().size());
    }
    return count;
}

// Kinematic actors count as dynamic here, so this count and the static one together cover the
// shapes of every actor.
uint32_t KitScene::GetDynamicShapeCount() const
{
    uint32_t count = 0;
    for (const KitActor* actor : m_Actors)
    {
        if (actor->IsDynamic())
            count += static_cast<uint32_t>(actor->GetShapes().size());
    }
    return count;
}
