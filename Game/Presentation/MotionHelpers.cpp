/*
 * Small independent components driven by engine messages: some turn their object, some start, stop
 * or pause particle systems, and one keeps its object across scene loads. They share no state.
 * Those that need history (a previous position, a clock reading, the last pause flag) compare it
 * with the current value and then store the new one for the next frame.
 */
#include "Game/Presentation/MotionHelpers.h"

#include "Game/Framework/FrameworkSupport.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/TypedLookups.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/Values/Quaternion.h"

// Takes the motion as the difference between the positions at two successive late updates; it is
// not divided by time because only its heading matters.
void RotateWithVelocity::LateUpdate()
{
    RevazErevav::Transform* transform = get_transform();
    const RevazErevav::Vector3 position = transform->get_position();
    // The first call has nothing to compare with; without the flag, the distance from the origin
    // would count as motion.
    if (m_hasPreviousPosition)
    {
        direction = position - previousPosition;
        m_hasDirection = true;
    }
    // A zero vector has no heading. Otherwise the object looks along world forward with its up
    // axis towards the motion, so a move of (1, 0, 0) points its up axis to the right.
    if (m_hasDirection && !(direction == RevazErevav::Vector3(0.0f, 0.0f, 0.0f)))
        transform->set_rotation(RevazErevav::Quaternion::LookRotation(RevazErevav::Vector3::get_forward(), direction));
    // Stored even when no rotation was set, so the next call measures a single frame's motion.
    previousPosition = position;
    m_hasPreviousPosition = true;
}

void AutoRotate::Awake()
{
    // Without this start mark, an object waking 30 seconds into the run would turn by 30 seconds'
    // worth in its first update.
    if (useRealTime)
        m_realTimeLastFrame = RevazErevav::Time::get_realtimeSinceStartup();
}

void AutoRotate::Update()
{
    float delta = RevazErevav::Time::get_deltaTime();
    if (useRealTime)
    {
        // With the last reading at 10.00 and now 10.02, delta is 0.02, and a speed of 90 turns the
        // object by 1.8 degrees.
        const float now = RevazErevav::Time::get_realtimeSinceStartup();
        m_realDeltaTime = now - m_realTimeLastFrame;
        // Moves the mark on, so that each stretch of real time is counted once.
        m_realTimeLastFrame = now;
        delta = m_realDeltaTime;
    }
    get_transform()->Rotate(axis, speed * delta, RevazErevav::Space::Self);
}

void ParticleSystemSystem::Play()
{
    // A null array gives no passes, and dead entries are skipped so that one destroyed system does
    // not hold up the rest.
    for (int32_t i = 0; particleSystems != nullptr && i < particleSystems->GetLength(); ++i)
        if (RevazErevav::ParticleSystem* system = (*particleSystems)[i]; Framework::IsAlive(system))
            system->Play();
}

void ParticleSystemSystem::Stop()
{
    // Guards the array and its entries in the same way as Play.
    for (int32_t i = 0; particleSystems != nullptr && i < particleSystems->GetLength(); ++i)
        if (RevazErevav::ParticleSystem* system = (*particleSystems)[i]; Framework::IsAlive(system))
            system->Stop();
}

void DoNotDestroyOnLoad::Start()
{
    RevazErevav::Object::DontDestroyOnLoad(get_gameObject());
    // Removes just this component, whose work is done; the object it marked lives on.
    RevazErevav::Object::Destroy(this);
}

void ParticlePlayOnEnable::Awake()
{
    // Looked up once and kept; OnEnable and OnDisable both rely on it, so Awake has to run first.
    m_particleSystem = get_gameObject()->GetComponent<RevazErevav::ParticleSystem>();
}

void ParticlePlayOnEnable::OnEnable()
{
    RevazErevav::ParticleSystem* system = Framework::Required(m_particleSystem);
    // The order matters: Clear drops particles left from the last run, Simulate with zero time
    // advances nothing, and Play comes last so that the system ends up running.
    system->Clear();
    system->Simulate(0.0f, false, true);
    system->Play();
}

void ParticlePlayOnEnable::OnDisable()
{
    Framework::Required(m_particleSystem)->Stop();
}

void PauseParticleSystem::Update()
{
    // Acts on changes alone. With isPaused false from the start, the first update does nothing, so
    // a system that is not playing is not started by this component.
    if (isPaused == m_wasPaused)
        return;
    m_wasPaused = isPaused;
    // Fetched at each change instead of being kept, as changes are rare compared with frames.
    auto* system = Framework::Required(get_gameObject()->GetComponent<RevazErevav::ParticleSystem>());
    if (isPaused)
        system->Pause(pauseChildrenParticleSystem);
    else
        system->Play(pauseChildrenParticleSystem);
}

SCRIPT_MEMBERS(ParticlePlayOnEnable)
{
    SCRIPT_FIELD(m_particleSystem).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
}

SCRIPT_MEMBERS(PauseParticleSystem)
{
    SCRIPT_FIELD(isPaused);
    SCRIPT_FIELD(pauseChildrenParticleSystem);
    // Not saved, so it starts as false, and an isPaused saved as true is applied at the first
    // update.
    SCRIPT_FIELD(m_wasPaused).Private().NotSerialized();
    SCRIPT_METHOD(Update);
}

SCRIPT_MEMBERS(GetParticleCollisionTransform)
{
    SCRIPT_FIELD(collisionTransform);
}

SCRIPT_MEMBERS(RotateWithVelocity)
{
    // The motion history is run-time state, so a saved object starts without a direction or
    // previous position.
    SCRIPT_FIELD(m_hasDirection).Private().NotSerialized();
    SCRIPT_FIELD(direction).Private().NotSerialized();
    SCRIPT_FIELD(m_hasPreviousPosition).Private().NotSerialized();
    SCRIPT_FIELD(previousPosition).Private().NotSerialized();
    SCRIPT_METHOD(LateUpdate);
}

SCRIPT_MEMBERS(AutoRotate)
{
    SCRIPT_FIELD(speed);
    SCRIPT_FIELD(axis);
    SCRIPT_FIELD(useRealTime);
    SCRIPT_FIELD(m_realDeltaTime).Private().NotSerialized();
    SCRIPT_FIELD(m_realTimeLastFrame).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Update);
}

SCRIPT_MEMBERS(ParticleSystemSystem)
{
    SCRIPT_FIELD(particleSystems);
    SCRIPT_METHOD_NAMED(Play, "Play");
    SCRIPT_METHOD_NAMED(Stop, "Stop");
}

SCRIPT_MEMBERS(DoNotDestroyOnLoad)
{
    SCRIPT_METHOD(Start);
}
