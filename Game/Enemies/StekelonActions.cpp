/*
 * Runs the enemy's set-up, walk and throw as separate actions of one state machine. The init
 * action writes "throwInterval" and "throwSpeed" into the machine and has to run first: the walk
 * reads the interval on entry, the attack reads the speed at the throw. The walk finishes when the
 * interval is up. The attack plays its clip, waits for the "attack" trigger, throws and finishes.
 * Which state follows a Finish() is up to the machine.
 */
#include "Game/Enemies/StekelonActions.h"

#include "Game/Characters/CharacterSheet.h"
#include "Game/Characters/Npc.h"
#include "Game/Characters/NpcAction.h"
#include "Game/Characters/ProjectileGenerator.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Presentation/Anim.h"
#include "Kits/BoneAnimation/BoneAnimation.h"
#include "Platform/ScriptRuntime/ScriptMembers.h"
#include "ScriptEngine/Random.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

bool StekelonAction::HitBoundary()
{
    BaseController* controller = get_controller();
    if (controller == nullptr)
        return false;
    // Just the side being walked towards is probed, so after a turn the wall or ledge now behind
    // no longer counts.
    const int32_t mask = controller->get_collisionLayerMask();
    if (m_movingRight)
        return controller->get_hitRight() || !controller->HitBelowRight(mask);
    return controller->get_hitLeft() || !controller->HitBelowLeft(mask);
}

ScriptString* StekelonAction::ClipName(StateWorks::StateKit::FsmString* clip)
{
    // A clip field left unset counts as an empty name instead of being read.
    const std::string name = IsUnset(clip) ? std::string() : Framework::Utf8(clip->get_Value());
    const bool shielded = get_Fsm()->GetFsmBool(Framework::Text("hasShield"))->get_Value();
    return Framework::Text(shielded ? name + "Shield" : name);
}

void StekelonInitAction::OnEnter()
{
    m_throwInterval = 3.0f;
    m_throwSpeed = 6.0f;
    Framework::LogWarning(Framework::RealTimeAndBlank() + "This is probably broken.");
    get_Fsm()->GetFsmFloat(Framework::Text("throwInterval"))->set_Value(m_throwInterval);
    get_Fsm()->GetFsmFloat(Framework::Text("throwSpeed"))->set_Value(m_throwSpeed);
    Finish();
}

void StekelonWalkAction::PlayWalkClip()
{
    Npc* npc = get_parent();
    Tobbin* hero = get_tobbin();
    Anim* art = ArtOrNull();
    if (npc == nullptr || art == nullptr)
        return;
    // The clip depends on travel relative to the hero, not on travel alone. With the enemy at x 5
    // and the hero at x 2, walking left plays the forwards clip and walking right the backwards
    // one. A missing hero counts as being on the right.
    const bool heroIsLeft = hero != nullptr && npc->get_transform()->get_position().x > hero->get_transform()->get_position().x;
    const bool towardHero = heroIsLeft ? !m_movingRight : m_movingRight;
    art->Play(ClipName(towardHero ? m_forwardsWalkClipName : m_backwardsWalkClipName));
}

void StekelonWalkAction::StartBout()
{
    // A bout ends at whichever limit comes first. With 2 units and 1.5 seconds drawn, a speed of 1
    // ends it by time after 1.5 units, a speed of 4 by distance after half a second.
    m_movementDistance = SE::Random::Range(1.0f, 3.0f);
    m_movementInterval = SE::Random::Range(0.5f, 4.0f);
    m_elapsedMovementTime = 0.0f;
    if (Npc* npc = get_parent())
        m_previousXStartingPosition = npc->get_transform()->get_position().x;
}

void StekelonWalkAction::OnEnter()
{
    Npc* npc = get_parent();
    CharacterSheet* sheet = npc != nullptr ? npc->get_characterSheet() : nullptr;
    m_speed = sheet != nullptr ? sheet->speed : 0.0f;
    // Chosen before PlayWalkClip, which picks the clip from it.
    m_movingRight = SE::Random::get_value() > 0.5f;
    PlayWalkClip();
    StartBout();
    // Read once per entry, so a change to "throwInterval" during a walk counts from the next one.
    m_totalThrowTime = get_Fsm()->GetFsmFloat(Framework::Text("throwInterval"))->get_Value();
    m_elapsedThrowTime = 0.0f;
}

void StekelonWalkAction::DoUpdate()
{
    Npc* npc = get_parent();
    if (npc == nullptr || get_controller() == nullptr)
        return;
    const float dt = SE::Time::get_deltaTime();
    FaceThePlayer();
    m_elapsedThrowTime += dt;
    m_elapsedMovementTime += dt;
    ApplyNormalGravity(1.0f);
    if (m_elapsedThrowTime >= m_totalThrowTime)
        Finish();
    const float walked = std::fabs(npc->get_transform()->get_position().x - m_previousXStartingPosition);
    if (walked >= m_movementDistance || m_elapsedMovementTime >= m_movementInterval || HitBoundary())
    {
        m_movingRight = !m_movingRight;
        // Resets the start position and the clock; with the old ones the limit would still be
        // exceeded and the enemy would turn again on the next update.
        StartBout();
        if (Anim* art = ArtOrNull())
            art->Stop();
        PlayWalkClip();
    }
    // Replaces the horizontal speed only; the vertical part, where gravity acts, is passed
    // through.
    set_velocity(SE::Vector2(m_movingRight ? m_speed : -m_speed, get_velocity().y));
}

void StekelonAttackAction::OnEnter()
{
    Npc* npc = get_parent();
    Tobbin* hero = get_tobbin();
    // Compares squares, which saves a root: a hero 4 across and 5 up gives 41 and is attacked, 5
    // across and 5 up gives 50 and is out of reach. Out of reach the action ends with no clip and
    // no throw.
    if (npc == nullptr || hero == nullptr ||
        (hero->get_transform()->get_position() - npc->get_transform()->get_position()).get_sqrMagnitude() > kSquaredReach)
    {
        Finish();
        return;
    }
    Anim* art = ArtOrNull();
    m_attackAnim = art != nullptr ? art->get_gameObject()->GetComponent<ZiruvoZedez::BoneAnimation>() : nullptr;
    if (m_attackAnim != nullptr)
    {
        // Found by name, so the text has to match the method's name. The lookup is done once for
        // the class, while the delegate is made for each action.
        static const ScriptMethod* method =
            ScriptMembers::FindPublicMethod(ScriptClassOf<StekelonAttackAction>(), "OnUserTrigger");
        auto* listener = ScriptDelegateCreate<ZiruvoZedez::UserTriggerDelegate>(this, method);
        m_attackAnim->RegisterUserTriggerDelegate(listener);
        m_listener = listener;
    }
    if (art != nullptr)
        art->Play(ClipName(m_attackAnimationName));
}

void StekelonAttackAction::StopListening()
{
    if (m_listener != nullptr && Framework::IsAlive(m_attackAnim))
        m_attackAnim->UnregisterUserTriggerDelegate(static_cast<ZiruvoZedez::UserTriggerDelegate*>(m_listener));
    m_listener = nullptr;
}

void StekelonAttackAction::OnUserTrigger(ZiruvoZedez::UserTriggerEvent* trigger)
{
    if (trigger == nullptr || Framework::Utf8(trigger->tag) != "attack")
        return;
    // Comes before the throw so that a further "attack" trigger in the same clip cannot throw
    // twice.
    StopListening();
    Throw();
    Finish();
}

void StekelonAttackAction::Throw()
{
    Npc* npc = get_parent();
    Tobbin* hero = get_tobbin();
    if (npc == nullptr || hero == nullptr)
        return;
    SE::Transform* room = npc->get_transform()->get_parent();
    if (!Framework::IsAlive(m_spawnObject))
    {
        m_spawnObject = ScriptNew<SE::GameObject>();
        m_spawnObject->get_transform()->set_parent(room);
    }
    SE::Transform* spawn = m_spawnObject->get_transform();
    // Each SetParent takes the first child away, so the loop ends when none is left. This must
    // happen before the spawn object moves, or projectiles in flight would be carried along with
    // it.
    while (spawn->get_childCount() > 0)
        spawn->GetChild(0)->SetParent(room, true);
    const SE::Vector3 roomOrigin = room != nullptr ? room->get_position() : SE::Vector3::get_zero();
    // The spawn object hangs under the room, so its position is given relative to it: an owner at
    // x 12 in a room at x 10 gives 2. Without a parent the world position is used as it is.
    spawn->set_localPosition(get_Owner()->get_transform()->get_position() - roomOrigin);
    const SE::Vector3 direction =
        (hero->get_transform()->get_position() - npc->get_transform()->get_position()).get_normalized();
    const float speed = get_Fsm()->GetFsmFloat(Framework::Text("throwSpeed"))->get_Value();
    // For a hero 3 right and 4 up at the same depth, the direction is (0.6, 0.8); a speed of 6
    // gives a velocity of (3.6, 4.8).
    if (auto* generator = get_Owner()->GetComponent<ProjectileGenerator>())
        generator->Throw(npc, SE::Vector2(direction.x, direction.y) * speed, spawn);
}
}

SCRIPT_MEMBERS(Corvane::Speck::StekelonAction)
{
    SCRIPT_FIELD(m_movingRight).Protected().NotSerialized();
}
SCRIPT_MEMBERS(Corvane::Speck::StekelonInitAction)
{
    SCRIPT_FIELD(m_throwInterval).Private().NotSerialized();
    SCRIPT_FIELD(m_throwSpeed).Private().NotSerialized();
}
SCRIPT_MEMBERS(Corvane::Speck::StekelonWalkAction)
{
    SCRIPT_FIELD(m_forwardsWalkClipName);
    SCRIPT_FIELD(m_backwardsWalkClipName);
    SCRIPT_FIELD(m_speed).Private().NotSerialized();
    SCRIPT_FIELD(m_movementDistance).Private().NotSerialized();
    SCRIPT_FIELD(m_movementInterval).Private().NotSerialized();
    SCRIPT_FIELD(m_elapsedMovementTime).Private().NotSerialized();
    SCRIPT_FIELD(m_previousXStartingPosition).Private().NotSerialized();
    SCRIPT_FIELD(m_totalThrowTime).Private().NotSerialized();
    SCRIPT_FIELD(m_elapsedThrowTime).Private().NotSerialized();
}
SCRIPT_MEMBERS(Corvane::Speck::StekelonAttackAction)
{
    SCRIPT_FIELD(m_attackAnimationName);
    SCRIPT_FIELD(m_attackAnim).Private().NotSerialized();
    SCRIPT_FIELD(m_listener).Private().NotSerialized();
    SCRIPT_FIELD(m_spawnObject).Private().NotSerialized();
    SCRIPT_METHOD(OnUserTrigger);
}
