// The bush the hero cuts down for loot: it leaves once its dying clip has run on the engine clock.
#pragma once

#include "Game/Doodads/AttackableDoodad.h"
#include "ScriptEngine/Audio.h"

namespace Corvane::Speck
{
class Bush : public AttackableDoodad
{
    SCRIPT_CLASS(Bush, AttackableDoodad, kGameAssemblyName, "Corvane.Speck", "Bush")
public:
    static constexpr const char* kIdleClip = "idle";
    static constexpr const char* kDieClip = "die";

    // The attack detection, then the art under its parent playing "idle".
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;
    void OnEnable();
    // Loot of the zone's bush table, the sound and the dying clip.
    void OnAttackedByTobbin() override;
    bool get_hittableMultipleTimes() override { return false; }
    // The bush's own per-frame step, in place of the base's: gone after the dying clip.
    void Update();
    // "Bush" + the active room's zone + "ChestLoot".
    ScriptString* get_lootTableId();

    CvAnim* m_bushAnimPrefab = nullptr;
    RevazErevav::Transform* m_animParent = nullptr;
    RevazErevav::AudioClip* m_attackedSfx = nullptr;
    Anim* m_bushAnim = nullptr;
    float m_elapsedTime = 0.0f;
    // Negative while the bush stands.
    float m_totalTime = -1.0f;
};
}
