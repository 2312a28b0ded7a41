// A breakable block: it breaks at once and, after its chain time, breaks the touching blocks of
// exactly its class.
#pragma once

#include "Game/Characters/DoodadFaces.h"
#include "Game/Doodads/AttackDetecterDoodad.h"

namespace RevazErevav
{
class AudioClip;
class Collider;
class Renderer;
}

namespace Corvane::Speck
{
class SmashBlock : public AttackDetecterDoodad, public ISmashBlock
{
    SCRIPT_CLASS(SmashBlock, AttackDetecterDoodad, kGameAssemblyName, "Corvane.Speck", "SmashBlock")
public:
    static constexpr float kDefaultChainTime = 0.2f;
    static constexpr float kNeighborRayLength = 0.75f;
    static constexpr float kDisappearEffectSeconds = 3.0f;

    bool get_supportsPooling() override { return true; }
    void Awake();
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;
    void Activate() override;
    void Deactivate() override;
    void DoUpdate() override;
    void OnAttacked(IDoodad* thingThatHit, float damage) override;
    // Begins a smash `timesChained` links from the attacked block, `elapsedTime` into its wait.
    void StartSmash(IDoodad* attacker, int32_t timesChained, float elapsedTime) override;
    // Breaks the block, passing the chain on from the attacked block (or always when infinite).
    void ChainSmash();
    void CheckForChainTime();
    // The first block of exactly this class within reach in `direction`, or null.
    SmashBlock* CheckForNeighbor(RevazErevav::Vector3 direction);
    void PlayDestroyEffect();
    void Hide(bool tf);

    CvAnim* m_disappearEffectPrefab = nullptr;
    RevazErevav::AudioClip* m_hitSfx = nullptr;
    float m_chainTime = kDefaultChainTime;
    bool m_infiniteChain = false;
    bool m_smashOnlyOnTobbinProjectile = false;
    bool m_respawn = false;
    float m_respawnTime = 5.0f;
    RevazErevav::Collider* m_cachedCollider = nullptr;
    ScriptArrayOf<RevazErevav::Renderer*>* m_cachedChildRenderers = nullptr;
    RevazErevav::Renderer* m_cachedRenderer = nullptr;
    RevazErevav::Transform* m_cachedTransform = nullptr;
    bool isSmooshing = false;
    bool continuedChain = false;
    float elapsedSmooshTime = 0.0f;
    int32_t timesChained = 0;
    IDoodad* attacker = nullptr;

private:
    bool BreaksOnHeroAttack();
    void SleepBody();
};

// ISmashBlock's finder: the hero's slam finds the blocks it breaks through their face.
ISmashBlock* SmashBlockOn(RevazErevav::Component* collider, bool devolutionOnly);
}
