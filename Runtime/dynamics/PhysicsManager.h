// PhysicsManager (class 55, manager slot 9): the one global object of the 3D physics. It
// starts the physics kit, owns the active and parking scenes, keeps the project's physics
// settings (gravity, default material, kit parameters, solver count, layer collision
// matrix) and applies them, and holds the report queues the fixed step drains. Uses the
// kit facade (dynamics/kit), the object model, serialization and the time manager.
#pragma once

#include <vector>

#include "Runtime/core/behaviours/ListNode.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/core/modules/IPhysics.h"
#include "Runtime/core/objects/GameManager.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/dynamics/PhysicsReports.h"
#include "Runtime/serialize/DynamicArray.h"
#include "Runtime/serialize/SerializeMacros.h"

class Collider;
class Component;
struct Ray;
struct RaycastHit;
class KitScene;
class PhysicMaterial;
class PhysicsKit;
class Rigidbody;
class SkinnedMeshRenderer;

constexpr int kPhysicsLayerCount = 32;

// The physics steps of the player's frame. Each does nothing until the kit runs and while no
// physics manager is loaded.
void PhysicsFixedUpdate();
void PhysicsInterpolate();
void PhysicsRefreshWhenPaused();
// Before the frame's first fixed step.
void PhysicsResetInterpolatedTransforms();
// Once per frame after the late updates, while the device is usable: the cloth scenes step as
// jobs beside the cloth renderers' skinning, and both are waited for.
void PhysicsClothUpdate();

class PhysicsManager : public GlobalGameManager
{
    DECLARE_OBJECT_CLASS(PhysicsManager, GlobalGameManager, 55, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    PhysicsManager(MemLabel label, ObjectCreationMode mode);
    ~PhysicsManager() override;
    static void RegisterClassCallbacks();

    // The module's start-up and shut-down (once per process, with the engine's modules).
    static void InitializePhysics();
    static void CleanupPhysics();
    // Makes the active scene (and, the first time, the parking scene) from the settings.
    static void CreateScene();
    // Scene-unloaded callback: a new active scene when the old one is left empty.
    static void RecreateSceneIfEmpty();

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    void InstallReports();
    void ReleaseReports();
    void ApplyLayerCollisionMatrix();
    void ApplyDefaultMaterial();

    const Vector3f& GetGravity() const { return m_Gravity; }
    void SetGravity(const Vector3f& gravity);

    // The fixed step: simulate the active scene by the fixed delta time, write back, report.
    void FixedUpdate();
    // While the game is paused: a simulation of 0 s so contacts and triggers still report.
    void RefreshWhenPaused();
    void ProcessReports();

    // Queries of the active scene; no hit without the kit. Ray directions are unit vectors.
    // The closest hit within the distance among the layers of the mask.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask);
    bool RaycastTest(const Ray& ray, float maxDistance, uint32_t layerMask);
    // Every hit in the kit's order; one list, emptied by the next call.
    const std::vector<RaycastHit>& RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask);
    // The capsule of the segment point1-point2 moved along direction x maxDistance: the
    // first hit, its distance the travelled fraction of maxDistance.
    bool CapsuleCast(const Vector3f& point1, const Vector3f& point2, float radius, const Vector3f& direction,
                     RaycastHit& hit, uint32_t layerMask, float maxDistance);
    // Colliders overlapping the sphere; the manager's one list, emptied by the next call.
    const std::vector<Collider*>& OverlapSphere(const Vector3f& center, float radius, uint32_t layerMask);
    bool CheckSphere(const Vector3f& center, float radius, uint32_t layerMask);

    // Collider classes stop (false) or resume hearing "OnTransformChanged".
    void SetTransformMessagesEnabled(bool enabled);
    bool GetTransformMessagesEnabled() const { return m_TransformMessagesEnabled; }

    PhysicMaterial* GetCachedDefaultMaterial() const { return m_CachedDefaultMaterial; }
    bool GetRaycastsHitTriggers() const { return m_RaycastsHitTriggers; }
    void SetRaycastsHitTriggers(bool hit) { m_RaycastsHitTriggers = hit; }
    int GetSolverIterationCount() const { return m_SolverIterationCount; }
    void SetSolverIterationCount(int count) { m_SolverIterationCount = count; }
    // Row i of the layer matrix: bit j set when layer i collides with layer j.
    uint32_t GetLayerCollisionMask(int layer) const;
    void SetLayerCollisionMask(int layer, uint32_t mask);
    PhysicsReportQueues& GetReportQueues() { return m_Queues; }

    // The cloth scene pool. A new skinned cloth goes to an empty scene, else to the least
    // loaded one (by particles); scenes left without cloths are released at the next step.
    KitScene* GetClothScene();
    void StepClothScenes();
    void WaitForClothScenes();
    float GetSmoothedFrameTime() const { return m_SmoothedFrameTime; }

    // Rigidbodies by hierarchy depth, so the write-back moves parents before children.
    // Moves the node to the end of bucket depth; 63 and deeper share the last bucket, with a
    // warning.
    static constexpr int kDepthListCount = 64;
    void AddToDepthList(int depth, ListNode<::Rigidbody>& node);
    List<::Rigidbody>& GetDepthList(int depth) { return m_DepthLists[depth]; }

private:
    bool m_TransformMessagesEnabled = true;
    PhysicMaterial* m_CachedDefaultMaterial = nullptr;
    PhysicsReportQueues m_Queues;
    std::vector<Collider*> m_OverlapResults;
    std::vector<ClassID> m_ColliderClassIDs;
    List<::Rigidbody> m_DepthLists[kDepthListCount];
    float m_SmoothedFrameTime = 0.0f;
    int m_ClothJobGroup = -1;
    DynamicArray<SkinnedMeshRenderer*> m_PendingSkinning{kMemPhysics};
    struct ClothJob
    {
        KitScene* scene;
        float gravityScale;
        float frameTime;
        Vector3f gravity;
    };
    std::vector<ClothJob> m_ClothJobs;
    static void* RunClothJob(void* userData);
    ContactMessage* m_ContactReport = nullptr;
    TriggerMessage* m_TriggerReport = nullptr;
    BrokenJointMessage* m_JointReport = nullptr;

    Vector3f m_Gravity;
    PPtr<PhysicMaterial> m_DefaultMaterial;
    int m_SolverIterationCount;
    bool m_RaycastsHitTriggers;
    std::vector<uint32_t> m_LayerCollisionMatrix;
};

// Slot 9 of the manager context; null before the settings are loaded.
PhysicsManager* GetPhysicsManagerPointer();
PhysicsManager& GetPhysicsManager();

// The process-wide kit objects: none when the kit failed to start (every physics
// operation first tests GetPhysicsKit()).
PhysicsKit* GetPhysicsKit();
KitScene* GetActiveScene();
KitScene* GetParkingScene();
// The cloth scene pool's slots (null for an empty one); its size is fixed when the first
// active scene is made.
int GetClothSceneSlotCount();
KitScene* GetClothSceneSlot(int slot);
