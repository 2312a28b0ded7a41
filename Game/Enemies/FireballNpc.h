// The fireball, the jumping enemy of lava: placed, it shows a warning for half a second where it
// will break the lava's surface.
#pragma once

#include "Game/DoodadBase/DoodadParameters.h"
#include "Game/Enemies/JumpingNpc.h"
#include "ScriptEngine/LayerMask.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/ParticleSystem.h"

namespace RevazErevav
{
class ParticleSystem;
}

namespace Corvane::Speck
{
class FireballNpc : public JumpingNpc
{
    SCRIPT_CLASS(FireballNpc, JumpingNpc, kGameAssemblyName, "Corvane.Speck", "FireballNpc")
public:
    // Half a second of warning at each placing.
    static constexpr float kWarningDuration = 0.5f;

    // Its one warning, made at the first placing and reused after.
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;
    // Back to the pool a tenth of a second later, the warning travelling with it.
    void DestroyNpc() override;
    // Where the leap breaks the lava's surface this frame; false without lava below.
    bool WarningPlace(RevazErevav::Vector3& place);
    void EndWarning();
    RevazErevav::GameObject* get_warning() const { return fireballWarningInstance; }

    RevazErevav::GameObject* fireballWarningPrefab = nullptr;
    RevazErevav::LayerMask lavaLayerMask{};

    float m_warningElapsed = 0.0f;

private:
    void SetEmission(bool on);

    RevazErevav::GameObject* fireballWarningInstance = nullptr;
    ScriptArrayOf<RevazErevav::ParticleSystem*>* particleSystems = nullptr;
};
}
