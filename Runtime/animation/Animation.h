// Animation (class 111, base Behaviour): the legacy animation component. Owns one
// AnimationState per clip of its list and plays, cross-fades, blends, queues, stops and samples
// them; every update it advances the enabled states, starts queued states whose turn has come
// and writes the blend of the contributing states into the bound transforms and properties.
// Uses the states, the clips, the binder, the renderers (culling) and the time manager.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/animation/AnimationBinder.h"
#include "Runtime/animation/AnimationState.h"
#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/core/behaviours/ListNode.h"
#include "Runtime/core/containers/VectorSet.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/serialize/SerializeMacros.h"

class AnimationClip;
class Renderer;
class Transform;

enum PlayMode : int32_t
{
    kPlayModeStopSameLayer = 0,
    kPlayModeStopAll = 4,
};

enum QueueMode : int32_t
{
    kQueueModeCompleteOthers = 0,
    kQueueModePlayNow = 2,
};

enum AnimationCullingType : int32_t
{
    kCullingAlwaysAnimate = 0,
    kCullingBasedOnRenderers = 1,
    kCullingBasedOnClipBounds = 2,
    kCullingBasedOnUserBounds = 3,
};

class Animation : public Behaviour
{
    DECLARE_OBJECT_CLASS(Animation, Behaviour, 111, false)
    DECLARE_OBJECT_SERIALIZE()
public:
    static constexpr int kMaxActiveStates = 32;
    static constexpr int kFirstFrameUnset = -2147483647 - 1;
    static constexpr int kLastFrameUnset = 2147483647;

    struct QueuedAnimation
    {
        int32_t playMode;
        float fadeLength;
        AnimationState* state;
    };

    Animation(MemLabel label, ObjectCreationMode mode);
    ~Animation() override;
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Playing.
    bool Play(const std::string& name, int mode);
    void CrossFade(const std::string& name, float fadeLength, int playMode);
    void Blend(const std::string& name, float targetWeight, float fadeLength);
    AnimationState* CrossFadeQueued(const std::string& name, float fadeLength, int queueMode, int playMode);
    AnimationState* PlayQueued(const std::string& name, int queueMode, int playMode)
    {
        return CrossFadeQueued(name, 0.0f, queueMode, playMode);
    }
    bool PlayDefaultAnimation(int playMode);
    void Stop();
    void Stop(const std::string& name);
    void Rewind();
    void Rewind(const std::string& name);
    void Sample();
    bool IsPlaying() const;
    bool IsPlaying(const std::string& name);
    void SyncLayer(int layer) { m_SyncedLayers.insert(layer); }
    const VectorSet<int32_t>& GetSyncedLayers() const { return m_SyncedLayers; }

    // States.
    AnimationState* GetState(const std::string& name);
    AnimationState* GetStateAtIndex(int index);
    int GetStateCount();
    void BuildAnimationStates();

    // Clips.
    void AddClip(AnimationClip* clip, const std::string& newName, int firstFrame, int lastFrame, bool addLoopFrame);
    void AddClip(AnimationClip* clip, const std::string& newName)
    {
        AddClip(clip, newName, kFirstFrameUnset, kLastFrameUnset, false);
    }
    void RemoveClip(AnimationClip* clip);
    int GetClipCount() const { return static_cast<int>(m_Animations.size()); }
    AnimationClip* GetClip() const;
    void SetClip(AnimationClip* clip);
    // The default clip by reference: the clip need not be loaded.
    void SetClipInstanceID(InstanceID clip) { m_Animation = PPtr<AnimationClip>(clip); }
    // The list of clips that get states, as stored (for loading and tools).
    std::vector<PPtr<AnimationClip>>& GetClipList() { return m_Animations; }

    // Settings.
    bool GetPlayAutomatically() const { return m_PlayAutomatically; }
    void SetPlayAutomatically(bool value) { m_PlayAutomatically = value; }
    int GetWrapMode() const { return m_WrapMode; }
    void SetWrapMode(int wrapMode);
    bool GetAnimatePhysics() const { return m_AnimatePhysics; }
    void SetAnimatePhysics(bool value);
    int GetCullingType() const { return m_CullingType; }
    void SetCullingType(int type);
    bool IsVisible() const { return m_Visible; }

    // The player-loop update of one component at a global time.
    void UpdateAnimation(double time);

    // For the blend and the tests.
    const std::vector<BoundTarget>& GetBoundTargets() const { return m_BoundTargets; }
    const std::vector<Transform*>& GetAffectedTransforms() const { return m_AffectedTransforms; }
    uint32_t GetTransformChannelMask() const { return m_TransformChannelMask; }
    const std::vector<QueuedAnimation>& GetQueue() const { return m_Queue; }
    const std::vector<Renderer*>& GetCullingRenderers() const { return m_CullingRenderers; }
    ListNode<Animation>& GetUpdateNode() { return m_UpdateNode; }

    // The network record of each state: enabled, weight, time (12 bytes each). Both return the
    // number of states written or read.
    int GetNetworkStateCount();
    int WriteNetworkStates(uint8_t* buffer, size_t capacity);
    int ReadNetworkStates(const uint8_t* buffer, size_t length);

private:
    using States = std::vector<AnimationState*>;

    void CrossFadeState(AnimationState& state, int playMode, float fadeLength, bool clearQueue);
    AnimationState* CloneAsQueued(AnimationState& source);
    AnimationState* FindState(const std::string& name);
    void ReportMissingState(const std::string& name);
    AnimationState* MakeState(AnimationClip& clip, const std::string& name);
    // Deletes the state at once, or marks it for the update walk when one runs.
    void DeleteStateAt(size_t index);
    void DeleteAllStates();
    void RemoveQueueEntriesOf(const AnimationState* state);
    void ClearQueueOfLayer(const AnimationState& played, int playMode);
    void ProcessQueue(bool& needsSample);
    void SyncLayerTimes(int layer);

    // Culling.
    void SetupRendererCulling();
    void ClearRendererCulling();
    void RecomputeVisibility();
    void ApplyVisibility(bool visible);
    static void OnRendererEvent(void* userData, Object* object, int eventKind);

    // Sampling (the blend).
    void SampleInternal();
    bool ValidateBoundTargets();
    void RebuildBindings();
    void SortStates();
    bool CollectActiveStates();
    // Makes sure the plan is that of the active (the first blendCount) and additive states and
    // takes their weights and times for this sample.
    void PrepareTransformSamples(int blendCount);
    void BuildSamplePlan(int blendCount);
    void BlendPlannedTransforms();
    void BlendMaskedFloats();
    void BlendGeneral();
    // The additive states on top of one target's blend; whether it wrote.
    bool ApplyAdditive(BoundTarget& target, size_t targetIndex);
    void FinishTarget(BoundTarget& target, size_t targetIndex, bool blended);
    void SendTransformChanges();
    void FreeBoundTargets();

    // Serialized.
    PPtr<AnimationClip> m_Animation;
    std::vector<PPtr<AnimationClip>> m_Animations;
    int32_t m_WrapMode = kWrapModeDefault;
    bool m_PlayAutomatically = true;
    bool m_AnimatePhysics = false;
    int32_t m_CullingType = kCullingAlwaysAnimate;

    // Run time.
    bool m_Visible = false;
    std::vector<Transform*> m_AffectedTransforms;
    uint32_t m_TransformChannelMask = 0;
    std::vector<Renderer*> m_CullingRenderers;
    std::vector<BoundTarget> m_BoundTargets;
    // One entry per distinct bound object, checked before every sample.
    std::vector<BoundTarget> m_ValidationTargets;
    States m_States;
    AnimationState* m_ActiveStates[kMaxActiveStates] = {};
    int m_ActiveStateCount = 0;
    uint32_t m_DirtyMask = 0;
    ListNode<Animation> m_UpdateNode{this};
    VectorSet<int32_t> m_SyncedLayers;
    std::vector<QueuedAnimation> m_Queue;
    // Scratch of the blend, one entry per state, kept between samples so sampling allocates
    // nothing once the list has its size.
    std::vector<float> m_ScratchWeights;
    std::vector<float> m_ScratchGroupSums;
    std::vector<int> m_ScratchGroups;
    std::vector<AnimationState*> m_ScratchAdditive;
    int m_AdditiveCount = 0;

    // The transform targets of a sample and, per target, the curves of the states that take
    // part: each target is blended in one go, its curves evaluated through their segment caches
    // as it goes, so a character's plan and its transforms are all the memory a sample touches
    // besides the clips' curves, which characters share. Rebuilt when the states taking part,
    // their curve arrays, the bindings or the masks change.
    struct PlannedState
    {
        AnimationState* state;
        const std::vector<AnimationStateCurve>* curves;
    };
    // A blended state's curve for a target, its weight in m_SampleWeights and its time in
    // m_PlannedTimes (16 bytes).
    struct PlannedSample
    {
        void* curve;
        uint32_t weight;
        uint32_t time;
    };
    // An additive state's curve, with what its value is taken relative to: the conjugate of a
    // rotation curve's first key, a position or scale curve's first key (0 in the fourth float),
    // kept here since reading it from the curve costs two more lines per curve (32 bytes).
    struct PlannedAdditiveSample
    {
        void* curve;
        uint32_t weight;
        uint32_t time;
        Quaternionf reference;
    };
    // A transform target some state animates: its blended states' samples in [blend, blendEnd)
    // of m_PlannedBlendSamples, in state order, and its additive states' in
    // [additive, additiveEnd) of m_PlannedAdditiveSamples (24 bytes).
    struct PlannedTarget
    {
        void* value;
        uint32_t blend;
        uint32_t blendEnd;
        uint32_t additive;
        uint32_t additiveEnd;
    };
    // Per bound target, its additive samples (the general blend adds them target by target).
    struct TargetSamples
    {
        uint32_t additive;
        uint32_t additiveEnd;
    };
    std::vector<PlannedState> m_PlannedStates;
    int m_PlannedBlendCount = 0;
    uint32_t m_PlannedGeneration = 0;
    std::vector<PlannedTarget> m_PlannedRotations;
    std::vector<PlannedTarget> m_PlannedVectors;
    std::vector<PlannedSample> m_PlannedBlendSamples;
    std::vector<PlannedAdditiveSample> m_PlannedAdditiveSamples;
    // The transforms of the planned scale targets, reclassified after their scales are written.
    std::vector<Transform*> m_PlannedScaleTransforms;
    std::vector<TargetSamples> m_TargetSamples;
    // The wrapped times of the planned states, blended then additive, taken once per sample.
    std::vector<float> m_PlannedTimes;
    // The layer weights of each distinct mask of the plan (blend count entries each), then one
    // per additive state from m_FirstAdditiveWeight.
    std::vector<uint32_t> m_PlannedMasks;
    std::vector<float> m_SampleWeights;
    uint32_t m_FirstAdditiveWeight = 0;
    // Whether a float target has a blended curve: the masked blend's second walk is skipped
    // without one.
    bool m_PlannedFloats = false;
    // Counts changes of the bindings and the masks, so a plan knows it is out of date.
    uint32_t m_BindingGeneration = 1;
    // The bindings and the object map's removal count of the last validation that passed.
    uint32_t m_ValidatedGeneration = 0;
    uint32_t m_ValidatedRemovals = 0;
    // While above 0 the update walks the state list: deletions are left to the walk.
    int m_UpdateDepth = 0;
};

// The two lists of components the player-loop hook updates: per frame and per fixed step.
struct AnimationUpdateLists
{
    List<Animation> frameList;
    List<Animation> fixedList;
};
AnimationUpdateLists* GetAnimationUpdateLists();

// The player loop's animation step: the fixed-step list inside a fixed step, else the
// per-frame list, each component updated at the time manager's current time.
void UpdateAnimationComponents();
