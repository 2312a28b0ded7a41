// HorizontalVines: a barrier of vines the hero cuts through. The first accepted attack turns its hit
// box and blocker off, plays the break-apart clip and sound, and the object goes once that clip has
// run on the engine clock.
#pragma once

#include "Game/Doodads/AttackableDoodad.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
class HorizontalVines : public AttackableDoodad
{
    SCRIPT_CLASS(HorizontalVines, AttackableDoodad, kGameAssemblyName, "Corvane.Speck", "HorizontalVines")
public:
    // The hit box set up, the art made under its parent, idle.
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;
    void OnAttackedByTobbin() override;
    // Once broken its hit box is off, and a hit that still reaches it starts no second break.
    bool get_hittableMultipleTimes() override { return true; }
    // Counts the engine's frame time after the break; the object goes past the clip's length.
    void Update();

    CvAnim* m_horizontalVinesAnimPrefab = nullptr;
    RevazErevav::Transform* m_animParent = nullptr;
    RevazErevav::Collider* m_blockerCollider = nullptr;
    RevazErevav::AudioClip* m_breakSfx = nullptr;
    Anim* m_horizontalVinesAnim = nullptr;
    float m_elapsedTime = 0.0f;
    float m_totalTime = -1.0f;
};
}
