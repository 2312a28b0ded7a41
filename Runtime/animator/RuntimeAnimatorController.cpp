/*
 * Ties a controller to its users and to the clips it follows through two user lists.
 * RegisterClipDependencies rebuilds the clip links, and the destructor notifies the users before
 * both lists are emptied.
 */
#include "Runtime/animator/RuntimeAnimatorController.h"

#include "Runtime/animation/AnimationClip.h"
#include "Runtime/core/objects/MessageIdentifier.h"
#include "Runtime/serialize/TransferFunctions.h"

RuntimeAnimatorController::RuntimeAnimatorController(MemLabel label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_Users(this, label), m_Dependencies(this, label)
{
}

RuntimeAnimatorController::~RuntimeAnimatorController()
{
    // Sent before Clear, while there are still users to reach. The derived part is already
    // destroyed here, so a handler must not call the controller's pure virtual queries.
    m_Users.SendMessage(kOnDidModifyAnimatorController);
    m_Dependencies.Clear();
    m_Users.Clear();
}

void RuntimeAnimatorController::RegisterClassCallbacks()
{
    RegisterClassCallbacksOnce(kClassID, &RuntimeAnimatorController::RegisterClass, nullptr, nullptr, nullptr);
}

// The stored form is the named object's alone.
template <class TransferFunction>
void RuntimeAnimatorController::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

IMPLEMENT_OBJECT_SERIALIZE(RuntimeAnimatorController)

void RuntimeAnimatorController::RegisterClipDependencies()
{
    const AnimationClipReferences clips = GetClipsToRegister();
    m_Dependencies.Clear();
    m_Dependencies.Reserve(static_cast<int>(clips.size()));
    for (const PPtr<AnimationClip>& reference : clips)
    {
        // A reference that resolves to no clip is skipped, though the reserve above counted it.
        if (AnimationClip* clip = reference.Get())
            clip->AddMutualUser(m_Dependencies);
    }
}
