/*
 * Drives the slime boss and its spores as actions of a state machine. The idle action counts the
 * living spores, leaves the shortfall in the machine variable "sporesToFire" and raises
 * "fireSpores"; the fire action reads that variable when its clip triggers, releases the spores
 * and sets it back to zero. One half-health test decides both the spore limit and the extra vomit
 * speed. Each spore then steers itself, turning its direction at every contact. Actions that
 * register a handler remember where, so that leaving the state can remove it.
 */
#include "Game/Enemies/Bosses/SlimeBossActions.h"

#include <cmath>

#include "Game/Characters/CharacterAnimationController.h"
#include "Game/Characters/CharacterSheet.h"
#include "Game/Characters/HealthController.h"
#include "Game/Characters/Npc.h"
#include "Game/Characters/NpcAction.h"
#include "Game/Characters/ProjectileGenerator.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/Audio/AudioSingleton.h"
#include "Game/Presentation/Audio/AudioSingletonEnum.h"
#include "Kits/BoneAnimation/BoneAnimation.h"
#include "Kits/StateKit/Fsm.h"
#include "Platform/ScriptRuntime/ScriptMembers.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/Random.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using StateWorks::StateKit::FsmGameObject;
using StateWorks::StateKit::FsmInt;

namespace
{
// Null covers a missing variable, an unset one and an object no longer alive, so callers need a
// single null test.
SE::GameObject* MachineObject(StateWorks::StateKit::Fsm* machine, const std::string& name)
{
    FsmGameObject* variable = machine->variables->FindFsmGameObject(Framework::Text(name));
    SE::GameObject* object = variable != nullptr ? variable->get_Value().Get() : nullptr;
    return Framework::IsAlive(object) ? object : nullptr;
}

void SporeBounceDone(const CvCallback& callback)
{
    static_cast<SlimeBossSporeMovementAction*>(callback.target)->OnBounceClipCompleted();
}

// Sets the sign outright instead of flipping it, so repeated calls are harmless: a scale of -2
// stays -2 with `negative` and becomes 2 without.
void SetArtScaleX(CharacterAnimationController* animations, bool negative)
{
    if (!Framework::IsAlive(animations))
        return;
    SE::Transform* art = animations->get_transform();
    SE::Vector3 scale = art->get_localScale();
    scale.x = negative ? -std::fabs(scale.x) : std::fabs(scale.x);
    art->set_localScale(scale);
}
}

bool SlimeBossRules::AboveHalfHealth(Npc* boss)
{
    CharacterSheet* sheet = boss->get_characterSheet();
    HealthController* health = boss->get_healthController();
    // A boss without a sheet or a living health controller counts as above half: three spores and
    // no vomit boost.
    if (sheet == nullptr || !Framework::IsAlive(health))
        return true;
    // The halving is done in integers: a maximum of 25 gives 12, so 12.5 is still above half and
    // 12 is not.
    return health->get_currentHealth() > static_cast<float>(sheet->maxHealth / 2);
}

int32_t SlimeBossRules::SporeLimit(Npc* boss)
{
    return AboveHalfHealth(boss) ? 3 : 6;
}

void SlimeBossInitAction::OnEnter()
{
    FaceThePlayer();
    Finish();
}

void SlimeBossIdleAction::OnEnter()
{
    PlayAnimation(m_idleClipName);
}

void SlimeBossIdleAction::DoUpdate()
{
    Npc* boss = get_parent();
    if (boss == nullptr)
        return;
    ScriptArrayOf<SE::GameObject*>* spores = SE::GameObject::FindGameObjectsWithTag(Framework::Text(SlimeBossRules::kSporeTag));
    const int32_t alive = spores != nullptr ? spores->GetLength() : 0;
    const int32_t limit = SlimeBossRules::SporeLimit(boss);
    // With more spores than the limit the difference would be negative, so this return also keeps
    // "sporesToFire" positive.
    if (alive >= limit)
        return;
    // Written before the event, because the fire action takes its count from here. At low health
    // with 2 spores alive it becomes 6 - 2 = 4.
    if (FsmInt* toFire = get_Fsm()->variables->FindFsmInt(Framework::Text("sporesToFire")))
        toFire->set_Value(limit - alive);
    get_Fsm()->Event(Framework::Text("fireSpores"));
}

void SlimeBossFireSporesAction::OnEnter()
{
    Anim* art = ArtOrNull();
    m_attackAnim = art != nullptr ? art->get_gameObject()->GetComponent<ZiruvoZedez::BoneAnimation>() : nullptr;
    if (m_attackAnim != nullptr)
    {
        // The method is looked up once for all instances; the delegate made from it below is bound
        // to this one.
        static const ScriptMethod* method =
            ScriptMembers::FindPublicMethod(ScriptClassOf<SlimeBossFireSporesAction>(), "OnUserTrigger");
        auto* listener = ScriptDelegateCreate<ZiruvoZedez::UserTriggerDelegate>(this, method);
        m_attackAnim->RegisterUserTriggerDelegate(listener);
        // The very delegate that was registered is kept, since StopListening hands it back to
        // unregister.
        m_listener = listener;
    }
    PlayAnimation(m_attackClipName);
}

// A state left before the clip's "attack" trigger drops its handler, so a trigger of a clip still
// playing afterwards releases no spores from a state that has ended, and a re-entry adds no second
// handler beside the first.
void SlimeBossFireSporesAction::OnExit()
{
    StopListening();
}

void SlimeBossFireSporesAction::StopListening()
{
    // May be called twice, by the trigger and again on exit: the second call finds no listener. If
    // the animation has died, only the reference is dropped.
    if (m_listener != nullptr && Framework::IsAlive(m_attackAnim))
        m_attackAnim->UnregisterUserTriggerDelegate(static_cast<ZiruvoZedez::UserTriggerDelegate*>(m_listener));
    m_listener = nullptr;
}

void SlimeBossFireSporesAction::OnUserTrigger(ZiruvoZedez::UserTriggerEvent* trigger)
{
    // Triggers with other tags leave the handler in place, still waiting for "attack".
    if (trigger == nullptr || Framework::Utf8(trigger->tag) != "attack")
        return;
    // Unhooked before the release, so a further "attack" in the same clip finds no handler.
    StopListening();
    ReleaseSpores();
    Finish();
}

void SlimeBossFireSporesAction::ReleaseSpores()
{
    StateWorks::StateKit::Fsm* machine = get_Fsm();
    FsmInt* toFire = machine->variables->FindFsmInt(Framework::Text("sporesToFire"));
    if (toFire == nullptr)
        return;
    SE::GameObject* prefab = MachineObject(machine, "spore");
    // Spawn points are numbered from zero: a count of 3 uses "spore0" to "spore2". A missing one
    // is logged and skipped without ending the loop.
    for (int32_t i = 0; i < toFire->get_Value(); ++i)
    {
        const std::string name = "spore" + std::to_string(i);
        SE::GameObject* spawnPoint = MachineObject(machine, name);
        // The machine is meant to hold the prefab and a spawn point per spore; without one the
        // spore is left out.
        if (prefab == nullptr || spawnPoint == nullptr)
        {
            Framework::LogError(Framework::EngineTimePrefix() + "The slime boss has no " +
                                (prefab == nullptr ? std::string("spore") : name) + " to release a spore with.");
            continue;
        }
        auto* copy = FrameworkViewAs<SE::GameObject>(SE::Object::Instantiate(prefab));
        if (auto* doodad = copy->GetComponent<Doodad>())
            doodad->OnInit(ScriptNewArray<DoodadParameters*>(0));
        SE::Transform* transform = copy->get_transform();
        // The movement action reads its flight direction from this parent, so it has to be set
        // before that state is entered; with no parent the direction is zero.
        transform->set_parent(spawnPoint->get_transform());
        // The local values come after the parent because they are relative to it: they put the
        // spore exactly on the spawn point, turned the same way.
        transform->set_localScale(SE::Vector3(1.0f, 1.0f, 1.0f));
        transform->set_localPosition(SE::Vector3(0.0f, 0.0f, 0.0f));
        transform->set_localRotation(SE::Quaternion::get_identity());
    }
    // The request is used up, so another release does nothing until the idle action writes a new
    // count.
    toFire->set_Value(0);
}

void SlimeBossVomitAction::OnEnter()
{
    // `m_time` is the fraction of the spray done, `m_elapsedTime` the seconds; both restart on
    // each entry.
    m_time = 0.0f;
    m_elapsedTime = 0.0f;
    m_totalTime = 3.0f;
}

void SlimeBossVomitAction::DoUpdate()
{
    Npc* boss = get_parent();
    if (boss == nullptr)
        return;
    const float dt = SE::Time::get_deltaTime();
    m_elapsedTime += dt;
    m_time += dt / m_totalTime;
    // Halfway, at 1.5 seconds, `m_time` is 0.5 and the speed 1 + 29 * 0.5 = 15.5, or 17.825 at low
    // health. Health is read every frame, so crossing half during the spray changes the speed at
    // once.
    float speed = SE::Mathf::Lerp(1.0f, 30.0f, m_time);
    if (!SlimeBossRules::AboveHalfHealth(boss))
        speed *= kLowHealthSpeedFactor;
    SE::GameObject* spawnPoint = MachineObject(get_Fsm(), "vomitSpawnPoint");
    auto* generator = get_Owner()->GetComponent<ProjectileGenerator>();
    // Without a spawn point or generator nothing is thrown, but the clock has already advanced, so
    // the state still ends on time.
    if (spawnPoint != nullptr && generator != nullptr)
    {
        const SE::Vector3 forward = spawnPoint->get_transform()->get_forward();
        generator->Throw(boss, SE::Vector2(forward.x * speed, forward.y * speed), spawnPoint->get_transform());
    }
    if (m_elapsedTime >= m_totalTime)
        Finish();
}

void SlimeBossGetHitAction::OnEnter()
{
    FlashBonesWithColor(SE::Color::get_red(), 0.1f, 2);
    if (AudioSingleton* audio = AudioSingleton::get_instance())
        audio->PlaySound(AudioSingletonEnum::SlimeBossGetHit, false);
    Finish();
}

void SlimeBossSporeMovementAction::OnEnter()
{
    Npc* spore = get_parent();
    if (spore == nullptr)
        return;
    // ReleaseSpores made the spawn point the spore's parent, which is how the spore finds its
    // heading.
    SE::Transform* spawnPoint = spore->get_transform()->get_parent();
    m_direction = spawnPoint != nullptr ? spawnPoint->get_forward().get_normalized() : SE::Vector3(0.0f, 0.0f, 0.0f);
    CharacterSheet* sheet = spore->get_characterSheet();
    m_speed = sheet != nullptr ? sheet->speed : 0.0f;
    SetArtScaleX(get_animations(), m_direction.x > 0.0f);
    PlayIdleClip();
}

void SlimeBossSporeMovementAction::PlayIdleClip()
{
    // The integer Range excludes its upper bound, so the index is always valid; with an empty list
    // the current clip is left alone.
    Anim* art = ArtOrNull();
    if (art != nullptr && m_idleClipNames != nullptr && m_idleClipNames->GetLength() > 0)
        art->Play((*m_idleClipNames)[SE::Random::Range(0, m_idleClipNames->GetLength())]->get_Value());
}

void SlimeBossSporeMovementAction::DoUpdate()
{
    if (!Framework::IsAlive(get_controller()))
        return;
    // Applied before the contact tests, so a turn made below reaches the velocity on the next
    // update.
    set_velocity(SE::Vector2(m_direction.x * m_speed, m_direction.y * m_speed));
    bool bounced = false;
    // Each contact forces the sign instead of negating it. A y of 0.6 becomes -0.6 and stays so
    // while the contact lasts, where a plain negation would swing it back on the next frame.
    if (HitAbove())
    {
        m_direction.y = -std::fabs(m_direction.y);
        bounced = true;
    }
    if (HitBelow())
    {
        m_direction.y = std::fabs(m_direction.y);
        bounced = true;
    }
    if (HitRight())
    {
        m_direction.x = -std::fabs(m_direction.x);
        SetArtScaleX(get_animations(), true);
        bounced = true;
    }
    if (HitLeft())
    {
        m_direction.x = std::fabs(m_direction.x);
        SetArtScaleX(get_animations(), false);
        bounced = true;
    }
    if (!bounced)
        return;
    Anim* art = ArtOrNull();
    if (art == nullptr)
        return;
    // A bounce before the last one's clip has ended keeps the one handler it has.
    if (m_listenedArt == nullptr)
    {
        art->add_ClipCompleted(CvCallback::Make(&SporeBounceDone, this));
        // Remembers which art holds the handler, so removal goes to that one even if ArtOrNull
        // later returns another.
        m_listenedArt = art;
    }
    if (!IsUnset(m_bounceClipName))
        art->Play(m_bounceClipName->get_Value());
}

void SlimeBossSporeMovementAction::StopListening()
{
    // Removal builds a new callback, so its function and target must be the same pair that was
    // added.
    if (m_listenedArt != nullptr)
        m_listenedArt->remove_ClipCompleted(CvCallback::Make(&SporeBounceDone, this));
    m_listenedArt = nullptr;
}

void SlimeBossSporeMovementAction::OnBounceClipCompleted()
{
    // Removed before the idle clip starts, so the end of that clip does not come back here.
    StopListening();
    PlayIdleClip();
}

void SlimeBossSporeMovementAction::OnExit()
{
    StopListening();
}
}

SCRIPT_MEMBERS(Corvane::Speck::SlimeBossInitAction) {}
SCRIPT_MEMBERS(Corvane::Speck::SlimeBossIdleAction)
{
    SCRIPT_FIELD(m_idleClipName);
}
SCRIPT_MEMBERS(Corvane::Speck::SlimeBossFireSporesAction)
{
    SCRIPT_FIELD(m_attackClipName);
    SCRIPT_FIELD(m_attackAnim).NotSerialized();
    SCRIPT_FIELD(m_listener).Private().NotSerialized();
    // OnEnter looks this method up by the name "OnUserTrigger", so a rename has to change both
    // places.
    SCRIPT_METHOD(OnUserTrigger);
}
SCRIPT_MEMBERS(Corvane::Speck::SlimeBossVomitAction)
{
    SCRIPT_FIELD(m_time).Private().NotSerialized();
    SCRIPT_FIELD(m_elapsedTime).Private().NotSerialized();
    SCRIPT_FIELD(m_totalTime).Private().NotSerialized();
}
SCRIPT_MEMBERS(Corvane::Speck::SlimeBossGetHitAction) {}
SCRIPT_MEMBERS(Corvane::Speck::SlimeBossSporeMovementAction)
{
    SCRIPT_FIELD(m_idleClipNames);
    SCRIPT_FIELD(m_bounceClipName);
    SCRIPT_FIELD(m_direction).Private().NotSerialized();
    SCRIPT_FIELD(m_speed).Private().NotSerialized();
}
SCRIPT_MEMBERS(Corvane::Speck::SlimeBossSporeDeathAction) {}
