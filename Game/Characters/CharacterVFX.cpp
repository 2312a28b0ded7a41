/*
 * Makes, plays and pauses a character's effect animations. Devolve, Bleed, Death, Revive and Ding
 * go through getters that end in Lazy, which makes the effect when none is held. InstantiateAnim
 * answers a missing prefab with null and PlayIfAny skips null, so an effect without a prefab just
 * does not show. Start subscribes to pause events and makes the healing effect, and OnDestroy
 * takes the subscription back.
 */
#include "Game/Characters/CharacterVFX.h"

#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinCombatController.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
// Plain function the event bus can hold; the call goes through the virtual HandlePauseEvent, so an
// override in a subclass receives the event too.
void CallCharacterVfxPauseEvent(ScriptObject* target, ScriptObject* record)
{
    static_cast<CharacterVFX*>(target)->HandlePauseEvent(static_cast<PauseEvent*>(record));
}
}

void CharacterVFX::Start()
{
    EventBus::get_instance()->AddListener<PauseEvent>(EventBusHandler::Make(&CallCharacterVfxPauseEvent, this));
    // Made up front, unlike the lazy effects; a Healed call before Start finds null and plays
    // nothing.
    healthCollectionAnim = InstantiateAnim(m_healthCollectionPrefab);
}

void CharacterVFX::OnDestroy()
{
    // This handler is built anew, so it must name the same function and target as the one in Start
    // for the bus to match them.
    EventBus::get_instance()->RemoveListener<PauseEvent>(EventBusHandler::Make(&CallCharacterVfxPauseEvent, this));
}

Anim* CharacterVFX::InstantiateAnim(CvAnim* animPrefab, SE::Transform* parent)
{
    if (!Framework::IsAlive(animPrefab))
        return nullptr;
    return CvAnim::InstantiateAnim(animPrefab, parent);
}

void CharacterVFX::PlayIfAny(Anim* anim)
{
    if (anim != nullptr)
        anim->Play();
}

Anim* CharacterVFX::Lazy(Anim*& instance, CvAnim* prefab)
{
    // An effect may let itself go once played (the hit star destroys itself), so a held copy
    // whose object is gone is made again rather than played.
    auto* held = FrameworkViewAs<SE::Object>(FrameworkObjectOf(instance));
    // With no object view of the instance its life cannot be checked, and it is kept as it is. A
    // null result is stored as well, so the next call tries the prefab again.
    if (instance == nullptr || (held != nullptr && !Framework::IsAlive(held)))
        instance = InstantiateAnim(prefab);
    return instance;
}

Anim* CharacterVFX::get_devolutionAnim()
{
    return Lazy(m_devolutionAnim, m_devolutionPrefab);
}

Anim* CharacterVFX::get_bloodAnim()
{
    // The hero's prefab is written into the field, so later calls skip the lookup while it lives.
    // Without a hero or combat controller the field stays as it was, and the next call looks
    // again.
    if (!Framework::IsAlive(m_bloodPrefab))
    {
        Tobbin* hero = Tobbin::get_instance();
        if (hero != nullptr && Framework::IsAlive(hero->get_combatController()))
            m_bloodPrefab = hero->get_combatController()->get_enemyHitEffectPrefab();
    }
    return Lazy(m_bloodAnim, m_bloodPrefab);
}

Anim* CharacterVFX::get_deathAnim()
{
    return Lazy(m_deathAnim, m_deathPrefab);
}

Anim* CharacterVFX::get_dingAnim()
{
    return Lazy(m_dingAnim, m_dingPrefab);
}

Anim* CharacterVFX::get_reviveAnim()
{
    return Lazy(m_reviveAnim, m_reviveAnimPrefab);
}

void CharacterVFX::Healed()
{
    GameplayManager* manager = GameplayManager::instance;
    if (Framework::IsAlive(manager) && manager->get_pauseData() != nullptr && manager->get_pauseData()->get_pauseTobbin())
        return;
    PlayIfAny(healthCollectionAnim);
}

void CharacterVFX::HandlePauseEvent(PauseEvent* e)
{
    // The evolving effect follows the event both ways, pausing and resuming, whatever pauseTobbin
    // says.
    if (evolvesTobbinAnim != nullptr)
        evolvesTobbinAnim->Pause(e->get_paused());
    if (e->get_paused() && e->get_pauseTobbin())
    {
        if (Anim* ding = get_dingAnim())
            ding->Pause(true);
    }
}

void CharacterVFX::IsEvolvingTobbinOnDeath()
{
    Anim* effect = InstantiateAnim(m_evolvingTobbinOnDeathPrefab);
    if (effect == nullptr)
        return;
    // Detached so that destroying the character does not take the effect along with it.
    effect->get_transform()->set_parent(nullptr);
    effect->Play();
    // The delay is the length of the current clip, so it is read after Play has started one.
    RevazErevav::Object::Destroy(effect->get_gameObject(), effect->GetLength(effect->get_currentClip()));
}

void CharacterVFX::IndicateWillEvolveTobbin(bool status)
{
    if (!status)
    {
        if (evolvesTobbinAnim != nullptr)
            evolvesTobbinAnim->Stop();
        return;
    }
    // Made once and kept after Stop, so switching the mark off and on again replays the same
    // instance.
    if (evolvesTobbinAnim == nullptr && Framework::IsAlive(m_evolvesTobbinPrefab))
        evolvesTobbinAnim = InstantiateAnim(m_evolvesTobbinPrefab);
    PlayIfAny(evolvesTobbinAnim);
}
}

SCRIPT_MEMBERS(Corvane::Speck::CharacterVFX)
{
    SCRIPT_FIELD(m_devolutionPrefab).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_bloodPrefab).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_deathPrefab).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_healthCollectionPrefab).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_dingPrefab).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_reviveAnimPrefab).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_evolvesTobbinPrefab).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_evolvingTobbinOnDeathPrefab).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(Devolve);
    SCRIPT_METHOD(Bleed);
    SCRIPT_METHOD(Death);
    SCRIPT_METHOD(Revive);
    SCRIPT_METHOD(Ding);
    SCRIPT_METHOD(Healed);
    SCRIPT_METHOD(HandlePauseEvent);
    SCRIPT_METHOD(IndicateWillEvolveTobbin);
    SCRIPT_METHOD(IsEvolvingTobbinOnDeath);
}
