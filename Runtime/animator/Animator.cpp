/*
 * Drives one animator component: it ties an avatar and a controller to runtime memory, gives
 * access to parameters and states, and decides when the animator is updated. Changing the avatar,
 * the controller or one of their assets releases the runtime data, and PrepareForUpdate builds it
 * again. Registration with AnimatorManager follows the controller and the active state, while
 * renderer events drive visibility. Parameter calls write straight into the controller memory;
 * GotoState only leaves a request for the next evaluation. The recorder stores copies of the
 * avatar memory and puts one back in place of the live memory for playback.
 */
#include "Runtime/animator/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/objects/MessageIdentifier.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/animator/AnimatorManager.h"
#include "Runtime/animator/Avatar.h"
#include "Runtime/animator/AnimatorController.h"
#include "Runtime/animator/DozidadAnimation.h"
#include "Runtime/dozidad/runtime/AnimationSet.h"
#include "Runtime/dozidad/runtime/AnimatorMemory.h"
#include "Runtime/dozidad/runtime/ControllerConstant.h"
#include "Runtime/dozidad/runtime/ControllerEvaluation.h"
#include "Runtime/dozidad/runtime/ValueArray.h"
#include "Runtime/persistence/GlobalManagerLoading.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace
{
// Values of ValueConstant::m_Type the parameters use.
constexpr uint32_t kIntParameter = 3;
constexpr uint32_t kBoolParameter = 4;
constexpr uint32_t kTriggerParameter = 9;
// The stored field flag of the two root-motion and hierarchy bools.
constexpr uint32_t kAnimatorBoolMetaFlag = 0x800000;
constexpr int kRendererClassID = 25;
}

// A zero length gives 0 without hashing. GotoState treats the state hash 0 specially: with layer
// -1 it means layer 0 and no search is made.
uint32_t AnimatorStringToHash(const char* text, size_t length)
{
    return length == 0 ? 0u : dozidad::StringToHash(text, length);
}

// The order of the calls and the Align after the first bool belong to the stored layout: moving
// one of them would shift the fields read after it from binary data. Speed, recorder state and
// runtime data are not stored.
template <class TransferFunction>
void Animator::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Avatar, "m_Avatar");
    transfer.Transfer(m_Controller, "m_Controller");
    transfer.Transfer(m_CullingMode, "m_CullingMode");
    transfer.Transfer(m_UpdateMode, "m_UpdateMode");
    transfer.Transfer(m_ApplyRootMotion, "m_ApplyRootMotion", kAnimatorBoolMetaFlag);
    transfer.Align();
    transfer.Transfer(m_HasTransformHierarchy, "m_HasTransformHierarchy", kAnimatorBoolMetaFlag);
    transfer.Transfer(m_AllowConstantClipSamplingOptimization, "m_AllowConstantClipSamplingOptimization");
}

IMPLEMENT_OBJECT_SERIALIZE(Animator)

Animator::Animator(MemLabel label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_Allocator(dozidad::memory::kAnimationMemLabel), m_AvatarUser(this),
      m_ControllerUser(this), m_AvatarPlayback(dozidad::memory::kAnimationMemLabel)
{
}

Animator::~Animator()
{
    // The renderers hold this animator's address as the user data of their events, so they must be
    // unhooked here; otherwise a later visibility change would call into a destroyed object.
    ReleaseRuntimeData();
    ClearCullingRenderers();
    m_AvatarUser.Clear();
    m_ControllerUser.Clear();
}

// ---------------------------------------------------------------------------------------------
// Class set-up

namespace
{
// The message carries the change mask in its integer field; OnTransformChanged reads its bits.
void HandleTransformChanged(Object* receiver, int, MessageData& data)
{
    static_cast<Animator*>(receiver)->OnTransformChanged(static_cast<uint32_t>(data.data));
}

// Shared by the controller, motion and avatar messages. The runtime data is built from those
// assets, so it is dropped whole rather than patched.
void HandleAssetModified(Object* receiver, int, MessageData&)
{
    static_cast<Animator*>(receiver)->ReleaseRuntimeData();
}

// The added component travels as a pointer stored in the message's integer field.
void HandleComponentAdded(Object* receiver, int, MessageData& data)
{
    static_cast<Animator*>(receiver)->OnComponentAdded(reinterpret_cast<Component*>(data.data));
}

void InitializeAnimatorClass()
{
    RegisterMessageHandler(Animator::kClassID, kOnTransformChanged, &HandleTransformChanged, kMessageParameterInt);
    RegisterMessageHandler(Animator::kClassID, kOnDidModifyAnimatorController, &HandleAssetModified,
                           kOnDidModifyAnimatorController.parameterType);
    RegisterMessageHandler(Animator::kClassID, kOnDidModifyMotion, &HandleAssetModified,
                           kOnDidModifyMotion.parameterType);
    RegisterMessageHandler(Animator::kClassID, kOnDidModifyAvatar, &HandleAssetModified,
                           kOnDidModifyAvatar.parameterType);
    RegisterMessageHandler(Animator::kClassID, kOnDidAddComponent, &HandleComponentAdded,
                           kOnDidAddComponent.parameterType);
    // Both managers exist from class initialisation to class cleanup; CleanupAnimatorClass
    // destroys them in the same order.
    AnimatorManager::Create();
    DozidadAnimation::Create();
}

void CleanupAnimatorClass()
{
    AnimatorManager::Destroy();
    DozidadAnimation::Destroy();
}
}

void Animator::RegisterClassCallbacks()
{
    RegisterClassCallbacksOnce(kClassID, &Animator::RegisterClass, &InitializeAnimatorClass, nullptr,
                               &CleanupAnimatorClass);
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void Animator::Reset()
{
    // The avatar, the controller and the constant clip option are not reset here, only the two
    // modes and the two hierarchy and root-motion bools.
    Super::Reset();
    m_CullingMode = kAnimatorAlwaysAnimate;
    m_UpdateMode = kAnimatorUpdateNormal;
    m_ApplyRootMotion = true;
    m_HasTransformHierarchy = true;
}

void Animator::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Behaviour::AwakeFromLoad(mode);
    // Loading can change the update mode while the animator still sits in the list of the old one.
    // An animator in the frame list whose loaded mode is AnimatePhysics has m_FixedListIndex -1,
    // so it is taken out here and SyncManagerRegistration at the end registers it again.
    const bool wantsFrameList = m_UpdateMode == kAnimatorUpdateNormal || m_UpdateMode == kAnimatorUpdateUnscaledTime;
    const bool wantsFixedList = m_UpdateMode == kAnimatorUpdateAnimatePhysics;
    const bool inWantedList = (wantsFrameList && m_FrameListIndex != -1) || (wantsFixedList && m_FixedListIndex != -1);
    if (!inWantedList)
        RemoveFromManager();
    BuildRuntimeData();
    RefreshCullingRenderers();
    SyncManagerRegistration();
}

void Animator::Deactivate(DeactivateOperation operation)
{
    // The renderers are unhooked along with the release, so an inactive animator gets no
    // visibility events. AwakeFromLoad is the counterpart that builds the data and collects the
    // renderers again.
    Behaviour::Deactivate(operation);
    ReleaseRuntimeData();
    ClearCullingRenderers();
}

void Animator::AddToManager()
{
    // The manager lives only between class initialisation and cleanup, so a null pointer means
    // there is nothing to register with.
    if (AnimatorManager* manager = GetAnimatorManagerPtr())
        manager->AddAnimator(*this);
}

void Animator::RemoveFromManager()
{
    if (AnimatorManager* manager = GetAnimatorManagerPtr())
        manager->RemoveAnimator(*this);
}

void Animator::SyncManagerRegistration()
{
    // The rule is: registered exactly when a controller is assigned and the behaviour is active.
    // The instance ID is tested, not the object, so an assigned controller that does not resolve
    // still counts. Calling this again without a change does nothing.
    const bool shouldBeRegistered = m_Controller.GetInstanceID() != 0 && IsAddedToManager();
    if (IsInManager() && !shouldBeRegistered)
        RemoveFromManager();
    else if (shouldBeRegistered && !IsInManager())
        AddToManager();
}

void Animator::SetSpeed(float speed)
{
    // Every prepass scales its step by the speed: one that is not finite would leave every state
    // time, and so the pose, NaN for good.
    if (!std::isfinite(speed))
    {
        LogError(FormatString("Animator.speed cannot be %g: the animator keeps its speed of %g", speed, m_Speed),
                 GetInstanceID());
        return;
    }
    // Zero and negative speeds are accepted. A negative one in record mode makes IsPlayingBack
    // true, which also blocks parameter writes.
    m_Speed = speed;
}

Avatar* Animator::GetAvatar() const
{
    return m_Avatar.Get();
}

// Registration is not synchronised here, because it depends on the controller and not on the
// avatar.
void Animator::SetAvatar(Avatar* avatar)
{
    m_Avatar = PPtr<Avatar>(avatar);
    ReleaseRuntimeData();
}

RuntimeAnimatorController* Animator::GetRuntimeAnimatorController() const
{
    return m_Controller.Get();
}

// There is no test for the same controller, so assigning the current one also releases the runtime
// data. The synchronisation comes after the assignment because it reads the new controller's ID.
void Animator::SetRuntimeAnimatorController(RuntimeAnimatorController* controller)
{
    m_Controller = PPtr<RuntimeAnimatorController>(controller);
    ReleaseRuntimeData();
    SyncManagerRegistration();
}

// Keeps the root transform in the avatar memory in step with the scene. Only the parts named by
// the mask are read: bit 1 is position, 2 rotation and 8 scale, so a mask of 9 refreshes position
// and scale and leaves the rotation.
void Animator::OnTransformChanged(uint32_t changeMask)
{
    if (!HasControllerMemory())
        return;
    GameObject* gameObject = GetGameObject();
    Transform* transform = gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransformComponent()) : nullptr;
    if (transform == nullptr)
        return;
    dozidad::xform& avatarX = m_RuntimeData.avatarMemory->m_AvatarX;
    if ((changeMask & 1) != 0)
    {
        const Vector3f position = transform->GetPosition();
        avatarX.t = dozidad::float4{position.x, position.y, position.z, 0.0f};
    }
    if ((changeMask & 2) != 0)
    {
        const Quaternionf rotation = transform->GetRotation();
        avatarX.q = dozidad::float4{rotation.x, rotation.y, rotation.z, rotation.w};
    }
    if ((changeMask & 8) != 0)
    {
        const Vector3f scale = transform->GetWorldScaleLossy();
        avatarX.s = dozidad::float4{scale.x, scale.y, scale.z, 1.0f};
    }
}

// Null both when there is no avatar memory and when that memory has no controller part, so callers
// need a single test.
dozidad::ControllerMemory* Animator::GetControllerMemory() const
{
    return m_RuntimeData.avatarMemory != nullptr ? m_RuntimeData.avatarMemory->m_ControllerMemory.Get() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Parameters

bool Animator::IsPlayingBack() const
{
    // Playback has two forms: the explicit mode, and recording with a negative speed, which runs
    // back through the recorded frames.
    return m_RecorderMode == kRecorderModePlayback || (m_RecorderMode == kRecorderModeRecord && m_Speed < 0.0f);
}

// Gives the position in the controller's common value list, which holds the parameters of all
// types. It is not yet an index into the bool or int array; CheckParameterType makes that step.
ParameterStatus Animator::FindParameterEntry(uint32_t id, int32_t& found) const
{
    if (GetControllerMemory() == nullptr || m_RuntimeData.controllerConstant == nullptr)
        return kParameterNotInitialized;
    found = dozidad::FindValueIndex(m_RuntimeData.controllerConstant->m_Values.Get(), id);
    return found == -1 ? kParameterDoesNotExist : kParameterOK;
}

// Turns a list position into an index within the array of its type: the fifth parameter (found =
// 4) that is the second int has m_Index 1 and lives in m_IntValues[1]. The position must come from
// a successful FindParameterEntry.
ParameterStatus Animator::CheckParameterType(int32_t found, uint32_t type, bool triggerToo, int32_t& index) const
{
    const dozidad::ValueConstant& entry = m_RuntimeData.controllerConstant->m_Values.Get()->m_ValueArray.Get()[found];
    // With triggerToo a trigger passes as a bool, as both are kept in the bool array.
    if (entry.m_Type != type && !(triggerToo && entry.m_Type == kTriggerParameter))
        return kParameterTypeMismatch;
    index = static_cast<int32_t>(entry.m_Index);
    return kParameterOK;
}

// The checks run in a fixed order and the first failure is reported: playback, existence, curve
// control, type. A parameter driven by a curve therefore reports the curve even when the type is
// wrong too.
ParameterStatus Animator::FindWritableParameter(uint32_t id, uint32_t type, bool triggerToo, int32_t& index) const
{
    if (IsPlayingBack())
        return kParameterRecorderPlayback;
    int32_t found = -1;
    const ParameterStatus status = FindParameterEntry(id, found);
    if (status != kParameterOK)
        return status;
    // The curve table is indexed by the list position, not by the typed index, and -1 marks a
    // parameter without a curve. A write to a parameter driven by a curve is refused.
    const dozidad::animation::AnimationSet* set = m_RuntimeData.animationSet;
    if (set != nullptr && set->m_ParameterToCurve != nullptr && static_cast<uint32_t>(found) < set->m_ParameterCount &&
        set->m_ParameterToCurve[found] != -1)
        return kParameterControlledByCurve;
    return CheckParameterType(found, type, triggerToo, index);
}

// Reading skips the playback and curve checks: the values in the memory can be read in both cases.
ParameterStatus Animator::FindReadableParameter(uint32_t id, uint32_t type, bool triggerToo, int32_t& index) const
{
    int32_t found = -1;
    const ParameterStatus status = FindParameterEntry(id, found);
    return status != kParameterOK ? status : CheckParameterType(found, type, triggerToo, index);
}

ParameterStatus Animator::SetBoolByID(uint32_t id, bool value)
{
    int32_t index = -1;
    // Index is valid only when the status is OK. That status also proves that the controller
    // memory exists, so it is used below without another test. Triggers are set through here too.
    const ParameterStatus status = FindWritableParameter(id, kBoolParameter, true, index);
    if (status == kParameterOK)
        GetControllerMemory()->m_Values->m_BoolValues.Get()[index] = value;
    return status;
}

ParameterStatus Animator::SetIntegerByID(uint32_t id, int32_t value)
{
    int32_t index = -1;
    // Only an int parameter matches; a bool or trigger gives a type mismatch and nothing is
    // written.
    const ParameterStatus status = FindWritableParameter(id, kIntParameter, false, index);
    if (status == kParameterOK)
        GetControllerMemory()->m_Values->m_IntValues.Get()[index] = value;
    return status;
}

ParameterStatus Animator::GetBoolByID(uint32_t id, bool& value) const
{
    // The output is set first, so a caller that ignores the status reads false and not an old
    // value.
    value = false;
    int32_t index = -1;
    const ParameterStatus status = FindReadableParameter(id, kBoolParameter, true, index);
    if (status == kParameterOK)
        value = GetControllerMemory()->m_Values->m_BoolValues.Get()[index];
    return status;
}

ParameterStatus Animator::GetInteger(uint32_t id, int32_t& value) const
{
    // Any failure leaves 0 in the output; the status tells it apart from a stored 0.
    value = 0;
    int32_t index = -1;
    const ParameterStatus status = FindReadableParameter(id, kIntParameter, false, index);
    if (status == kParameterOK)
        value = GetControllerMemory()->m_Values->m_IntValues.Get()[index];
    return status;
}

// Statuses without a text of their own, such as not initialised or recorder playback, give an
// empty string, so an empty result does not mean success.
std::string Animator::FormatParameterError(ParameterStatus status, const std::string& name)
{
    switch (status)
    {
    case kParameterTypeMismatch:
        return "Parameter type '" + name + "' does not match.";
    case kParameterDoesNotExist:
        return "Parameter '" + name + "' does not exist.";
    case kParameterControlledByCurve:
        return "Parameter '" + name + "' is controlled by a curve.";
    default:
        return std::string();
    }
}

// ---------------------------------------------------------------------------------------------
// States

bool Animator::ValidateLayerIndex(int layer) const
{
    // The sign is tested before the cast, since -1 as an unsigned number would be huge. With two
    // layers 0 and 1 pass. A null controller constant fails as well, so after true the caller may
    // use the constant.
    if (layer < 0 || m_RuntimeData.controllerConstant == nullptr ||
        static_cast<uint32_t>(layer) >= m_RuntimeData.controllerConstant->m_LayerCount)
    {
        LogError("Invalid Layer Index", GetInstanceID());
        return false;
    }
    return true;
}

// Returns the first layer whose state machine has the hash, or -1. The controller constant must
// exist.
int Animator::FindStateLayer(uint32_t stateHash) const
{
    const dozidad::ControllerConstant& controller = *m_RuntimeData.controllerConstant;
    for (uint32_t i = 0; i < controller.m_LayerCount; ++i)
    {
        const dozidad::statemachine::LayerConstant& layer = *controller.m_LayerArray.Get()[i].Get();
        // A layer with a motion set index other than 0 is synchronised and GotoState refuses it,
        // so it must not be the answer here.
        if (layer.m_StateMachineMotionSetIndex != 0 || layer.m_StateMachineIndex >= controller.m_StateMachineCount)
            continue;
        const dozidad::statemachine::StateMachineConstant& machine =
            *controller.m_StateMachineArray.Get()[layer.m_StateMachineIndex].Get();
        if (dozidad::FindStateIndex(machine, stateHash) != -1)
            return static_cast<int>(i);
    }
    return -1;
}

// Checks the target and leaves a request in the input; the state itself changes when the animator
// is next evaluated. Every failure returns before anything is written, so a refused call leaves an
// earlier request standing.
void Animator::GotoState(int layer, uint32_t stateHash, float normalizedTime, float transitionDuration,
                         float transitionTime)
{
    dozidad::ControllerMemory* memory = GetControllerMemory();
    if (memory == nullptr || m_RuntimeData.controllerConstant == nullptr)
        return;
    // Layer -1 asks for a search by state. If none is found the layer stays -1, and
    // ValidateLayerIndex below ends the call.
    if (layer == -1)
    {
        if (stateHash == 0)
            layer = 0;
        else
        {
            layer = FindStateLayer(stateHash);
            if (layer == -1)
                LogError("Animator.GotoState: State could not be found", GetInstanceID());
        }
    }
    if (!ValidateLayerIndex(layer))
        return;
    // Only minus infinity means something (do not restart); NaN or plus infinity would become the
    // state's time and every later one, and the pose would be NaN for good.
    if (std::isnan(normalizedTime) || normalizedTime == std::numeric_limits<float>::infinity())
    {
        LogError(FormatString("Animator.GotoState: normalized time %g is not finite: the state is not changed",
                              normalizedTime),
                 GetInstanceID());
        return;
    }
    const dozidad::ControllerConstant& controller = *m_RuntimeData.controllerConstant;
    const dozidad::statemachine::LayerConstant& layerConstant = *controller.m_LayerArray.Get()[layer].Get();
    if (layerConstant.m_StateMachineIndex >= controller.m_StateMachineCount)
    {
        LogError("Animator.GotoState: Cannot find statemachine", GetInstanceID());
        return;
    }
    if (layerConstant.m_StateMachineMotionSetIndex != 0)
    {
        LogError("Calling Animator.GotoState on Synchronize layer", GetInstanceID());
        return;
    }
    // With minus infinity a state that is already current goes on undisturbed, whether the hash
    // given is that of its path or of its name. Any other state starts at time 0. Only the current
    // state is compared, not the target of a running transition.
    if (std::isinf(normalizedTime) && normalizedTime < 0.0f)
    {
        ScriptRecords::AnimatorStateInfo info{};
        if (GetAnimatorStateInfo(layer, true, info) &&
            (static_cast<uint32_t>(info.m_Path) == stateHash || static_cast<uint32_t>(info.m_Name) == stateHash))
            return;
        normalizedTime = 0.0f;
    }
    // The flag belongs to the state machine but the request to the layer, so the two use different
    // indices. A layer has one request slot: a second call before the evaluation replaces the
    // first.
    memory->m_StateMachineMemory.Get()[layerConstant.m_StateMachineIndex]->m_ActiveGotoState = true;
    dozidad::GotoStateRequest& request = m_RuntimeData.avatarInput->m_GotoStateRequestArray[layer];
    request.m_StateID = stateHash;
    request.m_NormalizedTime = normalizedTime;
    request.m_TransitionDuration = transitionDuration;
    request.m_TransitionTime = transitionTime;
}

// Fills info only when it returns true. The next state (current = false) can be asked for only
// during a transition.
bool Animator::GetAnimatorStateInfo(int layer, bool current, ScriptRecords::AnimatorStateInfo& info)
{
    if (!ValidateLayerIndex(layer))
        return false;
    const dozidad::ControllerMemory* memory = GetControllerMemory();
    if (memory == nullptr)
        return false;
    const dozidad::ControllerConstant& controller = *m_RuntimeData.controllerConstant;
    const dozidad::statemachine::LayerConstant& layerConstant = *controller.m_LayerArray.Get()[layer].Get();
    // The index is checked against the constant and against the memory, because both arrays are
    // read with it below.
    if (layerConstant.m_StateMachineIndex >= controller.m_StateMachineCount ||
        layerConstant.m_StateMachineIndex >= memory->m_StateMachineCount)
        return false;
    const dozidad::statemachine::StateMachineConstant& machine =
        *controller.m_StateMachineArray.Get()[layerConstant.m_StateMachineIndex].Get();
    const dozidad::StateMachineMemory& machineMemory =
        *memory->m_StateMachineMemory.Get()[layerConstant.m_StateMachineIndex].Get();
    if (!current && !machineMemory.m_InTransition)
        return false;
    const uint32_t stateIndex = current ? machineMemory.m_CurrentStateIndex : machineMemory.m_NextStateIndex;
    // Guards the state array against an index that names no state of this machine.
    if (stateIndex >= machine.m_StateConstantCount)
        return false;
    const dozidad::statemachine::StateConstant& state = *machine.m_StateConstantArray.Get()[stateIndex].Get();
    // The hashes are unsigned but the script record holds signed ints. The bits are kept:
    // 0xFFFFFFFF becomes -1, and GotoState casts back before comparing.
    info.m_Name = static_cast<int32_t>(state.m_NameID);
    info.m_Path = static_cast<int32_t>(state.m_PathID);
    info.m_NormalizedTime = current ? machineMemory.m_CurrentStatePreviousTime : machineMemory.m_NextStatePreviousTime;
    info.m_Length = current ? machineMemory.m_CurrentStateDuration : machineMemory.m_NextStateDuration;
    info.m_Tag = static_cast<int32_t>(state.m_TagID);
    info.m_Loop = state.m_Loop ? 1 : 0;
    return true;
}

void Animator::UpdateImmediate(float deltaTime)
{
    // A step that is not finite would leave every state time, and so the pose, NaN for good.
    if (!std::isfinite(deltaTime))
    {
        LogError(FormatString("Animator.Update cannot advance by %g seconds: the animator is not updated", deltaTime),
                 GetInstanceID());
        return;
    }
    // The step is given as the unscaled one too: the pass takes that for an UnscaledTime animator,
    // which would otherwise not move at all, though the step is meant whatever the update mode.
    Animator* self = this;
    // The third argument asks for the prepass, which advances the states; SetVisible passes it
    // only for an animator that never ran one.
    AnimatorManager::UpdatePass(&self, 1, true, true, deltaTime, deltaTime);
}

// ---------------------------------------------------------------------------------------------
// Culling

void Animator::ClearCullingRenderers()
{
    // Each AddEvent in RefreshCullingRenderers is undone here with the same function and user data
    // before the list is emptied.
    for (Renderer* renderer : m_CullingRenderers)
        renderer->RemoveEvent(&Animator::OnRendererEvent, this);
    m_CullingRenderers.clear();
}

namespace
{
// Walks the hierarchy depth first, the root included, and takes at most one renderer from each
// game object.
void CollectCullingRenderers(Transform& transform, std::vector<Renderer*>& renderers)
{
    if (GameObject* gameObject = transform.GetGameObject())
    {
        if (Component* component = gameObject->QueryComponentDerivedFrom(kRendererClassID))
            renderers.push_back(static_cast<Renderer*>(component));
    }
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        CollectCullingRenderers(transform.GetChild(i), renderers);
}
}

void Animator::RefreshCullingRenderers()
{
    GameObject* gameObject = GetGameObject();
    // An inactive animator keeps what it has; AwakeFromLoad calls this again.
    if (gameObject == nullptr || !gameObject->IsActive())
        return;
    // The old list goes first, so a renderer found again is not hooked twice and a change of
    // culling mode leaves no events behind.
    ClearCullingRenderers();
    if (m_CullingMode == kAnimatorAlwaysAnimate)
    {
        m_Visible = true;
        return;
    }
    // In any other culling mode no renderer is watched and m_Visible keeps its value.
    if (m_CullingMode != kAnimatorBasedOnRenderers)
        return;
    if (Transform* root = static_cast<Transform*>(gameObject->GetTransformComponent()))
        CollectCullingRenderers(*root, m_CullingRenderers);
    for (Renderer* renderer : m_CullingRenderers)
        renderer->AddEvent(&Animator::OnRendererEvent, this);
    // Without a renderer nothing can ever make the animator visible.
    if (m_CullingRenderers.empty())
        m_Visible = false;
}

// False for an empty list, which agrees with RefreshCullingRenderers.
bool Animator::AnyCullingRendererVisible() const
{
    return std::any_of(m_CullingRenderers.begin(), m_CullingRenderers.end(),
                       [](const Renderer* renderer) { return renderer->IsVisibleInScene(); });
}

void Animator::OnRendererEvent(void* userData, Object* object, int eventKind)
{
    Animator& animator = *static_cast<Animator*>(userData);
    // One renderer coming into view is enough to show the animator. One going out of view is not
    // enough to hide it: with three renderers, two may still be visible, so all of them are asked.
    if (eventKind == 0)
        animator.SetVisible(true);
    else if (eventKind == 1)
        animator.SetVisible(animator.AnyCullingRendererVisible());
    else if (eventKind == kObjectEventWillDestroy)
    {
        // The dying renderer leaves the list before visibility is worked out again, so it is
        // neither queried nor unhooked later. The last entry fills its place, as the order of the
        // list has no meaning.
        std::vector<Renderer*>& renderers = animator.m_CullingRenderers;
        auto found = std::find(renderers.begin(), renderers.end(),
                               static_cast<Renderer*>(static_cast<Component*>(object)));
        if (found != renderers.end())
        {
            *found = renderers.back();
            renderers.pop_back();
        }
        animator.SetVisible(animator.AnyCullingRendererVisible());
    }
}

void Animator::SetVisible(bool visible)
{
    const bool wasVisible = m_Visible;
    m_Visible = visible;
    // Only the step from hidden to visible in play mode goes on; hiding, or being shown again,
    // just stores the flag.
    if (wasVisible || !visible || !IsPlayModeActive())
        return;
    TimeManager* time = GetTimeManagerPointer();
    const float deltaTime = time != nullptr ? time->GetDeltaTime() : 0.0f;
    // PrepareForUpdate is tested last, so no data is built for an animator that would not be
    // updated anyway. After it succeeds the avatar memory can be used.
    if (deltaTime == 0.0f || !IsInManager() || !PrepareForUpdate())
        return;
    // Coming into view: posed in this same frame, with a prepass only if it never ran one.
    dozidad::AvatarMemory& memory = *m_RuntimeData.avatarMemory;
    // The flag is saved before it is overwritten, because the old value decides whether the pass
    // below runs the prepass. An animator that has run before is posed without advancing its
    // states a second time.
    const bool firstEval = memory.m_FirstEval;
    memory.m_FirstEval = true;
    memory.m_SkeletonPoseOutputReady = false;
    Animator* self = this;
    AnimatorManager::UpdatePass(&self, 1, firstEval, true, deltaTime, 0.0f);
}

void Animator::OnComponentAdded(Component* component)
{
    // The whole list is built anew rather than extended, which keeps one hook per renderer. Other
    // components and a null pointer are ignored.
    if (component != nullptr && component->IsDerivedFromClass(kRendererClassID))
        RefreshCullingRenderers();
}

// ---------------------------------------------------------------------------------------------
// Recorder

void Animator::SetPlaybackTime(float time)
{
    // The time less the frame's reaches the evaluation as its delta time: one that is not finite
    // would leave the state times and the pose NaN.
    if (!std::isfinite(time))
    {
        LogError(FormatString("The Animator's playback time %g is not finite and is ignored", time), GetInstanceID());
        return;
    }
    // The time is stored in every mode, but a frame is loaded only in playback mode. PlaybackFrame
    // may then set the stored time back to 0 if it finds no usable frame.
    m_PlaybackTime = time;
    if (m_RecorderMode == kRecorderModePlayback)
        PlaybackFrame(time);
}

void Animator::SetInputDeltaTime(float deltaTime)
{
    // Recording with a negative speed steps back through the frames: at time 2.0 with speed -1 and
    // a step of 0.5 the frame for 1.5 is loaded. This comes before the null test because
    // PlaybackFrame can build the input.
    if (m_RecorderMode == kRecorderModeRecord && m_Speed < 0.0f)
        PlaybackFrame(m_AvatarPlayback.GetCurrentTime() + m_Speed * deltaTime);
    if (m_RuntimeData.avatarInput == nullptr)
        return;
    if (IsPlayingBack())
    {
        // In playback the step is what lies between the loaded frame and the time asked for. It is
        // used once and cleared, so a further evaluation does not move past that time. Otherwise
        // the step is scaled: speed 2 and 0.02 s give 0.04.
        m_RuntimeData.avatarInput->m_DeltaTime = m_PlaybackRemainder;
        m_PlaybackRemainder = 0.0f;
    }
    else
        m_RuntimeData.avatarInput->m_DeltaTime = m_Speed * deltaTime;
}

// Turns the live memory, made of separate allocations, into one block that can be overwritten by a
// byte copy and freed by one call. A snapshotSize other than 0 marks memory that already has this
// form.
void Animator::CompactMemory()
{
    if (m_RuntimeData.snapshotSize != 0 || m_RuntimeData.avatarMemory == nullptr)
        return;
    const dozidad::AvatarMemorySnapshot snapshot = dozidad::SnapshotAvatarMemory(*m_RuntimeData.avatarMemory, m_Allocator);
    // Without a block the live memory stays in use as it was.
    if (snapshot.block == nullptr)
        return;
    // The controller memory is reached through the avatar memory, so it must be destroyed before
    // that is freed. The snapshot was taken earlier and already holds the contents of both.
    dozidad::ControllerMemory* controllerMemory = GetControllerMemory();
    if (controllerMemory != nullptr)
        dozidad::DestroyControllerMemory(controllerMemory, m_Allocator);
    m_Allocator.Deallocate(m_RuntimeData.avatarMemory);
    m_RuntimeData.avatarMemory = static_cast<dozidad::AvatarMemory*>(snapshot.block);
    m_RuntimeData.snapshotSize = snapshot.size;
}

void Animator::PlaybackFrame(float time)
{
    // Without a frame for this time the live memory is left alone, and both playback values go
    // back to 0.
    const AvatarPlayback::Frame* frame = m_AvatarPlayback.FindFrame(time);
    if (frame == nullptr)
    {
        m_PlaybackRemainder = 0.0f;
        m_PlaybackTime = 0.0f;
        return;
    }
    // A frame stands in for the live memory alone: the records the evaluation reads beside it
    // (input, workspace, constants) are built first when they were released since, and the frame
    // must have their shape. One recorded under another controller or avatar would be evaluated
    // past its ends.
    if (m_RuntimeData.avatarInput == nullptr)
        PrepareForUpdate();
    const auto* recorded = static_cast<const dozidad::AvatarMemory*>(frame->snapshot);
    if (!HasControllerMemory() || !dozidad::HaveSameLayout(*recorded, *m_RuntimeData.avatarMemory))
    {
        // The error is for a frame of another shape. An animator without controller memory skips
        // the playback silently, as it has nothing to compare with.
        if (HasControllerMemory())
            LogError("The Animator's recorded frame was made with another controller or avatar and is not played back",
                     GetInstanceID());
        m_PlaybackRemainder = 0.0f;
        m_PlaybackTime = 0.0f;
        return;
    }
    CompactMemory();
    m_PlaybackTime = time;
    // The frame is one self-relative block: a byte copy is a working memory wherever it lands.
    void* block = m_RuntimeData.avatarMemory;
    // The current block is reused when it is large enough: a frame of 3000 bytes fits a block of
    // 4096. A larger frame gets a new block of exactly its size.
    if (block == nullptr || m_RuntimeData.snapshotSize < frame->size)
    {
        m_Allocator.Deallocate(block);
        block = m_Allocator.Allocate(frame->size, 16);
        m_RuntimeData.snapshotSize = block != nullptr ? frame->size : 0;
    }
    // The old block is already freed at this point, so the pointer must be cleared; the animator
    // then counts as having no memory.
    if (block == nullptr)
    {
        m_RuntimeData.avatarMemory = nullptr;
        m_PlaybackRemainder = 0.0f;
        m_PlaybackTime = 0.0f;
        return;
    }
    // The frame is copied, not used in place, because evaluation changes the memory and the
    // recorded frame must stay as it was for the next playback.
    std::memcpy(block, frame->snapshot, frame->size);
    m_RuntimeData.avatarMemory = static_cast<dozidad::AvatarMemory*>(block);
    m_RuntimeData.snapshotSize = frame->size;
    // The rest between frame and request is kept for SetInputDeltaTime: asking for 1.25 with a
    // frame at 1.2 leaves 0.05 to be evaluated from the frame.
    m_PlaybackRemainder = time - frame->time;
}

void Animator::RecordFrame(float deltaTime)
{
    // Speed 0 is still recorded; a negative speed is not, as those frames are being played back at
    // that moment.
    if (m_RecorderMode == kRecorderModeRecord && m_Speed >= 0.0f && m_RuntimeData.avatarMemory != nullptr)
        m_AvatarPlayback.RecordFrame(*m_RuntimeData.avatarMemory, deltaTime);
}
