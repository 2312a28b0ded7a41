/*
 * Runs the smash of a block and its spread to neighbours. StartSmash either breaks the block at
 * once or lets DoUpdate count up to m_chainTime; both ways end in ChainSmash, which hands the
 * smash on, plays the effect, hides the block and returns it to the pool. isSmooshing marks a
 * smash as begun and continuedChain marks it as finished, so one smash breaks a block once.
 * Because blocks are pooled, Activate must undo what the last smash left behind.
 */
#include "Game/Doodads/SmashBlock.h"

#include <cmath>

#include "Game/Characters/DoodadFaces.h"
#include "Game/Characters/HitBox.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Doodads/BlockSupport.h"
#include "Game/Doodads/DevoBlock.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Physics/TobbinLayers.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Presentation/CvAnim.h"
#include "Game/Presentation/PrefabPool.h"
#include "Game/Progress/InventoryService.h"
#include "Game/Time/GameTime.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Rendering.h"

namespace Corvane::Speck
{
// With devolutionOnly set, a plain SmashBlock does not count and only a DevoBlock on the same
// object is returned.
ISmashBlock* SmashBlockOn(RevazErevav::Component* collider, bool devolutionOnly)
{
    if (devolutionOnly)
        return collider->GetComponent<DevoBlock>();
    return collider->GetComponent<SmashBlock>();
}

namespace
{
bool HoldsHeavyGloves(Doodad& doodad)
{
    InventoryService* inventory = doodad.get_inventory();
    return inventory != nullptr && inventory->GetQuantity(Framework::Text("HeavyGloves")) > 0;
}

// A missing hero or missing stats count as not having the ability.
bool HeroHasBlockBreaker()
{
    Tobbin* hero = Tobbin::get_instance();
    return hero != nullptr && hero->get_stats() != nullptr && hero->get_stats()->HasAbility("blockBreaker");
}

// Both the gameplay and the hero paused.
bool GameAndHeroPaused()
{
    GameplayManager* manager = GameplayManager::get_instance();
    PauseEvent* pause = manager != nullptr ? manager->get_pauseData() : nullptr;
    return pause != nullptr && pause->get_paused() && pause->get_pauseTobbin();
}
}

void SmashBlock::Awake()
{
    // Hide and PlayDestroyEffect work from these cached references, so Awake has to run before
    // either can have its full effect.
    m_cachedCollider = get_gameObject()->GetComponent<RevazErevav::Collider>();
    m_cachedRenderer = get_gameObject()->GetComponent<RevazErevav::Renderer>();
    m_cachedChildRenderers = get_gameObject()->GetComponentsInChildren<RevazErevav::Renderer>();
    m_cachedTransform = get_transform();
}

void SmashBlock::SleepBody()
{
    if (RevazErevav::Rigidbody* body = get_gameObject()->GetComponent<RevazErevav::Rigidbody>())
        body->Sleep();
}

void SmashBlock::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    AttackDetecterDoodad::OnInit(doodadParams);
    SleepBody();
    // A stored chain time that is no number reaches no time: every smash would run for good.
    if (std::isnan(m_chainTime))
    {
        Framework::LogError("Smash block " + Framework::Utf8(get_gameObject()->get_name()) +
                            " has a chain time that is no number; it takes the default 0.2 s");
        m_chainTime = kDefaultChainTime;
    }
}

void SmashBlock::Activate()
{
    AttackDetecterDoodad::Activate();
    // A block from the pool still carries its last smash. With isSmooshing left set, StartSmash
    // would take the hero's next hit for a repeat and ignore it. continuedChain needs no reset
    // here because StartSmash clears it.
    isSmooshing = false;
    elapsedSmooshTime = 0.0f;
    SleepBody();
    Hide(false);
    get_transform()->set_localScale(RevazErevav::Vector3(1.0f, 1.0f, 1.0f));
}

void SmashBlock::Deactivate()
{
    Hide(true);
    AttackDetecterDoodad::Deactivate();
}

// The hero's ability, unless only his projectiles count; the heavy gloves break any block.
bool SmashBlock::BreaksOnHeroAttack()
{
    return (!m_smashOnlyOnTobbinProjectile && HeroHasBlockBreaker()) || HoldsHeavyGloves(*this);
}

void SmashBlock::OnAttacked(IDoodad* thingThatHit, float)
{
    // The hero is recorded as the attacker even when his projectile made the hit, and zero links
    // means the block breaks within this call.
    if (BreaksOnHeroAttack() || (m_smashOnlyOnTobbinProjectile && IsHeroProjectile(thingThatHit)))
        StartSmash(Tobbin::get_instance(), 0, 0.0f);
}

void SmashBlock::StartSmash(IDoodad* smashAttacker, int32_t links, float elapsed)
{
    attacker = smashAttacker;
    const bool restart = isSmooshing;
    // A hero smash already under way is not begun again. This also ends the recursion of an
    // infinite chain with a chain time of 0: the neighbour breaks inside this block's ChainSmash,
    // finds this block still solid and calls back here.
    if (restart && IsHero(smashAttacker))
        return;
    // A direct hit by the hero needs the ability or the gloves, unless the block is a
    // projectile-only one. Chained blocks, with one link or more, skip the test because the first
    // block has already passed it.
    if (!restart && links < 1 && !BreaksOnHeroAttack() && !m_smashOnlyOnTobbinProjectile && IsHero(smashAttacker))
        return;
    timesChained = links;
    isSmooshing = true;
    continuedChain = false;
    // The attacked block starts with its wait already over. A chained block starts with the time
    // its predecessor overshot by: at a chain time of 0.2, a predecessor breaking at 0.25 hands on
    // 0.05, so this one waits only 0.15 more and the chain keeps its pace at low frame rates.
    elapsedSmooshTime = links == 0 ? m_chainTime : elapsed;
    // A negative chain time turns the timed break off, here and in DoUpdate; only a direct call of
    // ChainSmash then breaks the block.
    if (m_chainTime >= 0.0f && elapsedSmooshTime >= m_chainTime)
        ChainSmash();
    // The sound belongs to the start of the smash, so a chained block is heard before it breaks.
    if (m_hitSfx != nullptr)
        Corvane::Audio::AudioManager::PlayOneShot(m_hitSfx);
}

void SmashBlock::DoUpdate()
{
    // A pause that leaves the hero free does not stop the count.
    if (!isSmooshing || GameAndHeroPaused())
        return;
    elapsedSmooshTime += GameTime::get_deltaTime();
    if (m_chainTime >= 0.0f && elapsedSmooshTime >= m_chainTime)
        ChainSmash();
}

// Makes the same test as DoUpdate without advancing the clock or looking at the pause.
void SmashBlock::CheckForChainTime()
{
    if (m_chainTime >= 0.0f && elapsedSmooshTime >= m_chainTime)
        ChainSmash();
}

void SmashBlock::ChainSmash()
{
    // isSmooshing stays set after the break, so the timer test can lead here again; this keeps the
    // effect and the return to the pool from happening twice.
    if (continuedChain)
        return;
    // An ordinary chain goes one step: the attacked block has 0 links and passes the smash on, its
    // neighbours have 1 and do not. With m_infiniteChain each broken block passes it on until no
    // matching neighbour is left.
    if (timesChained < 1 || m_infiniteChain)
    {
        const float carry = elapsedSmooshTime - m_chainTime;
        using RevazErevav::Vector3;
        // The four sides are searched before Hide disables the hit box, whose centre is where the
        // rays start. Diagonal neighbours are not reached.
        for (Vector3 direction : {Vector3(1.0f, 0.0f, 0.0f), Vector3(-1.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f),
                                  Vector3(0.0f, -1.0f, 0.0f)})
            if (SmashBlock* neighbor = CheckForNeighbor(direction))
                neighbor->StartSmash(attacker, timesChained + 1, carry);
    }
    continuedChain = true;
    PlayDestroyEffect();
    Hide(true);
    PrefabPool::Return(this);
}

SmashBlock* SmashBlock::CheckForNeighbor(RevazErevav::Vector3 direction)
{
    // The hit box must be assigned; one without a collider simply has no neighbours.
    RevazErevav::Collider* box = Framework::Required(m_hitBox)->get_gameObject()->GetComponent<RevazErevav::Collider>();
    if (box == nullptr)
        return nullptr;
    const int32_t mask = (1 << get_gameObject()->get_layer()) | (1 << TobbinLayers::_ignoreTobbin) |
                         (1 << TobbinLayers::_terrain) | (1 << TobbinLayers::_doodadsCollide);
    // The ray is measured from the centre, so for a block one unit wide it ends 0.25 beyond the
    // side. All hits are collected, so terrain or this block itself does not hide a neighbour
    // behind it.
    ScriptArrayOf<RevazErevav::RaycastHit>* hits =
        RevazErevav::Physics::RaycastAll(box->get_bounds().get_center(), direction, kNeighborRayLength, mask);
    if (hits == nullptr)
        return nullptr;
    const ScriptClass* ownClass = GetScriptClass();
    for (const RevazErevav::RaycastHit& hit : *hits)
    {
        RevazErevav::Collider* collider = hit.get_collider();
        SmashBlock* other = collider != nullptr ? collider->get_gameObject()->GetComponent<SmashBlock>() : nullptr;
        // The classes must be identical: a block of a derived class neither joins nor spreads the
        // chain of its base class.
        if (other != nullptr && other != this && other->GetScriptClass() == ownClass)
            return other;
    }
    return nullptr;
}

void SmashBlock::PlayDestroyEffect()
{
    if (m_disappearEffectPrefab == nullptr)
        return;
    PrefabPoolable* effect = PrefabPool::Get(m_disappearEffectPrefab, m_cachedTransform->get_position(),
                                             RevazErevav::Quaternion::get_identity());
    // Only an effect that is a CvAnim is played and handed back to the pool, after three seconds.
    if (auto* anim = ScriptCastTo<CvAnim>(effect))
    {
        static_cast<Anim*>(anim)->Play();
        PrefabPool::ReturnInSeconds(anim, kDisappearEffectSeconds);
    }
}

// Switches renderers, collider and hit box together, so a hidden block can be neither seen nor
// touched; passing false brings all of them back.
void SmashBlock::Hide(bool tf)
{
    if (m_cachedChildRenderers != nullptr)
        for (RevazErevav::Renderer* renderer : *m_cachedChildRenderers)
            if (renderer != nullptr)
                renderer->set_enabled(!tf);
    if (m_cachedCollider != nullptr)
        m_cachedCollider->set_enabled(!tf);
    if (m_hitBox != nullptr)
        m_hitBox->Disable(tf);
}
}

// The cached components and the progress of a smash are marked as not serialized, since Awake,
// Activate and StartSmash set them at run time.
SCRIPT_MEMBERS(Corvane::Speck::SmashBlock)
{
    SCRIPT_FIELD(m_disappearEffectPrefab);
    SCRIPT_FIELD(m_hitSfx);
    SCRIPT_FIELD(m_chainTime);
    SCRIPT_FIELD(m_infiniteChain);
    SCRIPT_FIELD(m_smashOnlyOnTobbinProjectile);
    SCRIPT_FIELD(m_respawn);
    SCRIPT_FIELD(m_respawnTime);
    SCRIPT_FIELD(m_cachedCollider).Private().NotSerialized();
    SCRIPT_FIELD(m_cachedChildRenderers).Private().NotSerialized();
    SCRIPT_FIELD(m_cachedRenderer).Private().NotSerialized();
    SCRIPT_FIELD(m_cachedTransform).Private().NotSerialized();
    SCRIPT_FIELD(isSmooshing).Private().NotSerialized();
    SCRIPT_FIELD(continuedChain).Private().NotSerialized();
    SCRIPT_FIELD(elapsedSmooshTime).Private().NotSerialized();
    SCRIPT_FIELD(timesChained).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(StartSmash);
}
