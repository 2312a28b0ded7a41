// CvPSAnim: the facade over a particle system, one clip long. Its PSAnim plays the system and
// raises ClipCompleted once the system's duration has passed in scaled time (paused or not);
// names are ignored, and clip queries answer for the system itself. At Start it can give the
// system, and the systems that share with it, one material of their own. Its hash is its PSAnim's.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"
#include "ScriptEngine/ParticleSystem.h"

namespace Corvane::Speck
{
class CvPSAnim : public CvAnim
{
    SCRIPT_CLASS(CvPSAnim, CvAnim, kGameAssemblyName, "Corvane.Speck", "CvPSAnim")
public:
    class PSAnim : public ScriptObject, public virtual Anim
    {
        SCRIPT_CLASS_WITH_CONSTRUCTORS(PSAnim, ScriptObject, kGameAssemblyName, "Corvane.Speck", "CvPSAnim/PSAnim")
    public:
        explicit PSAnim(RevazErevav::ParticleSystem* particleSystem) : m_particleSystem(particleSystem) {}
        PSAnim() = default;

        void add_ClipCompleted(CvCallback* callback) override { ClipCompleted.push_back(callback); }
        void remove_ClipCompleted(CvCallback* callback) override { RemoveLastSame(ClipCompleted, callback); }
        void add_LoopCycleCompleted(CvCallback*) override { AnimSupport::NotSupported(); }
        void remove_LoopCycleCompleted(CvCallback*) override { AnimSupport::NotSupported(); }
        RevazErevav::Transform* get_transform() override { return System()->get_transform(); }
        RevazErevav::GameObject* get_gameObject() override;
        float get_alpha() override { return System()->get_startColor().a; }
        void set_alpha(float value) override;
        RevazErevav::Color get_color() override { return System()->get_startColor(); }
        void set_color(RevazErevav::Color value) override { System()->set_startColor(value); }
        bool get_isHidden() override { return !System()->get_isPlaying(); }
        void set_isHidden(bool value) override;
        ScriptString* get_currentClip() override { return nullptr; }
        ScriptArrayOf<ScriptString*>* get_clipNames() override { return ScriptNewArray<ScriptString*>(0); }
        bool get_isPlaying() override { return System()->get_isPlaying() || System()->get_isPaused(); }
        // Warns and answers true.
        bool OnCamera(RevazErevav::Camera* c) override;
        RevazErevav::Bounds get_bounds() override;
        float get_speed() override { return System()->get_playbackSpeed(); }
        void set_speed(float value) override { System()->set_playbackSpeed(value); }
        float get_normalizedTime() override;
        void Pause(bool tf) override;
        void Play() override;
        void Play(ScriptString*) override { Play(); }
        // Warns and does nothing.
        void Queue(ScriptString* clipName) override;
        void PlayIfNotPlaying(ScriptString* clipName) override;
        void Stop() override { System()->Stop(); }
        bool HasClip(ScriptString*) override { return false; }
        bool IsPlaying(ScriptString*) override { return get_isPlaying(); }
        float GetLength(ScriptString*) override { return System()->get_duration(); }
        void SetNormalizedTime(ScriptString* clipName, float normalizedTime) override;
        void PlayRandomClip(ScriptString*) override { System()->Play(); }
        RevazErevav::Bounds GetBounds(ScriptString*) { AnimSupport::NotSupported(); }

        // The completion timer, once a frame.
        void Update();
        // A plain object's own hash, as the runtime gives one: its address, which the collector
        // never moves.
        int32_t GetHashCode() const { return static_cast<int32_t>(reinterpret_cast<uintptr_t>(this) >> 3); }

        RevazErevav::ParticleSystem* m_particleSystem = nullptr;
        float m_totalTime = -1.0f;
        float m_elapsedTime = 0.0f;
        CvCallbackList ClipCompleted;

    private:
        RevazErevav::ParticleSystem* System() { return Framework::Required(m_particleSystem); }
    };

    // Builds the PSAnim over the object's particle system; without one there is none, so every
    // use but Pause fails with the null-reference error and the frames pass quietly.
    void Awake();
    void Start();
    void Update();
    // The PSAnim's hash, or the component's own while there is none.
    int32_t GetHashCode() const;

    bool m_copyMaterial = false;
    ScriptArrayOf<RevazErevav::ParticleSystem*>* m_shareMaterialWith = nullptr;

protected:
    Anim* get_anim() override { return m_anim; }

private:
    PSAnim* m_anim = nullptr;
};
}
