// sk2dAnimatedSprite: the older animated sprite, itself a sprite, forwarding every animation call
// to a sprite animator on its game object that it adds on demand, and reporting the animator's
// callbacks through its own delegates (sprite and clip id; sprite, clip, frame and frame index).
#pragma once

#include "Kits/Sk2d/SpriteAnimation.h"

class sk2dAnimatedSprite;

// Called with the sprite and the id of the completed clip, or -1 when no library was there to look
// it up in.
class AnimationCompleteDelegate : public ScriptDelegateOf<void(sk2dAnimatedSprite*, int32_t)>
{
    SCRIPT_CLASS(AnimationCompleteDelegate, System::MulticastDelegate, kSk2dAssemblyName, "",
                 "sk2dAnimatedSprite/AnimationCompleteDelegate")
};

// The last argument is the index of the frame within the clip's frames; the third is the frame at
// that index.
class AnimationEventDelegate
    : public ScriptDelegateOf<void(sk2dAnimatedSprite*, sk2dSpriteAnimationClip*, sk2dSpriteAnimationFrame*, int32_t)>
{
    SCRIPT_CLASS(AnimationEventDelegate, System::MulticastDelegate, kSk2dAssemblyName, "",
                 "sk2dAnimatedSprite/AnimationEventDelegate")
};

// Holds the animator's starting settings and forwards the rest. Even a plain query such as
// get_Paused goes through get_Animator, so it can add the animator as a side effect.
class sk2dAnimatedSprite : public sk2dSprite
{
    SCRIPT_CLASS(sk2dAnimatedSprite, sk2dSprite, kSk2dAssemblyName, "", "sk2dAnimatedSprite")
public:
    using Clip = sk2dSpriteAnimationClip;

    // Filled by get_Animator on first use. Code that must not create an animator has to test this
    // field directly.
    RevazErevav::ObjectRef<sk2dSpriteAnimator> _animator;
    // Seeds the library of an animator that has none. Afterwards get_Library answers from the
    // animator, not from this field.
    RevazErevav::ObjectRef<sk2dSpriteAnimation> anim;
    // Copied to the animator's defaultClipId only when get_Animator adds the component;
    // get_DefaultClipId reports the animator's value.
    int32_t clipId = 0;
    bool playAutomatically = false;
    // Has no effect on the animator; it only answers NeedBoxCollider.
    bool createCollider = false;
    AnimationCompleteDelegate* animationCompleteDelegate = nullptr;
    AnimationEventDelegate* animationEventDelegate = nullptr;

    bool NeedBoxCollider() override { return createCollider; }

    sk2dSpriteAnimator* get_Animator();
    sk2dSpriteAnimation* get_Library() { return get_Animator()->get_Library(); }
    int32_t get_DefaultClipId() { return get_Animator()->get_DefaultClipId(); }
    bool get_Paused() { return get_Animator()->get_Paused(); }
    void set_Paused(bool value) { get_Animator()->set_Paused(value); }
    // The global pause flag belongs to the animator class, so reading or setting it needs no
    // instance and adds no animator.
    static bool get_g_paused() { return sk2dSpriteAnimator::get_g_Paused(); }
    static void set_g_paused(bool value) { sk2dSpriteAnimator::set_g_Paused(value); }
    Clip* get_CurrentClip() { return get_Animator()->get_CurrentClip(); }
    float get_ClipTimeSeconds() { return get_Animator()->get_ClipTimeSeconds(); }
    float get_ClipFps() { return get_Animator()->get_ClipFps(); }
    void set_ClipFps(float value) { get_Animator()->set_ClipFps(value); }
    void Stop() { get_Animator()->Stop(); }
    void StopAndResetFrame() { get_Animator()->StopAndResetFrame(); }
    bool get_Playing() { return get_Animator()->get_Playing(); }
    // Both report playing alone: the older component never compared the name.
    bool get_isPlaying() { return get_Animator()->get_Playing(); }
    bool IsPlaying(ScriptString*) { return get_Animator()->get_Playing(); }
    // Unlike the overload taking a name, this one hands the clip on, so the two can answer
    // differently while another clip plays.
    bool IsPlaying(Clip* clip) { return get_Animator()->IsPlaying(clip); }
    int32_t GetClipIdByName(ScriptString* name) { return get_Animator()->GetClipIdByName(name); }
    Clip* GetClipByName(ScriptString* name) { return get_Animator()->GetClipByName(name); }
    static float get_DefaultFps() { return sk2dSpriteAnimator::get_DefaultFps(); }
    void Pause() { get_Animator()->Pause(); }
    void Resume() { get_Animator()->Resume(); }
    void SetFrame(int32_t currFrame) { get_Animator()->SetFrame(currFrame); }
    void SetFrame(int32_t currFrame, bool triggerEvent) { get_Animator()->SetFrame(currFrame, triggerEvent); }
    void UpdateAnimation(float deltaTime) { get_Animator()->UpdateAnimation(deltaTime); }

    // Without a clip: the default clip (clip id `defaultClipId`), nothing when there is none.
    void Play();
    // Pass 0.0f, not 0: a literal 0 converts equally well to float and to the string pointer,
    // which makes the call ambiguous.
    void Play(float clipStartTime);
    void PlayFromFrame(int32_t frame);
    void Play(ScriptString* name);
    void PlayFromFrame(ScriptString* name, int32_t frame);
    void Play(ScriptString* name, float clipStartTime) { get_Animator()->PlayFrom(name, clipStartTime); }
    void Play(Clip* clip, float clipStartTime) { get_Animator()->PlayFrom(clip, clipStartTime); }
    void Play(Clip* clip, float clipStartTime, float overrideFps)
    {
        get_Animator()->Play(clip, clipStartTime, overrideFps);
    }

    // Adds the sprite to the game object showing the first frame of the given clip, and gives the
    // animator this library if it has none yet.
    static sk2dAnimatedSprite* AddComponent(RevazErevav::GameObject* go, sk2dSpriteAnimation* anim, int32_t clipId);

    void Start();
    void OnEnable();
    void OnDisable();
    void ProxyCompletedHandler(sk2dSpriteAnimator* animator, Clip* clip);
    void ProxyEventTriggeredHandler(sk2dSpriteAnimator* animator, Clip* clip, int32_t frame);
};
