// A kit scene: the actors simulated together, the group tables that filter and report
// their pairs, the materials shapes refer to by index and the report objects. Simulate
// runs synchronously; the reports are called inside it, on the calling thread.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/dynamics/kit/KitTypes.h"

class KitCloth;
struct KitClothDesc;
class KitJoint;
struct KitJointDesc;
class KitMaterial;
class PhysicsKit;
struct KitPairState;
struct KitSceneWorld;

class KitScene
{
public:
    static constexpr int kGroupCount = 32;
    static constexpr int kActorGroupCount = 32;

    PhysicsKit& GetKit() const { return m_Kit; }

    void SetGravity(const Vector3f& gravity);
    Vector3f GetGravity() const { return m_Gravity; }
    void SetTiming(float maxTimeStep, int maxSubSteps, bool variableTimeStep);

    // Advances the scene by dt seconds (see KitSceneDesc for the timing) and calls the
    // report objects for the contacts and triggers of the step. A dt of 0 moves nothing but
    // still finds the current contacts and overlaps and reports them.
    void Simulate(float dt);

    // Shape groups 0..31: whether shapes of the two groups collide (both orders). Every
    // pair collides in a new scene.
    void SetGroupCollisionFlag(uint16_t group1, uint16_t group2, bool collide);
    bool GetGroupCollisionFlag(uint16_t group1, uint16_t group2) const;
    // Actor (contact report) groups 0..31: the KitContactEvent bits a pair of actors of
    // these groups reports (both orders); 0 in a new scene.
    void SetActorGroupPairFlags(uint16_t group1, uint16_t group2, uint32_t flags);
    uint32_t GetActorGroupPairFlags(uint16_t group1, uint16_t group2) const;

    // Material 0 exists from the start (friction 0.5, restitution 0) and cannot be
    // released; new materials take the lowest free index. None for an invalid
    // description, reported through the output stream.
    KitMaterial* CreateMaterial(const KitMaterialDesc& desc);
    void ReleaseMaterial(KitMaterial& material);
    // None for an index no material holds.
    KitMaterial* GetMaterialFromIndex(uint16_t index) const;
    uint32_t GetMaterialCount() const;

    // None for an invalid description, reported through the output stream.
    KitActor* CreateActor(const KitActorDesc& desc);
    void ReleaseActor(KitActor& actor);
    const std::vector<KitActor*>& GetActors() const { return m_Actors; }
    uint32_t GetStaticShapeCount() const;
    uint32_t GetDynamicShapeCount() const;

    // None for an invalid description, reported through the output stream.
    KitJoint* CreateJoint(const KitJointDesc& desc);
    void ReleaseJoint(KitJoint& joint);
    const std::vector<KitJoint*>& GetJoints() const { return m_Joints; }

    // Cloths simulated with the scene's bodies; none for an invalid description, reported
    // through the output stream. The cloth mesh must outlive the cloth.
    KitCloth* CreateCloth(const KitClothDesc& desc);
    void ReleaseCloth(KitCloth& cloth);
    const std::vector<KitCloth*>& GetCloths() const;

    // Queries. groups: a mask over shape groups; shapes of other groups, and shapes hidden
    // from rays (kKitShapeDisableRaycasting) for the ray casts, are never hit. The ray
    // direction is a unit vector.
    bool RaycastClosestShape(const Vector3f& origin, const Vector3f& direction, KitShapesType types,
                             KitRaycastHit& hit, uint32_t groups, float maxDistance) const;
    bool RaycastAnyShape(const Vector3f& origin, const Vector3f& direction, KitShapesType types, uint32_t groups,
                         float maxDistance) const;
    // Every hit, one per shape, in the kit's order (not by distance); the number reported.
    uint32_t RaycastAllShapes(const Vector3f& origin, const Vector3f& direction, KitRaycastReport& report,
                              KitShapesType types, uint32_t groups, float maxDistance) const;
    // The capsule of the segment p0-p1 and the radius, moved by motion: the first shape it
    // touches. A shape of the ignored actor is never hit.
    bool LinearCapsuleSweep(const Vector3f& p0, const Vector3f& p1, float radius, const Vector3f& motion,
                            KitShapesType types, KitSweepHit& hit, uint32_t groups,
                            const KitActor* ignored = nullptr) const;
    // Shapes that overlap the sphere exactly, at most maxShapes; the number found.
    uint32_t OverlapSphereShapes(const Vector3f& center, float radius, KitShapesType types, uint32_t maxShapes,
                                 KitShape** shapes, uint32_t groups) const;
    bool CheckOverlapSphere(const Vector3f& center, float radius, KitShapesType types, uint32_t groups) const;
    // Shapes whose world boxes overlap the box, at most maxShapes, in the kit's order.
    uint32_t OverlapAABBShapes(const Vector3f& min, const Vector3f& max, KitShapesType types, uint32_t maxShapes,
                               KitShape** shapes, uint32_t groups) const;

    void SetUserContactReport(KitContactReport* report) { m_ContactReport = report; }
    KitContactReport* GetUserContactReport() const { return m_ContactReport; }
    void SetUserTriggerReport(KitTriggerReport* report) { m_TriggerReport = report; }
    KitTriggerReport* GetUserTriggerReport() const { return m_TriggerReport; }
    void SetUserNotify(KitUserNotify* notify) { m_UserNotify = notify; }
    KitUserNotify* GetUserNotify() const { return m_UserNotify; }

    // The library's side of the scene, for the kit's own files.
    KitSceneWorld& GetWorld() const { return *m_World; }

private:
    friend class PhysicsKit;
    friend class KitActor;
    friend class KitShape;
    friend class KitDynamicsWorld;
    // Drops what the scene remembers of a shape or an actor about to go.
    void ForgetShape(KitShape& shape);
    void ForgetActor(KitActor& actor);
    void ReportContacts();
    void ReportPair(const KitPairState& state, uint32_t events);
    void ReportTriggers();
    void ReportBrokenJoints();
    // After each step of dt: joints whose force or torque broke them.
    void CheckJointBreaks(float dt);

    KitScene(PhysicsKit& kit, const KitSceneDesc& desc);
    ~KitScene();

    PhysicsKit& m_Kit;
    std::unique_ptr<KitSceneWorld> m_World;
    Vector3f m_Gravity;
    float m_MaxTimeStep = 1.0f / 60.0f;
    int m_MaxSubSteps = 8;
    bool m_VariableTimeStep = false;
    uint32_t m_GroupCollisionMasks[kGroupCount];
    uint32_t m_ActorGroupPairFlags[kActorGroupCount][kActorGroupCount];
    std::vector<KitMaterial*> m_Materials;  // by index; null for a free index
    std::vector<KitActor*> m_Actors;
    std::vector<KitJoint*> m_Joints;
    struct BrokenJoint
    {
        KitJoint* joint;
        float force;
    };
    std::vector<BrokenJoint> m_BrokenJoints;  // broken by the current Simulate
    KitContactReport* m_ContactReport = nullptr;
    KitTriggerReport* m_TriggerReport = nullptr;
    KitUserNotify* m_UserNotify = nullptr;
};
