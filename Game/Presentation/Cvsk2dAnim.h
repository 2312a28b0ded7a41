// Cvsk2dAnim: the facade over a sprite animator. Its sk2dAnim plays the animator's clips, keeps a
// queue of clip names started one at a time as each once-playing clip completes (after the
// ClipCompleted subscribers), positions a clip by frame, and pauses through the animator's flag.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/ScriptVector.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"
#include "Kits/Sk2d/SpriteAnimation.h"

namespace Corvane::Speck
{
class Cvsk2dAnim : public CvAnim
{
    SCRIPT_CLASS(Cvsk2dAnim, CvAnim, kGameAssemblyName, "Corvane.Speck", "Cvsk2dAnim")
public:
    class sk2dAnim : public ScriptObject, public virtual Anim
    {
        SCRIPT_CLASS_WITH_CONSTRUCTORS(sk2dAnim, ScriptObject, kGameAssemblyName, "Corvane.Speck", "Cvsk2dAnim/sk2dAnim")
    public:
        // Subscribes to the animator's completion for as long as both live.
        explicit sk2dAnim(sk2dSpriteAnimator* animator);
        sk2dAnim() = default;

        void add_ClipCompleted(CvCallback* callback) override { ClipCompleted.push_back(callback); }
        void remove_ClipCompleted(CvCallback* callback) override { RemoveLastSame(ClipCompleted, callback); }
        void add_LoopCycleCompleted(CvCallback*) override { AnimSupport::NotSupported(); }
        void remove_LoopCycleCompleted(CvCallback*) override { AnimSupport::NotSupported(); }
        RevazErevav::Transform* get_transform() override { return Animator()->get_transform(); }
        RevazErevav::GameObject* get_gameObject() override;
        float get_alpha() override;
        void set_alpha(float) override { Framework::RaiseNotSupported("Implement me if you want me."); }
        // Warn: colour is not offered.
        RevazErevav::Color get_color() override;
        void set_color(RevazErevav::Color value) override;
        bool get_isHidden() override { AnimSupport::NotSupported(); }
        void set_isHidden(bool) override { AnimSupport::NotSupported(); }
        ScriptString* get_currentClip() override;
        ScriptArrayOf<ScriptString*>* get_clipNames() override { AnimSupport::NotSupported(); }
        bool get_isPlaying() override;
        // The camera's viewport box in world space against the sprite's world bounds.
        bool OnCamera(RevazErevav::Camera* c) override;
        // The sprite's bounds in world space.
        RevazErevav::Bounds get_bounds() override;
        // Reads 1 with a warning; setting changes nothing.
        float get_speed() override;
        void set_speed(float) override {}
        float get_normalizedTime() override { AnimSupport::NotSupported(); }
        void Pause(bool tf) override { Animator()->set_Paused(tf); }
        void Play() override { Animator()->Play(); }
        void Play(ScriptString* clipName) override { Animator()->Play(clipName); }
        void Queue(ScriptString* clipName) override;
        void PlayIfNotPlaying(ScriptString* clipName) override;
        // Leaves the queue as it is.
        void Stop() override { Animator()->Stop(); }
        bool HasClip(ScriptString* clipName) override { return Animator()->GetClipByName(clipName) != nullptr; }
        bool IsPlaying(ScriptString* clipName) override { return Animator()->IsPlaying(clipName); }
        // Frames over frame rate, or 0.
        float GetLength(ScriptString* clipName) override;
        void SetNormalizedTime(ScriptString* clipName, float normalizedTime) override;
        void PlayRandomClip(ScriptString*) override { get_clipNames(); }
        RevazErevav::Bounds GetBounds(ScriptString*) { AnimSupport::NotSupported(); }

        // The animator's completion of a once-playing clip.
        void HandleAnimationCompleted(sk2dSpriteAnimator* animator, sk2dSpriteAnimationClip* clip);

        sk2dSpriteAnimator* m_sk2dSpriteAnimator = nullptr;
        CvCallbackList ClipCompleted;
        ScriptVector<ScriptString*> queuedClipNames;

    private:
        sk2dSpriteAnimator* Animator() { return Framework::Required(m_sk2dSpriteAnimator); }
    };

protected:
    Anim* get_anim() override;

private:
    sk2dAnim* m_anim = nullptr;
};
}
