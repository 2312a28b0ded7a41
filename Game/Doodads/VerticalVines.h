// VerticalVines: a wall of vines that blocks the way until the hero attacks it. The first accepted
// attack turns its hit box and blocker off, plays the break-apart clip and sound, and the object
// goes once that clip has run on the engine clock (a pause does not hold it). Its art is made once
// and kept when the object is initialised again.
#pragma once

#include "Game/Doodads/AttackableDoodad.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
class VerticalVines : public AttackableDoodad
{
    SCRIPT_CLASS(VerticalVines, AttackableDoodad, kGameAssemblyName, "Corvane.Speck", "VerticalVines")
public:
    // The hit box set up; the art made under its parent, idle, unless it exists already.
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;
    void OnAttackedByTobbin() override;
    // Once broken its hit box is off, so no later hit reaches it.
    bool get_hittableMultipleTimes() override { return true; }
    void Update();

    CvAnim* m_verticalVinesAnimPrefab = nullptr;
    RevazErevav::Transform* m_animParent = nullptr;
    RevazErevav::Collider* m_blockerCollider = nullptr;
    RevazErevav::AudioClip* m_breakSfx = nullptr;
    Anim* m_verticalVinesAnim = nullptr;
    float m_elapsedTime = 0.0f;
    float m_totalTime = -1.0f;
};
}
