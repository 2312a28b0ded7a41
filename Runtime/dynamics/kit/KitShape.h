// A kit shape: a box, sphere, capsule, convex hull, triangle mesh, height field or wheel on an actor, with its collision group, flags,
// material index and pose in the actor's frame. A trigger shape reports overlaps and
// never collides.
#pragma once

#include <cstdint>

#include "Runtime/dynamics/kit/KitTypes.h"

class btCollisionObject;
class btCollisionShape;
class btTransform;

class KitShape
{
public:
    KitActor& GetActor() const { return m_Actor; }
    KitShapeType GetType() const { return m_Type; }
    void* GetUserData() const { return m_UserData; }
    void SetUserData(void* userData) { m_UserData = userData; }

    void SetGroup(uint16_t group);
    uint16_t GetGroup() const { return m_Group; }
    // KitShapeFlag bits; setting or clearing a trigger bit turns the shape into a trigger
    // or back into a solid shape.
    void SetFlag(uint32_t flag, bool on);
    bool GetFlag(uint32_t flag) const { return (m_Flags & flag) != 0; }
    uint32_t GetFlags() const { return m_Flags; }
    bool IsTrigger() const { return (m_Flags & kKitTriggerEnable) != 0; }
    // Collides, carries mass and is seen by queries: neither a trigger nor a wheel.
    bool IsSolid() const { return !IsTrigger() && m_Type != kKitShapeWheel; }
    // Whether rays meet the shape through its scene's tree of static actors (a solid shape of
    // an actor without a body) rather than through the whole broadphase.
    bool InStaticActorsTree() const;
    void SetMaterial(uint16_t materialIndex);
    uint16_t GetMaterial() const { return m_MaterialIndex; }

    void SetLocalPose(const KitPose& pose);
    KitPose GetLocalPose() const { return m_LocalPose; }
    // A world pose: moves the shape within its actor, or a static actor's only shape with
    // its actor.
    void SetGlobalPose(const KitPose& pose);
    KitPose GetGlobalPose() const;
    void GetWorldBounds(Vector3f& min, Vector3f& max) const;
    // The world bounds as the last step left them: a body's pose written between steps shows in
    // GetWorldBounds at once, here only after the next step (a static shape's at once in both).
    void GetSteppedWorldBounds(Vector3f& min, Vector3f& max) const;
    // Keeps the current bounds as the stepped ones until the next step (the first call
    // between two steps counts); the scene releases them after its step.
    void HoldSteppedBounds();
    void ReleaseSteppedBounds() { m_HoldsSteppedBounds = false; }

    void SetDimensions(const Vector3f& halfExtents);  // box
    Vector3f GetDimensions() const { return m_Dimensions; }
    void SetRadius(float radius);  // sphere, capsule
    float GetRadius() const { return m_Radius; }
    void SetHeight(float height);  // capsule
    float GetHeight() const { return m_Height; }
    uint32_t GetCapsuleFlags() const { return m_CapsuleFlags; }

    // Wheels: the settings of the description, changed in place.
    void SetSuspensionTravel(float travel);
    float GetSuspensionTravel() const { return m_Wheel.suspensionTravel; }
    void SetSuspension(const KitSpringDesc& spring);
    KitSpringDesc GetSuspension() const { return m_Wheel.suspension; }
    void SetInverseWheelMass(float inverseMass);
    float GetInverseWheelMass() const { return m_Wheel.inverseWheelMass; }
    void SetLongitudalTireForceFunction(const KitTireFunctionDesc& curve);
    KitTireFunctionDesc GetLongitudalTireForceFunction() const { return m_Wheel.longitudinal; }
    void SetLateralTireForceFunction(const KitTireFunctionDesc& curve);
    KitTireFunctionDesc GetLateralTireForceFunction() const { return m_Wheel.lateral; }
    uint32_t GetWheelFlags() const { return m_Wheel.flags; }
    // Whether the wheel touched ground in the last step, and where.
    bool GetWheelContact(Vector3f& point, Vector3f& normal) const;

    // Convex and mesh shapes: the kit mesh and the KitMeshShapeFlag bits.
    KitConvexMesh* GetConvexMesh() const { return m_ConvexMesh; }
    KitTriangleMesh* GetTriangleMesh() const { return m_TriangleMesh; }
    uint32_t GetMeshFlags() const { return m_MeshFlags; }
    // Height field shapes: the field and its scales.
    KitHeightField* GetHeightField() const { return m_HeightField; }
    Vector3f GetHeightFieldScale() const { return m_HeightFieldScale; }
    // After the field was reloaded: the library's shape is built again from its samples.
    void RebuildHeightFieldShape();
    // The material at a point in the library shape's frame: a height field's triangle's own,
    // the shape's material for every other shape.
    uint16_t GetMaterialAt(const Vector3f& libraryLocalPoint) const;

    void SetCCDSkeleton(KitSkeleton* skeleton);
    KitSkeleton* GetCCDSkeleton() const { return m_Skeleton; }

    // The nearest hit of a ray (unit direction) against this shape alone within
    // maxDistance; on a mesh with the triangle's index and the hit's barycentric (u, v).
    bool Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance, KitRaycastHit& hit) const;

    // The library's side, for the kit's own files.
    btCollisionShape* GetCollisionShape() const { return m_CollisionShape; }
    btCollisionObject* GetTriggerObject() const { return m_TriggerObject; }
    // Where the library's shape sits: the shape's pose and the library shape's own offset
    // (a height field's grid is centred on its origin there, the kit's starts at it).
    KitPose GetLibraryLocalPose() const;
    KitPose GetLibraryGlobalPose() const;
    // The same as the library's transform, taken straight from the actor's collision object
    // when nothing lies between them.
    btTransform GetLibraryWorldTransform() const;

    // One step of a wheel: suspension and tire impulses on its body and what it touches.
    void StepWheel(float dt);

private:
    // A value the description test refuses is refused in place too, through the kit's output
    // stream: the shape keeps its last valid value. The library never meets a shape of a size
    // that is not finite, which would leave its body's motion NaN for good.
    bool AcceptsValue(bool valid, const char* message) const;
    bool RaycastBox(const Vector3f& origin, const Vector3f& direction, float maxDistance, KitRaycastHit& hit) const;
    friend class KitActor;

    struct WheelState
    {
        float suspensionTravel = 0.0f;
        KitSpringDesc suspension;
        float inverseWheelMass = 1.0f;
        uint32_t flags = 0;
        KitTireFunctionDesc longitudinal;
        KitTireFunctionDesc lateral;
        float motorTorque = 0.0f;
        float brakeTorque = 0.0f;
        float steerAngle = 0.0f;
        float axleSpeed = 0.0f;  // the rim's speed, units a second
        bool touching = false;
        Vector3f contactPoint;
        Vector3f contactNormal;
    };
    KitShape(KitActor& actor, const KitShapeDesc& desc, float skinWidth);
    ~KitShape();

    void BuildCollisionShape();
    void MakeTriggerObject();
    void DropTriggerObject();

    KitActor& m_Actor;
    KitShapeType m_Type;
    void* m_UserData;
    uint16_t m_Group;
    uint16_t m_MaterialIndex;
    uint32_t m_Flags;
    KitPose m_LocalPose;
    Vector3f m_Dimensions;
    Vector3f m_SteppedMin;
    Vector3f m_SteppedMax;
    bool m_HoldsSteppedBounds = false;
    float m_Radius;
    float m_Height;
    uint32_t m_CapsuleFlags;
    WheelState m_Wheel;
    float m_SkinWidth;
    KitSkeleton* m_Skeleton;
    KitConvexMesh* m_ConvexMesh;
    KitTriangleMesh* m_TriangleMesh;
    uint32_t m_MeshFlags;
    KitHeightField* m_HeightField;
    Vector3f m_HeightFieldScale;  // rows, heights, columns
    Vector3f m_LibraryOffset;
    btCollisionShape* m_CollisionShape = nullptr;
    btCollisionObject* m_TriggerObject = nullptr;  // a trigger's own object beside its actor's
};
