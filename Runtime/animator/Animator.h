// Animator (class 95, base Behaviour): plays an animator controller on the transforms of its game
// object through an avatar (or, without one, a default empty avatar). Owns the serialized
// settings, the per-instance runtime records built from the controller's and the avatar's
// constants, its registration with the AnimatorManager, the culling by the renderers under it,
// the recorder, and the operations scripts call: parameters, Play, the state of a layer, speed
// and an immediate update. Uses the animator runtime, the controller and avatar assets, their
// clip bindings, the renderers (visibility events) and the manager.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/core/userlists/UserList.h"
#include "Runtime/animator/AnimatorRecorder.h"
#include "Runtime/animator/RuntimeDataAllocator.h"
#include "Runtime/dozidad/memory/Allocator.h"
#include "Runtime/serialize/SerializeMacros.h"

class Avatar;
class Renderer;
class RuntimeAnimatorController;
class Transform;
struct AnimatorBoundValues;
struct SkeletonTransformBindings;
struct ClipSetBindings;

namespace dozidad
{
struct AvatarConstant;
struct AvatarInput;
struct AvatarMemory;
struct AvatarOutput;
struct AvatarWorkspace;
struct ControllerConstant;
struct ControllerMemory;
struct SkeletonPose;
namespace animation
{
struct AnimationSet;
struct ClipEvaluationSet;
}
}

namespace ScriptRecords
{
struct AnimatorStateInfo;
}

enum AnimatorCullingMode : int32_t
{
    kAnimatorAlwaysAnimate = 0,
    kAnimatorBasedOnRenderers = 1,
};

enum AnimatorUpdateMode : int32_t
{
    kAnimatorUpdateNormal = 0,
    kAnimatorUpdateAnimatePhysics = 1,
    kAnimatorUpdateUnscaledTime = 2,
};

// What a parameter operation did.
enum ParameterStatus : int32_t
{
    kParameterOK = 0,
    kParameterTypeMismatch = 1,
    kParameterDoesNotExist = 2,
    kParameterNotInitialized = 3,
    kParameterControlledByCurve = 4,
    kParameterRecorderPlayback = 5,
};

// The object event an animator raises when it drops its runtime data (its pose users rebind).
constexpr int kAnimatorEventRuntimeDataReleased = 3;

// Everything an animator builds from its constants; all null until built.
struct AnimatorRuntimeData
{
    dozidad::AvatarConstant* avatarConstant = nullptr;
    dozidad::AvatarInput* avatarInput = nullptr;
    dozidad::AvatarOutput* avatarOutput = nullptr;
    dozidad::AvatarMemory* avatarMemory = nullptr;
    dozidad::AvatarWorkspace* avatarWorkspace = nullptr;
    const dozidad::ControllerConstant* controllerConstant = nullptr;
    dozidad::animation::ClipEvaluationSet* clipEvaluationSet = nullptr;
    AnimatorBoundValues* genericBindings = nullptr;
    SkeletonTransformBindings* avatarBindings = nullptr;
    const ClipSetBindings* animationSetBindings = nullptr;
    // The animation set of the generic bindings: clips, curve bindings, curve-driven parameters.
    const dozidad::animation::AnimationSet* animationSet = nullptr;
    // 0 while the avatar memory and its controller memory are separate blocks; the block's
    // size once the recorder made them one.
    uint64_t snapshotSize = 0;
    bool ownsDefaultAvatar = false;
};

class Animator : public Behaviour
{
    DECLARE_OBJECT_CLASS(Animator, Behaviour, 95, false)
    DECLARE_OBJECT_SERIALIZE()
public:
    Animator(MemLabel label, ObjectCreationMode mode);
    ~Animator() override;
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override {}
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;
    void AddToManager() override;
    void RemoveFromManager() override;
    virtual void OnTransformChanged(uint32_t changeMask);

    // Settings.
    Avatar* GetAvatar() const;
    void SetAvatar(Avatar* avatar);
    RuntimeAnimatorController* GetRuntimeAnimatorController() const;
    InstanceID GetRuntimeAnimatorControllerInstanceID() const { return m_Controller.GetInstanceID(); }
    void SetRuntimeAnimatorController(RuntimeAnimatorController* controller);
    int GetCullingMode() const { return m_CullingMode; }
    void SetCullingMode(int mode) { m_CullingMode = mode; }
    int GetUpdateMode() const { return m_UpdateMode; }
    void SetUpdateMode(int mode) { m_UpdateMode = mode; }
    bool GetApplyRootMotion() const { return m_ApplyRootMotion; }
    void SetApplyRootMotion(bool value) { m_ApplyRootMotion = value; }
    bool GetHasTransformHierarchy() const { return m_HasTransformHierarchy; }
    void SetHasTransformHierarchy(bool value) { m_HasTransformHierarchy = value; }
    bool GetAllowConstantClipSamplingOptimization() const { return m_AllowConstantClipSamplingOptimization; }
    void SetAllowConstantClipSamplingOptimization(bool value) { m_AllowConstantClipSamplingOptimization = value; }
    float GetSpeed() const { return m_Speed; }
    // Any finite speed, negative and 0 included; NaN or an infinity is refused with an error.
    void SetSpeed(float speed);

    // Parameters by id (the name hash).
    ParameterStatus SetBool(uint32_t id, bool value) { return SetBoolByID(id, value); }
    ParameterStatus SetTrigger(uint32_t id) { return SetBoolByID(id, true); }
    ParameterStatus ResetTrigger(uint32_t id) { return SetBoolByID(id, false); }
    ParameterStatus SetInteger(uint32_t id, int32_t value) { return SetIntegerByID(id, value); }
    // value is false on every failure.
    ParameterStatus GetBool(uint32_t id, bool& value) const { return GetBoolByID(id, value); }
    ParameterStatus GetInteger(uint32_t id, int32_t& value) const;
    // The text a failed access forms (statuses 1, 2 and 4; "" for the others). Nothing logs it.
    static std::string FormatParameterError(ParameterStatus status, const std::string& name);

    // Layer -1 picks the layer holding the state; a normalized time of -infinity does not
    // restart the state the layer is already in. NaN or +infinity is refused with an error.
    void GotoState(int layer, uint32_t stateHash, float normalizedTime, float transitionDuration,
                   float transitionTime);
    // false (with "Invalid Layer Index" for a bad layer) when the layer has no such state.
    bool GetAnimatorStateInfo(int layer, bool current, ScriptRecords::AnimatorStateInfo& info);

    // One prepass and evaluate of this animator alone, whatever its update mode or enabled state;
    // a step that is not finite is refused with an error.
    void UpdateImmediate(float deltaTime);

    // The runtime data.
    bool BuildRuntimeData();
    void ReleaseRuntimeData();
    // Builds the runtime data when the memories are missing; true when a controller memory exists.
    bool PrepareForUpdate();
    const AnimatorRuntimeData& GetRuntimeData() const { return m_RuntimeData; }
    AnimatorRuntimeData& GetRuntimeData() { return m_RuntimeData; }
    dozidad::ControllerMemory* GetControllerMemory() const;
    bool HasControllerMemory() const { return GetControllerMemory() != nullptr; }
    // Builds the runtime data first when it is missing; null without any avatar constant.
    const dozidad::AvatarConstant* GetAvatarConstant();
    // The evaluated global skeleton pose (optimized rigs), null until the evaluate pass made one.
    const dozidad::SkeletonPose* GetSkeletonPoseOutput() const;
    dozidad::memory::Allocator& GetRuntimeAllocator() { return m_Allocator; }

    // Culling.
    bool IsVisible() const { return m_Visible; }
    void SetVisible(bool visible);
    void RefreshCullingRenderers();
    void ClearCullingRenderers();
    const std::vector<Renderer*>& GetCullingRenderers() const { return m_CullingRenderers; }
    void OnComponentAdded(Component* component);

    // Root motion of the last prepass in world space.
    const Vector3f& GetDeltaPosition() const { return m_DeltaPosition; }
    void SetDeltaPosition(const Vector3f& delta) { m_DeltaPosition = delta; }

    // The recorder, set by the engine only. Changing the frame capacity clears the recorder.
    RecorderMode GetRecorderMode() const { return m_RecorderMode; }
    void SetRecorderMode(RecorderMode mode) { m_RecorderMode = mode; }
    void SetRecorderFrameCapacity(int32_t capacity) { m_AvatarPlayback.SetFrameCapacity(capacity); }
    // In Playback mode, evaluates from the frame recorded for the time from the next prepass on.
    void SetPlaybackTime(float time);
    float GetPlaybackTime() const { return m_PlaybackTime; }
    float GetPlaybackRemainder() const { return m_PlaybackRemainder; }
    AvatarPlayback& GetAvatarPlayback() { return m_AvatarPlayback; }
    // Playback, or Record with a negative speed: evaluation runs from recorded frames.
    bool IsPlayingBack() const;
    // The avatar input's delta time for a prepass step, the recorder's playback included.
    void SetInputDeltaTime(float deltaTime);
    void PlaybackFrame(float time);
    void RecordFrame(float deltaTime);

    // Manager bookkeeping.
    int32_t GetFrameListIndex() const { return m_FrameListIndex; }
    void SetFrameListIndex(int32_t index) { m_FrameListIndex = index; }
    int32_t GetFixedListIndex() const { return m_FixedListIndex; }
    void SetFixedListIndex(int32_t index) { m_FixedListIndex = index; }
    bool IsInManager() const { return m_FrameListIndex != -1 || m_FixedListIndex != -1; }
    void SyncManagerRegistration();

    // The passes' steps on one animator (AnimatorManager.cpp runs them in order). The jobs take
    // the Animator as user data, touch only its own records and return null.
    static void* UpdateStateMachinesJob(void* animator);
    static void* WritePoseJob(void* animator);
    // A humanoid's pose completed (goals, feet) on its human skeleton.
    static void* FinishHumanPoseJob(void* animator);
    // When the human-pass flag is set (it is cleared first): IK, then the pose onto the avatar.
    static void* HumanPoseJob(void* animator);
    void FireAnimationEvents();
    void UpdateRootMotion();
    void ApplyRootMotionToTransform();
    // After the pose jobs, on the main thread: notifications, exposed transforms, properties.
    void FinishPoseWrite();
    bool HasRootMotion() const;
    bool IsHumanoid() const;
    int GetLayerCount() const;
    void SetPoseWritePending(bool pending);
    void SetHumanPassPending(bool pending);
    // Whether layer index runs an IK pass (false past the controller's layers).
    bool LayerHasIKPass(int layer) const;
    // "OnAnimatorIK" with the layer index, to the game object's scripts that implement it.
    void SendAnimatorIK(int layer);

    // The animator's delta time of the current pass (for recording).
    float GetPassDeltaTime() const { return m_PassDeltaTime; }
    void SetPassDeltaTime(float deltaTime) { m_PassDeltaTime = deltaTime; }

private:
    ParameterStatus SetBoolByID(uint32_t id, bool value);
    ParameterStatus SetIntegerByID(uint32_t id, int32_t value);
    ParameterStatus GetBoolByID(uint32_t id, bool& value) const;
    // Index into the controller's values of a writable (readable) parameter, or the failing status.
    ParameterStatus FindWritableParameter(uint32_t id, uint32_t type, bool triggerToo, int32_t& index) const;
    ParameterStatus FindReadableParameter(uint32_t id, uint32_t type, bool triggerToo, int32_t& index) const;
    // The parameter's position in the controller's value array (found), or the failing status.
    ParameterStatus FindParameterEntry(uint32_t id, int32_t& found) const;
    // The value index of the entry at found if it is of the type (or a trigger where triggerToo).
    ParameterStatus CheckParameterType(int32_t found, uint32_t type, bool triggerToo, int32_t& index) const;
    int FindStateLayer(uint32_t stateHash) const;
    bool ValidateLayerIndex(int layer) const;
    // BuildRuntimeData's records, with the allocator's build open.
    bool BuildRuntimeRecords();
    void BuildAvatarData(dozidad::AvatarConstant* constant, const dozidad::ControllerConstant* controller);
    void BuildControllerData(const dozidad::ControllerConstant& constant, const ClipSetBindings& bindings);
    Transform* FindAvatarRoot();
    void CompactMemory();
    static void OnRendererEvent(void* userData, Object* object, int eventKind);
    bool AnyCullingRendererVisible() const;

    // Serialized.
    PPtr<Avatar> m_Avatar;
    PPtr<RuntimeAnimatorController> m_Controller;
    int32_t m_CullingMode = kAnimatorAlwaysAnimate;
    int32_t m_UpdateMode = kAnimatorUpdateNormal;
    bool m_ApplyRootMotion = true;
    bool m_HasTransformHierarchy = true;
    bool m_AllowConstantClipSamplingOptimization = true;

    // Runtime.
    int32_t m_FrameListIndex = -1;
    int32_t m_FixedListIndex = -1;
    bool m_Visible = false;
    RuntimeDataAllocator m_Allocator;
    AnimatorRuntimeData m_RuntimeData;
    Vector3f m_DeltaPosition = Vector3f::Zero();
    float m_Speed = 1.0f;
    float m_PassDeltaTime = 0.0f;
    std::vector<Renderer*> m_CullingRenderers;
    // The controller's clips when bound, by instance id (event records index them); a change of
    // the list reaches the animator as a release.
    std::vector<InstanceID> m_ControllerClips;
    UserListNode m_AvatarUser;
    UserListNode m_ControllerUser;
    AvatarPlayback m_AvatarPlayback;
    RecorderMode m_RecorderMode = kRecorderModeOff;
    float m_PlaybackRemainder = 0.0f;
    float m_PlaybackTime = 0.0f;
};

// The name hash of Animator.StringToHash: the CRC-32 of the bytes, 0 for "".
uint32_t AnimatorStringToHash(const char* text, size_t length);
