// CvTweenAnim: the facade over interface tweens. Its TweenAnim plays named toolkit tweens as clips
// (each tween forward or backwards from its beginning, every other tween of the table disabled
// first); the first entry of the serialized list is the default clip, and a repeated name keeps
// the earlier entry. Everything that has no meaning for a tween fails as the facade says; the
// facade does not follow the game's pause events.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/InsertionOrderedMap.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"
#include "Game/Presentation/TweenClipName.h"

namespace Corvane::Speck
{
class CvTweenAnim : public CvAnim
{
    SCRIPT_CLASS(CvTweenAnim, CvAnim, kGameAssemblyName, "Corvane.Speck", "CvTweenAnim")
public:
    class TweenAnim : public ScriptObject, public virtual Anim
    {
        SCRIPT_CLASS_WITH_CONSTRUCTORS(TweenAnim, ScriptObject, kGameAssemblyName, "Corvane.Speck",
                                       "CvTweenAnim/TweenAnim")
    public:
        // The table is built once from the list; a repeated name warns and keeps the first.
        TweenAnim(RevazErevav::Transform* transform, ScriptArrayOf<TweenClipName*>* clips);
        TweenAnim() = default;

        void add_ClipCompleted(CvCallback*) override { AnimSupport::NotSupported(); }
        void remove_ClipCompleted(CvCallback*) override { AnimSupport::NotSupported(); }
        void add_LoopCycleCompleted(CvCallback*) override { AnimSupport::NotSupported(); }
        void remove_LoopCycleCompleted(CvCallback*) override { AnimSupport::NotSupported(); }
        RevazErevav::Transform* get_transform() override { return transform; }
        RevazErevav::GameObject* get_gameObject() override { return Framework::Required(transform)->get_gameObject(); }
        float get_alpha() override { Framework::RaiseNotImplemented(); }
        void set_alpha(float) override { Framework::RaiseNotImplemented(); }
        RevazErevav::Color get_color() override { Framework::RaiseNotImplemented(); }
        void set_color(RevazErevav::Color) override { Framework::RaiseNotImplemented(); }
        bool get_isHidden() override { AnimSupport::NotSupported(); }
        void set_isHidden(bool) override { AnimSupport::NotSupported(); }
        ScriptString* get_currentClip() override { Framework::RaiseNotImplemented(); }
        // The names in the order of the list, each once.
        ScriptArrayOf<ScriptString*>* get_clipNames() override;
        bool get_isPlaying() override { Framework::RaiseNotImplemented(); }
        // Warns and answers true.
        bool OnCamera(RevazErevav::Camera* c) override;
        // Warns and answers the zero box.
        RevazErevav::Bounds get_bounds() override;
        float get_speed() override { Framework::RaiseNotImplemented(); }
        void set_speed(float) override { Framework::RaiseNotImplemented(); }
        float get_normalizedTime() override { AnimSupport::NotSupported(); }
        void Pause(bool) override { Framework::RaiseNotImplemented(); }
        void Play() override { PlayClip(defaultClip); }
        void Play(ScriptString* clipName) override { PlayClip(Find(clipName)); }
        void Queue(ScriptString*) override { Framework::RaiseNotImplemented(); }
        void PlayIfNotPlaying(ScriptString*) override { Framework::RaiseNotImplemented(); }
        // Disables every tween of the table.
        void Stop() override;
        bool HasClip(ScriptString* clipName) override { return Find(clipName) != nullptr; }
        // Whether the named tween is enabled; false for an unknown name.
        bool IsPlaying(ScriptString* clipName) override;
        // The tween's duration; an unknown name warns and answers 0.
        float GetLength(ScriptString* clipName) override;
        void SetNormalizedTime(ScriptString*, float) override { Framework::RaiseNotImplemented(); }
        void PlayRandomClip(ScriptString*) override { Framework::RaiseNotImplemented(); }
        RevazErevav::Bounds GetBounds(ScriptString*) { AnimSupport::NotSupported(); }
        void CrossFade(ScriptString*, float) { Framework::RaiseNotImplemented(); }
        void QueueCrossFade(ScriptString*, float) { Framework::RaiseNotImplemented(); }

        RevazErevav::Transform* transform = nullptr;
        InsertionOrderedMap<ScriptString*, TweenClipName*, ScriptStringEqual> tweenClips;
        TweenClipName* defaultClip = nullptr;

    private:
        TweenClipName* Find(ScriptString* clipName);
        // Stops every tween, then runs the entry's from its beginning in its direction.
        void PlayClip(TweenClipName* clip);
    };

    // Tweens cannot pause (the implementation's Pause is not implemented), so this facade stays
    // off the pause events: its refusal would end every raise of one for the listeners after it.
    void OnEnable() {}
    void OnDisable() {}

    ScriptArrayOf<TweenClipName*>* m_tweenClips = nullptr;

protected:
    Anim* get_anim() override;

private:
    TweenAnim* m_anim = nullptr;
};
}
