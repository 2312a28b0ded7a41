/*
 * Binds one shape of an actor to its Bullet collision shape and keeps the scene's lists and counts
 * in step with it. The type's data (box extents, radius, mesh or height field) goes through
 * BuildCollisionShape, which swaps the library shape whenever that data changes and tells the
 * actor. A trigger also owns a separate collision object, made and dropped as its flag changes.
 * Poses exist in two forms: the shape's own frame, and the library frame, which differs for height
 * fields by an offset. Ray casts first clip to the world bounds, then meet boxes by an exact face
 * test and other types by Bullet's ray test.
 */
#include "Runtime/dynamics/kit/KitShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "Runtime/dynamics/kit/KitActor.h"
#include "Runtime/dynamics/kit/KitCloth.h"
#include "Runtime/dynamics/kit/KitHeightField.h"
#include "Runtime/dynamics/kit/KitInternals.h"
#include "Runtime/dynamics/kit/KitMesh.h"
#include "Runtime/dynamics/kit/KitScene.h"

// Mesh and height field pointers are kept only when the type matches, so a description that
// carries a stray pointer takes no reference on it. The destructor tests the same members and so
// gives back exactly what was taken here. The actor must already know its scene, since the body
// reaches the world through it.
KitShape::KitShape(KitActor& actor, const KitShapeDesc& desc, float skinWidth)
    : m_Actor(actor),
      m_Type(desc.type),
      m_UserData(desc.userData),
      m_Group(desc.group),
      m_MaterialIndex(desc.materialIndex),
      m_Flags(desc.shapeFlags),
      m_LocalPose(desc.localPose),
      m_Dimensions(desc.dimensions),
      m_Radius(desc.radius),
      m_Height(desc.height),
      m_CapsuleFlags(desc.capsuleFlags),
      m_SkinWidth(skinWidth),
      m_Skeleton(desc.ccdSkeleton),
      m_ConvexMesh(desc.type == kKitShapeConvex ? desc.convexMesh : nullptr),
      m_TriangleMesh(desc.type == kKitShapeMesh ? desc.triangleMesh : nullptr),
      m_MeshFlags(desc.meshFlags),
      m_HeightField(desc.type == kKitShapeHeightField ? desc.heightField : nullptr),
      m_HeightFieldScale(desc.rowScale, desc.heightScale, desc.columnScale),
      m_LibraryOffset(Vector3f::Zero())
{
    if (m_HeightField != nullptr)
        m_HeightField->AddUser(*this);
    if (m_ConvexMesh != nullptr)
        m_ConvexMesh->AddReference();
    if (m_TriangleMesh != nullptr)
        m_TriangleMesh->AddReference();
    if (m_Type == kKitShapeWheel)
    {
        m_Wheel.suspensionTravel = desc.suspensionTravel;
        m_Wheel.suspension = desc.suspension;
        m_Wheel.inverseWheelMass = desc.inverseWheelMass;
        m_Wheel.flags = desc.wheelFlags;
        m_Wheel.longitudinal = desc.longitudinalTireForceFunction;
        m_Wheel.lateral = desc.lateralTireForceFunction;
        m_Wheel.motorTorque = desc.motorTorque;
        m_Wheel.brakeTorque = desc.brakeTorque;
        m_Wheel.steerAngle = desc.steerAngle;
        // Wheels of a dynamic actor alone are listed in the world. The destructor's erase finds
        // nothing for the others and does no harm.
        if (m_Actor.IsDynamic())
            m_Actor.GetScene().GetWorld().wheels.push_back(this);
    }
    BuildCollisionShape();
    // The trigger object points at m_CollisionShape, so the shape has to be built before it.
    if (IsTrigger())
        MakeTriggerObject();
    if (!InStaticActorsTree())
        m_Actor.GetScene().GetWorld().NoteShapeOutsideStaticTree(m_Group, 1);
}

// Takes the shape out of each list and count that refers to it before the library shape is
// deleted. The static tree test must give the answer last counted; SetGroup and SetFlag adjust the
// count as they change its inputs.
KitShape::~KitShape()
{
    KitSceneWorld& world = m_Actor.GetScene().GetWorld();
    if (!InStaticActorsTree())
        world.NoteShapeOutsideStaticTree(m_Group, -1);
    for (KitCloth* cloth : world.cloths)
        cloth->DetachFromShape(*this);
    world.ForgetLibraryShape(m_CollisionShape);
    DropTriggerObject();
    if (m_HoldsSteppedBounds)
        world.heldBounds.erase(std::remove(world.heldBounds.begin(), world.heldBounds.end(), this),
                               world.heldBounds.end());
    if (m_Type == kKitShapeWheel)
    {
        std::vector<KitShape*>& wheels = m_Actor.GetScene().GetWorld().wheels;
        wheels.erase(std::remove(wheels.begin(), wheels.end(), this), wheels.end());
    }
    // Deleted before the mesh and height field are let go: Bullet's terrain shape does not copy
    // the samples but reads them through the height field's pointer for as long as it exists.
    delete m_CollisionShape;
    if (m_ConvexMesh != nullptr)
        m_ConvexMesh->RemoveReference();
    if (m_TriangleMesh != nullptr)
        m_TriangleMesh->RemoveReference();
    if (m_HeightField != nullptr)
        m_HeightField->RemoveUser(*this);
}

// Used for the first build and for each later change of size. The first build finds no old shape,
// so the actor is not told; a rebuild ends with the actor informed and the old shape deleted.
void KitShape::BuildCollisionShape()
{
    btCollisionShape* shape = nullptr;
    switch (m_Type)
    {
    case kKitShapeBox:
    {
        // The margin lies inside a box: never thicker than its thinnest half extent.
        float margin = std::min({m_SkinWidth, m_Dimensions.x, m_Dimensions.y, m_Dimensions.z});
        // The half extents include the margin: setMargin shrinks the inner box to match, so the
        // outer size stays as given. A skin of 0.04 on half extents (1, 0.02, 1) gives a margin of
        // 0.02.
        shape = new btBoxShape(ToBullet(m_Dimensions));
        shape->setMargin(margin);
        break;
    }
    case kKitShapeSphere:
        // Bullet treats a sphere's or capsule's radius as its margin, so the skin width is not
        // applied to either.
        shape = new btSphereShape(m_Radius);
        break;
    case kKitShapeCapsule:
        // Bullet's height is the distance between the centres of the two end spheres, along y:
        // radius 0.5 and height 1 stand 2 tall.
        shape = new btCapsuleShape(m_Radius, m_Height);
        break;
    case kKitShapeWheel:
        // Only for its bounds: a wheel is never part of its actor's collision shape.
        shape = new btSphereShape(m_Radius);
        break;
    case kKitShapeConvex:
    {
        const std::vector<Vector3f>& points = m_ConvexMesh->GetPoints();
        // The hull copies the points, stepping by sizeof(Vector3f). At least one point must exist,
        // as the address of the first is taken.
        shape = new btConvexHullShape(&points[0].x, static_cast<int>(points.size()), sizeof(Vector3f));
        shape->setMargin(m_SkinWidth);
        break;
    }
    case kKitShapeMesh:
        shape = m_TriangleMesh->MakeCollisionShape();
        break;
    case kKitShapeHeightField:
    {
        const KitHeightField& field = *m_HeightField;
        float low = field.GetMinHeight();
        float high = field.GetMaxHeight();
        // Rows run along x and columns along z, with y up (axis 1). The samples and the low and
        // high values are raw 16-bit units; the local scaling below turns them into lengths.
        auto* terrain = new btHeightfieldTerrainShape(static_cast<int>(field.GetRows()),
                                                      static_cast<int>(field.GetColumns()), field.GetLibrarySamples(),
                                                      1.0f, low, high, 1, PHY_SHORT,
                                                      field.IsSplitFromFirstCorner());
        // Five rows at row scale 2 span 8 units, so the offset's x is 4. Samples from -100 to 300
        // at height scale 0.01 put its y at 1.
        terrain->setLocalScaling(ToBullet(m_HeightFieldScale));
        // The library centres the grid and the height range on the shape's origin.
        m_LibraryOffset = Vector3f(static_cast<float>(field.GetRows() - 1) * 0.5f * m_HeightFieldScale.x,
                                   (low + high) * 0.5f * m_HeightFieldScale.y,
                                   static_cast<float>(field.GetColumns() - 1) * 0.5f * m_HeightFieldScale.z);
        shape = terrain;
        break;
    }
    }
    shape->setUserPointer(this);
    // The new shape is installed here and in the trigger object before the old one is forgotten,
    // so the actor already finds the new shape when it is told. The old one is deleted last, once
    // nothing here points at it.
    btCollisionShape* old = m_CollisionShape;
    m_CollisionShape = shape;
    if (m_TriggerObject != nullptr)
        m_TriggerObject->setCollisionShape(shape);
    if (old != nullptr)
    {
        m_Actor.GetScene().GetWorld().ForgetLibraryShape(old);
        m_Actor.ShapeChanged();
        delete old;
    }
}

// Makes the object but does not add it to the collision world; SetFlag does that itself when the
// actor is already in the world.
void KitShape::MakeTriggerObject()
{
    m_TriggerObject = new btCollisionObject();
    m_TriggerObject->setCollisionShape(m_CollisionShape);
    m_TriggerObject->setUserIndex(kKitObjectTrigger);
    m_TriggerObject->setUserPointer(this);
    // Added to the flags already set, so overlaps are still found but push nothing apart.
    m_TriggerObject->setCollisionFlags(m_TriggerObject->getCollisionFlags() |
                                       btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // A trigger looks for overlaps in every step, whatever its actor does.
    m_TriggerObject->forceActivationState(DISABLE_DEACTIVATION);
    m_TriggerObject->setWorldTransform(ToBullet(GetGlobalPose()));
    if (m_Actor.IsDynamic())
        m_Actor.GetScene().GetWorld().movingTriggers.push_back(this);
}

// Does nothing without a trigger object. It does not take the object out of the collision world,
// which holds a plain pointer to it, so SetFlag removes it there first.
void KitShape::DropTriggerObject()
{
    if (m_TriggerObject == nullptr)
        return;
    std::vector<KitShape*>& moving = m_Actor.GetScene().GetWorld().movingTriggers;
    moving.erase(std::remove(moving.begin(), moving.end(), this), moving.end());
    delete m_TriggerObject;
    m_TriggerObject = nullptr;
}

// Shapes for which this is false are counted per group in the world. The answer depends on the
// flags, so code that changes them must compare it before and after.
bool KitShape::InStaticActorsTree() const
{
    return !m_Actor.IsDynamic() && IsSolid();
}

void KitShape::SetGroup(uint16_t group)
{
    if (group == m_Group)
        return;
    // The count moves with the shape: going from group 3 to 5 takes one from 3 and adds one to 5.
    // This needs the old m_Group, so it comes before the assignment.
    if (!InStaticActorsTree())
    {
        KitSceneWorld& world = m_Actor.GetScene().GetWorld();
        world.NoteShapeOutsideStaticTree(m_Group, -1);
        world.NoteShapeOutsideStaticTree(group, 1);
    }
    m_Group = group;
    m_Actor.RefreshFiltering();
}

// Sets or clears the bits of flag. Most of the work is for a shape that becomes or stops being a
// trigger; any other change is just stored.
void KitShape::SetFlag(uint32_t flag, bool on)
{
    bool wasTrigger = IsTrigger();
    bool wasInStaticActorsTree = InStaticActorsTree();
    m_Flags = on ? (m_Flags | flag) : (m_Flags & ~flag);
    if (IsTrigger() == wasTrigger)
        return;
    KitSceneWorld& world = m_Actor.GetScene().GetWorld();
    // The count is of shapes outside the tree, so leaving the tree adds one and entering it takes
    // one away.
    if (InStaticActorsTree() != wasInStaticActorsTree)
        world.NoteShapeOutsideStaticTree(m_Group, wasInStaticActorsTree ? 1 : -1);
    if (IsTrigger())
    {
        MakeTriggerObject();
        if (m_Actor.m_InWorld)
            world.world->addCollisionObject(m_TriggerObject);
    }
    else
    {
        // The scene drops what it remembers of the shape and the world lets go of the object
        // before DropTriggerObject deletes it; otherwise the world would keep a dangling pointer.
        m_Actor.GetScene().ForgetShape(*this);
        if (m_Actor.m_InWorld)
            world.world->removeCollisionObject(m_TriggerObject);
        DropTriggerObject();
    }
    m_Actor.ShapeChanged();
}

// Reads the field's size and height range afresh, so m_LibraryOffset also follows a changed range.
void KitShape::RebuildHeightFieldShape()
{
    // Replacing the library shape tells the actor.
    BuildCollisionShape();
}

uint16_t KitShape::GetMaterialAt(const Vector3f& libraryLocalPoint) const
{
    if (m_HeightField == nullptr)
        return m_MaterialIndex;
    // Adding the offset turns a point about the library's centre into one measured from the grid's
    // first corner; dividing by the scales gives row and column. With an offset of 4 and a row
    // scale of 2, library x = 1 becomes 5, or row 2.5.
    const Vector3f grid = libraryLocalPoint + m_LibraryOffset;
    return m_HeightField->GetMaterialAt(grid.x / m_HeightFieldScale.x, grid.z / m_HeightFieldScale.z);
}

void KitShape::SetMaterial(uint16_t materialIndex)
{
    m_MaterialIndex = materialIndex;
    // The shape is not rebuilt for a new material; the raised generation is the sign that
    // materials changed.
    m_Actor.GetScene().GetWorld().materialGeneration++;
}

void KitShape::SetLocalPose(const KitPose& pose)
{
    // Must come before the new pose is stored, because the bounds are computed from the current
    // one.
    HoldSteppedBounds();
    m_LocalPose = pose;
    m_Actor.RePoseCollisionShape();
}

// Poses composed with the identity are left as they are: nothing changes, and the common
// shape, placed at its actor's frame, costs no composing.
KitPose KitShape::GetGlobalPose() const
{
    if (IsIdentity(m_LocalPose))
        return m_Actor.GetGlobalPose();
    return Multiply(m_Actor.GetGlobalPose(), m_LocalPose);
}

// The pose at which the Bullet shape sits in the actor's frame. The offset is composed on the
// right, so it turns with the shape. It is zero for all types but height fields, which makes the
// exact comparison enough.
KitPose KitShape::GetLibraryLocalPose() const
{
    if (m_LibraryOffset.x == 0.0f && m_LibraryOffset.y == 0.0f && m_LibraryOffset.z == 0.0f)
        return m_LocalPose;
    return Multiply(m_LocalPose, KitPose{Quaternionf::Identity(), m_LibraryOffset});
}

KitPose KitShape::GetLibraryGlobalPose() const
{
    KitPose local = GetLibraryLocalPose();
    if (IsIdentity(local))
        return m_Actor.GetGlobalPose();
    return Multiply(m_Actor.GetGlobalPose(), local);
}

// A static actor with a single shape is moved itself, and the local pose stays. Otherwise the
// local pose changes. Without rotation, a target x of 10 and a local x of 2 put such an actor at
// 8; a dynamic actor at 4 stays there and its shape gets a local x of 6.
void KitShape::SetGlobalPose(const KitPose& pose)
{
    if (!m_Actor.IsDynamic() && m_Actor.GetShapes().size() == 1)
    {
        m_Actor.SetGlobalPose(Multiply(pose, Inverse(m_LocalPose)));
        return;
    }
    SetLocalPose(Multiply(Inverse(m_Actor.GetGlobalPose()), pose));
}

btTransform KitShape::GetLibraryWorldTransform() const
{
    // Bullet places a body by its mass frame, so its transform can be used directly only if that
    // is also the actor's frame and the shape adds no pose of its own.
    if (m_Actor.FrameIsMassFrame() && IsIdentity(GetLibraryLocalPose()))
        return m_Actor.GetCollisionObject()->getWorldTransform();
    return ToBullet(GetLibraryGlobalPose());
}

void KitShape::GetWorldBounds(Vector3f& min, Vector3f& max) const
{
    btVector3 low, high;
    m_CollisionShape->getAabb(GetLibraryWorldTransform(), low, high);
    min = FromBullet(low);
    max = FromBullet(high);
}

void KitShape::GetSteppedWorldBounds(Vector3f& min, Vector3f& max) const
{
    if (!m_HoldsSteppedBounds)
    {
        GetWorldBounds(min, max);
        return;
    }
    min = m_SteppedMin;
    max = m_SteppedMax;
}

// The first call wins: a shape moved twice keeps the box it had before the first move, and enters
// heldBounds once. Shapes of actors that are not dynamic hold nothing.
void KitShape::HoldSteppedBounds()
{
    if (m_HoldsSteppedBounds || !m_Actor.IsDynamic())
        return;
    GetWorldBounds(m_SteppedMin, m_SteppedMax);
    m_HoldsSteppedBounds = true;
    m_Actor.GetScene().GetWorld().heldBounds.push_back(this);
}

// Returns valid unchanged, so a setter can report and leave in one test, with the old value still
// in place.
bool KitShape::AcceptsValue(bool valid, const char* message) const
{
    if (!valid)
        m_Actor.GetScene().GetKit().ReportError(kKitErrorInvalidParameter, message, __FILE__, __LINE__);
    return valid;
}

void KitShape::SetDimensions(const Vector3f& halfExtents)
{
    if (!AcceptsValue(KitValidBoxExtents(halfExtents), "Box dimensions must be finite and not negative"))
        return;
    m_Dimensions = halfExtents;
    // Other types store the extents without a rebuild, as only a box is built from them.
    if (m_Type == kKitShapeBox)
        BuildCollisionShape();
}

void KitShape::SetRadius(float radius)
{
    if (!AcceptsValue(KitValidPositive(radius), "Radius must be finite and above 0"))
        return;
    m_Radius = radius;
    if (m_Type != kKitShapeBox)
        BuildCollisionShape();
}

void KitShape::SetHeight(float height)
{
    if (!AcceptsValue(KitValidPositive(height), "Capsule height must be finite and above 0"))
        return;
    m_Height = height;
    if (m_Type == kKitShapeCapsule)
        BuildCollisionShape();
}

void KitShape::SetCCDSkeleton(KitSkeleton* skeleton)
{
    // The skeleton is not owned: the destructor does not release it, so it must outlive its use
    // here.
    m_Skeleton = skeleton;
    m_Actor.UpdateContinuousCollision();
}

// A box is met exactly by its faces: the library's convex cast stops within about a hundredth
// of the surface, too coarse for rays that pass a thousandth beside a face. The ray is taken into
// the box's frame in double precision and clipped by the three pairs of faces; a ray that starts
// inside (or leaves through a face it starts on) meets nothing.
bool KitShape::RaycastBox(const Vector3f& origin, const Vector3f& direction, float maxDistance,
                          KitRaycastHit& hit) const
{
    const btTransform world = GetLibraryWorldTransform();
    const btMatrix3x3& basis = world.getBasis();
    const btVector3& position = world.getOrigin();
    const double offset[3] = {origin.x - static_cast<double>(position.x()), origin.y - static_cast<double>(position.y()),
                              origin.z - static_cast<double>(position.z())};
    double start[3], step[3];
    for (int axis = 0; axis < 3; ++axis)
    {
        // The basis's columns are the box's axes in the world.
        start[axis] = basis[0][axis] * offset[0] + basis[1][axis] * offset[1] + basis[2][axis] * offset[2];
        // Rotation keeps lengths, so with a unit direction the parameter t is the distance along
        // the ray in the world too.
        step[axis] = basis[0][axis] * static_cast<double>(direction.x) + basis[1][axis] * static_cast<double>(direction.y) +
                     basis[2][axis] * static_cast<double>(direction.z);
    }
    const double half[3] = {m_Dimensions.x, m_Dimensions.y, m_Dimensions.z};
    double enter = -std::numeric_limits<double>::infinity();
    double leave = std::numeric_limits<double>::infinity();
    int enterAxis = -1;
    double enterSign = 0.0;
    for (int axis = 0; axis < 3; ++axis)
    {
        // The ray runs parallel to this pair of faces, and dividing would blow up. It either
        // misses outright or gets no limit from this axis; a start exactly on a face counts as
        // between them.
        if (std::fabs(step[axis]) < 1e-12)
        {
            if (start[axis] < -half[axis] || start[axis] > half[axis])
                return false;
            continue;
        }
        // Distances to the lower and upper face. With half extent 1, start 3 and step -1 they are
        // 4 and 2; the swap makes the ray enter at 2 through the upper face, so the normal points
        // along the positive axis.
        double t0 = (-half[axis] - start[axis]) / step[axis];
        double t1 = (half[axis] - start[axis]) / step[axis];
        double sign = -1.0;
        if (t0 > t1)
        {
            std::swap(t0, t1);
            sign = 1.0;
        }
        // Strictly greater, so a ray that meets an edge at equal distances takes its normal from
        // the lower axis.
        if (t0 > enter)
        {
            enter = t0;
            enterAxis = axis;
            enterSign = sign;
        }
        leave = std::min(leave, t1);
    }
    // A negative enter means the ray began inside or past the box. From -1 with step 1 and half
    // extent 1, enter is 0 and the face is hit at distance 0; from 0 it is -1 and nothing is hit.
    // No axis is set when the direction is zero.
    if (enterAxis < 0 || enter < 0.0 || enter > leave || enter > static_cast<double>(maxDistance))
        return false;
    hit.shape = const_cast<KitShape*>(this);
    hit.worldImpact = Vector3f(static_cast<float>(origin.x + direction.x * enter),
                               static_cast<float>(origin.y + direction.y * enter),
                               static_cast<float>(origin.z + direction.z * enter));
    const btVector3 normal = basis.getColumn(enterAxis) * static_cast<btScalar>(enterSign);
    hit.worldNormal = FromBullet(normal.normalized());
    hit.distance = static_cast<float>(enter);
    hit.faceID = 0;
    hit.u = 0.0f;
    hit.v = 0.0f;
    return true;
}

bool KitShape::Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance, KitRaycastHit& hit) const
{
    // Clip the ray to the shape's box first: a ray of astronomic length would leave the
    // exact test no precision.
    Vector3f low, high;
    GetWorldBounds(low, high);
    // The span starts as the ray itself, 0 to maxDistance, and each axis can only narrow it; an
    // empty span is a miss.
    double enter = 0.0;
    double leave = maxDistance;
    for (int axis = 0; axis < 3; ++axis)
    {
        double start = origin[axis];
        double step = direction[axis];
        if (std::fabs(step) < 1e-12)
        {
            if (start < low[axis] || start > high[axis])
                return false;
            continue;
        }
        double t0 = (low[axis] - start) / step;
        double t1 = (high[axis] - start) / step;
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave)
            return false;
    }
    if (m_Type == kKitShapeBox)
        return RaycastBox(origin, direction, maxDistance, hit);
    // Started well outside the shape: the exact test finds no surface for a ray that begins
    // within the shape's margin.
    double from = std::max(0.0, enter - 1.0);
    // The far end also gets one unit of slack, within maxDistance. Bounds crossed from 500 to 502
    // on a ray of 10000 leave 499 to 503 to test.
    double to = std::min(static_cast<double>(maxDistance), leave + 1.0);
    // The exact test runs about the shape's position, reached in double precision: far from
    // the origin single precision would leave it no digits.
    btTransform world = GetLibraryWorldTransform();
    const btVector3& position = world.getOrigin();
    auto relative = [&](double t) {
        return btVector3(static_cast<float>(origin.x + direction.x * t - position.x()),
                         static_cast<float>(origin.y + direction.y * t - position.y()),
                         static_cast<float>(origin.z + direction.z * t - position.z()));
    };
    btVector3 rayFrom = relative(from);
    btVector3 rayTo = relative(to);
    // The closest hit, with the triangle it lies on for meshes.
    struct TriangleRayResult : btCollisionWorld::ClosestRayResultCallback
    {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& rayResult, bool normalInWorldSpace) override
        {
            // Bullet calls this only for hits nearer than the closest so far, so the index kept
            // last belongs to the final hit. Shapes without parts give no shape info and leave 0.
            triangle = rayResult.m_localShapeInfo != nullptr ? rayResult.m_localShapeInfo->m_triangleIndex : 0;
            return ClosestRayResultCallback::addSingleResult(rayResult, normalInWorldSpace);
        }
        int triangle = 0;
    };
    TriangleRayResult result(rayFrom, rayTo);
    // The object only labels the result: the shape and pose passed to rayTestSingle are what is
    // tested, so the actor's other shapes do not take part.
    btCollisionObject* object = m_TriggerObject != nullptr ? m_TriggerObject : m_Actor.GetCollisionObject();
    btTransform fromTransform(btQuaternion::getIdentity(), rayFrom);
    btTransform toTransform(btQuaternion::getIdentity(), rayTo);
    // Rotation alone, because both ray ends are already relative to the shape's position.
    btTransform shapePose(world.getBasis(), btVector3(0.0f, 0.0f, 0.0f));
    btCollisionWorld::rayTestSingle(fromTransform, toTransform, object, m_CollisionShape, shapePose, result);
    if (!result.hasHit())
        return false;
    // The fraction covers the shortened ray, so it is mapped back: 0.25 between 499 and 503 is a
    // distance of 500.
    double distance = from + (to - from) * result.m_closestHitFraction;
    hit.shape = const_cast<KitShape*>(this);
    hit.worldImpact = Vector3f(static_cast<float>(origin.x + direction.x * distance),
                               static_cast<float>(origin.y + direction.y * distance),
                               static_cast<float>(origin.z + direction.z * distance));
    hit.worldNormal = FromBullet(result.m_hitNormalWorld.normalized());
    hit.distance = static_cast<float>(distance);
    hit.faceID = 0;
    hit.u = 0.0f;
    hit.v = 0.0f;
    if (m_TriangleMesh != nullptr && result.triangle >= 0 &&
        static_cast<uint32_t>(result.triangle) < m_TriangleMesh->GetTriangleCount())
    {
        hit.faceID = static_cast<uint32_t>(result.triangle);
        uint32_t corners[3];
        m_TriangleMesh->GetTriangle(hit.faceID, corners);
        btVector3 a = ToBullet(m_TriangleMesh->GetPoint(corners[0]));
        btVector3 edge1 = ToBullet(m_TriangleMesh->GetPoint(corners[1])) - a;
        btVector3 edge2 = ToBullet(m_TriangleMesh->GetPoint(corners[2])) - a;
        // Undoing the rotation brings the hit point into the mesh's own space, where the corners
        // are.
        btVector3 local = shapePose.invXform(result.m_hitPointWorld) - a;
        // Barycentric weights of the second and third corners.
        float d11 = edge1.dot(edge1), d12 = edge1.dot(edge2), d22 = edge2.dot(edge2);
        float p1 = local.dot(edge1), p2 = local.dot(edge2);
        // Zero for a triangle without area, which leaves u and v at 0. Edges (2, 0, 0) and (0, 2,
        // 0) with the hit at (1, 0.5, 0) give 16, u = 0.5 and v = 0.25; the first corner has the
        // remaining 0.25.
        float denominator = d11 * d22 - d12 * d12;
        if (denominator != 0.0f)
        {
            hit.u = (d22 * p1 - d12 * p2) / denominator;
            hit.v = (d11 * p2 - d12 * p1) / denominator;
        }
    }
    return true;
}
