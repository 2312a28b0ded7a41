// CvSMAnim: the animation facade over a bone animation. Its SMAnim plays, queues and rewinds the
// character's clips, times a completion on the clip's length in game seconds (blind to the
// playback speed), pauses by freezing every clip state's speed and restoring it, tints all bones,
// writes its alpha into the tint of the character's source materials every late update, and
// hides through the renderer. Two services for effects: giving a character its own copies of its
// materials, and finding a bone's transform.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/ScriptVector.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"
#include "Kits/BoneAnimation/BoneAnimation.h"
#include "ScriptEngine/Materials.h"

namespace Corvane::Speck
{
class CvSMAnim : public CvAnim
{
    SCRIPT_CLASS(CvSMAnim, CvAnim, kGameAssemblyName, "Corvane.Speck", "CvSMAnim")
public:
    class SMAnim : public ScriptObject, public virtual Anim
    {
        SCRIPT_CLASS_WITH_CONSTRUCTORS(SMAnim, ScriptObject, kGameAssemblyName, "Corvane.Speck", "CvSMAnim/SMAnim")
    public:
        explicit SMAnim(ZiruvoZedez::BoneAnimation* boneAnimation);
        SMAnim() = default;

        void add_ClipCompleted(CvCallback* callback) override { ClipCompleted.push_back(callback); }
        void remove_ClipCompleted(CvCallback* callback) override { RemoveLastSame(ClipCompleted, callback); }
        void add_LoopCycleCompleted(CvCallback*) override { AnimSupport::NotSupported(); }
        void remove_LoopCycleCompleted(CvCallback*) override { AnimSupport::NotSupported(); }
        RevazErevav::Transform* get_transform() override;
        RevazErevav::GameObject* get_gameObject() override;
        float get_alpha() override { return m_alpha; }
        void set_alpha(float value) override { m_alpha = value; }
        RevazErevav::Color get_color() override { return m_color; }
        void set_color(RevazErevav::Color value) override;
        bool get_isHidden() override;
        void set_isHidden(bool value) override;
        ScriptString* get_currentClip() override;
        ScriptArrayOf<ScriptString*>* get_clipNames() override;
        bool get_isPlaying() override;
        // Against the game camera's view box; the camera given is not used.
        bool OnCamera(RevazErevav::Camera* c) override;
        RevazErevav::Bounds get_bounds() override;
        float get_speed() override { return m_speed; }
        void set_speed(float value) override;
        float get_normalizedTime() override;
        void Pause(bool tf) override;
        void Play() override;
        void Play(ScriptString* clipName) override;
        void Queue(ScriptString* clipName) override;
        void PlayIfNotPlaying(ScriptString* clipName) override;
        // Leaves an armed completion armed.
        void Stop() override;
        bool HasClip(ScriptString* clipName) override;
        bool IsPlaying(ScriptString* clipName) override;
        float GetLength(ScriptString* clipName) override;
        void SetNormalizedTime(ScriptString* clipName, float normalizedTime) override;
        void PlayRandomClip(ScriptString* containedClipName) override;
        void CrossFade(ScriptString* clipName, float fadeTime);
        void QueueCrossFade(ScriptString* clipName, float fadeTime);

        // The completion timer, once a frame.
        void Update();
        // The alpha written into the source materials' tint, once a frame after the animation.
        void LateUpdate();

        static constexpr const char* _tintPropertyName = "_TintColor";
        float m_alpha = 1.0f;
        RevazErevav::Color m_color{};
        float m_speed = 1.0f;
        ScriptVector<float> m_prePauseSpeeds;
        ZiruvoZedez::BoneAnimation* m_boneAnimation = nullptr;
        float m_totalTime = -1.0f;
        float m_elapsedTime = 0.0f;
        bool m_animationPaused = false;
        CvCallbackList ClipCompleted;

    private:
        void StopPlayingAutomatically();
        ScriptArrayOf<ZiruvoZedez::AnimationStateSM*>* States();
    };

    void Update();
    void LateUpdate();

    // The character on the facade's object given its own material copies; none without one.
    static ScriptArrayOf<RevazErevav::Material*>* ReplaceMaterials(CvAnim* anim);
    static ScriptArrayOf<RevazErevav::Material*>* ReplaceMaterials(ZiruvoZedez::BoneAnimation* boneAnimation);
    static RevazErevav::Transform* GetBoneTransform(Anim* anim, ScriptString* boneName);

protected:
    Anim* get_anim() override;

private:
    SMAnim* m_anim = nullptr;
};
}
