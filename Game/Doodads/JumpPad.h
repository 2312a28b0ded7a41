// JumpPad: a spring the hero bounces on. While the hero stands in its trigger it launches him through
// his movement's bounce, once per jump clip, higher for the first form than for the second; the
// heavy third form squashes it instead.
#pragma once

#include "Game/Doodads/TobbinTriggerDoodad.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace RevazErevav
{
class AudioClip;
}

namespace Corvane::Speck
{
class JumpPad : public TobbinTriggerDoodad
{
    SCRIPT_CLASS(JumpPad, TobbinTriggerDoodad, kGameAssemblyName, "Corvane.Speck", "JumpPad")
public:
    static constexpr const char* kSquashedClipName = "JumpSpringSquashed";

    void Awake();
    void OnTriggerStay(RevazErevav::Collider* c);
    // Squashed by the heavy form; otherwise a bounce and the jump clip, unless that clip still plays.
    void OnTobbinTriggerEnter() override;
    void OnTriggerExit(RevazErevav::Collider* c);
    void BounceTobbin();
    void PlayIdleAnimation();
    void QueueIdleAnimation();
    void PlayJumpAnimation();
    void PlayCrushedAnimation();
    void PlaySoundEffect();
    void InstantiateArt();
    Anim* get_jumpAnim() const { return jumpAnim; }

    RevazErevav::AudioClip* m_jumpSfx = nullptr;
    CvAnim* m_jumpAnimPrefab = nullptr;
    RevazErevav::Transform* m_jumpAnimParent = nullptr;
    ScriptString* m_idleClipName = nullptr;
    ScriptString* m_jumpClipName = nullptr;
    float m_vaderTobbinJumpHeight = 8.0f;
    float m_agileTobbinJumpHeight = 5.0f;
    Anim* jumpAnim = nullptr;

private:
    // The clip checks shared by playing and queueing the idle clip; true when it may go ahead.
    bool CanUseIdleClip(const char* missingArtWarning);
    static bool IsHeroCollider(RevazErevav::Collider* c);
};
}
