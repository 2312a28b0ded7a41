/*
 * Carries out scripted orders to the hero and to enemies: input control, forced walking, clips
 * that can be waited for, and damage passed on from bone colliders. Static helpers reach the hero
 * through his shared instance and give null when he or the wanted part is missing, which the
 * callers test. Clip actions note a length on entry and add up frame time in their updates until
 * it has passed. Bone actions register a listener on entry and remove it on exit.
 */
#include "Game/Characters/actions/ControlActions.h"

#include "Game/Characters/HitBox.h"
#include "Game/Characters/Npc.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinAnimationController.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkReflection.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Presentation/Anim.h"
#include "Kits/BoneAnimation/AnimationBone.h"
#include "Kits/BoneAnimation/BoneAnimation.h"
#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/FsmState.h"
#include "Platform/ScriptRuntime/ScriptDelegate.h"
#include "ScriptEngine/Random.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using StateWorks::StateKit::FsmString;

namespace
{
// Tells whether a variable was set up at all, not what it holds: an FsmBool holding false still
// counts as given.
bool ControlGiven(StateWorks::StateKit::NamedVariable* variable)
{
    return variable != nullptr && !variable->get_IsNone();
}

TobbinMovementController* HeroMovement()
{
    Tobbin* hero = Tobbin::get_instance();
    MovementController* movement = hero != nullptr ? hero->get_tobbinMovementController() : nullptr;
    // The alive test comes before the view as the derived type, so a controller that is already
    // gone gives null to the caller.
    return Framework::IsAlive(movement) ? FrameworkViewAs<TobbinMovementController>(movement) : nullptr;
}

Anim* HeroArt()
{
    Tobbin* hero = Tobbin::get_instance();
    TobbinAnimationController* form = hero != nullptr ? hero->get_animationController() : nullptr;
    return Framework::IsAlive(form) ? form->get_characterAnimation() : nullptr;
}

const ScriptMethod* BoneTriggerMethod()
{
    // Looked up once, on the first call, and kept. The name has to match the method registered for
    // BoneTriggerNpcAction at the end of this source.
    static const ScriptMethod* method = Framework::OwnMethodNamed(ScriptClassOf<BoneTriggerNpcAction>(), "HandleTrigger");
    return method;
}

// One entry of the names, uniformly at random; the clip's length is read from the art.
ScriptString* PickClip(ScriptArrayOf<FsmString*>* names)
{
    // The list must not be empty, so callers test HasNames first. A null entry gives a null clip
    // name.
    const int32_t index = SE::Random::Range(0, names->GetLength());
    FsmString* name = (*names)[index];
    return name != nullptr ? name->get_Value() : nullptr;
}

bool HasNames(ScriptArrayOf<FsmString*>* names)
{
    return names != nullptr && names->GetLength() > 0;
}

// While the art plays and its clip lasts longer than the time waited, the action waits; then the
// event, or the finish without one.
void WaitForTheClip(StateWorks::StateKit::FsmStateAction* action, Anim* art, float length, float& elapsed,
                    StateWorks::StateKit::FsmEvent* finishedEvent)
{
    elapsed += SE::Time::get_deltaTime();
    // With a length of 1.0 and frames of 0.4 the action waits at 0.4 and 0.8 and ends at 1.2. Art
    // that is gone or has stopped playing ends the wait at once, so an interrupted clip cannot
    // hold up the state.
    if (art != nullptr && art->get_isPlaying() && length > elapsed)
        return;
    EndWith(action, finishedEvent);
}
}

// ---------------------------------------------------------------------------------------------
// Control

void TobbinControl::Reset()
{
    m_description1 = Framework::Text(
        "If you take away control with the id below, you must remove it before Tobbin can get his controls back.");
    m_description2 =
        Framework::Text("Tobbin will *never* have control if even a single id is still active. So be sure to clear your ids!");
}

void TobbinControl::OnEnter()
{
    // An unset id or a null text is replaced by a fallback text, so the key handed to InputActive
    // is not null.
    m_inputKeyUsed = ControlGiven(m_id) && m_id->get_Value() != nullptr ? m_id->get_Value() : Framework::Text("");
    // The flag has no default: when it is not given, control is left as it was and the error names
    // the owner and the state to look at. A missing hero, by contrast, is skipped without a
    // message.
    if (ControlGiven(m_playerHasControl))
    {
        if (TobbinMovementController* movement = HeroMovement())
            movement->InputActive(m_inputKeyUsed, m_playerHasControl->get_Value());
    }
    else
    {
        SE::GameObject* owner = get_Owner();
        StateWorks::StateKit::FsmState* state = get_Fsm()->get_ActiveState();
        Framework::LogError("TobbinControl on " + (owner != nullptr ? Framework::Utf8(owner->get_name()) : std::string("null")) +
                            " in state " + (state != nullptr ? Framework::Utf8(state->get_Name()) : std::string("null")) +
                            " is not set up properly.");
    }
    Finish();
}

// ---------------------------------------------------------------------------------------------
// Hero clips

void TobbinAnimAction::OnEnter()
{
    // Without a clip name there is no length to wait for.
    if (m_animName == nullptr || m_animName->get_IsNone())
    {
        Framework::LogWarning(Framework::EngineTimePrefix() + "An FsmString is null. Finishing immediately.");
        Finish();
        return;
    }
    ScriptString* clip = m_animName->get_Value();
    Anim* art = HeroArt();
    if (clip == nullptr || Framework::Utf8(clip).empty())
        Framework::LogWarning(Framework::EngineTimePrefix() + "No tag name or clip name found. Finishing immediately.");
    else if (art != nullptr)
        art->Play(clip);
    else
        Framework::LogWarning(Framework::EngineTimePrefix() + "Could not find a CvAnim component to play.");

    if (ControlGiven(m_waitForAnimToFinish) && m_waitForAnimToFinish->get_Value())
    {
        // Started afresh on each entry, so time from an earlier visit does not shorten this wait.
        elapsedTime = 0.0f;
        // Without art the total is 0, and the first update with a positive frame time finishes.
        totalTime = art != nullptr ? art->GetLength(clip) : 0.0f;
        return;
    }
    Finish();
}

void TobbinAnimAction::OnUpdate()
{
    elapsedTime += SE::Time::get_deltaTime();
    // The comparison is strict: a total of 0.5 with frames of 0.2 finishes on the third update, at
    // 0.6.
    if (elapsedTime > totalTime)
        Finish();
}

void UncontrolledTobbinMovement::OnEnter()
{
    // A direction that is not given is passed as false, just like a variable holding false.
    if (TobbinMovementController* movement = HeroMovement())
        movement->ForceMove(ControlGiven(m_moveTobbinRight) && m_moveTobbinRight->get_Value());
    Finish();
}

// ---------------------------------------------------------------------------------------------
// Whole clips

void PlayEntireCharacterAnimation::OnEnter()
{
    Anim* art = ArtOrNull();
    // The test for names also protects PickClip, which needs at least one entry.
    if (!HasNames(m_clipNames) || art == nullptr)
    {
        Framework::LogWarning(Framework::RealTimeInBraces() + "Animation not set up properly.");
        Finish();
        return;
    }
    // The pick is random, so it is stored once and used for both the length and the playback; a
    // second pick could name another clip.
    m_clipName = PickClip(m_clipNames);
    m_elapsedTime = 0.0f;
    m_clipLength = art->GetLength(m_clipName);
    // At normal speed the clip's length can be compared directly with the summed frame time.
    art->set_speed(1.0f);
    art->Play(m_clipName);
}

void PlayEntireCharacterAnimation::DoUpdate()
{
    // The art is fetched anew each frame, so losing it in the middle of the clip ends the wait.
    WaitForTheClip(this, ArtOrNull(), m_clipLength, m_elapsedTime, finishedEvent);
}

void PlayEntireTobbinAnimation::OnEnter()
{
    // The art is asked for once there are names, so the single null test below covers both kinds
    // of missing setup.
    Anim* art = HasNames(m_clipNames) ? get_characterAnimation() : nullptr;
    if (art == nullptr)
    {
        Framework::LogWarning(Framework::RealTimeInBraces() + "Animation not set up properly.");
        Finish();
        return;
    }
    m_clipName = PickClip(m_clipNames);
    m_elapsedTime = 0.0f;
    m_clipLength = art->GetLength(m_clipName);
    art->Play(m_clipName);
}

void PlayEntireTobbinAnimation::OnUpdate()
{
    WaitForTheClip(this, get_characterAnimation(), m_clipLength, m_elapsedTime, finishedEvent);
}

// ---------------------------------------------------------------------------------------------
// Bone-collider damage

void BoneTriggerNpcAction::OnEnter()
{
    Anim* art = ArtOrNull();
    m_bAnim = art != nullptr ? art->get_gameObject()->GetComponent<ZiruvoZedez::BoneAnimation>() : nullptr;
    if (m_bAnim != nullptr)
    {
        auto* listener = ScriptDelegateCreate<ZiruvoZedez::ColliderTriggerDelegate>(this, BoneTriggerMethod());
        m_bAnim->RegisterColliderTriggerDelegate(listener);
        // Kept because unregistering has to hand over the same delegate object.
        m_listener = listener;
    }
    // Finishing here does not end the listening: the delegate stays registered until OnExit.
    Finish();
}

void BoneTriggerNpcAction::OnExit()
{
    // The bone animation may be destroyed before the state is left, hence the alive test. The
    // listener is forgotten in either case, so a second exit does nothing.
    if (m_listener != nullptr && Framework::IsAlive(m_bAnim))
        m_bAnim->UnregisterColliderTriggerDelegate(static_cast<ZiruvoZedez::ColliderTriggerDelegate*>(m_listener));
    m_listener = nullptr;
}

void GetHurtByTobbinOnSMTrigger::HandleTrigger(ZiruvoZedez::ColliderTriggerEvent* e)
{
    SE::Collider* other = e != nullptr ? e->otherCollider.Get() : nullptr;
    // The hero is looked for on the collider and up its parents, so a collider on one of his child
    // objects counts as him.
    Tobbin* hero = other != nullptr ? other->GetComponentInParent<Tobbin>() : nullptr;
    if (hero == nullptr || !ControlGiven(m_hitboxTagName) || !ScriptRuntime::StringEqualsOrdinal(e->tag, m_hitboxTagName->get_Value()))
        return;
    if (Npc* enemy = get_parent())
        enemy->TakeDamage(hero, 1.0f);
    // Sent even when no parent enemy was found to take the damage.
    get_Fsm()->Event(Framework::Text(_getHitEvent));
}

void HurtTobbinOnSMTrigger::HandleTrigger(ZiruvoZedez::ColliderTriggerEvent* e)
{
    // Null tags are turned away before the keys are built from them.
    if (e == nullptr || !ControlGiven(m_colliderTagName) || e->tag == nullptr || m_colliderTagName->get_Value() == nullptr)
        return;
    // Both tags are turned into keys that ignore letter case and then compared exactly, so "Arm"
    // matches "ARM".
    if (!ScriptRuntime::StringEqualsOrdinal(ScriptRuntime::StringToOrdinalIgnoreCaseKey(e->tag),
                                            ScriptRuntime::StringToOrdinalIgnoreCaseKey(m_colliderTagName->get_Value())))
        return;
    SE::Collider* other = e->otherCollider.Get();
    HitBox* box = other != nullptr ? other->GetComponent<HitBox>() : nullptr;
    // The hit box must sit on the touching collider's own object; its parents are not searched.
    // The damage then goes to the shared hero instance rather than to an owner of the box.
    if (box == nullptr || !box->get_isGoodGuy())
        return;
    // The contact point loses its z, as damage is given at a 2D position.
    if (Tobbin* hero = Tobbin::get_instance())
        hero->TakeDamage(SE::Vector2(e->otherColliderClosestPointToBone.x, e->otherColliderClosestPointToBone.y), 1.0f);
}
}

SCRIPT_MEMBERS(Corvane::Speck::TobbinControl)
{
    SCRIPT_FIELD(m_playerHasControl);
    SCRIPT_FIELD(m_description1);
    SCRIPT_FIELD(m_description2);
    SCRIPT_FIELD(m_id);
    SCRIPT_FIELD(m_inputKeyUsed).Private().NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Speck::TobbinAnimAction)
{
    SCRIPT_FIELD(m_animName);
    SCRIPT_FIELD(m_waitForAnimToFinish);
    SCRIPT_FIELD(elapsedTime).Private().NotSerialized();
    SCRIPT_FIELD(totalTime).Private().NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Speck::UncontrolledTobbinMovement)
{
    SCRIPT_FIELD(m_moveTobbinRight);
}

SCRIPT_MEMBERS(Corvane::Speck::PlayEntireCharacterAnimation)
{
    SCRIPT_FIELD(m_clipNames);
    SCRIPT_FIELD(speed);
    SCRIPT_FIELD(finishedEvent);
    SCRIPT_FIELD(m_clipLength).Private().NotSerialized();
    SCRIPT_FIELD(m_elapsedTime).Private().NotSerialized();
    SCRIPT_FIELD(m_clipName).Private().NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Speck::PlayEntireTobbinAnimation)
{
    SCRIPT_FIELD(m_clipNames);
    SCRIPT_FIELD(finishedEvent);
    SCRIPT_FIELD(m_clipLength).Private().NotSerialized();
    SCRIPT_FIELD(m_elapsedTime).Private().NotSerialized();
    SCRIPT_FIELD(m_clipName).Private().NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Speck::BoneTriggerNpcAction)
{
    builder.Abstract();
    SCRIPT_FIELD(m_bAnim).Private().NotSerialized();
    SCRIPT_FIELD(m_listener).Private().NotSerialized();
    // Registered under this name so that BoneTriggerMethod can find it; a rename has to be made in
    // both places.
    SCRIPT_METHOD(HandleTrigger);
}

SCRIPT_MEMBERS(Corvane::Speck::GetHurtByTobbinOnSMTrigger)
{
    SCRIPT_FIELD(m_hitboxTagName);
}

SCRIPT_MEMBERS(Corvane::Speck::HurtTobbinOnSMTrigger)
{
    SCRIPT_FIELD(m_colliderTagName);
}
