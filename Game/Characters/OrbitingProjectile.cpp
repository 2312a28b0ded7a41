/*
 * Moves a projectile on a circle around its parent's origin while m_oribiting is set, and leaves
 * movement to the Projectile base otherwise. Awake records the starting scale and the scale
 * oscillator, which OnInitialize relies on, so it has to run first. DoOnUpdate and the pause
 * handler share m_storedVelocity, the body velocity given back on unpausing.
 */
#include "Game/Characters/OrbitingProjectile.h"

#include <cmath>

#include "Game/Events/EventTypes.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Presentation/OscillateScale.h"
#include "Game/Time/GameTime.h"
#include "Kits/InterfaceToolkit/Tweens/TweenScale.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

void OrbitingProjectile::Awake()
{
    m_originalLocalScale = get_transform()->get_localScale();
    m_oscillateScale = get_gameObject()->GetComponent<OscillateScale>();
}

void OrbitingProjectile::OnInitialize()
{
    m_oribiting = true;
    // Starts the oscillation and stops the tween before the scale is reset, undoing any scale left
    // from earlier use.
    if (m_oscillateScale != nullptr)
        m_oscillateScale->set_enabled(true);
    if (auto* tween = get_gameObject()->GetComponent<TweenScale>())
        tween->set_enabled(false);
    get_transform()->set_localScale(m_originalLocalScale);
}

void OrbitingProjectile::DoOnUpdate()
{
    Projectile::DoOnUpdate();
    if (m_oribiting)
    {
        rotateWithVelocity = false;
        get_transform()->set_rotation(SE::Quaternion::get_identity());
        // The angle is in degrees and grows by ten times the speed each second: a speed of 9 gives
        // 90 degrees, a full circle in four seconds.
        m_angle += GameTime::get_deltaTime() * m_velocity.get_magnitude() * 10.0f;
        const float theta = m_angle * 0.017453292f;
        // At angle 0 the first form starts at (radius, 0) and the second at (0, radius); swapping
        // sine and cosine makes them run in opposite directions.
        get_transform()->set_localPosition(m_clockwise ? SE::Vector3(m_radius * std::cos(theta), m_radius * std::sin(theta), 0.0f)
                                                       : SE::Vector3(m_radius * std::sin(theta), m_radius * std::cos(theta), 0.0f));
    }
    m_storedVelocity = Framework::Required(Body())->get_velocity();
}

void OrbitingProjectile::HandlePauseEvent(PauseEvent* e)
{
    SE::Rigidbody* body = Framework::Required(Body());
    if (e->get_paused())
    {
        // Saved before it is zeroed, or the speed would be lost.
        m_storedVelocity = body->get_velocity();
        body->set_velocity(SE::Vector3(0.0f, 0.0f, 0.0f));
    }
    else
    {
        body->set_velocity(m_storedVelocity);
    }
}
}

SCRIPT_MEMBERS(Corvane::Speck::OrbitingProjectile)
{
    SCRIPT_FIELD(m_oribiting).Private().NotSerialized();
    SCRIPT_FIELD(m_storedVelocity).Private().NotSerialized();
    SCRIPT_FIELD(m_originalLocalScale).Private().NotSerialized();
    SCRIPT_FIELD(m_oscillateScale).Private().NotSerialized();
    SCRIPT_FIELD(m_radius).Private().NotSerialized();
    SCRIPT_FIELD(m_angle).Private().NotSerialized();
    SCRIPT_FIELD(m_clockwise).Private().NotSerialized();
    SCRIPT_FIELD(m_orbTag).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(IsOrbiting);
    SCRIPT_METHOD(StopOrbiting);
}
