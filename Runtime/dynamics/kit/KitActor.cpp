/*
 * Wraps one rigid body or static collision object of the Bullet library behind the kit's actor
 * interface. The constructor makes the library object, its shapes and the combined collision
 * shape, and only then enters the world; the destructor leaves the world before it frees them.
 * Bullet places a body at its centre of mass, so m_MassLocalPose converts between that frame and
 * the actor's own. m_BodyDesc keeps the kit's values, which the Apply methods translate for
 * Bullet. Trigger shapes are separate world objects that have to follow the actor when it moves,
 * and kinematic moves wait in a queue for ApplyKinematicTarget.
 */
#include "Runtime/dynamics/kit/KitActor.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include "Runtime/dynamics/kit/KitInternals.h"
#include "Runtime/dynamics/kit/KitScene.h"
#include "Runtime/dynamics/kit/KitShape.h"
#include "Runtime/dynamics/kit/KitSkeleton.h"
#include "Runtime/dynamics/kit/PhysicsKit.h"

namespace
{
// The library damps by (1 - d)^dt; a kit damping rate d of any size becomes the per-second
// factor exp(-d), the same decay for small steps.
float KitLibraryDamping(float damping)
{
    // A rate of 0 gives 0 and a rate of 1 gives 0.632. Larger rates only approach 1, while passed
    // on raw they would be clamped to 1 and stop the body at once.
    return 1.0f - std::exp(-damping);
}

bool KitIsIdentity(const btTransform& transform)
{
    // A quaternion and its negative are the same turn, so w is compared by size: both 1 and -1
    // pass.
    const float tolerance = 1e-6f;
    return transform.getOrigin().length2() <= tolerance * tolerance &&
           std::fabs(std::fabs(transform.getRotation().w()) - 1.0f) <= tolerance;
}

float KitShapeVolume(const KitShape& shape)
{
    const float pi = 3.14159265f;
    switch (shape.GetType())
    {
    case kKitShapeBox:
    {
        // The dimensions are half extents, hence the 8: (0.5, 0.5, 0.5) gives a volume of 1.
        Vector3f e = shape.GetDimensions();
        return 8.0f * e.x * e.y * e.z;
    }
    case kKitShapeSphere:
        return 4.0f / 3.0f * pi * shape.GetRadius() * shape.GetRadius() * shape.GetRadius();
    case kKitShapeCapsule:
    {
        // The height is the cylinder between the caps, and the two caps make one sphere: radius
        // 0.5 and height 1 give 0.785 + 0.524 = 1.309.
        float r = shape.GetRadius();
        return pi * r * r * shape.GetHeight() + 4.0f / 3.0f * pi * r * r * r;
    }
    case kKitShapeHeightField:
        // Only static actors carry height fields.
        return 0.0f;
    case kKitShapeWheel:
        return 0.0f;
    case kKitShapeConvex:
    case kKitShapeMesh:
    {
        // Hulls and meshes weigh as their box in the shape's frame.
        btVector3 low, high;
        shape.GetCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
        btVector3 size = high - low;
        return size.x() * size.y() * size.z();
    }
    }
    return 0.0f;
}
}

KitActor::KitActor(KitScene& scene, const KitActorDesc& desc)
    : m_Scene(scene), m_UserData(desc.userData), m_Group(desc.group)
{
    // Serves while the actor has no solid shape, since Bullet asks the object's shape for its box.
    m_EmptyShape = new btEmptyShape();
    btTransform pose = ToBullet(desc.globalPose);
    if (desc.body != nullptr)
    {
        m_BodyDesc = *desc.body;
        m_MassLocalPose = desc.body->massLocalPose;
        // The mass of 0 is provisional; ApplyBodySettings sets mass and inertia from the
        // description before the body enters the world.
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, m_EmptyShape);
        m_Body = new btRigidBody(info);
        m_Object = m_Body;
        // Bullet's transform is the centre of mass: an unturned actor at the origin with its mass
        // centre at (0, 1, 0) stands at (0, 1, 0) in the library.
        m_Body->setCenterOfMassTransform(pose * ToBullet(m_MassLocalPose));
    }
    else
    {
        m_Object = new btCollisionObject();
        m_Object->setCollisionShape(m_EmptyShape);
        m_Object->setWorldTransform(pose);
        // Static actors never move by themselves: their boxes are not refreshed each step
        // and sleeping bodies resting on them are left alone.
        m_Object->setActivationState(ISLAND_SLEEPING);
    }
    m_Object->setUserIndex(kKitObjectActor);
    m_Object->setUserPointer(this);
    m_Object->setCollisionFlags(m_Object->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);

    float skinWidth = scene.GetKit().GetParameter(kKitParameterSkinWidth);
    // A negative skin width in the description asks for the kit's default.
    for (const KitShapeDesc& shapeDesc : desc.shapes)
        m_Shapes.push_back(new KitShape(*this, shapeDesc, shapeDesc.skinWidth >= 0.0f ? shapeDesc.skinWidth : skinWidth));

    // The actor is not in the world yet, so this only assigns the shape. Shape, mass and flags
    // have to be in place before AddToWorld, because Bullet reads them when a body is added.
    RebuildCollisionShape();
    if (m_Body != nullptr)
    {
        ApplyBodySettings();
        m_Body->setLinearVelocity(ToBullet(desc.body->linearVelocity));
        m_Body->setAngularVelocity(ToBullet(desc.body->angularVelocity));
    }
    AddToWorld();
    // A wake counter of 0 or less asks for a body that starts asleep; PutToSleep then also clears
    // the velocities set above.
    if (m_Body != nullptr && !ReadBodyFlag(kKitBodyKinematic) && desc.body->wakeUpCounter <= 0.0f)
        PutToSleep();
}

KitActor::~KitActor()
{
    // The world holds raw pointers to these objects, so the actor leaves it before anything is
    // freed.
    RemoveFromWorld();
    for (KitShape* shape : m_Shapes)
        delete shape;
    delete m_Compound;
    delete m_MassShape;
    delete m_Object;
    delete m_EmptyShape;
}

bool KitActor::HasFiniteBoxes() const
{
    btVector3 aabbMin, aabbMax;
    m_Object->getCollisionShape()->getAabb(m_Object->getWorldTransform(), aabbMin, aabbMax);
    if (!KitBoxFitsBroadphase(aabbMin, aabbMax))
        return false;
    // One unusable trigger box keeps the whole actor out, because AddToWorld enters the triggers
    // together with the main object.
    for (KitShape* shape : m_Shapes)
    {
        btCollisionObject* trigger = shape->GetTriggerObject();
        if (trigger == nullptr)
            continue;
        trigger->getCollisionShape()->getAabb(trigger->getWorldTransform(), aabbMin, aabbMax);
        if (!KitBoxFitsBroadphase(aabbMin, aabbMax))
            return false;
    }
    return true;
}

void KitActor::AddToWorld()
{
    btDiscreteDynamicsWorld& world = *m_Scene.GetWorld().world;
    // The broadphase cannot order a box whose bounds overflow (a size or place read out of
    // range): the actor stays out of the world rather than corrupt it for every other actor.
    if (!HasFiniteBoxes())
    {
        m_Scene.GetKit().ReportError(kKitErrorInvalidParameter,
                                     "Actor's bounds are not finite; it is left out of the simulation", __FILE__,
                                     __LINE__);
        // m_InWorld stays false, so RemoveFromWorld does nothing for this actor and the box
        // updates pass it by.
        return;
    }
    if (m_Body != nullptr)
    {
        world.addRigidBody(m_Body);
        // Bullet gives a dynamic body the world's gravity as it is added, so the actor's own
        // setting has to come after.
        ApplyGravity();
        if (ReadBodyFlag(kKitBodyKinematic))
            m_Body->forceActivationState(DISABLE_DEACTIVATION);
    }
    else
    {
        world.addCollisionObject(m_Object);
    }
    // Counts the main object first, so an actor with two triggers reports 3.
    uint32_t added = 1;
    for (KitShape* shape : m_Shapes)
    {
        if (shape->GetTriggerObject() != nullptr)
        {
            world.addCollisionObject(shape->GetTriggerObject());
            ++added;
        }
    }
    m_Scene.GetWorld().NoteBroadphaseInsertions(added);
    m_InWorld = true;
}

void KitActor::RemoveFromWorld()
{
    if (!m_InWorld)
        return;
    btDiscreteDynamicsWorld& world = *m_Scene.GetWorld().world;
    for (KitShape* shape : m_Shapes)
    {
        if (shape->GetTriggerObject() != nullptr)
            world.removeCollisionObject(shape->GetTriggerObject());
    }
    if (m_Body != nullptr)
        world.removeRigidBody(m_Body);
    else
        world.removeCollisionObject(m_Object);
    m_InWorld = false;
}

void KitActor::RefreshFiltering()
{
    // The library filters a pair once, when it is found: taking the actor out and back in
    // lets every pair be judged again.
    if (!m_InWorld)
        return;
    btVector3 linear, angular;
    // Read before the actor leaves, since sleep and velocities are put back once it has returned.
    bool sleeping = IsSleeping();
    if (m_Body != nullptr)
    {
        linear = m_Body->getLinearVelocity();
        angular = m_Body->getAngularVelocity();
    }
    RemoveFromWorld();
    AddToWorld();
    if (m_Body != nullptr)
    {
        m_Body->setLinearVelocity(linear);
        m_Body->setAngularVelocity(angular);
        // Set on the library's state directly: PutToSleep would clear the velocities just
        // restored.
        if (sleeping)
            m_Body->setActivationState(ISLAND_SLEEPING);
    }
}

void KitActor::RebuildCollisionShape()
{
    std::vector<KitShape*> solid;
    for (KitShape* shape : m_Shapes)
    {
        if (shape->IsSolid())
            solid.push_back(shape);
    }
    // Bullet wants children relative to the centre of mass, so each pose goes through the inverse
    // of the mass pose. A mass centre at (0, 1, 0) puts a shape from the actor's origin at (0, -1,
    // 0).
    btTransform toMassFrame = ToBullet(m_MassLocalPose).inverse();
    btCollisionShape* collisionShape = m_EmptyShape;
    btCompoundShape* oldCompound = m_Compound;
    m_Compound = nullptr;
    // A lone shape that coincides with the mass frame is used directly. An offset or a turn needs
    // a compound, since a library shape has no pose of its own.
    if (solid.size() == 1 && KitIsIdentity(toMassFrame * ToBullet(solid[0]->GetLibraryLocalPose())))
    {
        collisionShape = solid[0]->GetCollisionShape();
    }
    else if (!solid.empty())
    {
        // The argument turns on the compound's box tree: 8 shapes go without, 9 get it.
        m_Compound = new btCompoundShape(solid.size() > 8);
        for (KitShape* shape : solid)
            m_Compound->addChildShape(toMassFrame * ToBullet(shape->GetLibraryLocalPose()), shape->GetCollisionShape());
        collisionShape = m_Compound;
    }
    // The actor leaves the world while the old shape is still alive, because Bullet's pairs and
    // contact algorithms were made for it. The old compound is deleted only after the object
    // points to the new shape.
    bool wasInWorld = m_InWorld;
    RemoveFromWorld();
    m_Object->setCollisionShape(collisionShape);
    delete oldCompound;
    PlaceTriggerShapes();
    if (wasInWorld)
        AddToWorld();
    m_Scene.GetWorld().materialGeneration++;
}

void KitActor::PlaceTriggerShapes()
{
    bool placed = false;
    btTransform actorPose;
    for (KitShape* shape : m_Shapes)
    {
        btCollisionObject* trigger = shape->GetTriggerObject();
        if (trigger == nullptr)
            continue;
        // The actor's pose needs a conversion and perhaps an inverse, so it is worked out once, at
        // the first trigger, and not at all without triggers.
        if (!placed)
        {
            actorPose = ToBullet(GetGlobalPose());
            placed = true;
        }
        trigger->setWorldTransform(actorPose * ToBullet(shape->GetLibraryLocalPose()));
        // The box lives in the broadphase, which knows the trigger only while the actor is in the
        // world.
        if (m_InWorld)
            m_Scene.GetWorld().world->updateSingleAabb(trigger);
    }
}

void KitActor::ShapeChanged()
{
    RebuildCollisionShape();
    // Another set of shapes can have another smallest skeleton, on which the sweep radius depends.
    UpdateContinuousCollision();
}

// The solid shapes' poses changed (a shape's own, or the mass frame they are held in): each
// is moved where it stands in the actor's library shape, so the actor stays in the world with
// its pairs and contacts. Only a change between one shape at the mass frame and a compound
// rebuilds the library shape.
void KitActor::RePoseCollisionShape()
{
    const btTransform toMassFrame = ToBullet(m_MassLocalPose).inverse();
    if (m_Compound != nullptr)
    {
        // The compound holds the solid shapes in the actor's order.
        int child = 0;
        for (KitShape* shape : m_Shapes)
        {
            if (!shape->IsSolid())
                continue;
            // A child that is missing or differs means the set of shapes changed and not just
            // their poses. Poses can then no longer be matched by index, so the library shape is
            // rebuilt.
            if (child >= m_Compound->getNumChildShapes() ||
                m_Compound->getChildShape(child) != shape->GetCollisionShape())
            {
                ShapeChanged();
                return;
            }
            // The final false puts off the compound's own box until the children have moved;
            // recalculateLocalAabb then works it out once.
            m_Compound->updateChildTransform(child, toMassFrame * ToBullet(shape->GetLibraryLocalPose()), false);
            ++child;
        }
        m_Compound->recalculateLocalAabb();
    }
    else
    {
        const KitShape* solid = nullptr;
        int solidCount = 0;
        for (const KitShape* shape : m_Shapes)
        {
            if (shape->IsSolid())
            {
                solid = shape;
                ++solidCount;
            }
        }
        // Without a compound the object uses its one solid shape or the empty one. A second solid,
        // a different shape or an offset from the mass frame cannot be expressed that way.
        if (solidCount > 1 || (solid != nullptr && (m_Object->getCollisionShape() != solid->GetCollisionShape() ||
                                                    !KitIsIdentity(toMassFrame * ToBullet(solid->GetLibraryLocalPose())))))
        {
            ShapeChanged();
            return;
        }
    }
    if (m_InWorld)
        m_Scene.GetWorld().world->updateSingleAabb(m_Object);
    PlaceTriggerShapes();
}

// Pose

bool KitActor::FrameIsMassFrame() const
{
    return IsIdentity(m_MassLocalPose);
}

KitPose KitActor::GetGlobalPose() const
{
    if (IsIdentity(m_MassLocalPose))
        return FromBullet(m_Object->getWorldTransform());
    // The library's pose is the actor's pose times the mass pose, so the inverse on the right
    // recovers the actor's; SetGlobalPose goes the other way.
    return Multiply(FromBullet(m_Object->getWorldTransform()), Inverse(m_MassLocalPose));
}

Vector3f KitActor::GetGlobalPosition() const
{
    return GetGlobalPose().position;
}

Quaternionf KitActor::GetGlobalOrientation() const
{
    return GetGlobalPose().rotation;
}

void KitActor::PlaceObjectAt(const btTransform& transform)
{
    if (m_Body != nullptr)
    {
        for (KitShape* shape : m_Shapes)
            shape->HoldSteppedBounds();
        m_Body->setCenterOfMassTransform(transform);
        // A body placed elsewhere must look for its new contacts at once.
        if (!ReadBodyFlag(kKitBodyKinematic))
            m_Body->activate(true);
    }
    else
    {
        m_Object->setWorldTransform(transform);
    }
    // The step does not refresh the boxes of static objects, so without this a moved one would
    // still be found at its old place.
    if (m_InWorld)
        m_Scene.GetWorld().world->updateSingleAabb(m_Object);
    PlaceTriggerShapes();
}

void KitActor::SetGlobalPose(const KitPose& pose)
{
    PlaceObjectAt(ToBullet(pose) * ToBullet(m_MassLocalPose));
}

void KitActor::SetGlobalPosition(const Vector3f& position)
{
    // Frame and mass frame alike: only the origin moves, the turn stays as it is.
    if (IsIdentity(m_MassLocalPose))
    {
        // Keeping the matrix avoids a trip through a quaternion and back, whose rounding would add
        // up in the rotation over repeated calls.
        btTransform transform = m_Object->getWorldTransform();
        transform.setOrigin(ToBullet(position));
        PlaceObjectAt(transform);
        return;
    }
    KitPose pose = GetGlobalPose();
    pose.position = position;
    SetGlobalPose(pose);
}

void KitActor::SetGlobalOrientation(const Quaternionf& rotation)
{
    KitPose pose = GetGlobalPose();
    pose.rotation = rotation;
    SetGlobalPose(pose);
}

void KitActor::MoveGlobalPose(const KitPose& pose)
{
    if (!ReadBodyFlag(kKitBodyKinematic))
    {
        m_Scene.GetKit().ReportError(kKitErrorInvalidOperation, "Moving a body that is not kinematic", __FILE__,
                                     __LINE__);
        return;
    }
    m_KinematicAsleep = false;
    // Queued once, however often the target changes before it is applied: later calls overwrite
    // m_KinematicTarget and the last one counts.
    if (!m_HasKinematicTarget)
        m_Scene.GetWorld().pendingTargets.push_back(this);
    m_KinematicTarget = pose;
    m_HasKinematicTarget = true;
}

void KitActor::MoveGlobalPosition(const Vector3f& position)
{
    // Builds on a waiting target, so that a position and a rotation asked for one after the other
    // both take effect. Starting from the current pose would discard the first.
    KitPose pose = m_HasKinematicTarget ? m_KinematicTarget : GetGlobalPose();
    pose.position = position;
    MoveGlobalPose(pose);
}

void KitActor::MoveGlobalOrientation(const Quaternionf& rotation)
{
    KitPose pose = m_HasKinematicTarget ? m_KinematicTarget : GetGlobalPose();
    pose.rotation = rotation;
    MoveGlobalPose(pose);
}

void KitActor::ApplyKinematicTarget()
{
    if (!m_HasKinematicTarget)
        return;
    // Cleared first, so that the next move queues the actor again. A target for a body that is no
    // longer kinematic is dropped below.
    m_HasKinematicTarget = false;
    if (m_Body == nullptr || !ReadBodyFlag(kKitBodyKinematic))
        return;
    // Only the world pose moves: the step derives the body's velocity from the pose it
    // had, so bodies in the way are pushed.
    m_Body->setWorldTransform(ToBullet(m_KinematicTarget) * ToBullet(m_MassLocalPose));
    if (m_InWorld)
        m_Scene.GetWorld().world->updateSingleAabb(m_Object);
    PlaceTriggerShapes();
}

// Shapes

KitShape* KitActor::CreateShape(const KitShapeDesc& desc)
{
    if (!desc.IsValid() || (desc.type == kKitShapeHeightField && IsDynamic()))
    {
        m_Scene.GetKit().ReportError(kKitErrorInvalidParameter, "Shape description is invalid", __FILE__, __LINE__);
        return nullptr;
    }
    float skinWidth = desc.skinWidth >= 0.0f ? desc.skinWidth : m_Scene.GetKit().GetParameter(kKitParameterSkinWidth);
    KitShape* shape = new KitShape(*this, desc, skinWidth);
    m_Shapes.push_back(shape);
    // The trigger joins the world before ShapeChanged, which takes the actor out with the triggers
    // of its whole list and puts them back; it would otherwise remove one that was never added.
    if (shape->GetTriggerObject() != nullptr && m_InWorld)
        m_Scene.GetWorld().world->addCollisionObject(shape->GetTriggerObject());
    ShapeChanged();
    return shape;
}

void KitActor::ReleaseShape(KitShape& shape)
{
    auto found = std::find(m_Shapes.begin(), m_Shapes.end(), &shape);
    // A shape that is not in this actor's list is left alone.
    if (found == m_Shapes.end())
        return;
    m_Scene.ForgetShape(shape);
    // Done by hand because RemoveFromWorld walks m_Shapes: once the shape is erased, its trigger
    // would stay in the world.
    if (shape.GetTriggerObject() != nullptr && m_InWorld)
        m_Scene.GetWorld().world->removeCollisionObject(shape.GetTriggerObject());
    m_Shapes.erase(found);
    // The shape's library object may still be the actor's own collision shape or a child
    // of its compound: rebuild first, delete after.
    RebuildCollisionShape();
    delete &shape;
    UpdateContinuousCollision();
}

void KitActor::SetContactResponse(bool respond)
{
    // Without response Bullet still finds the contacts, but its solver does not push the bodies
    // apart.
    int flags = m_Object->getCollisionFlags();
    flags = respond ? (flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE)
                    : (flags | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    m_Object->setCollisionFlags(flags);
}

bool KitActor::GetContactResponse() const
{
    return (m_Object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) == 0;
}

void KitActor::SetGroup(uint16_t group)
{
    m_Group = group;
}

// Mass

void KitActor::ApplyMassProperties()
{
    if (m_Body == nullptr)
        return;
    // Bullet treats mass 0 as immovable, so contacts cannot push a kinematic body. The description
    // keeps the real mass, which returns with the next call once the flag is cleared.
    if (ReadBodyFlag(kKitBodyKinematic))
        m_Body->setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
    else
        m_Body->setMassProps(m_BodyDesc.mass, ToBullet(m_BodyDesc.massSpaceInertia));
    // setMassProps changes only the local inertia; the world tensor has to be worked out again
    // from it and the present rotation.
    m_Body->updateInertiaTensor();
}

void KitActor::SetMass(float mass)
{
    if (m_Body == nullptr)
        return;
    m_BodyDesc.mass = mass;
    ApplyMassProperties();
}

float KitActor::GetMass() const
{
    // This is the described mass, also for a kinematic body, whose library mass is 0.
    return m_Body != nullptr ? m_BodyDesc.mass : 0.0f;
}

void KitActor::SetMassSpaceInertiaTensor(const Vector3f& inertia)
{
    if (m_Body == nullptr)
        return;
    m_BodyDesc.massSpaceInertia = inertia;
    ApplyMassProperties();
}

Vector3f KitActor::GetMassSpaceInertiaTensor() const
{
    return m_Body != nullptr ? m_BodyDesc.massSpaceInertia : Vector3f();
}

void KitActor::SetMassLocalPose(const KitPose& massLocalPose)
{
    // Needs a body, which the callers check for. The actor's pose is read under the old mass pose
    // and written back under the new one, so the actor stays put while the library's transform
    // shifts.
    KitPose pose = GetGlobalPose();
    btVector3 linear = m_Body->getLinearVelocity();
    btVector3 angular = m_Body->getAngularVelocity();
    // A kinematic body's step derives its velocity from the pose it was last stepped at. That pose
    // is held in the mass frame too, so it is carried into the new one: a resized collider is no
    // move, and must not kick what rests beside it.
    const btTransform lastStepped = m_Body->getInterpolationWorldTransform() * ToBullet(m_MassLocalPose).inverse();
    m_MassLocalPose = massLocalPose;
    m_BodyDesc.massLocalPose = massLocalPose;
    m_Body->setCenterOfMassTransform(ToBullet(pose) * ToBullet(m_MassLocalPose));
    // For a kinematic body setCenterOfMassTransform stores the previous world pose as the
    // interpolation pose, so the carried one has to be set after it.
    if (ReadBodyFlag(kKitBodyKinematic))
        m_Body->setInterpolationWorldTransform(lastStepped * ToBullet(m_MassLocalPose));
    m_Body->setLinearVelocity(linear);
    m_Body->setAngularVelocity(angular);
    RePoseCollisionShape();
}

void KitActor::SetCMassOffsetLocalPosition(const Vector3f& position)
{
    if (m_Body == nullptr)
        return;
    KitPose massLocalPose = m_MassLocalPose;
    massLocalPose.position = position;
    SetMassLocalPose(massLocalPose);
}

KitPose KitActor::GetCMassLocalPose() const
{
    return m_MassLocalPose;
}

Vector3f KitActor::GetCMassGlobalPosition() const
{
    // The library's transform already sits at the centre of mass, so nothing is converted.
    return FromBullet(m_Object->getWorldTransform().getOrigin());
}

bool KitActor::UpdateMassFromShapes(float density, float totalMass)
{
    if (m_Body == nullptr)
        return false;
    // The solid shapes' volumes first, their masses after.
    std::vector<btScalar>& masses = m_ShapeMasses;
    masses.clear();
    float volumeSum = 0.0f;
    for (KitShape* shape : m_Shapes)
    {
        if (!shape->IsSolid())
            continue;
        masses.push_back(KitShapeVolume(*shape));
        volumeSum += masses.back();
    }
    // Without a solid shape the mass, inertia and mass pose stay as they were, and false tells the
    // caller.
    if (masses.empty())
        return false;

    // A positive total wins over the density. Volumes 6 and 2 with a total of 4 give masses 3 and
    // 1; with a total of 0 and density 2 the mass is 16, split into 12 and 4.
    float mass = totalMass > 0.0f ? totalMass : volumeSum * density;
    for (btScalar& shapeMass : masses)
    {
        // Flat shapes have no volume: they share the mass equally then.
        shapeMass = volumeSum > 0.0f ? shapeMass / volumeSum * mass : mass / static_cast<float>(masses.size());
    }
    if (m_MassShape == nullptr)
        m_MassShape = new btCompoundShape(false);
    btCompoundShape& compound = *m_MassShape;
    // The children go in the same order as their masses, which calculatePrincipalAxisTransform
    // matches by index. Their poses are not taken into the mass frame, so the result can serve as
    // the new mass pose.
    for (KitShape* shape : m_Shapes)
    {
        if (shape->IsSolid())
            compound.addChildShape(ToBullet(shape->GetLocalPose()), shape->GetCollisionShape());
    }
    btTransform principal;
    btVector3 inertia;
    compound.calculatePrincipalAxisTransform(masses.data(), principal, inertia);
    // Emptied at once, from the last child, keeping its storage: the children point at shapes
    // that may be gone by the next refresh.
    for (int child = compound.getNumChildShapes() - 1; child >= 0; --child)
        compound.removeChildShapeByIndex(child);

    m_BodyDesc.mass = mass;
    m_BodyDesc.massSpaceInertia = FromBullet(inertia);
    // The frame turns first, so that ApplyMassProperties computes the world inertia with the new
    // principal axes.
    SetMassLocalPose(FromBullet(principal));
    ApplyMassProperties();
    return true;
}

// Body settings

void KitActor::ApplyBodySettings()
{
    ApplyMassProperties();
    m_Body->setDamping(KitLibraryDamping(m_BodyDesc.linearDamping), KitLibraryDamping(m_BodyDesc.angularDamping));
    ApplySleepThresholds();
    ApplyBodyFlags();
}

void KitActor::ApplySleepThresholds()
{
    const PhysicsKit& kit = m_Scene.GetKit();
    // A negative threshold selects the kit's default, which is kept squared: 0.04 would become
    // 0.2.
    float linear = m_BodyDesc.sleepLinearVelocity >= 0.0f
                       ? m_BodyDesc.sleepLinearVelocity
                       : std::sqrt(kit.GetParameter(kKitParameterDefaultSleepLinearVelocitySquared));
    float angular = m_BodyDesc.sleepAngularVelocity >= 0.0f
                        ? m_BodyDesc.sleepAngularVelocity
                        : std::sqrt(kit.GetParameter(kKitParameterDefaultSleepAngularVelocitySquared));
    m_Body->setSleepingThresholds(linear, angular);
}

void KitActor::ApplyGravity()
{
    // During construction the body flags are applied before the actor is in the world, so this
    // returns and AddToWorld calls it again.
    if (m_Body == nullptr || !m_InWorld)
        return;
    if (ReadBodyFlag(kKitBodyDisableGravity) || ReadBodyFlag(kKitBodyKinematic))
    {
        // The flag keeps later changes of the world's gravity from reaching the body, and the zero
        // removes what it already had.
        m_Body->setFlags(m_Body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        m_Body->setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
    else
    {
        m_Body->setFlags(m_Body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        m_Body->setGravity(ToBullet(m_Scene.GetGravity()));
    }
}

void KitActor::ApplyBodyFlags()
{
    uint32_t flags = m_BodyDesc.flags;
    auto free = [flags](uint32_t bit) { return (flags & bit) != 0 ? 0.0f : 1.0f; };
    // A frozen axis becomes a factor of 0 on the body's response: freezing X and Z gives (0, 1,
    // 0).
    m_Body->setLinearFactor(
        btVector3(free(kKitBodyFreezePositionX), free(kKitBodyFreezePositionY), free(kKitBodyFreezePositionZ)));
    m_Body->setAngularFactor(
        btVector3(free(kKitBodyFreezeRotationX), free(kKitBodyFreezeRotationY), free(kKitBodyFreezeRotationZ)));
    int collisionFlags = m_Body->getCollisionFlags();
    if ((flags & kKitBodyKinematic) != 0)
        collisionFlags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    else
        collisionFlags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    m_Body->setCollisionFlags(collisionFlags);
    ApplyGravity();
}

void KitActor::SetLinearDamping(float damping)
{
    if (m_Body == nullptr)
        return;
    m_BodyDesc.linearDamping = damping;
    m_Body->setDamping(KitLibraryDamping(damping), KitLibraryDamping(m_BodyDesc.angularDamping));
}

float KitActor::GetLinearDamping() const
{
    return m_Body != nullptr ? m_BodyDesc.linearDamping : 0.0f;
}

void KitActor::SetAngularDamping(float damping)
{
    if (m_Body == nullptr)
        return;
    m_BodyDesc.angularDamping = damping;
    m_Body->setDamping(KitLibraryDamping(m_BodyDesc.linearDamping), KitLibraryDamping(damping));
}

float KitActor::GetAngularDamping() const
{
    return m_Body != nullptr ? m_BodyDesc.angularDamping : 0.0f;
}

void KitActor::SetLinearVelocity(const Vector3f& velocity)
{
    // A kinematic body's velocity follows from its poses, so one set here is ignored.
    if (m_Body == nullptr || ReadBodyFlag(kKitBodyKinematic))
        return;
    m_Body->setLinearVelocity(ToBullet(velocity));
    // A zero velocity does not wake the body, so a sleeping one can be stopped without stirring
    // it.
    if (velocity != Vector3f())
        m_Body->activate(true);
}

Vector3f KitActor::GetLinearVelocity() const
{
    return m_Body != nullptr ? FromBullet(m_Body->getLinearVelocity()) : Vector3f();
}

void KitActor::SetAngularVelocity(const Vector3f& velocity)
{
    if (m_Body == nullptr || ReadBodyFlag(kKitBodyKinematic))
        return;
    m_Body->setAngularVelocity(ToBullet(velocity));
    if (velocity != Vector3f())
        m_Body->activate(true);
}

Vector3f KitActor::GetAngularVelocity() const
{
    return m_Body != nullptr ? FromBullet(m_Body->getAngularVelocity()) : Vector3f();
}

void KitActor::SetMaxAngularVelocity(float maxVelocity)
{
    if (m_Body != nullptr)
        m_BodyDesc.maxAngularVelocity = maxVelocity;
}

float KitActor::GetMaxAngularVelocity() const
{
    if (m_Body == nullptr)
        return 0.0f;
    return m_BodyDesc.maxAngularVelocity >= 0.0f ? m_BodyDesc.maxAngularVelocity
                                                 : m_Scene.GetKit().GetParameter(kKitParameterMaxAngularVelocity);
}

void KitActor::SetSleepLinearVelocity(float threshold)
{
    if (m_Body == nullptr)
        return;
    m_BodyDesc.sleepLinearVelocity = threshold;
    ApplySleepThresholds();
}

float KitActor::GetSleepLinearVelocity() const
{
    // Reads the threshold in force in the library, so a negative setting comes back as the kit's
    // default.
    return m_Body != nullptr ? m_Body->getLinearSleepingThreshold() : 0.0f;
}

void KitActor::SetSleepAngularVelocity(float threshold)
{
    if (m_Body == nullptr)
        return;
    m_BodyDesc.sleepAngularVelocity = threshold;
    ApplySleepThresholds();
}

float KitActor::GetSleepAngularVelocity() const
{
    return m_Body != nullptr ? m_Body->getAngularSleepingThreshold() : 0.0f;
}

void KitActor::SetSolverIterationCount(int count)
{
    if (m_Body != nullptr)
        m_BodyDesc.solverIterationCount = count;
}

int KitActor::GetSolverIterationCount() const
{
    return m_Body != nullptr ? m_BodyDesc.solverIterationCount : 0;
}

// Flags

void KitActor::SetBodyFlags(uint32_t flags)
{
    if (m_Body == nullptr)
        return;
    bool wasKinematic = ReadBodyFlag(kKitBodyKinematic);
    m_BodyDesc.flags = flags;
    bool kinematic = ReadBodyFlag(kKitBodyKinematic);
    ApplyBodyFlags();
    if (kinematic == wasKinematic)
        return;
    m_KinematicAsleep = false;
    // Flags and mass are settled before RefreshFiltering, because Bullet picks a body's collision
    // group when it is added.
    ApplyMassProperties();
    m_Body->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    m_Body->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    RefreshFiltering();
    if (kinematic)
    {
        m_Body->forceActivationState(DISABLE_DEACTIVATION);
    }
    else
    {
        m_HasKinematicTarget = false;
        // The state is forced because setActivationState refuses to leave DISABLE_DEACTIVATION;
        // activate then also resets the time the body has been still.
        m_Body->forceActivationState(ACTIVE_TAG);
        m_Body->activate(true);
    }
}

void KitActor::RaiseBodyFlag(uint32_t flags)
{
    SetBodyFlags(m_BodyDesc.flags | flags);
}

void KitActor::ClearBodyFlag(uint32_t flags)
{
    SetBodyFlags(m_BodyDesc.flags & ~flags);
}

bool KitActor::ReadBodyFlag(uint32_t flag) const
{
    return m_Body != nullptr && (m_BodyDesc.flags & flag) != 0;
}

uint32_t KitActor::GetBodyFlags() const
{
    return m_Body != nullptr ? m_BodyDesc.flags : 0;
}

// Forces

bool KitActor::TakesForces()
{
    if (m_Body == nullptr || ReadBodyFlag(kKitBodyKinematic))
        return false;
    // Asking has an effect: a body that can take the force is woken, since a sleeping one would
    // not move.
    m_Body->activate(true);
    return true;
}

void KitActor::AddForce(const Vector3f& force, KitForceMode mode)
{
    if (!TakesForces())
        return;
    btVector3 f = ToBullet(force);
    // With mass 2 and a value of 10, a force accelerates by 5, an impulse adds 5 to the speed, a
    // velocity change adds 10, and an acceleration is applied as a force of 20.
    switch (mode)
    {
    case kKitForce:
        m_Body->applyCentralForce(f);
        break;
    case kKitImpulse:
        m_Body->applyCentralImpulse(f);
        break;
    case kKitVelocityChange:
        // The velocity is written directly, so frozen axes are masked by hand; in the other modes
        // Bullet applies the factor itself.
        m_Body->setLinearVelocity(m_Body->getLinearVelocity() + f * m_Body->getLinearFactor());
        break;
    case kKitAcceleration:
        m_Body->applyCentralForce(f * m_BodyDesc.mass);
        break;
    }
}

void KitActor::AddLocalForce(const Vector3f& force, KitForceMode mode)
{
    // Uses the actor's rotation and not the library transform's, which may include the turn of the
    // principal axes.
    AddForce(RotateVectorByQuat(GetGlobalOrientation(), force), mode);
}

void KitActor::AddTorque(const Vector3f& torque, KitForceMode mode)
{
    if (!TakesForces())
        return;
    btVector3 t = ToBullet(torque);
    switch (mode)
    {
    case kKitForce:
        m_Body->applyTorque(t);
        break;
    case kKitImpulse:
        m_Body->applyTorqueImpulse(t);
        break;
    case kKitVelocityChange:
        m_Body->setAngularVelocity(m_Body->getAngularVelocity() + t * m_Body->getAngularFactor());
        break;
    case kKitAcceleration:
    {
        // The torque that gives this angular acceleration: the world inertia times it.
        const btMatrix3x3& basis = m_Body->getWorldTransform().getBasis();
        // A vector times the basis is the transposed product, which takes the torque into the mass
        // frame where the inertia is diagonal. Unturned, with inertia (1, 2, 4), an acceleration
        // of (0, 3, 0) needs a torque of (0, 6, 0).
        btVector3 local = t * basis;
        btVector3 scaled = local * ToBullet(m_BodyDesc.massSpaceInertia);
        m_Body->applyTorque(basis * scaled);
        break;
    }
    }
}

void KitActor::AddLocalTorque(const Vector3f& torque, KitForceMode mode)
{
    AddTorque(RotateVectorByQuat(GetGlobalOrientation(), torque), mode);
}

void KitActor::AddForceAtPos(const Vector3f& force, const Vector3f& position, KitForceMode mode)
{
    if (!TakesForces())
        return;
    btVector3 f = ToBullet(force);
    // Bullet takes the lever from the centre of mass and not a world point; at the centre itself
    // it is zero and causes no turn.
    btVector3 arm = ToBullet(position) - m_Body->getCenterOfMassPosition();
    switch (mode)
    {
    case kKitForce:
        m_Body->applyForce(f, arm);
        break;
    case kKitImpulse:
        m_Body->applyImpulse(f, arm);
        break;
    case kKitVelocityChange:
        // The mass cancels in the linear change, which is then f; the turn still depends on the
        // inertia.
        m_Body->applyImpulse(f * m_BodyDesc.mass, arm);
        break;
    case kKitAcceleration:
        m_Body->applyForce(f * m_BodyDesc.mass, arm);
        break;
    }
}

// Sleep

// A kinematic body stays in the library's active set (it must push what it meets) and sleeps
// by its own flag: asleep, its pairs report no stays.
void KitActor::WakeUp(float)
{
    // The interval is not used: a woken dynamic body falls asleep again by Bullet's own timing.
    m_KinematicAsleep = false;
    if (m_Body != nullptr && !ReadBodyFlag(kKitBodyKinematic))
        m_Body->activate(true);
}

void KitActor::PutToSleep()
{
    if (m_Body == nullptr)
        return;
    if (ReadBodyFlag(kKitBodyKinematic))
    {
        m_KinematicAsleep = true;
        return;
    }
    // Velocities left in place would carry on when the body is next woken.
    m_Body->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    m_Body->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    m_Body->setActivationState(ISLAND_SLEEPING);
}

bool KitActor::IsSleeping() const
{
    if (m_Body == nullptr)
        return false;
    if (ReadBodyFlag(kKitBodyKinematic))
        return m_KinematicAsleep;
    return m_Body->getActivationState() == ISLAND_SLEEPING;
}

bool KitActor::IsResting() const
{
    // Also true for static actors, which IsSleeping denies: the constructor gave them the
    // library's sleeping state.
    return IsSleeping() || !m_Object->isActive();
}

bool KitActor::SaveBodyDesc(KitBodyDesc& desc) const
{
    if (m_Body == nullptr)
        return false;
    desc = m_BodyDesc;
    desc.massLocalPose = m_MassLocalPose;
    desc.linearVelocity = GetLinearVelocity();
    desc.angularVelocity = GetAngularVelocity();
    // The 0 makes a constructor given this description put its body to sleep again, unless it is
    // kinematic; a positive value starts it awake.
    desc.wakeUpCounter = IsSleeping() ? 0.0f : 0.4f;
    return true;
}

// Continuous collision: the body sweeps a sphere the size of its smallest skeleton once it
// moves further than that in a step.
void KitActor::UpdateContinuousCollision()
{
    if (m_Body == nullptr)
        return;
    // A radius of 0 switches the sweep off in Bullet. It remains when the kit parameter is 0 or no
    // skeleton has a positive inner radius.
    float radius = 0.0f;
    if (m_Scene.GetKit().GetParameter(kKitParameterContinuousCollision) != 0.0f)
    {
        for (KitShape* shape : m_Shapes)
        {
            KitSkeleton* skeleton = shape->GetCCDSkeleton();
            // Here 0 also means none found yet, so the first radius is taken as it is: 0.5 and
            // then 0.2 gives 0.2.
            if (skeleton != nullptr && skeleton->GetInnerRadius() > 0.0f)
                radius = radius == 0.0f ? skeleton->GetInnerRadius() : std::min(radius, skeleton->GetInnerRadius());
        }
    }
    m_Body->setCcdMotionThreshold(radius);
    m_Body->setCcdSweptSphereRadius(radius);
}
