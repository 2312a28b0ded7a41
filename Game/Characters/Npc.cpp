/*
 * Carries an enemy from set-up through hits and death to its return or removal. OnInit prepares
 * the parts, then either parks the enemy until its id arrives or hands over to ResetNpc, which
 * also serves every respawn. Damage comes in through the hit box callback and, once health is
 * gone, leads to StartDeath, which gives out the rewards; DeathComplete later hides the enemy and
 * stamps the time from which Update counts. m_initialized, m_isDying and m_completelyDead keep
 * these stages apart, and subscriptions made on the way must be undone before the enemy leaves.
 */
#include "Game/Characters/Npc.h"

#include <string>

#include "Game/Characters/BaseCharacter.h"
#include "Game/Characters/CharacterAnimationController.h"
#include "Game/Characters/CharacterSfx.h"
#include "Game/Characters/CharacterVFX.h"
#include "Game/Characters/CombatController.h"
#include "Game/Characters/EvolvesTobbinMaterialTween.h"
#include "Game/Characters/HealthController.h"
#include "Game/Characters/HitBox.h"
#include "Game/Characters/LootDrops.h"
#include "Game/Characters/MovementController.h"
#include "Game/Characters/NpcParameterTypes.h"
#include "Game/Characters/NpcShowZiruvoZedezInEditor.h"
#include "Game/Characters/NpcStatService.h"
#include "Game/Characters/RoomView.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/InsertionOrderedMap.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Items/Ids.h"
#include "Game/Presentation/CameraView.h"
#include "Game/Presentation/PrefabPool.h"
#include "Game/Time/GameTime.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
// A plain function standing in for the method: the target given to CvCallback::Make comes back
// here, so it must be an Npc.
void NpcTakeDamageFromHitBox(const CvCallback& callback, IDoodad* thingThatHit, float damage)
{
    static_cast<Npc*>(callback.target)->TakeDamage(thingThatHit, damage);
}

// The casts hold because this handler is registered for IdEvent alone, with an Npc as its target.
void NpcIdEventFromBus(ScriptObject* target, ScriptObject* record)
{
    static_cast<Npc*>(target)->HandleIdEvent(static_cast<IdEvent*>(record));
}

// Null when there is no locator, no stat service or no sheet for the id; callers must cope with
// each.
CharacterSheet* NpcSheetFromService(ScriptString* npcId)
{
    ServiceLocator* locator = ServiceLocator::get_Get();
    NpcStatService* stats = locator != nullptr ? locator->GetService<NpcStatService>() : nullptr;
    return stats != nullptr ? stats->GetCharacterSheet(npcId) : nullptr;
}

std::string NpcNameWithoutClone(std::string name)
{
    static const std::string clone = "(Clone)";
    // The search resumes at the place of the cut, so repeated suffixes go too: "Bat(Clone)(Clone)"
    // becomes "Bat".
    for (size_t at = name.find(clone); at != std::string::npos; at = name.find(clone, at))
        name.erase(at, clone.size());
    return name;
}
}

ScriptArrayOf<System::Type*>* Npc::get_doodadParameterTypes()
{
    // Adds the spawn parameter to the base's types; OnInit reads it to decide whether the enemy
    // waits.
    return DoodadParameters::CombineTypes(BaseCharacter::get_doodadParameterTypes(),
                                          ScriptSystemTypeOf<SpawnParameter>());
}

ScriptString* Npc::get_npcId()
{
    return get_gameObject()->get_name();
}

CharacterSheet* Npc::get_characterSheet()
{
    if (m_characterSheet == nullptr)
        m_characterSheet = NpcSheetFromService(get_npcId());
    return m_characterSheet;
}

Anim* Npc::get_characterAnimation()
{
    return Framework::IsAlive(animationController) ? animationController->get_characterAnimation() : nullptr;
}

void Npc::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    BaseCharacter::OnInit(doodadParams);
    // Must come before the sheet lookup below, because the id is the object's name and a "(Clone)"
    // suffix would be part of the key.
    get_gameObject()->set_name(Framework::Text(NpcNameWithoutClone(Framework::Utf8(get_gameObject()->get_name()))));
    const SE::Vector3 start = get_transform()->get_position();
    // Remembered as the place to which ResetNpc brings the enemy back.
    m_startPosition = SE::Vector2(start.x, start.y);
    m_characterSheet = NpcSheetFromService(get_npcId());
    m_characterSfx = get_gameObject()->GetComponent<CharacterSfx>();
    Framework::Required(m_hitBox)->add_GotHit(CvCallback::Make(&NpcTakeDamageFromHitBox, this));
    Framework::Required(animationController)->Init(this, m_movementController);
    SpawnParameter* spawn = GetParameter<SpawnParameter>();
    // Waiting needs both the flag and a non-empty id; with the flag alone the enemy starts at
    // once, as no event could be matched to wake it.
    if (spawn != nullptr && spawn->waitToActivate && spawn->activateOnEventId != nullptr &&
        spawn->activateOnEventId->GetLength() > 0)
    {
        // Subscribed before DeathComplete on purpose: if that call removes the enemy, DestroyNpc
        // also drops the subscription. The other way round, a removed enemy would stay on the bus.
        ListenForIdEvent(true);
        DeathComplete();
        // A waiting enemy that does not respawn is gone by now.
        if (Framework::IsAlive(this))
            set_enabled(false);
    }
    else
    {
        ResetNpc();
        // An enemy without a sheet is not brought to life and stays uninitialised.
        if (m_characterSheet == nullptr)
            return;
    }
    // Opens the gate for Update, which does nothing before this point, and lets set_evolvesTobbin
    // change the indicator directly.
    m_initialized = true;
    ShowEvolveTobbinIndicator(m_evolvesTobbin);
}

void Npc::ResetNpc()
{
    get_transform()->set_position(SE::Vector3(m_startPosition.x, m_startPosition.y, 0.0f));
    Framework::Required(animationController)->Init(this, m_movementController);
    if (Anim* art = get_characterAnimation())
        art->set_isHidden(false);
    Framework::Required(m_hitBox)->Init(this);
    Framework::Required(combatController)->Init(this);
    // Without a sheet the enemy is not brought to life (the lookup has logged why).
    CharacterSheet* sheet = get_characterSheet();
    // Everything above has already happened by now: the enemy is back in place with its art
    // visible, but its health, flags and machine are left as they were.
    if (sheet == nullptr)
        return;
    Framework::Required(m_healthController)->Init(static_cast<float>(sheet->maxHealth));
    m_completelyDead = false;
    // Without clearing this, StartDeath would return at once in the next life and the enemy could
    // not die again.
    m_isDying = false;
    m_evolveTobbinWhenDeathCompletes = false;
    // Switched off first so that the enable inside Init is a real change; with RestartOnEnable
    // set, that restarts the machine rather than leaving it in its death state.
    Framework::Required(Framework::Required(m_movementController)->get_movementFsm())->set_enabled(false);
    m_movementController->Init();
    ShowEvolveTobbinIndicator(m_evolvesTobbin);
}

void Npc::TakeDamage(IDoodad* thingThatHit, float damage)
{
    TakeDamage(Framework::Required(thingThatHit)->get_position(), damage);
}

void Npc::TakeDamage(SE::Vector2 sourceWorldPosition, float damage)
{
    // Hits that land while the death plays are ignored, so they cause no second sound, bleeding or
    // event.
    if (Framework::Required(m_healthController)->get_currentHealth() <= 0.0f)
        return;
    if (!Framework::IsAlive(m_characterSfx))
        Framework::LogWarning(Framework::RealTimeInBraces() + Framework::Utf8(get_npcId()) +
                              " needs a CharacterSfx script attached to it.");
    else
        m_characterSfx->PlayGetHit();
    CharacterSheet* sheet = get_characterSheet();
    // An invincible enemy only skips the loss of health; the sound, bleeding, hit event and
    // reaction still follow. Without a sheet the damage counts.
    if (sheet == nullptr || !sheet->isInvincible)
        m_healthController->TakeDamage(damage);
    Framework::Required(m_characterVfx)->Bleed();
    EventBus::get_instance()->Raise(ScriptNew<EnemyHitEvent>(get_npcId()));
    // A fatal hit leaves before HitTaken, so the machine gets "death" without a "getHit" after it.
    if (m_healthController->get_currentHealth() <= 0.0f)
    {
        StartDeath();
        return;
    }
    const SE::Vector2 position = get_position();
    // Points from the source to the enemy: hit from x = 3 while standing at x = 5 gives +2, away
    // from the blow.
    Framework::Required(m_movementController)
        ->HitTaken(SE::Vector2(position.x - sourceWorldPosition.x, position.y - sourceWorldPosition.y));
}

void Npc::StartDeath(bool giveTobbinIncentives)
{
    // Set before anything else runs, the flag makes a second call harmless: rewards and events go
    // out once per life.
    if (m_isDying)
        return;
    m_isDying = true;
    Framework::Required(m_movementController)->Kill();
    Framework::Required(m_hitBox)->Disable(true);
    Framework::Required(combatController)->Disable();
    HealthController* health = Framework::Required(m_healthController);
    // Takes away exactly what is left, for example 12 of 12, so that a death not caused by damage
    // also ends at zero and TakeDamage turns later hits away.
    health->TakeDamage(health->get_currentHealth());
    ScriptString* id = get_npcId();
    if (giveTobbinIncentives)
    {
        // Evolving the hero replaces the loot: an enemy that does so drops nothing, even with
        // m_dropsLoot set.
        if (m_evolvesTobbin)
        {
            m_evolveTobbinWhenDeathCompletes = true;
            Framework::Required(m_characterVfx)->IsEvolvingTobbinOnDeath();
        }
        else if (m_dropsLoot)
        {
            // The movement controller's position is used, as it sits on an object of its own that
            // may have moved away from the root.
            const SE::Vector3 corpse = m_movementController->get_transform()->get_position();
            Framework::Required(ILootDrops::get_instance())
                ->GenerateLoot(get_characterSheet(), SE::Vector2(corpse.x, corpse.y), false);
        }
        EventBus::get_instance()->Raise(ScriptNew<TobbinKilledEnemyEvent>(id));
    }
    // Raised for every death that starts here, with or without incentives, and after the hero's
    // own event.
    EventBus::get_instance()->Raise(ScriptNew<EnemyDiedEvent>(id));
}

// Also called without StartDeath, for a waiting enemy or one outside its room. Such a call raises
// no death event and drops no loot.
void Npc::DeathComplete()
{
    if (m_evolveTobbinWhenDeathCompletes)
    {
        // Cleared before the level-up, so completing the death again cannot grant a second one.
        m_evolveTobbinWhenDeathCompletes = false;
        if (Tobbin* hero = Tobbin::get_instance())
            Framework::Required(hero->get_stats())->LevelUp();
    }
    Framework::Required(Framework::Required(m_movementController)->get_movementFsm())->set_enabled(false);
    Framework::Required(m_characterVfx)->Death();
    if (Anim* art = get_characterAnimation())
        art->set_isHidden(true);
    m_completelyDead = true;
    // The respawn clock starts here, not at the fatal hit, so the length of the death sequence is
    // not counted.
    m_completelyDeadGameTime = GameTime::get_gameTime();
    ShowEvolveTobbinIndicator(false);
    // Comes last because the enemy may be pooled or marked for destruction afterwards.
    if (!m_alwaysRespawn)
        DestroyNpc();
}

void Npc::DestroyNpc()
{
    Exit();
    // A parked or reused instance must not come to life at a later id.
    ListenForIdEvent(false);
    // A pooled enemy keeps its effects object for the next use; otherwise that object is destroyed
    // separately from the enemy's own.
    if (get_supportsPooling())
    {
        PrefabPool::Return(this);
        return;
    }
    if (Framework::IsAlive(m_characterVfx))
        SE::Object::Destroy(m_characterVfx->get_gameObject());
    SE::Object::Destroy(get_gameObject());
}

void Npc::Deactivate()
{
    ListenForIdEvent(false);
    BaseCharacter::Deactivate();
}

void Npc::Exit()
{
    // Removal passes the same function and target as the add in OnInit, which is how the entry is
    // identified.
    if (m_hitBox != nullptr)
        m_hitBox->remove_GotHit(CvCallback::Make(&NpcTakeDamageFromHitBox, this));
    Framework::Required(animationController)->Exit();
}

void Npc::ReplaceHitbox(HitBox* newHitbox)
{
    if (newHitbox == nullptr)
        return;
    // The handler moves with the box: left on the old one, hits there would still hurt this enemy.
    if (m_hitBox != nullptr)
        m_hitBox->remove_GotHit(CvCallback::Make(&NpcTakeDamageFromHitBox, this));
    m_hitBox = newHitbox;
    m_hitBox->add_GotHit(CvCallback::Make(&NpcTakeDamageFromHitBox, this));
}

void Npc::ListenForIdEvent(bool listen)
{
    // Asking for the current state does nothing, so the several ways out can each unsubscribe
    // without checking, and the handler is not added twice.
    if (listen == m_listensForIdEvent)
        return;
    m_listensForIdEvent = listen;
    if (listen)
        EventBus::get_instance()->AddListener<IdEvent>(EventBusHandler::Make(&NpcIdEventFromBus, this));
    else
        EventBus::get_instance()->RemoveListener<IdEvent>(EventBusHandler::Make(&NpcIdEventFromBus, this));
}

void Npc::HandleIdEvent(IdEvent* e)
{
    SpawnParameter* spawn = GetParameter<SpawnParameter>();
    // The bus delivers every id event, so those meant for other objects are filtered out here.
    if (spawn == nullptr || !ScriptStringEqual()(e->get_eventId(), spawn->activateOnEventId))
        return;
    // One activation is enough; a repeat of the same id would otherwise reset an enemy in the
    // middle of a fight.
    ListenForIdEvent(false);
    if (Framework::IsAlive(get_gameObject()))
        set_enabled(true);
    ResetNpc();
}

void Npc::OnDestroy()
{
    // Covers destruction that did not pass through DestroyNpc, so the bus keeps no handler for a
    // dead target.
    ListenForIdEvent(false);
}

void Npc::Update()
{
    if (!m_initialized)
        return;
    // A death completed at 10.0 allows the return from 13.5 on, provided that a camera view and
    // the art exist.
    if (m_completelyDead && ICameraView::get_current() != nullptr && get_characterAnimation() != nullptr &&
        m_alwaysRespawn && GameTime::get_gameTime() >= m_completelyDeadGameTime + kRespawnDelay)
        ResetNpc();
    IRoomView* room = IRoomView::get_active();
    // Without a living room there are no bounds to judge by, so the enemy is left alone.
    if (!IsRoomAlive(room) || room->Contains(get_position(), kRoomPadding))
        return;
    // Once its death is complete, an enemy outside its room only keeps its dead time current, so
    // it does not come back before it is inside again and its death effect does not replay.
    if (m_completelyDead)
        m_completelyDeadGameTime = GameTime::get_gameTime();
    else
        DeathComplete();
}

void Npc::set_evolvesTobbin(bool value)
{
    if (value == m_evolvesTobbin)
        return;
    m_evolvesTobbin = value;
    // Before set-up has finished the value is only stored; OnInit shows the indicator itself at
    // its end.
    if (m_initialized)
        ShowEvolveTobbinIndicator(value && !m_completelyDead && !m_isDying);
}

void Npc::ShowEvolveTobbinIndicator(bool tf)
{
    Framework::Required(m_characterVfx)->IndicateWillEvolveTobbin(tf);
    if (tf)
    {
        // The tween is added to the art's object on first use and then reused. Without art only
        // the effects' indicator is switched on.
        if (m_evolvesTobbinMaterialTween == nullptr)
        {
            Anim* art = get_characterAnimation();
            if (art == nullptr)
                return;
            m_evolvesTobbinMaterialTween = art->get_gameObject()->AddComponent<EvolvesTobbinMaterialTween>();
        }
        m_evolvesTobbinMaterialTween->Play();
    }
    else if (Framework::IsAlive(m_evolvesTobbinMaterialTween))
    {
        // Reached only when a tween exists, so hiding the indicator never creates one.
        m_evolvesTobbinMaterialTween->Stop();
    }
}
}

SCRIPT_MEMBERS(Corvane::Speck::Npc)
{
    // CharacterSfx is declared as required because OnInit looks it up on this object; TakeDamage
    // still copes with its absence by logging a warning.
    builder.Attribute<RevazErevav::RequireComponent>(ScriptTypeArgument<Corvane::Speck::CharacterSfx>());
    builder.Attribute<RevazErevav::RequireComponent>(ScriptTypeArgument<Corvane::Speck::NpcShowZiruvoZedezInEditor>());
    SCRIPT_FIELD(m_movementController);
    SCRIPT_FIELD(animationController);
    SCRIPT_FIELD(m_healthController);
    SCRIPT_FIELD(combatController);
    SCRIPT_FIELD(m_hitBox);
    SCRIPT_FIELD(m_characterVfx);
    SCRIPT_FIELD(m_alwaysRespawn);
    SCRIPT_FIELD(m_dropsLoot);
    SCRIPT_FIELD(m_supportsPooling);
    SCRIPT_FIELD(m_triggersPressurePlates).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_triggersTogglePlates).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_isBounceable).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_evolvesTobbin).Private();
    SCRIPT_FIELD(m_startPosition).Private();
    SCRIPT_FIELD(m_completelyDeadGameTime).Private();
    SCRIPT_FIELD(m_waitForEventToActivate).Private();
    SCRIPT_FIELD(m_initialized).Private();
    SCRIPT_FIELD(m_characterSheet).Private();
    // The fields from here on are runtime state that is not serialized: OnInit looks up the sound
    // component, and the tween is made on demand.
    SCRIPT_FIELD(m_evolvesTobbinMaterialTween).Private().NotSerialized();
    SCRIPT_FIELD(m_characterSfx).Private().NotSerialized();
    SCRIPT_FIELD(m_completelyDead).Private().NotSerialized();
    SCRIPT_FIELD(m_isDying).Private().NotSerialized();
    SCRIPT_FIELD(m_evolveTobbinWhenDeathCompletes).Private().NotSerialized();
    SCRIPT_FIELD(m_listensForIdEvent).Private().NotSerialized();
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(ResetNpc);
    SCRIPT_METHOD(DestroyNpc);
    SCRIPT_METHOD(DeathComplete);
    SCRIPT_METHOD(OutOfBoundsKill);
    SCRIPT_METHOD(ReplaceHitbox);
    SCRIPT_METHOD(ShowEvolveTobbinIndicator);
    SCRIPT_METHOD(get_npcId);
    SCRIPT_METHOD(get_completelyDead);
    SCRIPT_METHOD(get_isDying);
    SCRIPT_METHOD(get_isBounceable);
    SCRIPT_METHOD(set_isBounceable);
    SCRIPT_METHOD(get_evolvesTobbin);
    SCRIPT_METHOD(set_evolvesTobbin);
}
