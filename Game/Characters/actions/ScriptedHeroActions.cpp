/*
 * Walks the hero a set distance as a state machine action, and puts him on the ground as a
 * one-shot one. The walk's set-up is retried from both the per-frame and the fixed step until a
 * hero with a controller exists. From then on the fixed step moves him, while the per-frame step
 * measures the distance covered and ends the walk. Leaving the state puts back the velocity saved
 * at set-up.
 */
#include "Game/Characters/actions/ScriptedHeroActions.h"

#include <cmath>

#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Presentation/Anim.h"
#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/NamedVariable.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector2;

namespace
{
// Gives null both for a missing hero and for a movement controller that is no longer alive, so
// callers need only one check.
TobbinMovementController* HeroMovementOf(Tobbin* hero)
{
    MovementController* movement = hero != nullptr ? hero->get_tobbinMovementController() : nullptr;
    return Framework::IsAlive(movement) ? FrameworkViewAs<TobbinMovementController>(movement) : nullptr;
}

// The hero must not be null here; one without an animation is passed over.
void PlayHeroClipIfNotPlaying(Tobbin* hero, const char* clip)
{
    if (Anim* art = hero->get_characterAnimation())
        art->PlayIfNotPlaying(Framework::Text(clip));
}
}

void CinematicTobbinWalk::Awake()
{
    get_Fsm()->set_HandleFixedUpdate(true);
}

void CinematicTobbinWalk::OnEnter()
{
    // Cleared on each entry so that Init takes a new start position and velocity instead of
    // keeping those of an earlier walk.
    m_initialized = false;
    Init();
}

void CinematicTobbinWalk::Init()
{
    if (m_initialized)
        return;
    m_walkEnded = false;
    Tobbin* hero = Tobbin::get_instance();
    TobbinMovementController* movement = HeroMovementOf(hero);
    // Leaving with m_initialized still false makes the next update or fixed step try again.
    if (movement == nullptr || movement->get_controller() == nullptr)
        return;
    m_tobbin = hero;
    m_tobbinStartXPosition = movement->get_controller()->get_position().x;
    PlayHeroClipIfNotPlaying(hero, "walk");
    // Left only when m_goLeft is given and true; a null or None variable means right.
    movement->set_facingRight(!(m_goLeft != nullptr && !m_goLeft->get_IsNone() && m_goLeft->get_Value()));
    // Has to be read before the zeroing below, as OnExit puts this value back.
    m_savedVelocity = movement->get_baseVelocity();
    movement->set_baseVelocity(Vector2(0.0f, 0.0f));
    m_initialized = true;
}

void CinematicTobbinWalk::OnUpdate()
{
    Init();
    if (!m_initialized)
        return;
    // A missing distance counts as 0 and ends the walk at the first update after set-up. With a
    // start at x = 10 and a distance of 3, the walk goes on at 12.9 and ends at 13, or at 7 when
    // going left.
    const float distance = m_walkDistance != nullptr && !m_walkDistance->get_IsNone() ? m_walkDistance->get_Value() : 0.0f;
    // A hero whose movement went away (a room or level change took him) has no more walk to do.
    TobbinMovementController* movement = HeroMovementOf(m_tobbin);
    BaseController* controller = movement != nullptr ? movement->get_controller() : nullptr;
    // "Not short of it", so that a distance that is not a number ends the walk at once instead of
    // walking the hero away for ever.
    if (controller == nullptr || !(std::fabs(m_tobbinStartXPosition - controller->get_position().x) < distance))
    {
        EndWalk();
        Finish();
    }
}

void CinematicTobbinWalk::EndWalk()
{
    m_walkEnded = true;
    PlayHeroClipIfNotPlaying(m_tobbin, "idle");
}

void CinematicTobbinWalk::OnFixedUpdate()
{
    Init();
    // Once the distance is reached, a further fixed step must not carry the hero past it.
    if (!m_initialized || m_walkEnded)
        return;
    TobbinMovementController* movement = HeroMovementOf(m_tobbin);
    BaseController* controller = movement != nullptr ? movement->get_controller() : nullptr;
    if (controller == nullptr)
        return;
    // A step of the walking speed whatever the hero's velocity.
    const float step = SE::Time::get_fixedDeltaTime() * movement->get_movementSpeed();
    // At a speed of 5 and a fixed step of 0.02 seconds this is 0.1 units. The facing is read at
    // every step, so it decides the direction, not m_goLeft.
    controller->Move(Vector2(movement->get_facingRight() ? step : -step, 0.0f));
}

void CinematicTobbinWalk::OnExit()
{
    Framework::LogInfo(Framework::RealTimeStamp() +
                       " No longer forcing Tobbin to walk.");
    if (TobbinMovementController* movement = HeroMovementOf(m_tobbin))
    {
        movement->set_baseVelocity(m_savedVelocity);
        movement->Idle();
    }
}

void TobbinGoToGround::OnEnter()
{
    TobbinMovementController* movement = HeroMovementOf(Tobbin::get_instance());
    if (BaseController* controller = movement != nullptr ? movement->get_controller() : nullptr)
        controller->GoToGround();
    // Finishes even when there was no hero to put down, so the action never waits for one.
    Finish();
}
}

SCRIPT_MEMBERS(Corvane::Speck::CinematicTobbinWalk)
{
    SCRIPT_FIELD(m_walkDistance);
    SCRIPT_FIELD(m_goLeft);
    SCRIPT_FIELD(m_savedVelocity).Private().NotSerialized();
    SCRIPT_FIELD(m_tobbinStartXPosition).Private().NotSerialized();
    SCRIPT_FIELD(m_initialized).Private().NotSerialized();
    SCRIPT_FIELD(m_walkEnded).Private().NotSerialized();
    SCRIPT_FIELD(m_tobbin).Private().NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Speck::TobbinGoToGround) {}
