// Objects characters attack, and the breakable blocks: AttackDetecterDoodad takes the hero's hits
// from its hit box; AttackableDoodad reacts to its first (or every) accepted attack; SmashBlock breaks
// at once and, after its chain time, breaks the touching blocks of exactly its class (DevoBlock
// is such a class of its own).
#pragma once

#include "Game/Characters/DoodadFaces.h"
#include "Game/DoodadBase/CharacterControllerHitDoodad.h"

namespace RevazErevav
{
class AudioClip;
class Collider;
class Renderer;
}

namespace Corvane::Speck
{
class HitBox;

class AttackDetecterDoodad : public CharacterControllerHitDoodad
{
    SCRIPT_CLASS(AttackDetecterDoodad, CharacterControllerHitDoodad, kGameAssemblyName, "Corvane.Speck",
                 "AttackDetecterDoodad")
public:
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;
    virtual void OnAttacked(IDoodad* thingThatHit, float damage) = 0;
    void OnDestroy();
    // Hits without an attacker and the hero's reach OnAttacked.
    void OnHit(IDoodad* thingThatHit, float damage);

    HitBox* m_hitBox = nullptr;
};

class AttackableDoodad : public AttackDetecterDoodad
{
    SCRIPT_CLASS(AttackableDoodad, AttackDetecterDoodad, kGameAssemblyName, "Corvane.Speck", "AttackableDoodad")
public:
    void OnAttacked(IDoodad* thingThatHit, float damage) override;
    virtual void OnAttackedByTobbin() = 0;
    virtual bool get_hittableMultipleTimes() = 0;
    // Detaches the attacked effect, plays it and lets it go ten seconds later.
    void OnDestroy();
    CvAnim* get_attackedEffect() const { return m_attackedEffect; }

    CvAnim* m_attackedEffect = nullptr;
    ScriptArrayOf<RevazErevav::GameObject*>* m_objectsDisabledOnAttack = nullptr;
    bool m_hasBeenHit = false;
};

class SmashBlock : public AttackDetecterDoodad, public ISmashBlock
{
    SCRIPT_CLASS(SmashBlock, AttackDetecterDoodad, kGameAssemblyName, "Corvane.Speck", "SmashBlock")
public:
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
    float m_chainTime = 0.2f;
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

// Broken by the devolution blast; chains only into other DevoBlocks.
class DevoBlock : public SmashBlock
{
    SCRIPT_CLASS(DevoBlock, SmashBlock, kGameAssemblyName, "Corvane.Speck", "DevoBlock")
};

// ISmashBlock's finder: the hero's slam finds the blocks it breaks through their face.
ISmashBlock* SmashBlockOn(RevazErevav::Component* collider, bool devolutionOnly);
}
