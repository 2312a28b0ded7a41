// FallingSpike: a spike hanging from the ceiling. When the hero comes close below it while it is on
// screen it shakes, then drops; the spike is a pooled animated projectile that hurts what it hits and
// breaks, and the doodad grows a new one and waits again. Timed phases run on the pausable clock.
#pragma once

#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/DoodadParameters.h"

namespace RevazErevav
{
class AudioClip;
}

namespace Corvane::Speck
{
class AnimProjectile;

class FallingSpike : public Doodad
{
    SCRIPT_CLASS(FallingSpike, Doodad, kGameAssemblyName, "Corvane.Speck", "FallingSpike")
public:
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;
    // idle -> warning -> falling -> respawning -> idle; a pause takes the fall's gravity away.
    void DoUpdate() override;
    // A spike from the pool hung still and harmless under its parent, unless one is there.
    void InstantiateAnim();
    void Idle();
    void Warn();
    void Fall();
    // The spike died: a new one grows, once per death.
    void RespawnSpike();

    bool get_tobbinIsInRange();
    // The doodad's position inside the game camera's view, edges included.
    bool get_isVisible();
    bool get_aboveTobbin();
    bool get_horizontallyCloseToTobbin();
    AnimProjectile* get_spike() const { return spike; }

    AnimProjectile* m_spikePrefab = nullptr;
    RevazErevav::Transform* m_spikeParent = nullptr;
    ScriptString* m_spikeRespawnClipName = nullptr;
    ScriptString* m_spikeIdleName = nullptr;
    ScriptString* m_spikeWarningClipName = nullptr;
    float m_horizontalWarnDistance = 2.0f;
    ScriptString* m_spikeFallClipName = nullptr;
    RevazErevav::AudioClip* m_warnSfx = nullptr;
    RevazErevav::AudioClip* m_breakSfx = nullptr;
    bool m_respawning = false;
    bool m_falling = false;
    bool m_warning = false;
    AnimProjectile* spike = nullptr;
    float elapsedTime = 0.0f;
    float totalTime = 0.0f;
};
}
