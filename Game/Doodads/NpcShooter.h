// A shooter that fires an enemy as its projectile, with its own art playing a firing clip; the
// enemy is initialised with the shooter's own parameters, so the placement carries both.
#pragma once

#include "Game/Doodads/ShooterDoodad.h"
#include "Game/Framework/FrameworkText.h"

namespace RevazErevav
{
class AudioClip;
}

namespace Corvane::Speck
{
class Npc;

class NpcShooter : public ShooterDoodad
{
    SCRIPT_CLASS(NpcShooter, ShooterDoodad, kGameAssemblyName, "Corvane.Speck", "NpcShooter")
public:
    // The shooter's types followed by the enemy prefab's.
    ScriptArrayOf<System::Type*>* get_doodadParameterTypes() override;
    void OnInit(ScriptArrayOf<DoodadParameters*>* ignored) override;
    // The firing clip, the sound, then the enemy.
    void Spawn() override;
    void InstantiateArtPrefab();
    void PlayIdleAnimation();
    void PlayFireAnimation();
    void PlayFireSfx();
    // The enemy from the pool at the spawn point, or a copy beside the shooter, initialised with
    // the shooter's parameters.
    void FireProjectile();

    Anim* get_art() const { return art; }

    CvAnim* m_artPrefab = nullptr;
    RevazErevav::Transform* m_artParent = nullptr;
    Npc* m_npcPrefab = nullptr;
    RevazErevav::Transform* m_projectileSpawnPoint = nullptr;
    ScriptString* m_idleClipName = Framework::Text("idle");
    ScriptString* m_fireClipName = Framework::Text("fire");
    RevazErevav::AudioClip* m_fireSfx = nullptr;
    // The array the shooter was initialised with, handed to every enemy it fires (the base's
    // parameter map holds the name the data gives it).
    ScriptArrayOf<DoodadParameters*>* m_npcParameters = nullptr;
    Anim* art = nullptr;
};
}
