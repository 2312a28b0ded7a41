/*
 * Plays a wrapped controller with some clips exchanged, by forwarding the controller questions to
 * it and editing the clip list on the way back. m_Bindings caches the bindings of the edited list:
 * GetAnimationSetBindings builds them on demand, and DropClipSetBindings throws them away when a
 * change message arrives, the controller is replaced or the object dies. The answers come through
 * GetWrappedController, which refuses looping chains, so each has a case for having no controller.
 */
#include "Runtime/animator/AnimatorOverrideController.h"

#include "Runtime/animation/AnimationClip.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/objects/MessageIdentifier.h"
#include "Runtime/animator/ClipSetBindings.h"
#include "Runtime/serialize/TransferFunctions.h"

// Named, not anonymous: the engine builds in unity batches.
namespace override_controller
{
void HandleChange(Object* receiver, int, MessageData&)
{
    // Dropping is enough, because the next GetAnimationSetBindings call rebuilds; several changes
    // in a row cost one rebuild.
    static_cast<AnimatorOverrideController*>(receiver)->DropClipSetBindings();
}

void InitializeOverrideControllerClass()
{
    using Self = AnimatorOverrideController;
    RegisterMessageHandler(Self::kClassID, kOnDidModifyAnimatorController, &HandleChange,
                           kOnDidModifyAnimatorController.parameterType);
    RegisterMessageHandler(Self::kClassID, kOnDidModifyMotion, &HandleChange, kOnDidModifyMotion.parameterType);
}

const std::string& EmptyString()
{
    static const std::string empty;
    return empty;
}
}

template <class TransferFunction>
void AnimationClipOverride::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_OriginalClip);
    TRANSFER(m_OverrideClip);
}

AnimatorOverrideController::AnimatorOverrideController(MemLabel label, ObjectCreationMode mode)
    : RuntimeAnimatorController(label, mode), m_Allocator(label), m_ControllerUser(this)
{
}

AnimatorOverrideController::~AnimatorOverrideController()
{
    // First, while the allocator still exists: users must let go of the bindings before they are
    // freed. A virtual call in a destructor runs this class's own version, not a derived one's.
    DropClipSetBindings();
    m_ControllerUser.Clear();
    ClipOverrides().swap(m_Clips);
}

void AnimatorOverrideController::RegisterClassCallbacks()
{
    RuntimeAnimatorController::RegisterClassCallbacks();
    RegisterClassCallbacksOnce(kClassID, &AnimatorOverrideController::RegisterClass,
                               &override_controller::InitializeOverrideControllerClass, nullptr, nullptr);
}

template <class TransferFunction>
void AnimatorOverrideController::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Controller);
    TRANSFER(m_Clips);
}

IMPLEMENT_OBJECT_SERIALIZE(AnimatorOverrideController)

void AnimatorOverrideController::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // The link lets the wrapped controller's change messages reach HandleChange; a chain refused
    // as a loop is not joined.
    if (RuntimeAnimatorController* controller = GetWrappedController())
        controller->GetUsers().AddUser(m_ControllerUser);
    NotifyUsers(kOnDidModifyAnimatorController);
}

void AnimatorOverrideController::SetController(RuntimeAnimatorController* controller)
{
    m_ControllerUser.Clear();
    m_Controller = controller;
    DropClipSetBindings();
}

RuntimeAnimatorController* AnimatorOverrideController::GetWrappedController()
{
    RuntimeAnimatorController* controller = m_Controller.Get();
    // Overrides may wrap overrides; a chain that comes back here would ask itself forever.
    RuntimeAnimatorController* link = controller;
    // The depth limit catches loops that never pass through this object, such as this one wrapping
    // A, A wrapping B and B wrapping A. Up to 64 overrides may follow this one; a 65th is refused.
    for (int depth = 0; link != nullptr && link->GetClassIDVirtual() == kClassID; ++depth)
    {
        link = static_cast<AnimatorOverrideController*>(link)->m_Controller.Get();
        if (link == this || depth == kMaxWrappingDepth)
        {
            LogError("AnimatorOverrideController: the controllers it wraps wrap it in turn; it plays nothing",
                     GetInstanceID());
            return nullptr;
        }
    }
    return controller;
}

const dozidad::ControllerConstant* AnimatorOverrideController::GetControllerConstant()
{
    RuntimeAnimatorController* controller = GetWrappedController();
    return controller != nullptr ? controller->GetControllerConstant() : nullptr;
}

const ClipSetBindings* AnimatorOverrideController::GetAnimationSetBindings()
{
    // Without a controller constant the build leaves null, so callers must expect null, and each
    // further request tries again.
    if (m_Bindings == nullptr)
        BuildClipSetBindings();
    return m_Bindings;
}

const std::string& AnimatorOverrideController::StringFromID(uint32_t id)
{
    RuntimeAnimatorController* controller = GetWrappedController();
    return controller != nullptr ? controller->StringFromID(id) : override_controller::EmptyString();
}

AnimationClipReferences AnimatorOverrideController::GetAnimationClips()
{
    return SubstituteClips(true);
}

AnimationClipReferences AnimatorOverrideController::GetClipsToRegister()
{
    return SubstituteClips(false);
}

AnimationClipReferences AnimatorOverrideController::SubstituteClips(bool onlyResolved)
{
    RuntimeAnimatorController* controller = GetWrappedController();
    if (controller == nullptr)
        return {};
    // Already substituted when the wrapped controller is itself an override: if that one turns A
    // into B, a pair here must name B to have an effect.
    AnimationClipReferences clips = controller->GetAnimationClips();
    for (PPtr<AnimationClip>& clip : clips)
    {
        for (const AnimationClipOverride& pair : m_Clips)
        {
            if (pair.m_OriginalClip != clip)
                continue;
            if (!onlyResolved || pair.m_OverrideClip.Get() != nullptr)
                clip = pair.m_OverrideClip;
            // The first pair decides even when its override does not resolve. Stopping here also
            // keeps pairs from chaining: with A to B and B to C, clip A plays B, not C.
            break;
        }
    }
    return clips;
}

void AnimatorOverrideController::BuildClipSetBindings()
{
    DropClipSetBindings();
    RuntimeAnimatorController* controller = GetWrappedController();
    const dozidad::ControllerConstant* constant = controller != nullptr ? controller->GetControllerConstant() : nullptr;
    if (constant == nullptr)
    {
        ClipOverrides().swap(m_Clips);
        return;
    }
    RegisterClipDependencies();
    const AnimationClipReferences clips = GetAnimationClips();
    m_Bindings = ClipSetBindings::Build(constant, clips, m_Allocator);
}

void AnimatorOverrideController::DropClipSetBindings()
{
    if (m_Bindings == nullptr)
        return;
    // Animators playing this controller may hold the bindings: they let go first.
    ClipSetBindings* bindings = m_Bindings;
    // Cleared before the users are told, so that a drop re-entered from a handler returns at once
    // instead of freeing the same bindings twice.
    m_Bindings = nullptr;
    NotifyUsers(kOnDidModifyAnimatorController);
    ClipSetBindings::Destroy(bindings, m_Allocator);
}
