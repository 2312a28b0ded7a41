/*
 * Owns the physics kit, its active and parking scenes and a pool of cloth scenes, all held in
 * file-level pointers, and steps them. InitializePhysics has to run before a manager object is
 * built, since the constructor skips its kit work while there is no kit. A fixed step records
 * poses, simulates, writes the poses back and then delivers the reports queued meanwhile. Cloth
 * scenes step apart from that, as jobs that are waited for before their vertices are uploaded.
 * Some settings live in the manager object and others only in the kit, so loading writes to both.
 */
#include "Runtime/dynamics/PhysicsManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Runtime/camera/renderers/SkinnedMeshRenderer.h"
#include "Runtime/core/device/DeviceInfo.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/threads/JobScheduler.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/dynamics/CharacterController.h"
#include "Runtime/dynamics/SkinnedCloth.h"
#include "Runtime/dynamics/PhysicMaterial.h"
#include "Runtime/dynamics/PhysicsBodySteps.h"
#include "Runtime/dynamics/PhysicsKitServices.h"
#include "Runtime/dynamics/PhysicsModule.h"
#include "Runtime/dynamics/PhysicsQueries.h"
#include "Runtime/dynamics/RigidbodyInterpolation.h"
#include "Runtime/dynamics/kit/KitActor.h"
#include "Runtime/dynamics/kit/KitCloth.h"
#include "Runtime/dynamics/kit/KitJoint.h"
#include "Runtime/dynamics/kit/KitMaterial.h"
#include "Runtime/dynamics/kit/KitScene.h"
#include "Runtime/dynamics/kit/PhysicsKit.h"
#include "Runtime/serialize/RenamedFields.h"
#include "Runtime/serialize/SerializeMath.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace
{
constexpr ClassID kColliderClassID = 56;
constexpr int kKitParameterReserved98 = 98;  // set to 0 at start-up; nothing reads it
constexpr float kWakeUpCounter = 0.4f;
const Vector3f kDefaultGravity(0.0f, -9.81f, 0.0f);

PhysicsMemoryAllocator gPhysicsAllocator;
ErrorStream gPhysicsErrorStream;
PhysicsKit* gPhysicsKit = nullptr;
KitScene* gActiveScene = nullptr;
KitScene* gParkingScene = nullptr;
// CreateScene sizes the pool once and CleanupPhysics empties it. A null slot is a scene not made
// yet or already released.
std::vector<KitScene*> gClothScenes;

// A kit-held setting read as NaN or infinity (damaged data) is not taken: a skin width of NaN,
// for one, lets every body fall through the ground. The kit keeps the value it had.
void SetKitSetting(int parameter, float value, const char* field)
{
    if (!std::isfinite(value))
    {
        LogMessage(std::string("The physics setting ") + field + " is not finite; it keeps its value", 0, "", 0,
                   kLogError, 0, 0);
        return;
    }
    gPhysicsKit->SetParameter(parameter, value);
}

// A gravity that is not a number or infinite would turn every body of the scene into NaN.
constexpr const char* kGravityNotFinite = "Physics gravity must be finite; it stays as it was";

// A scene still holding a cloth stays: its component keeps the kit cloth until it goes.
void ReleaseClothScenes()
{
    for (KitScene*& scene : gClothScenes)
    {
        if (scene == nullptr || !scene->GetCloths().empty())
            continue;
        gPhysicsKit->ReleaseScene(*scene);
        // The slot is nulled, not erased, so the pool keeps its size and GetClothScene can fill
        // the slot again.
        scene = nullptr;
    }
}
}

int GetClothSceneSlotCount()
{
    return static_cast<int>(gClothScenes.size());
}

KitScene* GetClothSceneSlot(int slot)
{
    return slot >= 0 && slot < GetClothSceneSlotCount() ? gClothScenes[static_cast<size_t>(slot)] : nullptr;
}

// Starts the cloth jobs and waits for them in the same call, so no job is still running when it
// returns.
void PhysicsClothUpdate()
{
    if (gPhysicsKit == nullptr)
        return;
    if (PhysicsManager* manager = GetPhysicsManagerPointer())
    {
        manager->StepClothScenes();
        manager->WaitForClothScenes();
    }
}

void PhysicsFixedUpdate()
{
    if (gPhysicsKit == nullptr)
        return;
    if (PhysicsManager* manager = GetPhysicsManagerPointer())
        manager->FixedUpdate();
}

void PhysicsRefreshWhenPaused()
{
    if (gPhysicsKit == nullptr)
        return;
    if (PhysicsManager* manager = GetPhysicsManagerPointer())
        manager->RefreshWhenPaused();
}

void PhysicsInterpolate()
{
    if (GetPhysicsManagerPointer() != nullptr && gPhysicsKit != nullptr)
        InterpolateRigidbodies();
}

void PhysicsResetInterpolatedTransforms()
{
    if (GetPhysicsManagerPointer() != nullptr && gPhysicsKit != nullptr)
        ResetInterpolatedTransforms();
}

PhysicsKit* GetPhysicsKit()
{
    return gPhysicsKit;
}

KitScene* GetActiveScene()
{
    return gActiveScene;
}

KitScene* GetParkingScene()
{
    return gParkingScene;
}

PhysicsManager* GetPhysicsManagerPointer()
{
    return static_cast<PhysicsManager*>(GetManagerPointerFromContext(kPhysicsManagerSlot));
}

PhysicsManager& GetPhysicsManager()
{
    return *static_cast<PhysicsManager*>(GetManagerFromContext(kPhysicsManagerSlot));
}

// Start-up and shut-down

void PhysicsManager::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, &InitializePhysics, nullptr, &CleanupPhysics);
}

void PhysicsManager::InitializePhysics()
{
    // The class initialisation stage may run again in a running engine; the running kit stays.
    if (gPhysicsKit != nullptr)
        return;
    // Lets data saved under the misspelt name reach the field that Transfer reads as
    // m_BounceThreshold.
    RegisterRenamedField("PhysicsManager", "m_BounceTreshold", "m_BounceThreshold");
    CreatePhysicsRaycast();
    CreatePhysicsModule();
    gPhysicsKit = PhysicsKit::Create(gPhysicsAllocator, gPhysicsErrorStream);
    if (gPhysicsKit == nullptr)
    {
        // The kit pointer stays null after this, which turns the update functions above into
        // no-ops.
        LogMessage("Couldn't load physics", 0, "", 0, kLogModeFatal, 0, 0);
        return;
    }
    gPhysicsKit->SetParameter(kKitParameterReserved98, 0.0f);
    CreateScene();
    InitializeControllerManager();
}

void PhysicsManager::CleanupPhysics()
{
    // These two go before the kit test because InitializePhysics makes them before the kit: they
    // exist even when the kit could not be created.
    DestroyPhysicsRaycast();
    DestroyPhysicsModule();
    if (gPhysicsKit == nullptr)
        return;
    CleanupControllerManager();
    std::vector<Object*> materials;
    // Kit materials are created through a scene, so they are released while the active scene still
    // exists.
    FindObjectPointersOfClassID(PhysicMaterial::kClassID, &materials, false);
    for (Object* material : materials)
        static_cast<PhysicMaterial*>(material)->ReleaseResources();
    // The reports detach themselves through gActiveScene, so this has to come before that scene is
    // released.
    if (PhysicsManager* manager = GetPhysicsManagerPointer())
        manager->ReleaseReports();
    ReleaseClothScenes();
    gClothScenes.clear();
    gPhysicsKit->ReleaseScene(*gActiveScene);
    gPhysicsKit->ReleaseScene(*gParkingScene);
    PhysicsKit::Release(gPhysicsKit);
    // The pointers are cleared because a manager object may outlive the kit: its destructor calls
    // ReleaseReports, which then leaves the scene alone.
    gPhysicsKit = nullptr;
    gActiveScene = nullptr;
    gParkingScene = nullptr;
}

void PhysicsManager::CreateScene()
{
    KitSceneDesc desc;
    desc.maxTimeStep = 1.0f / 60.0f;
    desc.maxSubSteps = 8;
    // The parking scene is made once and never simulated.
    if (gParkingScene == nullptr)
        gParkingScene = gPhysicsKit->CreateScene(desc);
    // Overwrites the pointer without releasing anything: a caller that rebuilds the scene must
    // release the old one first, as RecreateSceneIfEmpty does.
    gActiveScene = gPhysicsKit->CreateScene(desc);
    gActiveScene->SetGravity(kDefaultGravity);
    // Variable steps of up to 1 s: a fixed step of any usual length is one step of exactly
    // that length.
    gActiveScene->SetTiming(1.0f, 8, true);
    // A rebuild finds the pool already sized and leaves it alone.
    if (gClothScenes.empty())
    {
        const int processors = iphone::GetProcessorCount();
        // Four slots per processor, at most 32: 2 processors give 8 slots, 12 give 32 instead of
        // 48, and a single processor gives 1. The slots start null and get their scenes on demand.
        gClothScenes.assign(static_cast<size_t>(processors >= 2 ? std::min(4 * processors, 32) : 1), nullptr);
    }

    // Indexed by actor group: 0 asks for no contact reports, 1 for start and end of touch, 2 also
    // for each step of continued touch.
    const uint32_t groupFlags[3] = {0, kKitContactStartTouch | kKitContactEndTouch,
                                    kKitContactStartTouch | kKitContactEndTouch | kKitContactTouch};
    for (uint16_t a = 0; a < 3; ++a)
    {
        // A pair reports what either side asks for: groups 0 and 2 together get all three flags,
        // groups 0 and 0 none. Both orders of a pair are written.
        for (uint16_t b = 0; b < 3; ++b)
            gActiveScene->SetActorGroupPairFlags(a, b, groupFlags[a] | groupFlags[b]);
    }
    // Holds only until ApplyLayerCollisionMatrix runs, which sets this pair again from the matrix.
    gActiveScene->SetGroupCollisionFlag(3, 3, false);

    // Materials 1 and 2: frictionless the second, for the wheel shapes.
    KitMaterialDesc plain;
    plain.dirOfAnisotropy = Vector3f(1.0f, 0.0f, 0.0f);
    // Creation order decides the indices, so the plain material has to come before the
    // frictionless one. Index 0 is the scene's own default, which ApplyDefaultMaterial edits.
    gActiveScene->CreateMaterial(plain);
    KitMaterialDesc frictionless = plain;
    frictionless.flags = kKitMaterialDisableFriction;
    gActiveScene->CreateMaterial(frictionless);
}

void PhysicsManager::RecreateSceneIfEmpty()
{
    // Interactive cloths live in the active scene like bodies: a scene holding one is not empty.
    if (gPhysicsKit == nullptr || gActiveScene == nullptr || !gActiveScene->GetActors().empty() ||
        !gActiveScene->GetJoints().empty() || !gActiveScene->GetCloths().empty())
        return;

    // Kit materials go with the scene, so each one's description is saved first. Entry i of saved
    // belongs to entry i of materials, so neither list may be reordered before the second loop.
    std::vector<Object*> materials;
    FindObjectPointersOfClassID(PhysicMaterial::kClassID, &materials, false);
    std::vector<KitMaterialDesc> saved(materials.size());
    for (size_t i = 0; i < materials.size(); ++i)
        static_cast<PhysicMaterial*>(materials[i])->SaveAndRelease(saved[i]);

    PhysicsManager* manager = GetPhysicsManagerPointer();
    // Reports must leave the old scene before its release and be installed again once CreateScene
    // has made the new one.
    if (manager != nullptr)
        manager->ReleaseReports();
    ReleaseClothScenes();
    gPhysicsKit->ReleaseScene(*gActiveScene);
    gActiveScene = nullptr;
    CreateScene();
    if (manager != nullptr)
        manager->InstallReports();

    for (size_t i = 0; i < materials.size(); ++i)
    {
        auto* material = static_cast<PhysicMaterial*>(materials[i]);
        // A material the kit refuses is only logged, and the loop goes on with the others.
        material->RecreateKitMaterial(saved[i]);
        if (material->GetKitMaterial() == nullptr)
            LogMessage(std::string("Invalid physics material ") + material->GetName(), 0, "", 0, kLogError,
                       material->GetInstanceID(), 0);
        material->AwakeFromLoad(kAwakeDefault);
    }
    // CreateScene sets only the default gravity, so this puts the manager's own gravity, layer
    // matrix and default material into the new scene. It follows the loop because
    // ApplyDefaultMaterial copies from a kit material that has to exist again.
    if (manager != nullptr)
        manager->AwakeFromLoad(kAwakeDefault);
}

// The manager object

PhysicsManager::PhysicsManager(MemLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode),
      m_Gravity(kDefaultGravity),
      m_SolverIterationCount(6),
      m_RaycastsHitTriggers(true),
      m_LayerCollisionMatrix(kPhysicsLayerCount, 0xFFFFFFFFu)
{
    // Without a kit the object still carries its serialised fields; only the kit's settings and
    // the reports are left out.
    if (gPhysicsKit == nullptr)
        return;
    gPhysicsKit->SetParameter(kKitParameterSkinWidth, 0.01f);
    gPhysicsKit->SetParameter(kKitParameterContinuousCollision, 1.0f);
    gPhysicsKit->SetParameter(kKitParameterContinuousCollisionEpsilon, 0.01f);
    ApplyDefaultMaterial();
    InstallReports();
    FindDerivedClassIDs(kColliderClassID, m_ColliderClassIDs, true);
}

PhysicsManager::~PhysicsManager()
{
    ReleaseReports();
}

template <class TransferFunction>
void PhysicsManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Gravity, "m_Gravity");
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial");

    // Five settings live in the kit alone: written from it, read into it.
    float bounceThreshold = 2.0f;
    // These initial values are what gets written when there is no kit to ask.
    float sleepVelocity = 0.15f;
    float sleepAngularVelocity = 0.14f;
    float maxAngularVelocity = 7.0f;
    float minPenetrationForPenalty = 1.0f;
    if (gPhysicsKit != nullptr && !TransferFunction::IsReading())
    {
        // The kit holds the threshold negated: 2 in the file is -2 in the kit.
        bounceThreshold = -gPhysicsKit->GetParameter(kKitParameterBounceThreshold);
        // The kit holds sleep velocities squared, the file plain: 0.15 in the file is 0.0225 in
        // the kit, and the root brings 0.15 back.
        sleepVelocity = std::sqrt(gPhysicsKit->GetParameter(kKitParameterDefaultSleepLinearVelocitySquared));
        sleepAngularVelocity = std::sqrt(gPhysicsKit->GetParameter(kKitParameterDefaultSleepAngularVelocitySquared));
        maxAngularVelocity = gPhysicsKit->GetParameter(kKitParameterMaxAngularVelocity);
        // The penetration setting of the file is the kit's skin width.
        minPenetrationForPenalty = gPhysicsKit->GetParameter(kKitParameterSkinWidth);
    }
    transfer.Transfer(bounceThreshold, "m_BounceThreshold");
    transfer.Transfer(sleepVelocity, "m_SleepVelocity");
    transfer.Transfer(sleepAngularVelocity, "m_SleepAngularVelocity");
    transfer.Transfer(maxAngularVelocity, "m_MaxAngularVelocity");
    transfer.Transfer(minPenetrationForPenalty, "m_MinPenetrationForPenalty");
    if (gPhysicsKit != nullptr && TransferFunction::IsReading())
    {
        SetKitSetting(kKitParameterBounceThreshold, -bounceThreshold, "m_BounceThreshold");
        // Squaring drops the sign, and a finite value too large to square becomes infinite, which
        // SetKitSetting refuses.
        SetKitSetting(kKitParameterDefaultSleepLinearVelocitySquared, sleepVelocity * sleepVelocity, "m_SleepVelocity");
        SetKitSetting(kKitParameterDefaultSleepAngularVelocitySquared, sleepAngularVelocity * sleepAngularVelocity,
                      "m_SleepAngularVelocity");
        SetKitSetting(kKitParameterMaxAngularVelocity, maxAngularVelocity, "m_MaxAngularVelocity");
        SetKitSetting(kKitParameterSkinWidth, minPenetrationForPenalty, "m_MinPenetrationForPenalty");
    }

    transfer.Transfer(m_SolverIterationCount, "m_SolverIterationCount");
    // Only values being read are clamped: 0 becomes 1 and 500 becomes 100.
    if (gPhysicsKit != nullptr && TransferFunction::IsReading())
        m_SolverIterationCount = std::clamp(m_SolverIterationCount, 1, 100);
    transfer.Transfer(m_RaycastsHitTriggers, "m_RaycastsHitTriggers");
    // Pads the stream after the bool so that the matrix starts aligned.
    transfer.Align();
    transfer.Transfer(m_LayerCollisionMatrix, "m_LayerCollisionMatrix");
}

IMPLEMENT_OBJECT_SERIALIZE(PhysicsManager)

void PhysicsManager::Reset()
{
    GlobalGameManager::Reset();
    if (gPhysicsKit == nullptr)
        return;
    // Changes the fields alone; the scene takes gravity and the matrix at the next AwakeFromLoad.
    m_Gravity = kDefaultGravity;
    m_LayerCollisionMatrix.assign(kPhysicsLayerCount, 0xFFFFFFFFu);
    m_SolverIterationCount = 6;
    gPhysicsKit->SetParameter(kKitParameterSkinWidth, 0.01f);
}

void PhysicsManager::AwakeFromLoad(AwakeFromLoadMode mode)
{
    GlobalGameManager::AwakeFromLoad(mode);
    if (gPhysicsKit == nullptr)
        return;
    // Loaded data bypasses the check in SetGravity, so it is tested here before it reaches the
    // scene. With no earlier good value to keep, the default steps in.
    if (!IsFinite(m_Gravity))
    {
        LogMessage("Physics gravity in the settings is not finite; the default gravity is used", 0, "", 0, kLogError,
                   GetInstanceID(), 0);
        m_Gravity = kDefaultGravity;
    }
    gActiveScene->SetGravity(m_Gravity);
    ApplyLayerCollisionMatrix();
    // The scene has one default material, so a manager object that is not the registered one
    // leaves it alone.
    if (GetPhysicsManagerPointer() == this)
        ApplyDefaultMaterial();
}

void PhysicsManager::InstallReports()
{
    if (gActiveScene == nullptr)
        return;
    // Makes a repeated call harmless: the earlier reports are detached and deleted before new ones
    // take their place.
    ReleaseReports();
    // Each report is built on one of this object's queues, which ProcessReports hands out and
    // empties.
    m_ContactReport = new ContactMessage(m_Queues.contacts);
    m_TriggerReport = new TriggerMessage(m_Queues.triggers);
    m_JointReport = new BrokenJointMessage(m_Queues.brokenJoints);
    gActiveScene->SetUserContactReport(m_ContactReport);
    gActiveScene->SetUserTriggerReport(m_TriggerReport);
    gActiveScene->SetUserNotify(m_JointReport);
}

void PhysicsManager::ReleaseReports()
{
    // Only this object's own reports leave the scene; when another manager object (one made
    // for loading, say) installed its reports over the registered manager's, the registered
    // manager's go back in as it goes.
    if (gActiveScene != nullptr && m_ContactReport != nullptr && gActiveScene->GetUserContactReport() == m_ContactReport)
    {
        PhysicsManager* registered = GetPhysicsManagerPointer();
        // The three reports are installed and removed together, so the contact report stands for
        // all of them. A manager never restores its own, because they are deleted just below.
        bool restore = registered != nullptr && registered != this && registered->m_ContactReport != nullptr;
        gActiveScene->SetUserContactReport(restore ? registered->m_ContactReport : nullptr);
        gActiveScene->SetUserTriggerReport(restore ? registered->m_TriggerReport : nullptr);
        gActiveScene->SetUserNotify(restore ? registered->m_JointReport : nullptr);
    }
    // Deleted only after the scene has been pointed elsewhere, so it is not left with a dangling
    // report.
    delete m_ContactReport;
    delete m_TriggerReport;
    delete m_JointReport;
    // Cleared so that a second call, such as the destructor's after CleanupPhysics, deletes
    // nothing twice.
    m_ContactReport = nullptr;
    m_TriggerReport = nullptr;
    m_JointReport = nullptr;
}

uint32_t PhysicsManager::GetLayerCollisionMask(int layer) const
{
    // A layer out of range collides with nothing, unlike a valid layer whose row is missing.
    if (layer < 0 || layer >= kPhysicsLayerCount)
        return 0;
    // A file may hold fewer rows: the missing ones collide with every layer.
    return static_cast<size_t>(layer) < m_LayerCollisionMatrix.size() ? m_LayerCollisionMatrix[layer] : 0xFFFFFFFFu;
}

void PhysicsManager::SetLayerCollisionMask(int layer, uint32_t mask)
{
    if (layer < 0 || layer >= kPhysicsLayerCount)
        return;
    // The missing rows are filled with ones before the write, so they go on colliding with
    // everything: with 8 rows stored, setting layer 20 makes rows 8 and up all ones and then
    // replaces row 20.
    if (m_LayerCollisionMatrix.size() < kPhysicsLayerCount)
        m_LayerCollisionMatrix.resize(kPhysicsLayerCount, 0xFFFFFFFFu);
    // Only the stored row changes. The scene follows at the next ApplyLayerCollisionMatrix, and
    // the matching bit in the other layers' rows is up to the caller.
    m_LayerCollisionMatrix[layer] = mask;
}

void PhysicsManager::ApplyLayerCollisionMatrix()
{
    if (gActiveScene == nullptr)
        return;
    for (int i = 0; i < kPhysicsLayerCount; ++i)
    {
        uint32_t row = GetLayerCollisionMask(i);
        // Each pair is read once, from the row of its lower layer: layers 2 and 5 collide if bit 5
        // of row 2 is set, and bit 2 of row 5 is not looked at.
        for (int j = i; j < kPhysicsLayerCount; ++j)
            gActiveScene->SetGroupCollisionFlag(static_cast<uint16_t>(i), static_cast<uint16_t>(j), ((row >> j) & 1) != 0);
    }
}

void PhysicsManager::ApplyDefaultMaterial()
{
    m_CachedDefaultMaterial = m_DefaultMaterial.Get();
    if (gActiveScene == nullptr)
        return;
    // The material at index 0 is loaded in place, not replaced, so it stays the scene's default.
    KitMaterial* sceneDefault = gActiveScene->GetMaterialFromIndex(0);
    KitMaterialDesc desc;
    if (m_CachedDefaultMaterial != nullptr && m_CachedDefaultMaterial->GetKitMaterial() != nullptr)
    {
        m_CachedDefaultMaterial->GetKitMaterial()->SaveToDesc(desc);
    }
    else
    {
        // Used when no default material is set, or when the one set has no kit material.
        desc.dynamicFriction = 0.6f;
        desc.staticFriction = 0.6f;
    }
    sceneDefault->LoadFromDesc(desc);
}

void PhysicsManager::SetGravity(const Vector3f& gravity)
{
    // Setting the same gravity again returns here, so it does not wake every body. NaN never
    // compares equal, so it goes on to the check below.
    if (gravity == m_Gravity)
        return;
    if (!IsFinite(gravity))
    {
        LogMessage(kGravityNotFinite, 0, "", 0, kLogError, GetInstanceID(), 0);
        return;
    }
    m_Gravity = gravity;
    if (gActiveScene == nullptr)
        return;
    gActiveScene->SetGravity(gravity);
    // A sleeping body would not respond to the new gravity until something else woke it.
    for (KitActor* actor : gActiveScene->GetActors())
    {
        if (actor->IsDynamic())
            actor->WakeUp(kWakeUpCounter);
    }
}

void PhysicsManager::AddToDepthList(int depth, ListNode<Rigidbody>& node)
{
    if (depth >= kDepthListCount - 1)
    {
        LogMessage("Too deep hierarchy to perform rigidbody ordering. Nested rigidbodies might look strange", 0, "", 0,
                   kLogError, 0, 0);
        // The last bucket takes every deeper body too, so a parent and child that both land in it
        // are no longer kept apart by depth.
        depth = kDepthListCount - 1;
    }
    // A body whose depth changed may still be in another bucket; it must be in one list only.
    node.RemoveFromList();
    // A negative depth goes to the first bucket.
    m_DepthLists[std::max(depth, 0)].PushBack(node);
}

void PhysicsManager::SetTransformMessagesEnabled(bool enabled)
{
    // Handlers are switched per class in a shared table, so this affects all objects of these
    // classes, not just the bodies being moved.
    MessageHandlerTable& table = GetMessageHandlerTable();
    for (ClassID classID : m_ColliderClassIDs)
        table.SetHandlerEnabled(classID, kOnTransformChanged.messageID, enabled);
    m_TransformMessagesEnabled = enabled;
}

// The step

void PhysicsManager::FixedUpdate()
{
    if (gPhysicsKit == nullptr)
        return;
    // Has to run before the simulation, while the poses are still those of the previous step.
    RecordInterpolatedPoses();
    gActiveScene->Simulate(GetTimeManager().GetFixedDeltaTime());
    // Off during the write-back, so that collider handlers do not run for moves the simulation
    // itself made.
    SetTransformMessagesEnabled(false);
    WriteBackRigidbodies();
    // Back on before the reports go out, because listeners may move objects and the colliders must
    // hear of that.
    SetTransformMessagesEnabled(true);
    ProcessReports();
}

void PhysicsManager::RefreshWhenPaused()
{
    if (gPhysicsKit == nullptr)
        return;
    // A step of zero length advances no time but still delivers queued reports. No poses are
    // recorded or written back.
    gActiveScene->Simulate(0.0f);
    ProcessReports();
}

void PhysicsManager::ProcessReports()
{
    ProcessPhysicsReports(m_Queues);
    // Emptied here as well, so nothing carries over into the next step's reports.
    m_Queues.triggers.clear();
    m_Queues.contacts.clear();
    m_Queues.brokenJoints.clear();
}

// The cloth scene pool

KitScene* PhysicsManager::GetClothScene()
{
    if (gPhysicsKit == nullptr)
        return nullptr;
    KitScene* lightest = nullptr;
    uint32_t lightestLoad = 0;
    for (KitScene*& scene : gClothScenes)
    {
        // Scenes are made on first need. If the kit cannot make one the search moves on, so the
        // result is null only without a kit or when no slot has a scene.
        if (scene == nullptr)
        {
            KitSceneDesc desc;
            scene = gPhysicsKit->CreateScene(desc);
            if (scene == nullptr)
                continue;
            scene->SetGravity(kDefaultGravity);
            scene->SetTiming(1.0f, 8, true);
        }
        // An empty scene is taken at once, so cloths spread over the pool before they share: with
        // 8 slots, the ninth cloth is the first to join another.
        if (scene->GetCloths().empty())
            return scene;
        uint32_t load = 0;
        for (const KitCloth* cloth : scene->GetCloths())
            load += cloth->GetNumberOfParticles();
        // Load is counted in particles, not cloths. On a tie the earlier scene wins: loads of 500,
        // 300 and 300 give the second.
        if (lightest == nullptr || load < lightestLoad)
        {
            lightest = scene;
            lightestLoad = load;
        }
        if (load == 0)
            return lightest;
    }
    return lightest;
}

// May run on a worker thread. It reads its own job and touches only that job's scene, and each
// scene has one job.
void* PhysicsManager::RunClothJob(void* userData)
{
    const ClothJob& job = *static_cast<const ClothJob*>(userData);
    KitScene& scene = *job.scene;
    scene.SetGravity(job.gravity * job.gravityScale);
    // The scaled value replaces the cloth's own, so it has to be set afresh before the next step
    // or the factor would apply twice.
    for (KitCloth* cloth : scene.GetCloths())
        cloth->SetExternalAcceleration(cloth->GetExternalAcceleration() * job.gravityScale);
    scene.Simulate(job.frameTime);
    // The pool's scenes hold only skinned cloths.
    for (KitCloth* cloth : scene.GetCloths())
        static_cast<Darev::SkinnedCloth*>(static_cast<Darev::Cloth*>(cloth->GetUserData()))->WriteBack();
    return nullptr;
}

void PhysicsManager::StepClothScenes()
{
    const float delta = GetTimeManager().GetDeltaTime();
    // The first frame's time is taken whole; later ones count for 1%. A smoothed 0.02 s followed
    // by a 0.12 s frame gives 0.0198 + 0.0012 = 0.021 s, so one slow frame hardly changes the
    // step.
    m_SmoothedFrameTime = m_SmoothedFrameTime == 0.0f ? delta : 0.99f * m_SmoothedFrameTime + 0.01f * delta;
    m_PendingSkinning.clear();
    // Skinning runs before any cloth job starts, and collects what WaitForClothScenes uploads
    // afterwards.
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(SkinnedMeshPass::kWithCloth, &m_PendingSkinning);

    m_ClothJobs.clear();
    for (KitScene*& scene : gClothScenes)
    {
        if (scene == nullptr)
            continue;
        // Scenes whose last cloth has gone are released here, while no job is using them.
        if (scene->GetCloths().empty())
        {
            gPhysicsKit->ReleaseScene(*scene);
            scene = nullptr;
            continue;
        }
        // The scale stays 0 until the checks below have passed.
        m_ClothJobs.push_back(ClothJob{scene, 0.0f, m_SmoothedFrameTime, m_Gravity});
    }
    // Until a frame has taken time the smoothed frame time is 0: no step can be scaled to it,
    // so the cloths wait (their renderers draw the skinned vertices).
    if (m_SmoothedFrameTime <= 0.0f)
    {
        // Without jobs WaitForClothScenes has nothing to wait for, but it still uploads the
        // skinned vertices.
        m_ClothJobs.clear();
        return;
    }
    // Makes one cloth step gain the velocity of one fixed step: with a fixed step of 0.02 s and a
    // smoothed frame of 0.01 s the scale is 2, and 19.62 over 0.01 s equals 9.81 over 0.02 s.
    const float gravityScale = GetTimeManager().GetFixedDeltaTime() / m_SmoothedFrameTime;
    // While the game is paused every frame takes no time and the smoothed time decays towards 0,
    // until (after minutes) the ratio overflows: such a step cannot be scaled either, and an
    // infinite gravity would leave the cloths NaN.
    if (!IsFinite(m_Gravity * gravityScale))
    {
        m_ClothJobs.clear();
        return;
    }
    for (ClothJob& job : m_ClothJobs)
        job.gravityScale = gravityScale;
    JobScheduler* scheduler = GetJobScheduler();
    // The pool's slot count is an upper bound for the jobs, since each slot adds at most one.
    m_ClothJobGroup = scheduler != nullptr && !m_ClothJobs.empty()
                          ? scheduler->BeginGroup(static_cast<int>(gClothScenes.size()))
                          : kNoJobGroup;
    for (ClothJob& job : m_ClothJobs)
    {
        // The job's address goes to the worker, so m_ClothJobs must not grow or be cleared until
        // the group has finished. Without a scheduler the job runs right here.
        if (scheduler != nullptr)
            scheduler->SubmitJob(m_ClothJobGroup, &RunClothJob, &job, nullptr);
        else
            RunClothJob(&job);
    }
}

void PhysicsManager::WaitForClothScenes()
{
    // The wait comes before the clear below because running jobs still point into m_ClothJobs.
    if (JobScheduler* scheduler = GetJobScheduler(); scheduler != nullptr && m_ClothJobGroup != kNoJobGroup)
        scheduler->WaitForGroup(m_ClothJobGroup);
    // StepClothScenes may return before it sets a group, so the old one is dropped here; otherwise
    // the next call would wait for a group already finished.
    m_ClothJobGroup = kNoJobGroup;
    m_ClothJobs.clear();
    // Uploaded only after the wait, when each job's WriteBack is done.
    SkinnedMeshRenderer::UploadClothVertices(m_PendingSkinning);
    m_PendingSkinning.clear();
}
