// StraightShooter: a fixed turret that fires pooled projectiles along its spawn point's right
// axis, mirrored in x when its placement is flipped. When it fires comes from ShooterDoodad (delay,
// interval, event ids, on-screen only); this adds its art, clips, sound and the launch.
#pragma once

#include "Game/Doodads/ShooterDoodad.h"
#include "Game/Framework/FrameworkText.h"

namespace RevazErevav
{
class AudioClip;
}

namespace Corvane::Speck
{
class Projectile;

class StraightShooter : public ShooterDoodad
{
    SCRIPT_CLASS(StraightShooter, ShooterDoodad, kGameAssemblyName, "Corvane.Speck", "StraightShooter")
public:
    ScriptArrayOf<System::Type*>* get_doodadParameterTypes() override;
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;
    bool IsOnScreen() override;
    void Spawn() override;
    void InstantiateArtPrefab();
    void PlayIdleAnimation();
    void PlayFireAnimation();
    void PlayFireSfx();
    void FireProjectile();

    Anim* get_art() const { return art; }
    bool get_fireLeft() const { return fireLeft; }

    CvAnim* m_artPrefab = nullptr;
    RevazErevav::Transform* m_artParent = nullptr;
    Projectile* m_projectilePrefab = nullptr;
    RevazErevav::Transform* m_projectileSpawnPoint = nullptr;
    float m_projectileSpeed = 3.0f;
    ScriptString* m_idleClipName = Framework::Text("idle");
    ScriptString* m_fireClipName = Framework::Text("fire");
    RevazErevav::AudioClip* m_fireSfx = nullptr;
    Anim* art = nullptr;
    bool fireLeft = false;
};
}
