/*
 * Drives the Frawg's states, which hand work to each other through named variables of the state
 * machine because each action object has its own fields and timer. In a crossing the jump-up
 * action picks the launch velocity, the fall action goes on integrating it, and the land action
 * compares the hops made with the hops per turn. The attack and the stun each build a temporary
 * object under the tongue bone on entry and destroy it on exit. Attack, tongue and stun also keep
 * their remaining time in the machine, so a state entered again carries on instead of starting
 * over.
 */
#include "Game/Enemies/Bosses/FrawgActions.h"

#include <algorithm>
#include <cmath>

#include "Game/Characters/AnimationHitDetector.h"
#include "Game/Characters/CharacterAnimationController.h"
#include "Game/Characters/HealthController.h"
#include "Game/Characters/HitBox.h"
#include "Game/Characters/Npc.h"
#include "Game/Characters/RoomView.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Math/Kinematics.h"
#include "Game/Physics/TobbinLayers.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/Audio/AudioSingleton.h"
#include "Game/Presentation/Audio/AudioSingletonEnum.h"
#include "Kits/StateKit/Fsm.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
float FrameTime()
{
    return SE::Time::get_deltaTime();
}

void PlayGetHitSound()
{
    if (AudioSingleton* audio = AudioSingleton::get_instance(); Framework::IsAlive(audio))
        audio->PlaySound(AudioSingletonEnum::SlimeBossGetHit, false);
}

void TongueHitHero(const CvCallback& callback, HitBox*)
{
    // The cast is unchecked: it holds because AttachWeaponHitDetectorToBoss registers the attack
    // action itself as the target.
    static_cast<FrawgAttackAction*>(callback.target)->OnHitTobbinWithTongue();
}

void TongueGotHit(const CvCallback& callback, IDoodad* thingThatHit, float damage)
{
    // Unchecked as well: only the stun action may register this callback, as AttachHitBoxToBoss
    // does.
    static_cast<FrawgStunAction*>(callback.target)->FrawgGotHit(thingThatHit, damage);
}

// A child of the tongue at its bone, scale one, with a trigger sphere of that radius.
SE::GameObject* TongueChild(SE::Transform* tongue, SE::GameObject* object, float radius)
{
    SE::Transform* transform = object->get_transform();
    // The new object does not keep its world pose. With local position zero and scale one it sits
    // on the bone and follows it, and the radius is measured in the tongue's own scale.
    transform->SetParent(tongue, false);
    transform->set_localPosition(SE::Vector3::get_zero());
    transform->set_localScale(SE::Vector3::get_one());
    auto* sphere = object->AddComponent<SE::SphereCollider>();
    sphere->set_isTrigger(true);
    sphere->set_radius(radius);
    return object;
}
}

SE::Vector2 FrawgAction::get_frawgVelocity()
{
    return get_Fsm()->GetFsmVector2(Framework::Text("frawgVelocity"))->get_Value();
}

void FrawgAction::set_frawgVelocity(SE::Vector2 value)
{
    get_Fsm()->GetFsmVector2(Framework::Text("frawgVelocity"))->set_Value(value);
}

int32_t FrawgAction::get_jumps()
{
    return get_Fsm()->GetFsmInt(Framework::Text("jumps"))->get_Value();
}

void FrawgAction::set_jumps(int32_t value)
{
    get_Fsm()->GetFsmInt(Framework::Text("jumps"))->set_Value(value);
}

int32_t FrawgAction::get_jumpsPerTurn()
{
    return get_Fsm()->GetFsmInt(Framework::Text("jumpsPerTurn"))->get_Value();
}

void FrawgAction::set_jumpsPerTurn(int32_t value)
{
    get_Fsm()->GetFsmInt(Framework::Text("jumpsPerTurn"))->set_Value(value);
}

bool FrawgAction::get_movingRight()
{
    return get_Fsm()->GetFsmBool(Framework::Text("movingRight"))->get_Value();
}

void FrawgAction::set_movingRight(bool value)
{
    get_Fsm()->GetFsmBool(Framework::Text("movingRight"))->set_Value(value);
}

float FrawgAction::MachineFloat(const char* name)
{
    return get_Fsm()->GetFsmFloat(Framework::Text(name))->get_Value();
}

void FrawgAction::SetMachineFloat(const char* name, float value)
{
    get_Fsm()->GetFsmFloat(Framework::Text(name))->set_Value(value);
}

float FrawgAction::HealthProportion()
{
    Npc* npc = get_parent();
    HealthController* health = npc != nullptr ? npc->get_healthController() : nullptr;
    // The fallback of 1 stands for full health, so a Frawg without a health controller acts as in
    // its first phase as long as the thresholds are below 1.
    return Framework::IsAlive(health) ? health->get_proportionHealth() : 1.0f;
}

bool FrawgAction::UsesJumpClips()
{
    return HealthProportion() > MachineFloat("phase2Health");
}

void FrawgAction::FaceCrossingDirection()
{
    set_facingRight(get_movingRight());
    UpdateAnimationFacing();
}

SE::Vector2 FrawgAction::IntegrateHop()
{
    const SE::Vector3 gravity = SE::Physics::get_gravity();
    // Gravity is added before the velocity is used, so this must run once a frame: with gravity
    // -10 and a frame of 0.02 s, a rise of 5 becomes 4.8. The result is stored even without a
    // controller, so the apex test in FrawgJumpUpAction still comes true.
    const SE::Vector2 v = get_frawgVelocity() + SE::Vector2(gravity.x, gravity.y) * FrameTime();
    set_frawgVelocity(v);
    if (get_controller() != nullptr)
        set_velocity(v);
    return v;
}

float FrawgAction::PlayClip(const char* clip)
{
    Anim* art = get_characterAnimation();
    // Without art the length is 0, so an action waiting on it finishes as soon as some frame time
    // has passed.
    if (art == nullptr)
        return 0.0f;
    ScriptString* name = Framework::Text(clip);
    art->Play(name);
    return art->GetLength(name);
}

float FrawgAction::ClipLength(const char* clip)
{
    Anim* art = get_characterAnimation();
    return art != nullptr ? art->GetLength(Framework::Text(clip)) : 0.0f;
}

SE::Transform* FrawgAction::FindTongue()
{
    // The bone found earlier is reused while it is alive; a destroyed one is dropped and searched
    // for again.
    if (Framework::IsAlive(tongueHitbox))
        return tongueHitbox;
    tongueHitbox = nullptr;
    Anim* art = ArtOrNull();
    if (art == nullptr)
        return nullptr;
    // The argument true includes inactive objects, so the tongue is found even while its bone is
    // switched off.
    ScriptArrayOf<SE::Transform*>* all = art->get_gameObject()->GetComponentsInChildren<SE::Transform>(true);
    for (int32_t i = 0; all != nullptr && i < all->GetLength(); ++i)
        if (Framework::Utf8((*all)[i]->get_name()) == "tongueHitbox")
            return tongueHitbox = (*all)[i];
    return nullptr;
}

void FrawgAction::ClearTongue()
{
    if (Framework::IsAlive(m_tongueObject))
        SE::Object::Destroy(m_tongueObject);
    m_tongueObject = nullptr;
    // Attack and stun take a live tongueHitbox as the sign that their object is already built.
    // Left set, it would make the next entry skip the building.
    tongueHitbox = nullptr;
}

void FrawgIdleAction::OnEnter()
{
    Npc* npc = get_parent();
    // The hit box's whole object is switched off, not destroyed, so its colliders take no hits
    // while it stays inactive.
    if (npc != nullptr && Framework::IsAlive(npc->get_hitBox()))
        npc->get_hitBox()->get_gameObject()->SetActive(false);
    m_elapsedTime = 0.0f;
    m_totalTime = PlayAnimation(m_idleClipName);
}

void FrawgIdleAction::DoUpdate()
{
    m_elapsedTime += FrameTime();
    if (m_elapsedTime >= m_totalTime)
        Finish();
}

void FrawgJumpAnticipationAction::OnEnter()
{
    FaceCrossingDirection();
    m_elapsedTime = 0.0f;
    if (UsesJumpClips())
    {
        // In this branch the animation controller starts the animation and gives no length back,
        // so the wait is asked of the art by clip name.
        m_totalTime = ClipLength("jumpAnticipation");
        if (CharacterAnimationController* animations = get_animations())
            animations->JumpAnticipation();
    }
    else
        m_totalTime = PlayClip("hopAnticipation");
}

void FrawgJumpAnticipationAction::DoUpdate()
{
    FaceCrossingDirection();
    m_elapsedTime += FrameTime();
    if (m_elapsedTime > m_totalTime)
    {
        // The count starts again, so a further update before the state is left does not finish it
        // a second time at once.
        m_elapsedTime = 0.0f;
        Finish();
    }
}

// Landings are fixed points of the area, not offsets from where the Frawg stands, so small errors
// of earlier hops do not add up. For an area from 4 to 24 and 4 hops the share is 5: the first hop
// lands at 9 going right and at 19 going left.
float FrawgJumpUpAction::GetLandingPosition(SE::Bounds jumpArea, int32_t jumpsPerTurn)
{
    // A crossing of no hops would divide the area by zero: it is taken as one hop.
    const float deltaX = jumpArea.get_size().x / static_cast<float>(std::max(jumpsPerTurn, 1));
    const float hops = static_cast<float>(get_jumps() + 1);
    if (get_movingRight())
        return jumpArea.get_min().x + deltaX * hops;
    return jumpArea.get_max().x - deltaX * hops;
}

void FrawgJumpUpAction::OnEnter()
{
    const float p = HealthProportion();
    const float phase2 = m_phase2Health != nullptr ? m_phase2Health->get_Value() : 0.0f;
    const float phase3 = m_phase3Health != nullptr ? m_phase3Health->get_Value() : 0.0f;
    StateWorks::StateKit::FsmInt* jumpCount = m_jumpsPhase3;
    StateWorks::StateKit::FsmFloat* phaseSpeed = m_speedPhase3;
    // Health equal to a threshold still counts as the earlier phase. With thresholds 0.66 and
    // 0.33, a proportion of 0.7 takes phase 1, 0.5 phase 2 and 0.2 phase 3. A missing threshold
    // reads as 0 and so never moves the Frawg on.
    if (p >= phase3 && p >= phase2)
    {
        jumpCount = m_jumpsPhase1;
        phaseSpeed = m_speedPhase1;
    }
    else if (p >= phase3)
    {
        jumpCount = m_jumpsPhase2;
        phaseSpeed = m_speedPhase2;
    }
    const int32_t jumpsPerTurn = jumpCount != nullptr ? jumpCount->get_Value() : 0;
    // Written at every hop, so a phase change in the middle of a crossing alters the spacing and
    // the number of hops from the next take-off. FrawgLandAction reads it to decide when the
    // crossing ends.
    set_jumpsPerTurn(jumpsPerTurn);
    // A speed below the least one is raised to it. One that is no finite number (damaged stored
    // data: NaN would keep the Frawg in its jump for good, infinity would throw it out of the room
    // at once) is refused with an error and takes the least one too.
    const float stored = phaseSpeed != nullptr ? phaseSpeed->get_Value() : 0.0f;
    if (!std::isfinite(stored))
        Framework::LogError(Framework::EngineTimePrefix() +
                            "FrawgJumpUpAction phase speed is not a finite number; it hops at the least speed.");
    const float speed = std::isfinite(stored) && stored > kMinimumSpeed ? stored : kMinimumSpeed;

    Npc* npc = get_parent();
    const float x = npc != nullptr ? npc->get_transform()->get_position().x : 0.0f;
    IRoomView* room = IRoomView::get_active();
    // Without a room the area shrinks to the Frawg's own place: it hops on the spot.
    SE::Bounds jumpArea(SE::Vector3(x, 0.0f, 0.0f), SE::Vector3::get_zero());
    if (IsRoomAlive(room))
    {
        jumpArea = room->get_bounds();
        SE::Vector3 size = jumpArea.get_size();
        // Resizing keeps the centre, so taking off twice the inset trims both sides alike: a room
        // from 0 to 28 leaves 4 to 24. A room narrower than both insets gives width 0, and each
        // landing is then at its centre.
        size.x = std::max(size.x - 2.0f * kJumpAreaInset, 0.0f);
        jumpArea.set_size(size);
    }
    // Only the distance counts here; the direction comes from movingRight when the velocity is set
    // below.
    float distance = std::fabs(GetLandingPosition(jumpArea, jumpsPerTurn) - x);
    if (distance == 0.0f)
        distance = kMinimumDistance;
    const float vy = Kinematics::GetVerticalVelocity(distance, speed, false);
    set_frawgVelocity(SE::Vector2(get_movingRight() ? speed : -speed, vy));
    Framework::LogInfo(Framework::EngineTimePrefix() + "jumpdistance: " +
                       ScriptRuntime::FormatFloat(distance, "") + " speed is " + ScriptRuntime::FormatFloat(speed, "") +
                       " y velocity: " + ScriptRuntime::FormatFloat(vy, ""));

    // The same test as UsesJumpClips, made on the proportion already read above.
    if (p > MachineFloat("phase2Health"))
    {
        if (CharacterAnimationController* animations = get_animations())
            animations->JumpUp();
    }
    else
        PlayClip("hopUpLoop");
    // Counted only after the landing was worked out, since GetLandingPosition adds the current hop
    // itself. Counting earlier would aim one share too far.
    set_jumps(get_jumps() + 1);
}

void FrawgJumpUpAction::DoUpdate()
{
    // The rise ends in the first frame whose vertical velocity is 0 or less. That velocity stays
    // in the machine, and the fall goes on from it.
    if (IntegrateHop().y > 0.0f)
        return;
    PlayClip("jumpApex");
    Finish();
}

void FrawgFallAction::OnEnter()
{
    PlayClip(UsesJumpClips() ? "fallLoop" : "hopDownLoop");
}

void FrawgFallAction::DoUpdate()
{
    IntegrateHop();
    // The fall ends on contact with the ground, not at the computed landing point, which only
    // shaped the launch.
    if (HitBelow())
        Finish();
}

void FrawgLandAction::OnEnter()
{
    m_elapsedTime = 0.0f;
    if (UsesJumpClips())
        m_totalTime = PlayClip("land");
    else
    {
        m_totalTime = ClipLength("hopLand");
        PlayClip("hopLand");
    }
}

void FrawgLandAction::DoUpdate()
{
    m_elapsedTime += FrameTime();
    if (m_elapsedTime <= m_totalTime)
        return;
    // With 3 hops per turn, the landings after hops 1 and 2 finish normally and the third ends the
    // crossing. A count of 0 ends it after one hop, in line with GetLandingPosition.
    if (get_jumps() < get_jumpsPerTurn())
    {
        Finish();
        return;
    }
    FaceTobbin();
    UpdateAnimationFacing();
    // The count and the direction are changed before the event, because the event may leave this
    // state and the next crossing starts from both. Facing the hero above does not touch
    // movingRight; the next anticipation turns the Frawg back to its crossing direction.
    set_jumps(0);
    set_movingRight(!get_movingRight());
    get_Fsm()->Event(Framework::Text("doneJumping"));
}

void FrawgAttackAction::OnEnter()
{
    // Time left above 0 means an unfinished attack is entered again, so neither the clip nor the
    // timer restarts. The negated test also treats NaN as no time left.
    if (!(MachineFloat("tongueAttackDuration") > 0.0f))
    {
        SetMachineFloat("tongueAttackDuration", ClipLength("attack"));
        if (CharacterAnimationController* animations = get_animations())
            animations->Attack();
    }
    if (!Framework::IsAlive(tongueHitbox))
        AttachWeaponHitDetectorToBoss();
    FaceRoomCenter();
}

void FrawgAttackAction::AttachWeaponHitDetectorToBoss()
{
    SE::Transform* tongue = FindTongue();
    // Without a tongue the attack still plays and runs out its time, but it has no detector that
    // could hit the hero.
    if (tongue == nullptr)
        return;
    auto* object = ScriptNew<SE::GameObject>(Framework::Text("AttackTobbin"));
    // The enemies' attack layer, where the detector checks itself.
    object->set_layer(TobbinLayers::_enemyAttackColliders);
    m_tongueObject = TongueChild(tongue, object, kTongueRadius);
    // A kinematic body lets the trigger report contacts while the bone moves it, free of gravity
    // and pushes.
    object->AddComponent<SE::Rigidbody>()->set_isKinematic(true);
    auto* detector = object->AddComponent<AnimationHitDetector>();
    // Subscribed before Init, so no hit reported from then on is missed. The target is this
    // action, and OnExit destroys the detector's object when the state is left.
    detector->add_HitEvent(CvCallback::Make(&TongueHitHero, this));
    detector->Init(DamageData(get_parent(), DamageData::Method::Normal, 1.0f));
}

void FrawgAttackAction::DoUpdate()
{
    const float left = MachineFloat("tongueAttackDuration") - FrameTime();
    SetMachineFloat("tongueAttackDuration", left);
    if (!(left > 0.0f))
        Finish();
}

void FrawgAttackAction::OnExit()
{
    ClearTongue();
}

void FrawgAttackAction::OnHitTobbinWithTongue()
{
    // Time left over would look like an interrupted attack on the next entry, which would then
    // skip its clip. It is cleared before the event, which may leave the state.
    SetMachineFloat("tongueAttackDuration", 0.0f);
    get_Fsm()->Event(Framework::Text("attackSuccess"));
}

void FrawgAttackSuccessAction::OnEnter()
{
    m_elapsedTime = 0.0f;
    m_totalTime = PlayAnimation(attackSuccessClipName);
}

void FrawgAttackSuccessAction::DoUpdate()
{
    m_elapsedTime += FrameTime();
    if (m_elapsedTime > m_totalTime)
        Finish();
}

void FrawgAttackFailAction::OnEnter()
{
    m_elapsedTime = 0.0f;
    m_totalTime = PlayClip("attackFail");
}

void FrawgAttackFailAction::DoUpdate()
{
    m_elapsedTime += FrameTime();
    if (m_elapsedTime > m_totalTime)
        Finish();
}

void FrawgTongueAction::OnEnter()
{
    m_elapsedTime = 0.0f;
    const float left = MachineFloat("tongueRetractDuration");
    // A retraction cut short goes on for the rest only: 0.3 s into a clip of 0.8 s, the next entry
    // waits 0.5 s and does not restart the clip.
    if (left > 0.0f)
    {
        m_totalTime = left;
        return;
    }
    m_totalTime = ClipLength("reset");
    SetMachineFloat("tongueRetractDuration", m_totalTime);
    PlayClip("reset");
}

void FrawgTongueAction::DoUpdate()
{
    m_elapsedTime += FrameTime();
    // Both counts move by the same frame time, so when the wait is over the variable has run down
    // to about 0 or below and the next entry plays the clip afresh.
    SetMachineFloat("tongueRetractDuration", MachineFloat("tongueRetractDuration") - FrameTime());
    if (m_elapsedTime > m_totalTime)
        Finish();
}

void FrawgStunAction::OnEnter()
{
    m_elapsedTime = 0.0f;
    m_totalTime = MachineFloat("stunDurationRemaining");
    // The exact comparison works because DoUpdate puts this very constant back after a full stun.
    // Any other value is a stun being resumed: broken off after 2 seconds, it reads 3, waits 3 and
    // leaves the clip alone.
    if (m_totalTime == kStunDuration)
        PlayClip("idleStunned");
    if (!Framework::IsAlive(tongueHitbox))
        AttachHitBoxToBoss();
}

void FrawgStunAction::AttachHitBoxToBoss()
{
    SE::Transform* tongue = FindTongue();
    if (tongue == nullptr)
        return;
    m_tongueObject = TongueChild(tongue, ScriptNew<SE::GameObject>(), kTongueHitBoxRadius);
    m_tongueHitBox = m_tongueObject->AddComponent<HitBox>();
    // The callback carries this action, so the hit box must not outlive the state; ClearTongue
    // destroys its object on exit.
    m_tongueHitBox->add_GotHit(CvCallback::Make(&TongueGotHit, this));
}

void FrawgStunAction::DoUpdate()
{
    m_elapsedTime += FrameTime();
    SetMachineFloat("stunDurationRemaining", MachineFloat("stunDurationRemaining") - FrameTime());
    if (m_elapsedTime < m_totalTime)
        return;
    // The full length is restored before finishing. Left near 0, it would make the next stun end
    // almost at once and without its clip.
    SetMachineFloat("stunDurationRemaining", kStunDuration);
    Finish();
}

void FrawgStunAction::OnExit()
{
    ClearTongue();
    // The hit box went with the object ClearTongue destroyed, so get_tongueHitBox gives null
    // between stuns.
    m_tongueHitBox = nullptr;
}

void FrawgStunAction::FrawgGotHit(IDoodad* thingThatHit, float damage)
{
    PlayGetHitSound();
    // The damage goes to the Frawg itself, at the position of what hit the tongue, or at the
    // origin when nothing is given. The stun's timer is not touched, so hits neither lengthen nor
    // shorten it.
    if (Npc* npc = get_parent())
        npc->TakeDamage(thingThatHit != nullptr ? thingThatHit->get_position() : SE::Vector2::get_zero(), damage);
    PlayAnimation(getHitClipName);
}

void FrawgGetHitAction::OnEnter()
{
    FlashBonesWithColor(SE::Color::get_red(), 0.1f, 5);
    PlayGetHitSound();
    // The state is left in the same call that entered it, so the flash and the sound play on over
    // the earlier state. That state is entered anew, which is where the remaining times kept in
    // the machine matter.
    get_Fsm()->GotoPreviousState();
}

void FrawgDeathAction::OnEnter()
{
    m_elapsedTime = 0.0f;
    m_totalTime = PlayAnimation(deathClipName);
    // Stops the body, which would otherwise keep the velocity of a hop it died in.
    if (get_controller() != nullptr)
        set_velocity(SE::Vector2::get_zero());
}

void FrawgDeathAction::DoUpdate()
{
    m_elapsedTime += FrameTime();
    if (m_elapsedTime >= m_totalTime)
        Finish();
}

void FrawgDeathAction::OnExit()
{
    // Reported on exit and not when the clip ends, so the death is completed however this state is
    // left.
    if (Npc* npc = get_parent())
        npc->DeathComplete();
}
}

SCRIPT_MEMBERS(Corvane::Speck::FrawgAction)
{
    // The tongue pointers and the timers belong to a single run of a state, so they are kept out
    // of the stored data.
    SCRIPT_FIELD(tongueHitbox).Private().NotSerialized();
    SCRIPT_FIELD(m_tongueObject).Private().NotSerialized();
    SCRIPT_FIELD(m_totalTime).Private().NotSerialized();
    SCRIPT_FIELD(m_elapsedTime).Private().NotSerialized();
    SCRIPT_METHOD(get_frawgVelocity);
    SCRIPT_METHOD(set_frawgVelocity);
    SCRIPT_METHOD(get_jumps);
    SCRIPT_METHOD(set_jumps);
    SCRIPT_METHOD(get_jumpsPerTurn);
    SCRIPT_METHOD(set_jumpsPerTurn);
    SCRIPT_METHOD(get_movingRight);
    SCRIPT_METHOD(set_movingRight);
}
SCRIPT_MEMBERS(Corvane::Speck::FrawgIdleAction)
{
    SCRIPT_FIELD(m_idleClipName);
}
SCRIPT_MEMBERS(Corvane::Speck::FrawgJumpAnticipationAction)
{
}
SCRIPT_MEMBERS(Corvane::Speck::FrawgJumpUpAction)
{
    SCRIPT_FIELD(m_jumpsPhase1);
    SCRIPT_FIELD(m_jumpsPhase2);
    SCRIPT_FIELD(m_jumpsPhase3);
    SCRIPT_FIELD(m_speedPhase1);
    SCRIPT_FIELD(m_speedPhase2);
    SCRIPT_FIELD(m_speedPhase3);
    SCRIPT_FIELD(m_phase2Health);
    SCRIPT_FIELD(m_phase3Health);
    SCRIPT_FIELD(m_vertVelocityPhase1);
    SCRIPT_FIELD(m_vertVelocityPhase2);
    SCRIPT_FIELD(m_vertVelocityPhase3);
    SCRIPT_METHOD(GetLandingPosition);
}
SCRIPT_MEMBERS(Corvane::Speck::FrawgFallAction)
{
}
SCRIPT_MEMBERS(Corvane::Speck::FrawgLandAction)
{
}
SCRIPT_MEMBERS(Corvane::Speck::FrawgAttackAction)
{
    SCRIPT_METHOD(OnHitTobbinWithTongue);
}
SCRIPT_MEMBERS(Corvane::Speck::FrawgAttackSuccessAction)
{
    SCRIPT_FIELD(attackSuccessClipName);
}
SCRIPT_MEMBERS(Corvane::Speck::FrawgAttackFailAction)
{
}
SCRIPT_MEMBERS(Corvane::Speck::FrawgTongueAction)
{
}
SCRIPT_MEMBERS(Corvane::Speck::FrawgStunAction)
{
    SCRIPT_FIELD(getHitClipName);
    SCRIPT_FIELD(m_tongueHitBox).Private().NotSerialized();
    SCRIPT_METHOD(FrawgGotHit);
}
SCRIPT_MEMBERS(Corvane::Speck::FrawgGetHitAction)
{
}
SCRIPT_MEMBERS(Corvane::Speck::FrawgDeathAction)
{
    SCRIPT_FIELD(deathClipName);
    // This action derives from NpcAction, not FrawgAction, so it has and registers a timer of its
    // own.
    SCRIPT_FIELD(m_elapsedTime).Private().NotSerialized();
    SCRIPT_FIELD(m_totalTime).Private().NotSerialized();
}
