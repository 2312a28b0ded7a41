/*
 * Plays a character's random sounds, creates and runs its visual effects, and whitens its
 * materials through two tweens. Most effects are made from their prefabs at first use and then
 * reused, and a missing prefab simply means no effect. CharacterVFX listens to pause events from
 * Start until OnDestroy. Both tweens work out a whiteness from game time in Update and write it to
 * the materials they took over when they were set up.
 */
#include "Game/Characters/CharacterEffects.h"

#include <algorithm>
#include <cmath>

#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinCombatController.h"
#include "Game/Events/EventBus.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Presentation/CvSMAnim.h"
#include "Game/Time/GameTime.h"
#include "Kits/BoneAnimation/BoneAnimation.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Random.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
constexpr float kEffectsPi = 3.1415927f;

std::string EffectsRealTime()
{
    return ScriptRuntime::FormatFloat(SE::Time::get_realtimeSinceStartup(), "");
}

// Plain function the event bus can call: it turns the untyped target and record back into their
// types. It may be registered only with a CharacterVFX target and for PauseEvent.
void CallCharacterVfxPauseEvent(ScriptObject* target, ScriptObject* record)
{
    static_cast<CharacterVFX*>(target)->HandlePauseEvent(static_cast<PauseEvent*>(record));
}
}

void CharacterSfx::PlayRandom(ScriptArrayOf<SE::AudioClip*>* clips)
{
    if (clips == nullptr || clips->GetLength() == 0)
    {
        Framework::LogWarning("{" + EffectsRealTime() + "} Missing sound effect on " + Framework::Utf8(get_gameObject()->get_name()));
        return;
    }
    // The upper bound is the array's length: three clips give index 0, 1 or 2. The test above
    // keeps an empty range from getting here.
    Audio::AudioManager::PlayOneShot((*clips)[SE::Random::Range(0, static_cast<int32_t>(clips->GetLength()))]);
}

// ---------------------------------------------------------------------------------------------
// Effects

void CharacterVFX::Start()
{
    EventBus::get_instance()->AddListener<PauseEvent>(EventBusHandler::Make(&CallCharacterVfxPauseEvent, this));
    // Made at once rather than at first use, so Healed only has to play it.
    healthCollectionAnim = InstantiateAnim(m_healthCollectionPrefab);
}

void CharacterVFX::OnDestroy()
{
    // Names the same function and object as Start did, so the bus can match the listener; the two
    // calls must change together.
    EventBus::get_instance()->RemoveListener<PauseEvent>(EventBusHandler::Make(&CallCharacterVfxPauseEvent, this));
}

// Null for an absent prefab is a normal answer, which lets callers treat each effect as optional.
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

// Takes the holder by reference, so the new copy lands in the caller's field and the next call
// finds it. If the prefab is missing, the field becomes null.
Anim* CharacterVFX::Lazy(Anim*& instance, CvAnim* prefab)
{
    // An effect may let itself go once played (the hit star destroys itself), so a held copy
    // whose object is gone is made again rather than played.
    auto* held = FrameworkViewAs<SE::Object>(FrameworkObjectOf(instance));
    // An instance that cannot be viewed as an engine object gives a null held and is kept, since
    // its life cannot be tested.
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
    // Without a blood prefab of its own the character borrows the hero's hit effect and keeps it
    // in the field. If there is no hero yet, the result is null and the next call tries again.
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
    // Stays silent while a pause that includes the hero is on; without a manager or pause data it
    // plays.
    if (Framework::IsAlive(manager) && manager->get_pauseData() != nullptr && manager->get_pauseData()->get_pauseTobbin())
        return;
    PlayIfAny(healthCollectionAnim);
}

void CharacterVFX::HandlePauseEvent(PauseEvent* e)
{
    // Follows both pause and resume, since the event's flag is passed straight through.
    if (evolvesTobbinAnim != nullptr)
        evolvesTobbinAnim->Pause(e->get_paused());
    if (e->get_paused() && e->get_pauseTobbin())
    {
        // The getter creates the effect if none exists yet, so this branch can make one just to
        // pause it.
        if (Anim* ding = get_dingAnim())
            ding->Pause(true);
    }
}

void CharacterVFX::IsEvolvingTobbinOnDeath()
{
    Anim* effect = InstantiateAnim(m_evolvingTobbinOnDeathPrefab);
    if (effect == nullptr)
        return;
    // Detached from the character, so that destroying the character does not take the effect with
    // it.
    effect->get_transform()->set_parent(nullptr);
    effect->Play();
    // Nothing holds this copy, so it is destroyed after one clip length. Play must come first,
    // because the length is asked for the clip that is then current.
    RevazErevav::Object::Destroy(effect->get_gameObject(), effect->GetLength(effect->get_currentClip()));
}

void CharacterVFX::IndicateWillEvolveTobbin(bool status)
{
    if (!status)
    {
        // Stopped but kept, so the next true status plays the same copy again.
        if (evolvesTobbinAnim != nullptr)
            evolvesTobbinAnim->Stop();
        return;
    }
    if (evolvesTobbinAnim == nullptr && Framework::IsAlive(m_evolvesTobbinPrefab))
        evolvesTobbinAnim = InstantiateAnim(m_evolvesTobbinPrefab);
    PlayIfAny(evolvesTobbinAnim);
}

// ---------------------------------------------------------------------------------------------
// Tweens

void BoneWhiteness::Set(ScriptArrayOf<SE::Material*>* materials, float amount)
{
    const float clamped = std::clamp(amount, 0.0f, 1.0f);
    // Built once and shared by all calls, since tweens come through here every frame.
    static ScriptString* property = ScriptRuntime::StringNewUTF8("_ColorPercent");
    // A null array means no work, which covers a call before the materials exist; null entries are
    // skipped as well.
    for (int32_t i = 0; materials != nullptr && i < static_cast<int32_t>(materials->GetLength()); ++i)
    {
        if (SE::Material* material = (*materials)[i])
            material->SetFloat(property, clamped);
    }
}

void GotHitColorTween::Init(CvAnim* tweeningAnim)
{
    // Setup runs once per object: a second call would replace the materials again, so it only
    // logs.
    if (m_initialized)
    {
        Framework::LogWarning(EffectsRealTime() + " Init is being called twice!");
        return;
    }
    boneAnim = Framework::Required(tweeningAnim)->get_gameObject()->GetComponent<ZiruvoZedez::BoneAnimation>();
    boneMaterials = CvSMAnim::ReplaceMaterials(tweeningAnim);
    SetWhiteness(0.0f);
    m_initialized = true;
}

void GotHitColorTween::IndicateGotHit(float invulnerabilityDuration)
{
    // The newest hit sets the end outright, so a short duration after a long one also shortens the
    // flicker. With time 12 and duration 2 it ends at 14.
    endTime = GameTime::get_gameTime() + invulnerabilityDuration;
    set_enabled(true);
}

void GotHitColorTween::Update()
{
    const float now = GameTime::get_gameTime();
    if (now < endTime)
    {
        // Ten waves a second between 0.1 and 0.9: at 0.025 s the sine is 1 and gives 0.9, at 0.075
        // s it is -1 and gives 0.1.
        SetWhiteness(std::sin(now * 20.0f * kEffectsPi) * 0.4f + 0.5f);
        return;
    }
    // Switches its own updates off until IndicateGotHit enables them again, so the whiteness must
    // be cleared in this last run.
    set_enabled(false);
    SetWhiteness(0.0f);
}

void EvolvesTobbinMaterialTween::Start()
{
    if (m_initialized)
    {
        Framework::LogWarning(EffectsRealTime() + " Init is being called twice!");
        return;
    }
    boneAnim = get_gameObject()->GetComponent<ZiruvoZedez::BoneAnimation>();
    boneMaterials = CvSMAnim::ReplaceMaterials(boneAnim);
    SetWhiteness(0.0f);
    m_initialized = true;
}

void EvolvesTobbinMaterialTween::SetWhiteness(float colorAmount)
{
    // The clamped value is stored, so Update judges what the materials really show.
    m_whiteness = std::clamp(colorAmount, 0.0f, 1.0f);
    BoneWhiteness::Set(boneMaterials, m_whiteness);
}

void EvolvesTobbinMaterialTween::Update()
{
    // Switching off does not cut the glow: the wave runs on until it comes down to 0.05 or less,
    // then drops to 0. If switched off at 0.6 on the way up, it first rises to 1. The exact
    // comparison with 0 holds because that last step stores exactly 0.
    if (!m_isOn)
    {
        if (m_whiteness == 0.0f)
            return;
        if (m_whiteness <= 0.05f)
        {
            SetWhiteness(0.0f);
            return;
        }
    }
    // One wave every two seconds over the full range: at 0.5 s the value is 1, at 1.5 s it is 0.
    SetWhiteness(std::sin(GameTime::get_gameTime() * kEffectsPi) * 0.5f + 0.5f);
}
}

SCRIPT_MEMBERS(Corvane::Speck::CharacterAnimations)
{
}

SCRIPT_MEMBERS(Corvane::Speck::CharacterSfx)
{
    SCRIPT_FIELD(m_getHitSfx).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_attackSfx).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_METHOD(PlayGetHit);
    SCRIPT_METHOD(Attack);
    SCRIPT_METHOD(PlayRandom);
}

// The fields listed are the prefabs, set from outside; the copies made from them at run time are
// not registered.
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

// The tween's state is marked as not serialized, so it has to be built by Init at run time.
SCRIPT_MEMBERS(Corvane::Speck::GotHitColorTween)
{
    SCRIPT_FIELD(m_initialized).Private().NotSerialized();
    SCRIPT_FIELD(boneMaterials).Private().NotSerialized();
    SCRIPT_FIELD(boneAnim).Private().NotSerialized();
    SCRIPT_FIELD(endTime).Private().NotSerialized();
    SCRIPT_METHOD(Init);
    SCRIPT_METHOD(IndicateGotHit);
    SCRIPT_METHOD(SetWhiteness);
    SCRIPT_METHOD(Update);
}

SCRIPT_MEMBERS(Corvane::Speck::EvolvesTobbinMaterialTween)
{
    SCRIPT_FIELD(m_isOn).Private().NotSerialized();
    SCRIPT_FIELD(m_whiteness).Private().NotSerialized();
    SCRIPT_FIELD(m_initialized).Private().NotSerialized();
    SCRIPT_FIELD(boneMaterials).Private().NotSerialized();
    SCRIPT_FIELD(boneAnim).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Play);
    SCRIPT_METHOD(Stop);
    SCRIPT_METHOD(SetWhiteness);
    SCRIPT_METHOD(Update);
}
