// CrumblingPlatform: a block that gives way under the hero. Landing on it starts a short warning;
// then it falls under gravity with its collider off, sets its touching neighbours crumbling too and,
// a respawn time after its fall began, pops back at its starting place. Every time is on the
// pausable game clock; a falling platform is held still while the gameplay is paused.
#pragma once

#include "Game/DoodadBase/CharacterControllerHitDoodad.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace RevazErevav
{
class AudioClip;
class Collider;
class Rigidbody;
struct RaycastHit;
}

namespace Corvane::Speck
{
class CrumblingPlatform : public CharacterControllerHitDoodad
{
    SCRIPT_CLASS(CrumblingPlatform, CharacterControllerHitDoodad, kGameAssemblyName, "Corvane.Speck",
                 "CrumblingPlatform")
public:
    static constexpr float kFallWarningTime = 0.15f;
    static constexpr float kDefaultRespawnTime = 5.0f;
    static constexpr float kNeighborRayLength = 0.75f;
    static constexpr float kRespawnTweenSeconds = 0.35f;
    static constexpr float kRespawnStartScale = 0.000001f;
    static constexpr int32_t kBottomHitCount = 3;

    // The hero landing on top of the platform, not rising and standing on it, starts the crumbling.
    void HandleHit(RevazErevav::GameObject* g) override;
    // Starts the warning; nothing once started.
    void Fall();
    // The first crumbling platform a short ray from the collider's centre finds in `direction`.
    CrumblingPlatform* CheckForPlatform(RevazErevav::Vector3 direction);
    void ResetPlatform();
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;
    void Awake();
    // The timers, the fall's body and the layer check, every frame while crumbling.
    void DoUpdate() override;

    bool get_startedFalling() const { return startedFalling; }
    RevazErevav::Vector2 get_originalPosition() const { return originalPosition; }
    RevazErevav::Vector3 get_originalScale() const { return originalScale; }

    float m_respawnTime = kDefaultRespawnTime;
    float m_fallWarningTime = kFallWarningTime;
    RevazErevav::AudioClip* m_fallSfx = nullptr;
    // Shared by every crumbling platform; static data, which the collector scans.
    static inline ScriptArrayOf<RevazErevav::RaycastHit>* m_cachedBottomHits = nullptr;
    bool m_isFalling = false;
    float m_fallGameTime = 0.0f;
    float m_respawnGameTime = 0.0f;
    RevazErevav::Collider* m_cachedCollider = nullptr;
    RevazErevav::Rigidbody* m_cachedRigidbody = nullptr;
    bool startedFalling = false;
    RevazErevav::Vector2 originalPosition = RevazErevav::Vector2(0.0f, 0.0f);
    RevazErevav::Vector3 originalScale = RevazErevav::Vector3(1.0f, 1.0f, 1.0f);

private:
    void CheckLayer();
};
}
