// Frame-by-frame sprite animation: frames naming a sprite of a collection (with optional trigger
// events), clips of frames with a wrap mode, the clip library component, and the animator that
// advances a clip time in LateUpdate and shows each frame through the sprite on its game object.
// Over the sprites and the script side's time and delegates.
#pragma once

#include "Kits/Sk2d/Sprite.h"

// Each frame keeps its own collection reference beside the sprite id, so the id has meaning only
// together with that reference, and one clip can draw its frames from several collections.
class sk2dSpriteAnimationFrame : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(sk2dSpriteAnimationFrame, ScriptObject, kSk2dAssemblyName, "",
                                   "sk2dSpriteAnimationFrame")
public:
    sk2dSpriteAnimationFrame();

    RevazErevav::ObjectRef<sk2dSpriteCollectionData> spriteCollection;
    int32_t spriteId;
    bool triggerEvent;
    ScriptString* eventInfo;
    int32_t eventInt;
    float eventFloat;

    // Short form that passes true for full; the two-argument overload does the copying.
    void CopyFrom(sk2dSpriteAnimationFrame* source) { CopyFrom(source, true); }
    void CopyFrom(sk2dSpriteAnimationFrame* source, bool full);
    void CopyTriggerFrom(sk2dSpriteAnimationFrame* source);
    void ClearTrigger();
};

class sk2dSpriteAnimationClip : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(sk2dSpriteAnimationClip, ScriptObject, kSk2dAssemblyName, "",
                                   "sk2dSpriteAnimationClip")
public:
    // The numbers are written out because wrapMode holds them as a 32-bit integer. Give a new mode
    // an unused number rather than renumbering, or stored values would change their meaning.
    enum class WrapMode : int32_t
    {
        Loop = 0,
        LoopSection = 1,
        Once = 2,
        PingPong = 3,
        RandomFrame = 4,
        RandomLoop = 5,
        Single = 6,
    };

    sk2dSpriteAnimationClip();
    explicit sk2dSpriteAnimationClip(sk2dSpriteAnimationClip* source);

    ScriptString* name;
    ScriptArrayOf<sk2dSpriteAnimationFrame*>* frames;
    float fps;
    int32_t loopStart;
    WrapMode wrapMode;

    void CopyFrom(sk2dSpriteAnimationClip* source);
    void Clear();
    bool get_Empty();
    // Passes the number on as a plain array index. Neither loopStart nor wrapMode is applied here,
    // so a running frame count has to be brought into the array's range by the caller first.
    sk2dSpriteAnimationFrame* GetFrame(int32_t frame) { return Sk2d::At(frames, frame); }
};
SCRIPT_ENUM(sk2dSpriteAnimationClip::WrapMode, kSk2dAssemblyName, "", "sk2dSpriteAnimationClip/WrapMode");

class sk2dSpriteAnimation : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(sk2dSpriteAnimation, RevazErevav::ScriptBehaviour, kSk2dAssemblyName, "", "sk2dSpriteAnimation")
public:
    // Null until a value is assigned or loaded, which is not the same as an empty array.
    ScriptArrayOf<sk2dSpriteAnimationClip*>* clips = nullptr;

    sk2dSpriteAnimationClip* GetClipByName(ScriptString* name);
    sk2dSpriteAnimationClip* GetClipById(int32_t id);
    int32_t GetClipIdByName(ScriptString* name);
    int32_t GetClipIdByName(sk2dSpriteAnimationClip* clip);
    sk2dSpriteAnimationClip* get_FirstValidClip();
};

// Declared ahead because the delegate signatures below name the animator, while the animator in
// turn has fields of those delegate types.
class sk2dSpriteAnimator;

class AnimationCompletedEvent : public ScriptDelegateOf<void(sk2dSpriteAnimator*, sk2dSpriteAnimationClip*)>
{
    SCRIPT_CLASS(AnimationCompletedEvent, System::MulticastDelegate, kSk2dAssemblyName, "",
                 "sk2dSpriteAnimator/AnimationCompletedEvent")
};

class AnimationEventTriggeredEvent
    : public ScriptDelegateOf<void(sk2dSpriteAnimator*, sk2dSpriteAnimationClip*, int32_t)>
{
    SCRIPT_CLASS(AnimationEventTriggeredEvent, System::MulticastDelegate, kSk2dAssemblyName, "",
                 "sk2dSpriteAnimator/AnimationEventTriggeredEvent")
};

class sk2dSpriteAnimator : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(sk2dSpriteAnimator, RevazErevav::ScriptBehaviour, kSk2dAssemblyName, "",
                                   "sk2dSpriteAnimator")
public:
    // Bit flags rather than a plain sequence: Init is no bits set, and Playing and Paused can be
    // on together, giving 1 | 2 = 3.
    enum class State : int32_t
    {
        Init = 0,
        Playing = 1,
        Paused = 2,
    };
    using Clip = sk2dSpriteAnimationClip;

    sk2dSpriteAnimator();

    RevazErevav::ObjectRef<sk2dSpriteAnimation> library;
    int32_t defaultClipId;
    bool playAutomatically;
    Clip* currentClip;
    float clipTime;
    float clipFps;
    int32_t previousFrame;
    AnimationCompletedEvent* AnimationCompleted;
    AnimationEventTriggeredEvent* AnimationEventTriggered;
    // Kept as an integer because a mix of flags such as 3 has no enumerator of its own. Test it
    // with a mask, not by comparing it with one State value.
    int32_t state;
    RevazErevav::ObjectRef<sk2dBaseSprite> _sprite;

    // One value shared by every animator, using the same bits as state. It is separate from the
    // per-object flags, so get_Paused does not reflect a global pause.
    static inline int32_t s_GlobalState = 0;

    virtual sk2dBaseSprite* get_Sprite();
    virtual void LateUpdate();
    virtual void SetSprite(sk2dSpriteCollectionData* spriteCollection, int32_t spriteId);

    sk2dSpriteAnimation* get_Library() { return library.Get(); }
    void set_Library(sk2dSpriteAnimation* value) { library = value; }
    int32_t get_DefaultClipId() { return defaultClipId; }
    void set_DefaultClipId(int32_t value) { defaultClipId = value; }
    // Looked up afresh on each call, so a changed defaultClipId or library counts from the next
    // call.
    Clip* get_DefaultClip() { return GetClipById(defaultClipId); }
    Clip* GetClipById(int32_t id);
    Clip* GetClipByName(ScriptString* name);
    int32_t GetClipIdByName(ScriptString* name);

    void Play();
    void Play(ScriptString* name);
    // The short forms that take a clip pass their start time and get_DefaultFps() to the
    // three-argument Play. Changes to how a clip starts belong there, so that these forms stay in
    // step.
    void Play(Clip* clip) { Play(clip, 0.0f, get_DefaultFps()); }
    void PlayFrom(float clipStartTime);
    void PlayFrom(ScriptString* name, float clipStartTime);
    void PlayFrom(Clip* clip, float clipStartTime) { Play(clip, clipStartTime, get_DefaultFps()); }
    void PlayFromFrame(int32_t frame);
    void PlayFromFrame(ScriptString* name, int32_t frame);
    void PlayFromFrame(Clip* clip, int32_t frame);
    void Play(Clip* clip, float clipStartTime, float overrideFps);
    void Stop();
    void StopAndResetFrame();
    // Sets one bit and leaves Playing alone: a playing animator goes from 1 to 3, and Resume takes
    // it back to 1. Repeated calls change nothing more.
    void Pause() { state |= static_cast<int32_t>(State::Paused); }
    void Resume() { state &= ~static_cast<int32_t>(State::Paused); }
    bool get_Paused() { return (state & static_cast<int32_t>(State::Paused)) != 0; }
    void set_Paused(bool value);
    static bool get_g_Paused() { return (s_GlobalState & static_cast<int32_t>(State::Paused)) != 0; }
    static void set_g_Paused(bool value);
    // Still true while paused, since state 3 contains the Playing bit. Code that needs to know
    // whether time is moving must check the pause flags as well.
    bool get_Playing() { return (state & static_cast<int32_t>(State::Playing)) != 0; }
    bool IsPlaying(ScriptString* name);
    bool IsPlaying(Clip* clip);
    Clip* get_CurrentClip() { return currentClip; }
    float get_ClipFps() { return clipFps; }
    void set_ClipFps(float value);
    float get_ClipTimeSeconds();
    // The override rate that the short Play and PlayFrom forms hand over, so a different number
    // here would alter each of those calls.
    static float get_DefaultFps() { return 0.0f; }
    int32_t get_CurrentFrame();
    // Setting a frame through this form asks for its trigger event too; pass false to the other
    // overload to leave it out.
    void SetFrame(int32_t currFrame) { SetFrame(currFrame, true); }
    void SetFrame(int32_t currFrame, bool triggerEvent);
    void UpdateAnimation(float deltaTime);
    static sk2dSpriteAnimator* AddComponent(RevazErevav::GameObject* go, sk2dSpriteAnimation* anim, int32_t clipId);

    void OnEnable();
    void Start();

    // The library's clip of that name; logs "Library not set" or the missing name otherwise.
    Clip* GetClipByNameVerbose(ScriptString* name);

private:
    void WarpClipToLocalTime(Clip* clip, float time);
    void LogTimeNotFinite(Clip* clip);
    void SetFrameInternal(int32_t currFrame);
    void ProcessEvents(int32_t start, int32_t last, int32_t direction);
    void OnAnimationCompleted();
    // Masks out Playing only, so a pause outlives the end of play: 3 becomes 2, and a later start
    // still finds the Paused bit set unless it is cleared.
    void ClearPlaying() { state &= ~static_cast<int32_t>(State::Playing); }
    int32_t FrameCount(Clip* clip);
};
SCRIPT_ENUM(sk2dSpriteAnimator::State, kSk2dAssemblyName, "", "sk2dSpriteAnimator/State");
