// FallingMeteor: a pooled hazard a boss drops on the hero. It hangs for a delay while its shadow
// grows on the ground below, falls straight down, hurts the target layers' hit boxes it touches and
// explodes on terrain, its collider widened to the explosion radius for a short time, then goes
// back to the pool. Times run on the pausable game clock.
#pragma once

#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/DoodadParameters.h"
#include "Game/Events/EventTypes.h"
#include "ScriptEngine/LayerMask.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace RevazErevav
{
class AudioClip;
class CapsuleCollider;
class Collider;
class Renderer;
}

namespace Corvane::Speck
{
class FallingMeteor : public Doodad
{
    SCRIPT_CLASS(FallingMeteor, Doodad, kGameAssemblyName, "Corvane.Speck", "FallingMeteor")
public:
    static constexpr float kShadowGrowSeconds = 0.25f;
    static constexpr float kShadowStartWidth = 0.01f;
    static constexpr float kBelowRoomMargin = 10.0f;

    bool get_supportsPooling() override { return true; }
    float get_speed() const { return m_speed; }
    void set_speed(float value) { m_speed = value; }

    void Awake();
    void OnDestroy();
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;
    // Hang, fall, shadow; back to the pool once far below the room.
    void DoUpdate() override;
    void Deactivate() override;
    void PlaySound();
    // The nearest terrain under the left edge, centre and right edge; the shadow grows there.
    void UpdateShadow(float time);
    void EnableShadowRenderers(bool tf);
    void OnTriggerEnter(RevazErevav::Collider* col);
    void OnHitTerrain();
    ScriptObject* ExplosionSequence();
    ScriptObject* DisableColliderAfterDelay(float delay);
    void Die();
    void HandleRoomChange(RoomChangeEvent* e);

    float m_speed = 0.0f;
    RevazErevav::LayerMask terrainLayerMask{0};
    RevazErevav::LayerMask targetLayerMask{0};
    RevazErevav::GameObject* art = nullptr;
    CvAnim* explosionAnimation = nullptr;
    RevazErevav::AudioClip* m_meteorSfx = nullptr;
    CvAnim* m_explosionAnimationInstance = nullptr;
    float meteorRadius = 1.0f;
    float explosionRadius = 2.0f;
    float explosionTime = 0.1f;
    RevazErevav::GameObject* shadow = nullptr;
    float shadowMinWidth = 0.2f;
    float shadowMaxWidth = 1.5f;
    float minShadowOnDistance = 30.0f;
    float delay = 2.0f;
    float elapsedTime = 0.0f;
    bool isExploding = false;
    RevazErevav::Transform* m_cachedTransform = nullptr;
    RevazErevav::CapsuleCollider* m_cachedCapsuleCollider = nullptr;
    ScriptArrayOf<RevazErevav::Renderer*>* m_shadowRenderers = nullptr;
    RevazErevav::Transform* m_shadowTransform = nullptr;
    float m_destroyBelowThisHeight = 0.0f;
};
}
