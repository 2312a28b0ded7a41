/*
 * Keeps the clip-set bindings in step with the controller constant and the clips they are built
 * from. Reading fills the constant and the clip list, and waking then links the clips and builds
 * the bindings. A changed clip arrives through the registered message handler, which drops the
 * bindings and raises m_RebuildBindings; GetAnimationSetBindings does the new build when asked. A
 * null m_Bindings therefore stands for a pending rebuild only while that flag is up.
 */
#include "Runtime/animator/AnimatorController.h"

#include "Runtime/animation/AnimationClip.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/objects/MessageIdentifier.h"
#include "Runtime/animator/AnimatorControllerChecks.h"
#include "Runtime/animator/ClipSetBindings.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace animator_controller
{
void HandleDidModifyMotion(Object* receiver, int, MessageData&)
{
    static_cast<AnimatorController*>(receiver)->OnDidModifyMotion();
}

void InitializeAnimatorControllerClass()
{
    RegisterMessageHandler(AnimatorController::kClassID, kOnDidModifyMotion, &HandleDidModifyMotion,
                           kOnDidModifyMotion.parameterType);
}
}

AnimatorController::AnimatorController(MemLabel label, ObjectCreationMode mode)
    : RuntimeAnimatorController(label, mode), m_BindingAllocator(label)
{
}

AnimatorController::~AnimatorController()
{
    NotifyUsers(kOnDidModifyAnimatorController);
    m_Owner.GetTOS().clear();
    DestroyBindings();
    m_Owner.Reset();
    // The swap leaves the list empty, and its old contents die with the temporary at the end of
    // this statement.
    AnimationClipReferences().swap(m_AnimationClips);
}

void AnimatorController::RegisterClassCallbacks()
{
    RuntimeAnimatorController::RegisterClassCallbacks();
    RegisterClassCallbacksOnce(kClassID, &AnimatorController::RegisterClass,
                               &animator_controller::InitializeAnimatorControllerClass, nullptr, nullptr);
}

void AnimatorController::OnDidModifyMotion()
{
    NotifyUsers(kOnDidModifyAnimatorController);
    // A second clip change before the next request ends here and leaves the pending rebuild
    // pending.
    if (m_Bindings == nullptr)
        return;
    // Not built again here: a clip dying in a destruction batch sends this under the object
    // map's lock, and building reads the clips through the persistent manager, whose lock the
    // loading thread takes before the map's.
    DestroyBindings();
    m_RebuildBindings = true;
}

const ClipSetBindings* AnimatorController::GetAnimationSetBindings()
{
    if (m_RebuildBindings)
    {
        m_RebuildBindings = false;
        BuildBindings();
    }
    return m_Bindings;
}

void AnimatorController::BuildBindings()
{
    // Overwrites m_Bindings without destroying what it held, so callers must come with a null
    // pointer.
    m_Bindings = ClipSetBindings::Build(m_Owner.GetConstant(), GetAnimationClips(), m_BindingAllocator);
}

void AnimatorController::DestroyBindings()
{
    ClipSetBindings::Destroy(m_Bindings, m_BindingAllocator);
    m_Bindings = nullptr;
}

template <class TransferFunction>
void AnimatorController::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    // The constant holds no references: a remapping walk visits the clips alone.
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
        m_Owner.Transfer(transfer, "m_ControllerSize", "m_Controller");
    // Must be read before the check below, which bounds the leaf clip ranges by the size of this
    // list.
    transfer.Transfer(m_AnimationClips, "m_AnimationClips");
    transfer.Align();
    if constexpr (TransferFunction::IsReading())
    {
        // The evaluation trusts the constant's indices: the file's are checked here, once.
        if (dozidad::ControllerConstant* constant = m_Owner.GetConstant())
            CheckControllerConstantIndices(*constant, static_cast<uint32_t>(m_AnimationClips.size()), GetInstanceID());
    }
}

IMPLEMENT_OBJECT_SERIALIZE(AnimatorController)

void AnimatorController::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // A pending rebuild is left to the next request: building here would leave the flag up, and
    // that request would build again over live bindings and lose them.
    if (m_Bindings != nullptr || m_RebuildBindings || m_Owner.GetConstant() == nullptr)
        return;
    RegisterClipDependencies();
    BuildBindings();
}
