/*
 * Moves a capsule through the physics scene by explicit displacements and keeps the settings, the
 * kit controller and the transform in step. Create builds the kit controller from the stored
 * settings and the transform; the setters push a value into it or build it anew. SimpleMove and
 * ApplyRootMotion turn speed, gravity and animation into a displacement for Move, which sweeps,
 * sends the recorded hits to scripts and writes the position back. Hits reach Move through the
 * shared gHitReport. InitializeControllerManager has to run before Create can build anything.
 */
#include "Runtime/dynamics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/dynamics/PhysicsManager.h"
#include "Runtime/core/modules/RootMotionData.h"
#include "Runtime/dynamics/kit/KitActor.h"
#include "Runtime/dynamics/kit/KitController.h"
#include "Runtime/dynamics/kit/KitShape.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/scripting/ScriptingQueries.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/serialize/SerializeMath.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace character_controller
{
constexpr float kMinimumDimension = 0.00001f;

// A radius, height or step offset that is not finite would leave the capsule's bounds, its next
// rebuild or its moves at no number, so it is refused and the setting keeps its value.
bool AcceptsSetting(const char* setting, float value, float kept, int32_t instanceID)
{
    if (std::isfinite(value))
        return true;
    LogError(FormatString("The character controller's %s (%g) is not finite; it keeps %g", setting, value, kept),
             instanceID);
    return false;
}

// One surface touched during a kit move.
struct ControllerHitRecord
{
    Collider* collider;
    Vector3f point;
    Vector3f normal;
    Vector3f direction;
    float length;
};

// The kit's allocator for controllers: the C heap.
class ControllerManagerAllocator final : public KitAllocator
{
public:
    void* Allocate(size_t size, size_t alignment) override
    {
        // aligned_alloc expects a size that is a multiple of the alignment, so the size is rounded
        // up: 20 bytes at alignment 16 become (20 + 15) / 16 * 16 = 32.
        return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    }
    void Free(void* memory) override { std::free(memory); }
};

// The program's hit report: records the shapes a move touched when the moving controller's
// game object listens to "OnControllerColliderHit"; touched controllers record nothing.
class ControllerHitReport final : public KitControllerHitReport
{
public:
    int OnShapeHit(const KitControllerShapeHit& hit) override
    {
        auto* controller = static_cast<CharacterController*>(hit.controller->GetUserData());
        GameObject* gameObject = controller != nullptr ? controller->GetGameObject() : nullptr;
        if (gameObject == nullptr || !gameObject->WillHandleMessage(kOnControllerColliderHit))
            return 0;
        Vector3f point(static_cast<float>(hit.worldPosition.x), static_cast<float>(hit.worldPosition.y),
                       static_cast<float>(hit.worldPosition.z));
        // The hit is stored, not sent: scripts run from Move once the sweep has returned, so a
        // script that releases or moves the controller does not do so in the middle of the sweep.
        pending.push_back(ControllerHitRecord{static_cast<Collider*>(hit.shape->GetUserData()), point,
                                              hit.worldNormal, hit.direction, hit.length});
        return 0;
    }
    int OnControllerHit(const KitControllersHit&) override { return 0; }

    std::vector<ControllerHitRecord> pending;
};

// One report serves every controller Create makes, so all characters share one pending list; Move
// empties it right after its sweep to keep their hits apart.
ControllerHitReport gHitReport;
ControllerManagerAllocator* gAllocator = nullptr;
KitControllerManager* gManager = nullptr;

// The offsets of the script-side hit's fields, found once.
struct HitLayout
{
    ScriptingClassPtr klass = nullptr;
    int32_t controller = -1, collider = -1, point = -1, normal = -1, direction = -1, length = -1, push = -1;
};

// Finds the offsets by field name and keeps them for the class they came from; when the common
// class changes, they are looked up again. Null means the class or one of its fields is absent,
// and no script hit is made then.
const HitLayout* GetHitLayout()
{
    static HitLayout layout;
    ScriptingClassPtr klass = GetScriptingManager().GetCommonClasses().controllerColliderHit;
    if (klass == nullptr)
        return nullptr;
    if (layout.klass == klass)
        return &layout;
    auto offset = [klass](const char* name) {
        ScriptingFieldPtr field = ScriptingClassGetField(klass, name);
        return field != nullptr ? ScriptingFieldGetOffset(field) : -1;
    };
    // Collected in a local and copied into the cache only when complete, so a failed lookup leaves
    // no half-filled layout and the next call tries again.
    HitLayout found;
    found.controller = offset("m_Controller");
    found.collider = offset("m_Collider");
    found.point = offset("m_Point");
    found.normal = offset("m_Normal");
    found.direction = offset("m_MoveDirection");
    found.length = offset("m_MoveLength");
    found.push = offset("m_Push");
    if (found.controller < 0 || found.collider < 0 || found.point < 0 || found.normal < 0 || found.direction < 0 ||
        found.length < 0 || found.push < 0)
        return nullptr;
    found.klass = klass;
    layout = found;
    return &layout;
}

// T alone decides how many bytes are written, so it has to match the script field's type; memcpy
// makes no demand on the alignment of the target.
template <class T>
void WriteAt(ScriptingObjectPtr object, int32_t offset, const T& value)
{
    std::memcpy(reinterpret_cast<char*>(object) + offset, &value, sizeof(T));
}

ScriptingObjectPtr MakeScriptHit(CharacterController& controller, const ControllerHitRecord& record)
{
    const HitLayout* layout = GetHitLayout();
    if (layout == nullptr)
        return nullptr;
    ScriptingObjectPtr hit = ScriptingObjectNew(layout->klass);
    WriteAt(hit, layout->controller, GetScriptingWrapper(&controller));
    WriteAt(hit, layout->collider, GetScriptingWrapper(record.collider));
    WriteAt(hit, layout->point, record.point);
    WriteAt(hit, layout->normal, record.normal);
    WriteAt(hit, layout->direction, record.direction);
    WriteAt(hit, layout->length, record.length);
    WriteAt(hit, layout->push, int32_t{0});
    return hit;
}

// The message carries the address of a RootMotionData, so the didApply that ApplyRootMotion sets
// can be read by whoever holds that structure.
void HandleRootMotion(Object* receiver, int, MessageData& data)
{
    static_cast<CharacterController*>(receiver)->ApplyRootMotion(*reinterpret_cast<RootMotionData*>(data.data));
}

// Restores the object model's immediate-destruction setting on every way out.
class ForbidImmediateDestruction
{
public:
    // The previous value is kept instead of assuming false, because moves nest: a Move made from a
    // hit message finds the setting already true and must leave it true for the outer loop.
    ForbidImmediateDestruction() : m_Previous(IsDestroyImmediateForbidden()) { SetDestroyImmediateForbidden(true); }
    ~ForbidImmediateDestruction() { SetDestroyImmediateForbidden(m_Previous); }
    ForbidImmediateDestruction(const ForbidImmediateDestruction&) = delete;
    ForbidImmediateDestruction& operator=(const ForbidImmediateDestruction&) = delete;

private:
    bool m_Previous;
};
}

// The larger horizontal scale sets the radius, and both end spheres are taken off the scaled
// height. Radius 0.3 and height 2 at scale 1 give 2 - 0.6 = 1.4. Radius 0.5 and height 2 at scale
// (2, 1, 1) give radius 1 and 2 - 2 = 0, which the floor lifts to 0.00001.
CharacterKitDimensions ScaledCharacterDimensions(float radius, float height, const Vector3f& scale)
{
    using character_controller::kMinimumDimension;
    float scaledRadius = radius * std::max(std::fabs(scale.x), std::fabs(scale.z));
    float scaledHeight = std::max(std::fabs(height * scale.y), kMinimumDimension) - 2.0f * scaledRadius;
    return CharacterKitDimensions{std::max(scaledRadius, kMinimumDimension), std::max(scaledHeight, kMinimumDimension)};
}

float CharacterSlopeLimitCosine(float degrees)
{
    // 45 degrees give about 0.707. Beyond 90 the cosine turns negative, so 120 degrees give -0.5
    // and are returned as 0.
    float cosine = std::cos(degrees / 360.0f * 2.0f * 3.1415927f);
    return cosine < 0.0f ? 0.0f : cosine;
}

void InitializeControllerManager()
{
    using namespace character_controller;
    if (gManager != nullptr || GetPhysicsKit() == nullptr)
        return;
    gAllocator = new ControllerManagerAllocator();
    gManager = new KitControllerManager(*gAllocator);
}

void CleanupControllerManager()
{
    using namespace character_controller;
    // Reverse order of construction: the manager was given the allocator and may still hand memory
    // back to it while being destroyed.
    delete gManager;
    gManager = nullptr;
    delete gAllocator;
    gAllocator = nullptr;
}

KitControllerManager* GetControllerManager()
{
    return character_controller::gManager;
}

// Life

CharacterController::~CharacterController()
{
    CharacterController::Cleanup();
}

void CharacterController::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, &InitializeClass, nullptr, nullptr);
}

void CharacterController::InitializeClass()
{
    RegisterMessageHandler(kClassID, kOnAnimatorMoveBuiltin, &character_controller::HandleRootMotion,
                           kMessageParameterRootMotion);
}

void CharacterController::Reset()
{
    Super::Reset();
    m_MinMoveDistance = 0.0f;
    m_SkinWidth = 0.08f;
    m_SlopeLimit = 45.0f;
    m_StepOffset = 0.3f;
    m_Height = 2.0f;
    m_Radius = 0.3f;
    m_Center = Vector3f::Zero();
}

void CharacterController::SmartReset()
{
    Super::SmartReset();
    AABB bounds;
    GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr && CalculateLocalAABB(*gameObject, bounds))
    {
        // The far positive sides of the box, measured from the local origin, set the size. A box
        // centred at (0, 1, 0) with extents (0.5, 1, 0.5) gives radius 0.5 and height 2 * (1 + 1)
        // = 4.
        SetRadius(std::max(bounds.center.x + bounds.extents.x, bounds.center.z + bounds.extents.z));
        SetHeight(2.0f * (bounds.center.y + bounds.extents.y));
        return;
    }
    SetRadius(0.5f);
    SetHeight(2.0f);
}

void CharacterController::AwakeFromLoad(AwakeFromLoadMode mode)
{
    if (GetGameObject() != nullptr && IsActive())
        Create(nullptr);
    Super::AwakeFromLoad(mode);
}

// Shape

CharacterKitDimensions CharacterController::GetScaledDimensions()
{
    Transform* transform = GetTransform();
    return ScaledCharacterDimensions(m_Radius, m_Height,
                                     transform != nullptr ? transform->GetWorldScaleLossy() : Vector3f::One());
}

Vector3f CharacterController::GetWorldCenter()
{
    Transform* transform = GetTransform();
    return transform != nullptr ? transform->TransformPoint(m_Center) : m_Center;
}

// Builds the kit controller from the current settings, replacing one that exists; the argument is
// not used. SetSlopeLimit and SetCenter rely on this to apply their values. Without a manager or
// scene an existing controller is left alone. m_VerticalSpeed and m_LastCollisionFlags are not
// touched, so a rebuild in mid-fall keeps the fall.
void CharacterController::Create(Rigidbody*)
{
    KitControllerManager* manager = GetControllerManager();
    KitScene* scene = GetActiveScene();
    if (manager == nullptr || scene == nullptr)
        return;
    const Vector3f center = GetWorldCenter();
    const CharacterKitDimensions dimensions = GetScaledDimensions();
    KitCapsuleControllerDesc description;
    description.position = KitExtendedVector{center.x, center.y, center.z};
    description.upDirection = 1;
    description.slopeLimit = CharacterSlopeLimitCosine(m_SlopeLimit);
    description.skinWidth = m_SkinWidth;
    description.stepOffset = m_StepOffset;
    description.callback = &character_controller::gHitReport;
    description.interactionFlag = kKitInteractionUseFilter;
    description.userData = this;
    description.radius = dimensions.radius;
    description.height = dimensions.height;
    description.climbingMode = 1;

    if (m_Controller != nullptr)
    {
        // Both pointers are cleared before the new controller is requested, so a refused
        // description cannot leave them on the released one.
        manager->ReleaseController(*m_Controller);
        m_Controller = nullptr;
        m_Shape = nullptr;
    }
    // A refused description leaves the component not created.
    m_Controller = manager->CreateController(*scene, description);
    if (m_Controller == nullptr)
        return;
    m_Shape = m_Controller->GetActor()->GetShapes()[0];
    m_Shape->SetUserData(this);
    if (GameObject* gameObject = GetGameObject())
        m_Shape->SetGroup(static_cast<uint16_t>(gameObject->GetLayer()));
    // m_DetectCollisions can have been set while no controller existed, so it is applied to each
    // new one.
    m_Controller->SetCollision(m_DetectCollisions);
}

void CharacterController::Cleanup()
{
    if (m_Controller == nullptr)
        return;
    if (KitControllerManager* manager = GetControllerManager())
        manager->ReleaseController(*m_Controller);
    m_Controller = nullptr;
    m_Shape = nullptr;
}

// Needs a live controller, which each caller checks. Both values go together because the kit
// height depends on the radius too: raising the radius from 0.3 to 0.5 at height 2 lowers it from
// 1.4 to 1.
void CharacterController::ApplyScaledDimensions()
{
    const CharacterKitDimensions dimensions = GetScaledDimensions();
    m_Controller->SetRadius(dimensions.radius);
    m_Controller->SetHeight(dimensions.height);
}

void CharacterController::ScaleChanged()
{
    if (m_Controller != nullptr)
        ApplyScaledDimensions();
}

void CharacterController::TransformChanged(uint32_t mask)
{
    if (m_Controller == nullptr)
        return;
    if ((mask & kScaleChanged) != 0)
        ApplyScaledDimensions();
    // Something other than Move changed the position, since Move switches this handler off for its
    // own write. The capsule is set to the new centre and the accumulated fall is dropped.
    if ((mask & kPositionChanged) != 0)
    {
        const Vector3f center = GetWorldCenter();
        m_Controller->SetPosition(KitExtendedVector{center.x, center.y, center.z});
        m_VerticalSpeed = 0.0f;
    }
}

void CharacterController::SetIsTrigger(bool trigger)
{
    if (trigger)
        LogError("A Character Controller cannot be a trigger.", GetInstanceID());
    Super::SetIsTrigger(false);
}

ColliderBounds CharacterController::GetBounds()
{
    if (m_Shape == nullptr)
        return Super::GetBounds();
    const CharacterKitDimensions dimensions = GetScaledDimensions();
    ColliderBounds bounds;
    bounds.center = GetWorldCenter();
    // Half the distance between the sphere centres plus one radius: 1.4 * 0.5 + 0.3 = 1.0 for the
    // default capsule of height 2 at scale 1.
    bounds.extents = Vector3f(dimensions.radius, dimensions.height * 0.5f + dimensions.radius, dimensions.radius);
    return bounds;
}

// Settings

void CharacterController::SetRadius(float radius)
{
    if (!character_controller::AcceptsSetting("radius", radius, m_Radius, GetInstanceID()))
        return;
    m_Radius = radius;
    if (m_Controller != nullptr)
        ApplyScaledDimensions();
}

void CharacterController::SetHeight(float height)
{
    if (!character_controller::AcceptsSetting("height", height, m_Height, GetInstanceID()))
        return;
    m_Height = height;
    if (m_Controller != nullptr)
        ApplyScaledDimensions();
}

void CharacterController::SetStepOffset(float offset)
{
    // The kit lifts the capsule by the step offset before every sideways sweep.
    if (!character_controller::AcceptsSetting("step offset", offset, m_StepOffset, GetInstanceID()))
        return;
    m_StepOffset = offset;
    if (m_Controller != nullptr)
        m_Controller->SetStepOffset(offset);
}

void CharacterController::SetDetectCollisions(bool detect)
{
    m_DetectCollisions = detect;
    if (m_Controller != nullptr)
        m_Controller->SetCollision(detect);
}

void CharacterController::SetSlopeLimit(float degrees)
{
    m_SlopeLimit = degrees;
    if (m_Controller != nullptr)
        Create(nullptr);
}

void CharacterController::SetCenter(const Vector3f& center)
{
    m_Center = center;
    if (m_Controller != nullptr)
        Create(nullptr);
}

// Moving

uint32_t CharacterController::Move(const Vector3f& displacement)
{
    using namespace character_controller;
    if (m_Controller == nullptr)
        return 0;
    // A sweep of infinite length ends at no number, and the character would never come back.
    if (!std::isfinite(displacement.x) || !std::isfinite(displacement.y) || !std::isfinite(displacement.z))
    {
        LogError(FormatString("The character controller's move (%g, %g, %g) is not finite; the character stays where "
                              "it is",
                              displacement.x, displacement.y, displacement.z),
                 GetInstanceID());
        return 0;
    }
    m_Controller->ReportSceneChanged();
    GameObject* gameObject = GetGameObject();
    PhysicsManager* manager = GetPhysicsManagerPointer();
    // Without a manager or game object all bits are set, so no layer is masked out.
    uint32_t groups = manager != nullptr && gameObject != nullptr ? manager->GetLayerCollisionMask(gameObject->GetLayer())
                                                                  : 0xFFFFFFFFu;
    uint32_t flags = 0;
    m_Controller->Move(displacement, groups, m_MinMoveDistance, flags, 1.0f);

    {
        // A receiver may try to destroy this object; while the guard lives, immediate destruction
        // is forbidden, so the loop can go on using its members.
        ForbidImmediateDestruction forbid;
        // Taken whole: a move made inside a hit message collects and sends its own hits.
        std::vector<ControllerHitRecord> hits;
        hits.swap(gHitReport.pending);
        for (const ControllerHitRecord& record : hits)
        {
            ScriptingObjectPtr hit = MakeScriptHit(*this, record);
            GameObject* receiver = GetGameObject();
            if (hit != nullptr && receiver != nullptr)
            {
                MessageData data;
                data.type = kMessageParameterScriptObject;
                data.data = reinterpret_cast<uintptr_t>(hit);
                receiver->SendMessageAny(kOnControllerColliderHit, data);
            }
            // Disabled or deactivated by a script: the move ends here.
            if (m_Controller == nullptr)
                return flags;
        }
    }

    // Stored only after the hits went out, so a script that asks IsGrounded during a hit message
    // gets the result of the last completed move.
    m_LastCollisionFlags = flags;
    // Touching ground ends the fall. Otherwise gravity would keep adding up while the character
    // stands, and the next drop would start at that speed.
    if ((flags & kCollidedBelow) != 0 && m_VerticalSpeed < 0.0f)
        m_VerticalSpeed = 0.0f;
    // Read after the hit messages, so a move that a script made inside one is part of the position
    // written back.
    const KitExtendedVector& position = m_Controller->GetFilteredPosition();
    const Vector3f center(static_cast<float>(position.x), static_cast<float>(position.y),
                          static_cast<float>(position.z));
    MessageHandlerTable& table = GetMessageHandlerTable();
    // The table works per class, so the handler is off for every character controller during this
    // write. Left on, TransformChanged would set the capsule position again and clear
    // m_VerticalSpeed, and no fall could build up from one move to the next.
    table.SetHandlerEnabled(kClassID, kOnTransformChanged.messageID, false);
    // The kit position is the capsule's centre, not the object's origin, so the transform is
    // placed such that m_Center lands on it.
    if (Transform* transform = GetTransform())
        transform->SetPositionOfLocalPoint(center, m_Center);
    table.SetHandlerEnabled(kClassID, kOnTransformChanged.messageID, true);
    return flags;
}

bool CharacterController::SimpleMove(const Vector3f& speed)
{
    float dt = GetTimeManager().GetDeltaTime();
    PhysicsManager* manager = GetPhysicsManagerPointer();
    float gravity = manager != nullptr ? manager->GetGravity().y : -9.81f;
    // Gravity is added even on the ground. With a step of 0.02 s, -9.81 gives a speed of -0.196
    // and a displacement of about -0.004, a small push down that lets the sweep meet the ground
    // and report kCollidedBelow again.
    m_VerticalSpeed += dt * gravity;
    Vector3f velocity;
    // This asks about the previous move, the return value about the one made here. On the ground
    // the caller's horizontal speed counts and is remembered; in the air the remembered one is
    // used and the argument has no effect. speed.y is ignored in both cases.
    if (IsGrounded())
    {
        velocity = Vector3f(speed.x, m_VerticalSpeed, speed.z);
        m_LastSimpleVelocity = velocity;
    }
    else
    {
        velocity = Vector3f(m_LastSimpleVelocity.x, m_VerticalSpeed, m_LastSimpleVelocity.z);
    }
    Move(velocity * dt);
    return IsGrounded();
}

void CharacterController::ApplyRootMotion(RootMotionData& motion)
{
    if (!GetEnabled())
        return;
    float dt = GetTimeManager().GetDeltaTime();
    PhysicsManager* manager = GetPhysicsManagerPointer();
    // SimpleMove adds to the same m_VerticalSpeed, so using both in one step counts gravity twice.
    m_VerticalSpeed += dt * (manager != nullptr ? manager->GetGravity().y : -9.81f);
    float weight = std::clamp(motion.gravityWeight, 0.0f, 1.0f);
    Vector3f displacement = motion.deltaPosition;
    // The weight blends the fall with the animation's own height change. With dt 0.02, speed -1,
    // deltaPosition.y 0.1 and weight 0.25 the result is -0.005 + 0.075 = 0.07. Weight 1 drops the
    // animated height, weight 0 drops the fall.
    displacement.y = dt * m_VerticalSpeed * weight + motion.deltaPosition.y * (1.0f - weight);
    Move(displacement);
    if (Transform* transform = GetTransform())
        transform->SetRotation(motion.targetRotation);
    motion.didApply = true;
}

template <class TransferFunction>
void CharacterController::Transfer(TransferFunction& transfer)
{
    // The collider's own fields (material, trigger, enabled) are not stored for this class.
    Component::Transfer(transfer);
    // The order of the calls is the stored layout. Only settings are listed; m_DetectCollisions,
    // the fall speed and the last collision flags are not stored.
    transfer.SetVersion(2);
    transfer.Transfer(m_Height, "m_Height", 2048);
    transfer.Transfer(m_Radius, "m_Radius", 2048);
    transfer.Transfer(m_SlopeLimit, "m_SlopeLimit", 2048);
    transfer.Transfer(m_StepOffset, "m_StepOffset", 2048);
    transfer.Transfer(m_SkinWidth, "m_SkinWidth", 2048);
    transfer.Transfer(m_MinMoveDistance, "m_MinMoveDistance");
    transfer.Transfer(m_Center, "m_Center");
}

IMPLEMENT_OBJECT_SERIALIZE(CharacterController)
