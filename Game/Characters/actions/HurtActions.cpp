/*
 * Takes the hero through a knockback, through death and into the bit stream, reading no button in
 * any of them. For the first two, entry sets up velocity and clock, the update runs the clock down
 * to Finish, and the exit undoes what must not reach the next state. The knockback writes its
 * velocity from a curve, hands it on to the box controller and then compares positions for a wall
 * jumped over. The bit stream has an entry alone, and nothing here finishes it.
 */
#include "Game/Characters/actions/HurtActions.h"

#include <algorithm>
#include <cmath>

#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinAnimationController.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkReflection.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Math/Interpolate.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Presentation/Audio/AudioSingleton.h"
#include "Game/Presentation/Audio/AudioSingletonEnum.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector2;

namespace
{
// The named clip's length when the hero's art has it, else the fallback.
float HurtClipLength(CharacterAction& action, const char* clip, float fallback)
{
    Anim* art = action.get_characterAnimation();
    ScriptString* name = Framework::Text(clip);
    // No art and art without the clip count alike: a knockback without "getHit" lasts 0.25 s, and
    // a death without "die" gets 0 s for the clip.
    return art != nullptr && art->HasClip(name) ? art->GetLength(name) : fallback;
}
}

// ---------------------------------------------------------------------------------------------
// Knockback

void GetHitAction::OnEnter()
{
    // The velocity on entry must still be the one the hit gave, because its side steers the hop: x
    // = 3 throws right, x = -3 or exactly 0 throws left, at the same fixed speed.
    m_damageDirection = get_velocity();
    m_direction = m_damageDirection.x > 0.0f ? 1 : -1;
    m_initialVelocity = Vector2(kKnockbackX, kKnockbackY);
    m_elapsedTime = 0.0f;
    m_totalTime = HurtClipLength(*this, "getHit", kDefaultTime);
    m_previousPosition = get_position();
    // A hero without his box raises the script's null-reference error here, as every read of it
    // below would otherwise go through null.
    const SE::Vector3 extents = Framework::Required(get_controller())->get_bounds().get_extents();
    // The smallest of the three extents, z included, sets how far the hero may move unchecked.
    // Extents of 0.5, 1 and 0.5 give 0.5, a pull-back of 0.49995 and a squared threshold of 0.25.
    m_minimumExtent = std::min({extents.x, extents.y, extents.z});
    m_partialExtent = m_minimumExtent * 0.9999f;
    m_sqrMinimumExtent = m_minimumExtent * m_minimumExtent;
    if (Tobbin* hero = get_tobbin(); hero != nullptr && hero->get_animationController() != nullptr)
        hero->get_animationController()->GetHit();
}

void GetHitAction::DoUpdate()
{
    Vector2 velocity = get_velocity();
    if (m_initialVelocity != Vector2(0.0f, 0.0f) && m_totalTime > 0.0f)
    {
        // Read before the clock advances, so the first frame gets full speed. Over 0.25 s to the
        // right the velocity goes from (11.71875, 5.859375) through (5.859375, 0) at 0.125 s
        // towards (0, -5.859375). A total of 0 skips the curve, which would divide by it, and
        // finishes in this same frame.
        const float t = m_elapsedTime;
        const float half = m_totalTime * 0.5f;
        const float startX = static_cast<float>(m_direction) * kKnockbackX;
        velocity.x = Interpolate::Linear(startX, -startX, t, m_totalTime);
        velocity.y = t < half ? Interpolate::EaseOutQuad(kKnockbackY, -kKnockbackY, t, half)
                              : Interpolate::EaseInQuad(0.0f, -kKnockbackY, t - half, half);
    }
    m_elapsedTime += SE::Time::get_deltaTime();
    set_velocity(velocity);
    // The fixed step's floor check reads the controller's velocity, which the movement controller
    // refreshes only after the machine's fixed pass: still pointing down from standing, it would
    // cancel the hop's rise on every step and leave a grounded hero only sliding.
    if (BaseController* controller = get_controller())
        controller->set_velocity(get_tobbinMovementController()->get_velocity());
    CheckForCollisionMiss();
    if (m_elapsedTime >= m_totalTime)
        Finish();
}

void GetHitAction::CheckForCollisionMiss()
{
    const Vector2 position = get_position();
    const Vector2 moved = position - m_previousPosition;
    const float squared = Vector2::SqrMagnitude(moved);
    // Shorter moves are left to the box's own collisions. The strict comparison also keeps the
    // length above zero for the division below.
    if (squared > m_sqrMinimumExtent)
    {
        BaseController* controller = Framework::Required(get_controller());
        const float length = std::sqrt(squared);
        SE::RaycastHit hit{};
        // The box's own collision layers: what a fast knockback may pass through.
        if (SE::Physics::Raycast(SE::Vector3(m_previousPosition.x, m_previousPosition.y, 0.0f),
                                 SE::Vector3(moved.x, moved.y, 0.0f), hit, length, controller->get_collisionLayerMask()))
        {
            const Vector2 point(hit.get_point().x, hit.get_point().y);
            // Backs off from the hit point along the path. Moving from x = 0 to 2 with a wall at
            // 1.5 and an extent of 0.5 puts the hero at 1.00005.
            controller->set_position(point - moved / length * m_partialExtent);
            if (SE::Debug::get_isDebugBuild())
                Framework::LogInfo("[" + ScriptRuntime::FormatFloat(SE::Time::get_time(), "") + Framework::TypeNameOf(this) +
                                   "] Collision MISS detected! Correcting.");
        }
    }
    // Read again, because the correction may have moved the hero; the uncorrected position would
    // start the next ray behind the wall.
    m_previousPosition = get_position();
}

void GetHitAction::DoFixedUpdate()
{
    // What gravity adds here does not pile up, since the next DoUpdate overwrites both components
    // from the curve.
    HandleMovingIntoSlopedCeiling();
    ApplyNormalGravity(1.0f);
}

void GetHitAction::OnExit()
{
    // The curve ends pointing down, and an interrupted hop may still point up or sideways; the
    // next state inherits neither.
    set_velocity(Vector2(0.0f, 0.0f));
}

// ---------------------------------------------------------------------------------------------
// Death

void DeathAction::OnEnter()
{
    set_velocity(Vector2(0.0f, 0.0f));
    // A "die" clip of 0.8 s gives 2.3 s, a missing one 1.5 s.
    m_deathTotalTime = HurtClipLength(*this, "die", 0.0f) + _extraDeathTime;
    PlayAnimation(Framework::Text("die"));
    m_elapsedTime = 0.0f;
    if (AudioSingleton* sounds = AudioSingleton::get_instance())
        sounds->PlaySound(AudioSingletonEnum::Death, true);
    // Stays off until the exit switches it back on. A hero without a box raises the error here,
    // after the clip and the sound have started.
    Framework::Required(get_controller())->set_enabled(false);
}

void DeathAction::DoUpdate()
{
    // Clearing comes before gravity is added, so on a floor the speed stays at one frame's worth,
    // such as -0.2 for a gravity of -10 and a frame of 0.02 s, instead of growing.
    if (Framework::Required(get_controller())->get_hitBelow())
        set_velocity(Vector2(0.0f, 0.0f));
    const SE::Vector3 gravity = SE::Physics::get_gravity();
    const float frame = SE::Time::get_deltaTime();
    set_velocity(get_velocity() + Vector2(gravity.x, gravity.y) * frame);
    m_elapsedTime += frame;
    if (m_elapsedTime > m_deathTotalTime)
    {
        get_tobbinMovementController()->DeathComplete();
        Finish();
    }
}

void DeathAction::OnExit()
{
    // Without a box there is nothing to switch back on; the entry has already reported it.
    if (BaseController* controller = get_controller())
        controller->set_enabled(true);
}

// ---------------------------------------------------------------------------------------------
// Bit stream

void BitStreamAction::Reset()
{
    m_description = Framework::Text("Removes control from player and depixelizes them.");
}

void BitStreamAction::OnEnter()
{
    set_velocity(Vector2(0.0f, 0.0f));
    PlayAnimation(m_depixelingClipName);
    if (m_depixelingSfx != nullptr)
        Corvane::Audio::AudioManager::PlayOneShot(m_depixelingSfx);
    // Lifted only by whoever ends the bit stream; nothing here gives the input back.
    get_tobbinMovementController()->InputActive(Framework::Text(_bitStreamDeactivateInputKey), false);
}
}

// All of these are set again on entry, so nothing is lost by not saving them.
SCRIPT_MEMBERS(Corvane::Speck::GetHitAction)
{
    SCRIPT_FIELD(m_previousPosition).Private().NotSerialized();
    SCRIPT_FIELD(m_sqrMinimumExtent).Private().NotSerialized();
    SCRIPT_FIELD(m_partialExtent).Private().NotSerialized();
    SCRIPT_FIELD(m_minimumExtent).Private().NotSerialized();
    SCRIPT_FIELD(m_elapsedTime).Private().NotSerialized();
    SCRIPT_FIELD(m_totalTime).Private().NotSerialized();
    SCRIPT_FIELD(m_direction).Private().NotSerialized();
    SCRIPT_FIELD(m_initialVelocity).Private().NotSerialized();
    SCRIPT_FIELD(m_damageDirection).Private().NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Speck::DeathAction)
{
    SCRIPT_FIELD(m_deathTotalTime).Private().NotSerialized();
    SCRIPT_FIELD(m_elapsedTime).Private().NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Speck::BitStreamAction)
{
    SCRIPT_FIELD(m_description);
    SCRIPT_FIELD(m_depixelingClipName);
    SCRIPT_FIELD(m_depixelingSfx);
}
