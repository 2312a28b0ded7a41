// CvDarevAnim: the facade over the engine's legacy animation component. Its DarevAnim plays,
// queues and positions the component's clips, pauses by setting every clip state's speed to 0 and
// resumes at 1, and hides, measures and tests visibility through the renderers of the object and
// its active descendants, collected once. Completion, tint, alpha and clip listing are not offered.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"
#include "ScriptEngine/AnimationTypes.h"

namespace Corvane::Speck
{
class CvDarevAnim : public CvAnim
{
    SCRIPT_CLASS(CvDarevAnim, CvAnim, kGameAssemblyName, "Corvane.Speck", "CvDarevAnim")
public:
    class DarevAnim : public ScriptObject, public virtual Anim
    {
        SCRIPT_CLASS_WITH_CONSTRUCTORS(DarevAnim, ScriptObject, kGameAssemblyName, "Corvane.Speck",
                                       "CvDarevAnim/DarevAnim")
    public:
        explicit DarevAnim(RevazErevav::Animation* darevAnimation);
        DarevAnim() = default;

        // The events only warn: a subscriber is never called.
        void add_ClipCompleted(CvCallback* callback) override;
        void remove_ClipCompleted(CvCallback* callback) override;
        void add_LoopCycleCompleted(CvCallback* callback) override;
        void remove_LoopCycleCompleted(CvCallback* callback) override;
        RevazErevav::Transform* get_transform() override { return Animation()->get_transform(); }
        RevazErevav::GameObject* get_gameObject() override { return Animation()->get_gameObject(); }
        float get_alpha() override;
        void set_alpha(float value) override;
        RevazErevav::Color get_color() override;
        void set_color(RevazErevav::Color value) override;
        bool get_isHidden() override { return m_isHidden; }
        void set_isHidden(bool value) override;
        ScriptString* get_currentClip() override;
        ScriptArrayOf<ScriptString*>* get_clipNames() override { AnimSupport::NotSupported(); }
        bool get_isPlaying() override { return Animation()->get_isPlaying(); }
        // The renderers against an orthographic camera's view box; false for any other camera.
        bool OnCamera(RevazErevav::Camera* c) override;
        RevazErevav::Bounds get_bounds() override;
        float get_speed() override { return m_speed; }
        void set_speed(float value) override;
        float get_normalizedTime() override;
        // Resumes at speed 1, whatever speed was set.
        void Pause(bool tf) override;
        void Play() override { Animation()->Play(); }
        void Play(ScriptString* clipName) override;
        void Queue(ScriptString* clipName) override { Animation()->PlayQueued(clipName); }
        void PlayIfNotPlaying(ScriptString* clipName) override;
        void Stop() override { Animation()->Stop(); }
        bool HasClip(ScriptString* clipName) override { return Animation()->GetClip(clipName) != nullptr; }
        bool IsPlaying(ScriptString* clipName) override { return Animation()->IsPlaying(clipName); }
        float GetLength(ScriptString* clipName) override;
        void SetNormalizedTime(ScriptString* clipName, float normalizedTime) override;
        void PlayRandomClip(ScriptString*) override { AnimSupport::NotSupported(); }
        void CrossFade(ScriptString* clipName, float fadeTime) { Animation()->CrossFade(clipName, fadeTime); }
        void QueueCrossFade(ScriptString* clipName, float fadeTime) { Animation()->CrossFadeQueued(clipName, fadeTime); }
        RevazErevav::Bounds GetBounds(ScriptString*) { AnimSupport::NotSupported(); }

        float m_speed = 0.0f;
        bool m_isHidden = false;
        RevazErevav::Animation* m_darevAnimation = nullptr;
        ScriptArrayOf<RevazErevav::Renderer*>* m_renderers = nullptr;

    private:
        RevazErevav::Animation* Animation() { return Framework::Required(m_darevAnimation); }
        void SetEveryStateSpeed(float speed);
        std::string ObjectName();
    };

protected:
    Anim* get_anim() override;

private:
    DarevAnim* m_anim = nullptr;
};
}
