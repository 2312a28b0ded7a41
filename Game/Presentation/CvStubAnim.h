// CvStubAnim: the facade for objects without a real animation. Its StubAnim accepts every call,
// keeps the values it is given and plays nothing, so such objects can go wherever an Anim is
// expected.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"

namespace Corvane::Speck
{
class CvStubAnim : public CvAnim
{
    SCRIPT_CLASS(CvStubAnim, CvAnim, kGameAssemblyName, "Corvane.Speck", "CvStubAnim")
public:
    // State lives only in the plain fields below: a setter writes one of them, the matching getter
    // reads it back, and nothing is passed on to a renderer.
    class StubAnim : public ScriptObject, public virtual Anim
    {
        SCRIPT_CLASS_WITH_CONSTRUCTORS(StubAnim, ScriptObject, kGameAssemblyName, "Corvane.Speck",
                                       "CvStubAnim/StubAnim")
    public:
        explicit StubAnim(RevazErevav::Transform* transform) : m_transform(transform) {}
        // Leaves m_transform null, so get_transform() answers null and get_gameObject() fails in
        // Framework::Required.
        StubAnim() = default;

        // The four event accessors are refused rather than ignored: no clip ever completes here,
        // so a subscriber would wait for a callback that cannot come.
        void add_ClipCompleted(CvCallback*) override { AnimSupport::NotSupported(); }
        void remove_ClipCompleted(CvCallback*) override { AnimSupport::NotSupported(); }
        void add_LoopCycleCompleted(CvCallback*) override { AnimSupport::NotSupported(); }
        void remove_LoopCycleCompleted(CvCallback*) override { AnimSupport::NotSupported(); }
        RevazErevav::Transform* get_transform() override { return m_transform; }
        RevazErevav::GameObject* get_gameObject() override { return Framework::Required(m_transform)->get_gameObject(); }
        float get_alpha() override { return alpha; }
        // Alpha is kept apart from color: setting alpha to 0.5 leaves color.a as it was, and
        // set_color does not touch alpha.
        void set_alpha(float value) override { alpha = value; }
        RevazErevav::Color get_color() override { return color; }
        void set_color(RevazErevav::Color value) override { color = value; }
        bool get_isHidden() override { return m_isHidden; }
        void set_isHidden(bool value) override { m_isHidden = value; }
        // Null means no clip. The list of names below is null as well, not an empty array, so
        // callers must check before they read its length.
        ScriptString* get_currentClip() override { return nullptr; }
        ScriptArrayOf<ScriptString*>* get_clipNames() override { return nullptr; }
        // Stays false even straight after Play(), so a loop that waits for the end of playback
        // finishes at once.
        bool get_isPlaying() override { return false; }
        // Warns and answers true.
        bool OnCamera(RevazErevav::Camera* c) override;
        RevazErevav::Bounds get_bounds() override { return RevazErevav::Bounds(); }
        float get_speed() override { return speed; }
        void set_speed(float value) override { speed = value; }
        float get_normalizedTime() override { return 0.0f; }
        void Pause(bool) override {}
        void Play() override {}
        void Play(ScriptString*) override {}
        void Queue(ScriptString*) override {}
        void PlayIfNotPlaying(ScriptString*) override {}
        void Stop() override {}
        bool HasClip(ScriptString*) override { return false; }
        bool IsPlaying(ScriptString*) override { return false; }
        // Zero for every name, known or not, so a delay taken from the clip length is no delay.
        float GetLength(ScriptString*) override { return 0.0f; }
        void SetNormalizedTime(ScriptString*, float) override {}
        void PlayRandomClip(ScriptString*) override {}
        // Unlike the bounds property, which answers an empty box, asking for the bounds of a named
        // clip is refused.
        RevazErevav::Bounds GetBounds(ScriptString*) { AnimSupport::NotSupported(); }
        void CrossFade(ScriptString*, float) {}
        void QueueCrossFade(ScriptString*, float) {}

        bool m_isHidden = false;
        RevazErevav::Transform* m_transform = nullptr;
        float alpha = 0.0f;
        RevazErevav::Color color{0.0f, 0.0f, 0.0f, 0.0f};
        // Starts at 1, while alpha and color start at zero until someone sets them.
        float speed = 1.0f;
    };

protected:
    Anim* get_anim() override;

private:
    // Null until the first get_anim() call.
    StubAnim* m_anim = nullptr;
};
}
