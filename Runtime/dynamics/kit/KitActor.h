// A kit actor: a static actor (no body) or a body, dynamic or kinematic, with the shapes
// it carries. Its pose is the actor's frame; the body's centre of mass sits at the mass
// local pose inside it. The body operations do nothing on a static actor and answer
// defaults there.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/dynamics/kit/KitTypes.h"

class KitScene;
class btCollisionObject;
class btTransform;
class btRigidBody;
class btCollisionShape;
class btCompoundShape;

class KitActor
{
public:
    KitScene& GetScene() const { return m_Scene; }
    void* GetUserData() const { return m_UserData; }
    void SetUserData(void* userData) { m_UserData = userData; }
    // True for a body, kinematic or not.
    bool IsDynamic() const { return m_Body != nullptr; }

    // Placing an actor moves it at once, with its shapes; a body keeps its velocities.
    KitPose GetGlobalPose() const;
    Vector3f GetGlobalPosition() const;
    Quaternionf GetGlobalOrientation() const;
    void SetGlobalPose(const KitPose& pose);
    void SetGlobalPosition(const Vector3f& position);
    void SetGlobalOrientation(const Quaternionf& rotation);

    // Kinematic targets: the body reaches the target during the next step, moving other
    // bodies out of its way on the way there.
    void MoveGlobalPose(const KitPose& pose);
    void MoveGlobalPosition(const Vector3f& position);
    void MoveGlobalOrientation(const Quaternionf& rotation);

    // None for an invalid description, reported through the output stream. Adding or
    // releasing a shape keeps the body's mass, centre of mass and inertia.
    KitShape* CreateShape(const KitShapeDesc& desc);
    void ReleaseShape(KitShape& shape);
    const std::vector<KitShape*>& GetShapes() const { return m_Shapes; }

    // Off: bodies and controllers pass through the actor (queries still see it).
    void SetContactResponse(bool respond);
    bool GetContactResponse() const;

    // The contact report group (see KitScene::SetActorGroupPairFlags).
    void SetGroup(uint16_t group);
    uint16_t GetGroup() const { return m_Group; }

    void SetMass(float mass);
    float GetMass() const;
    void SetMassSpaceInertiaTensor(const Vector3f& inertia);
    Vector3f GetMassSpaceInertiaTensor() const;
    void SetCMassOffsetLocalPosition(const Vector3f& position);
    KitPose GetCMassLocalPose() const;
    Vector3f GetCMassGlobalPosition() const;
    // Centre of mass and inertia from the solid shapes (triggers excluded), for a total
    // mass, or from density when totalMass is 0. False, with nothing changed, when no
    // solid shape remains.
    bool UpdateMassFromShapes(float density, float totalMass);

    void SetLinearDamping(float damping);
    float GetLinearDamping() const;
    void SetAngularDamping(float damping);
    float GetAngularDamping() const;
    void SetLinearVelocity(const Vector3f& velocity);
    Vector3f GetLinearVelocity() const;
    void SetAngularVelocity(const Vector3f& velocity);
    Vector3f GetAngularVelocity() const;
    void SetMaxAngularVelocity(float maxVelocity);
    float GetMaxAngularVelocity() const;
    void SetSleepLinearVelocity(float threshold);
    float GetSleepLinearVelocity() const;
    void SetSleepAngularVelocity(float threshold);
    float GetSleepAngularVelocity() const;
    void SetSolverIterationCount(int count);
    int GetSolverIterationCount() const;

    // KitBodyFlag bits. Freeze bits lock motion along or about world axes.
    void RaiseBodyFlag(uint32_t flags);
    void ClearBodyFlag(uint32_t flags);
    bool ReadBodyFlag(uint32_t flag) const;
    uint32_t GetBodyFlags() const;

    // Forces and torques act in the next step; the local forms take the actor's frame.
    void AddForce(const Vector3f& force, KitForceMode mode);
    void AddLocalForce(const Vector3f& force, KitForceMode mode);
    void AddTorque(const Vector3f& torque, KitForceMode mode);
    void AddLocalTorque(const Vector3f& torque, KitForceMode mode);
    void AddForceAtPos(const Vector3f& force, const Vector3f& position, KitForceMode mode);

    // Wakes the body for at least counter seconds.
    void WakeUp(float counter = 0.4f);
    void PutToSleep();
    bool IsSleeping() const;
    // Asleep, or static: a pair of resting actors reports no stays.
    bool IsResting() const;

    // Sweeps every solid shape of the actor along motion against the scene's other actors:
    // the closest hit first, at most maxHits (the first hit only when allHits is false).
    static constexpr uint32_t kMaxSweepHits = 128;
    uint32_t LinearSweep(const Vector3f& motion, bool allHits, KitSweepHit* hits, uint32_t maxHits,
                         KitShapesType types = kKitAllShapes, uint32_t groups = 0xFFFFFFFFu) const;

    // The whole body description as it stands (velocities included); false for a static
    // actor.
    bool SaveBodyDesc(KitBodyDesc& desc) const;

    // The library's side, for the kit's own files.
    btCollisionObject* GetCollisionObject() const { return m_Object; }
    // Whether the actor's frame is its mass frame, so its collision object's transform is
    // its global pose.
    bool FrameIsMassFrame() const;
    btRigidBody* GetBody() const { return m_Body; }

private:
    friend class KitScene;
    friend class KitShape;
    friend class KitDynamicsWorld;
    KitActor(KitScene& scene, const KitActorDesc& desc);
    ~KitActor();

    void AddToWorld();
    // Whether the broadphase can hold the boxes of the actor and of its trigger shapes.
    bool HasFiniteBoxes() const;
    void RemoveFromWorld();
    void RefreshFiltering();
    void RebuildCollisionShape();
    void PlaceTriggerShapes();
    // Moves the body (or the static object) to the world transform and refreshes its bounds.
    void PlaceObjectAt(const btTransform& transform);
    void ShapeChanged();
    // A shape's local pose or the mass frame changed: moves the shapes in place.
    void RePoseCollisionShape();
    void ApplyKinematicTarget();
    void ApplyMassProperties();
    void SetMassLocalPose(const KitPose& massLocalPose);
    void ApplyBodySettings();
    void ApplySleepThresholds();
    void ApplyGravity();
    void ApplyBodyFlags();
    void SetBodyFlags(uint32_t flags);
    bool TakesForces();
    void UpdateContinuousCollision();

    KitScene& m_Scene;
    void* m_UserData;
    btCollisionObject* m_Object = nullptr;
    btRigidBody* m_Body = nullptr;          // the same object when the actor has a body
    btCollisionShape* m_EmptyShape = nullptr;
    btCompoundShape* m_Compound = nullptr;
    // The mass refresh's working shape and solid shapes' masses, kept emptied between refreshes
    // so that a body whose shapes move every frame asks the heap for nothing.
    btCompoundShape* m_MassShape = nullptr;
    std::vector<float> m_ShapeMasses;
    std::vector<KitShape*> m_Shapes;
    KitBodyDesc m_BodyDesc;                 // mass, inertia and settings as given
    KitPose m_MassLocalPose;
    KitPose m_KinematicTarget;
    bool m_HasKinematicTarget = false;
    bool m_KinematicAsleep = false;
    bool m_InWorld = false;
    uint16_t m_Group;
};
