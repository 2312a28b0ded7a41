// Jumping enemies leap from their resting place at the height, delay, interval and horizontal
// distance their placement gives, through the hop cycle of the hopping enemies. The fireball is
// the jumping enemy of lava: placed, it shows a warning for half a second where it will break the
// lava's surface.
#pragma once

#include "Game/Characters/Npc.h"
#include "Game/Enemies/HoppingEnemies.h"
#include "ScriptEngine/LayerMask.h"

namespace RevazErevav
{
class ParticleSystem;
}

namespace Corvane::Speck
{
class JumpingNpc : public Npc
{
    SCRIPT_CLASS(JumpingNpc, Npc, kGameAssemblyName, "Corvane.Speck", "JumpingNpc")
public:
    ScriptArrayOf<System::Type*>* get_doodadParameterTypes() override;
    // Delay and interval 1 and distance 0 when the placement leaves them out; the height stays.
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;

    float get_jumpHeight() const { return jumpHeight; }
    void set_jumpHeight(float value) { jumpHeight = value; }
    float get_jumpDelay() const { return jumpDelay; }
    void set_jumpDelay(float value) { jumpDelay = value; }
    float get_jumpInterval() const { return jumpInterval; }
    void set_jumpInterval(float value) { jumpInterval = value; }
    float get_horizontalJumpDistance() const { return horizontalJumpDistance; }
    void set_horizontalJumpDistance(float value) { horizontalJumpDistance = value; }
    float get_originalY() const { return originalY; }
    void set_originalY(float value) { originalY = value; }

private:
    float jumpHeight = 0.0f;
    float jumpDelay = 0.0f;
    float jumpInterval = 0.0f;
    float horizontalJumpDistance = 0.0f;
    float originalY = 0.0f;
};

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

class JumpingNpcInitAction : public SlimeBlobbleAction
{
    SCRIPT_CLASS(JumpingNpcInitAction, SlimeBlobbleAction, kGameAssemblyName, "Corvane.Speck", "JumpingNpcInitAction")
public:
    void OnEnter() override;

    float jumpHeight = 6.0f;
    float jumpDelay = 1.0f;
    float jumpInterval = 1.0f;
    float jumpHorizontalDistance = 0.0f;
};
}
