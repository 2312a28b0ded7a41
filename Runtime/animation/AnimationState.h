// AnimationState: the playback state of one clip inside one Animation component: time, speed,
// weight, layer, wrap mode, fading, the event cursor and the transforms it may move. The
// component owns, advances and deletes its states; the blend reads their wrapped times and
// weights. Uses the clip (range, events, its list of states) and the time manager.
#pragma once

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/animation/AnimationClip.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

class Animation;
class Transform;

enum WrapMode : int32_t
{
    kWrapModeDefault = 0,
    kWrapModeOnce = 1,
    kWrapModeClamp = 1,
    kWrapModeLoop = 2,
    kWrapModePingPong = 4,
    kWrapModeClampForever = 8,
};

enum AnimationBlendMode : int32_t
{
    kAnimationBlendModeBlend = 0,
    kAnimationBlendModeAdditive = 1,
};

// Whether a ping-pong lap (a whole number held in a double, floor((time - start) / length)) runs
// against the play direction. Taken by fmod rather than an integer cast: a time set far past the
// clip gives laps beyond every integer type, where the cast is undefined.
inline bool IsOddPingPongLap(double lap)
{
    return std::fmod(lap, 2.0) != 0.0;
}

// Bits a state raises for its component: collected and cleared by the component each update.
enum AnimationDirtyBits : uint32_t
{
    kAnimationRebuildBindings = 1,
    kAnimationResortStates = 2,
};

// The curve one state samples for one bound target of its component, or none. Its type is the
// target's: Vector3f for positions and scales, Quaternionf for rotations, float otherwise (the
// binding stores a curve only where the types agree). One pointer per target keeps a state's
// array small.
struct AnimationStateCurve
{
    void* curve = nullptr;

    bool IsSet() const { return curve != nullptr; }
    AnimationCurve<Vector3f>& AsVector3() const { return *static_cast<AnimationCurve<Vector3f>*>(curve); }
    AnimationCurve<Quaternionf>& AsQuaternion() const { return *static_cast<AnimationCurve<Quaternionf>*>(curve); }
    AnimationCurve<float>& AsScalar() const { return *static_cast<AnimationCurve<float>*>(curve); }
};

class AnimationState
{
public:
    enum class EventMark : uint8_t
    {
        Valid,
        Reseek,
        Exhausted,
        PausedOnEvent,
    };

    AnimationState() { m_ClipLink.state = this; }
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    void Init(const std::string& name, AnimationClip* clip, int wrapMode, bool isQueuedClone, double now);

    void SetEnabled(bool enabled);
    bool GetEnabled() const { return m_Enabled; }
    float GetWeight() const { return m_Weight; }
    // A running fade goes on from the new weight. A NaN or infinite weight is ignored.
    void SetWeight(float weight);
    // A NaN or infinite target is ignored.
    void FadeTo(bool stopWhenDone, float target, float length);
    // Ends any fade and the auto fade-out mark.
    void SetWeightImmediate(bool stopWhenDone, float weight);
    // A NaN or infinite length is taken as 0 (see AnimationState.cpp).
    void SetFadeOutLength(float length);
    float GetFadeOutLength() const { return m_FadeOutLength; }

    // The setters below ignore a NaN or infinite value (see AnimationState.cpp).
    void SetTime(float time);
    float GetTime() const { return static_cast<float>(m_Time); }
    double GetTimeDouble() const { return m_Time; }
    float GetWrappedTime() const { return m_WrappedTime; }
    // Time and speed measured in lengths of the clip; 0 where no finite value exists (a state
    // of zero length).
    float GetNormalizedTime() const;
    void SetNormalizedTime(float value) { SetTime(m_RangeEnd * value); }
    void SetSpeed(float speed);
    float GetSpeed() const { return m_Speed; }
    float GetEffectiveSpeed() const { return m_EffectiveSpeed; }
    // The synchronised layer's speed; the user's speed stays.
    void SetEffectiveSpeed(float speed) { m_EffectiveSpeed = speed; }
    float GetNormalizedSpeed() const;
    void SetNormalizedSpeed(float value);
    void SetWrapMode(int wrapMode);
    int GetWrapMode() const { return m_WrapMode; }
    float GetLength() const { return m_RangeEnd; }
    float GetRangeStart() const { return m_RangeStart; }
    float GetRangeEnd() const { return m_RangeEnd; }
    AnimationClip* GetClip() const { return m_Clip; }
    const std::string& GetName() const { return m_Name; }
    void SetName(const std::string& name);
    // The name as a script string, made at the first request after a change of name and kept
    // (pinned) until the next change or the state's end: the colour pass of every bone-animated
    // character reads it each frame and must allocate nothing. Script strings never change, so
    // a reader only sees the same string where it would have seen an equal one.
    ScriptString* GetScriptName();
    const std::string& GetSourceName() const { return m_SourceName; }
    void SetSourceName(const std::string& name) { m_SourceName = name; }
    int GetLayer() const { return m_Layer; }
    void SetLayer(int layer)
    {
        m_Layer = layer;
        m_DirtyMask |= kAnimationResortStates;
    }
    int GetBlendMode() const { return m_BlendMode; }
    void SetBlendMode(int mode) { m_BlendMode = mode; }

    // An entry that exists keeps its flag.
    void AddMixingTransform(Transform& transform, bool recursive);
    void RemoveMixingTransform(Transform& transform);
    bool ShouldMixTransform(Transform& transform) const;

    void Stop();
    // Advances to the global time; true when the state stopped during this call.
    bool UpdateAnimation(double now, Animation& owner);

    // Around the sample of a state that stopped in this update.
    void SetupLastFrameSample();
    void CleanupLastFrameSample();

    // The clip tells its states through the clip-changed hook.
    static void OnClipChanged(AnimationClip* clip, AnimationClipStateList& states);

    // The per-target curves; a queued clone borrows its source's until the next rebuild.
    std::vector<AnimationStateCurve>* GetCurves() const { return m_Curves; }
    void SetOwnedCurves(std::vector<AnimationStateCurve>* curves);
    void ShareCurves(std::vector<AnimationStateCurve>* curves);

    uint32_t TakeDirtyMask()
    {
        const uint32_t mask = m_DirtyMask;
        m_DirtyMask = 0;
        return mask;
    }
    void AddDirtyMask(uint32_t bits) { m_DirtyMask |= bits; }

    bool IsQueuedClone() const { return m_IsClone; }
    bool IsMarkedForRemoval() const { return m_MarkedForRemoval; }
    void SetMarkedForRemoval() { m_MarkedForRemoval = true; }
    void SetRemovableWhenStopped() { m_RemovableWhenStopped = true; }
    bool IsFading() const { return m_Fading; }

    // The script-side state bound to this one, made on first use and kept through a handle.
    ScriptObject* GetOrCreateScriptingObject();

    // Event cursor (the event firing reads and writes it).
    int m_EventCursor = -1;
    EventMark m_EventMark = EventMark::Reseek;

private:
    friend struct AnimationStateEvents;

    float WrapTime(double time) const;
    void UpdateStopTime();
    // Returns true when the fade ended and stopped the state.
    bool AdvanceFade(bool instant, float seconds);
    void ReleaseCurves();
    void LeaveClip();

    void ForgetScriptName();

    ScriptGCHandle m_ScriptHandle = 0;
    ScriptGCHandle m_ScriptName = 0;
    std::vector<AnimationStateCurve>* m_Curves = nullptr;
    float m_Weight = 0.0f;
    float m_WrappedTime = 0.0f;
    double m_Time = 0.0;
    double m_LastGlobalTime = 0.0;
    int m_Layer = 0;
    float m_Speed = 1.0f;
    float m_EffectiveSpeed = 1.0f;
    float m_StopTime = 0.0f;
    float m_FadeOutLength = 0.0f;
    float m_FadeTarget = 0.0f;
    float m_FadeSpeed = 0.0f;
    uint32_t m_DirtyMask = 0;
    int m_WrapMode = kWrapModeDefault;
    int m_BlendMode = kAnimationBlendModeBlend;
    float m_StopWrappedTime = 0.0f;
    float m_SavedWeight = 0.0f;
    float m_RangeStart = 0.0f;
    float m_RangeEnd = 1.0f;
    AnimationClip* m_Clip = nullptr;
    AnimationClipStateLink m_ClipLink;
    std::string m_Name;
    std::string m_SourceName;
    std::map<InstanceID, bool> m_MixingSet;

    bool m_Enabled = false;
    bool m_Fading = false;
    bool m_StopWhenFadedOut = false;
    bool m_RemovableWhenStopped = false;
    bool m_OwnsCurves = false;
    bool m_AutoFadeOutStarted = false;
    bool m_MarkedForRemoval = false;
    bool m_ClipHasEvents = false;
    bool m_IsClone = false;
};
