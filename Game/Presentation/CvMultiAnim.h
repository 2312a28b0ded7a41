// CvMultiAnim: drives every facade below its object as one. Its MultiAnim, frozen at Start (or
// built on first use before), forwards to the members: clip operations to those that have the
// clip, queries answered by any or the largest member, colour, speed and hiding set on all.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"

namespace Corvane::Speck
{
class CvMultiAnim : public CvAnim
{
    SCRIPT_CLASS(CvMultiAnim, CvAnim, kGameAssemblyName, "Corvane.Speck", "CvMultiAnim")
public:
    class MultiAnim : public ScriptObject, public virtual Anim
    {
        SCRIPT_CLASS_WITH_CONSTRUCTORS(MultiAnim, ScriptObject, kGameAssemblyName, "Corvane.Speck",
                                       "CvMultiAnim/MultiAnim")
    public:
        // Members: the facades whose transform is not the owner's.
        MultiAnim(ScriptArrayOf<CvAnim*>* facades, RevazErevav::Transform* owner);
        // No members: every operation answers as for an empty group.
        MultiAnim() = default;

        void add_ClipCompleted(CvCallback*) override { AnimSupport::NotSupported(); }
        void remove_ClipCompleted(CvCallback*) override { AnimSupport::NotSupported(); }
        void add_LoopCycleCompleted(CvCallback*) override { AnimSupport::NotSupported(); }
        void remove_LoopCycleCompleted(CvCallback*) override { AnimSupport::NotSupported(); }
        RevazErevav::Transform* get_transform() override { return m_transform; }
        RevazErevav::GameObject* get_gameObject() override { return Framework::Required(m_transform)->get_gameObject(); }
        // The mean of the members' (0 / 0 without members).
        float get_alpha() override;
        void set_alpha(float value) override;
        RevazErevav::Color get_color() override { return m_color; }
        void set_color(RevazErevav::Color value) override;
        bool get_isHidden() override { return m_isHidden; }
        void set_isHidden(bool value) override;
        ScriptString* get_currentClip() override;
        ScriptArrayOf<ScriptString*>* get_clipNames() override { AnimSupport::NotSupported(); }
        bool get_isPlaying() override;
        bool OnCamera(RevazErevav::Camera* c) override;
        RevazErevav::Bounds get_bounds() override;
        float get_speed() override { return m_speed; }
        void set_speed(float value) override;
        float get_normalizedTime() override;
        // Skips members that have been destroyed.
        void Pause(bool tf) override;
        void Play() override;
        void Play(ScriptString* clipName) override;
        void Queue(ScriptString* clipName) override;
        void PlayIfNotPlaying(ScriptString* clipName) override;
        void Stop() override;
        bool HasClip(ScriptString* clipName) override;
        bool IsPlaying(ScriptString* clipName) override;
        float GetLength(ScriptString* clipName) override;
        // Members with the clip are positioned; the others stop.
        void SetNormalizedTime(ScriptString* clipName, float normalizedTime) override;
        void PlayRandomClip(ScriptString*) override { get_clipNames(); }

        float m_speed = 0.0f;
        RevazErevav::Color m_color{1.0f, 1.0f, 1.0f, 1.0f};
        bool m_isHidden = false;
        ScriptArrayOf<CvAnim*>* m_animations = nullptr;
        RevazErevav::Transform* m_transform = nullptr;
    };

    void Start();

protected:
    Anim* get_anim() override;

private:
    void Build();
    MultiAnim* m_anim = nullptr;
};
}
