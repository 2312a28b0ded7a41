/*
 * Turns the object a little each frame by speed times the frame's length. The length is the
 * engine's delta time or, with useRealTime, the gap between two real-time readings, the first of
 * them taken in Awake.
 */
#include "Game/Presentation/AutoRotate.h"

#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

void AutoRotate::Awake()
{
    if (useRealTime)
        m_realTimeLastFrame = RevazErevav::Time::get_realtimeSinceStartup();
}

void AutoRotate::Update()
{
    float delta = RevazErevav::Time::get_deltaTime();
    if (useRealTime)
    {
        const float now = RevazErevav::Time::get_realtimeSinceStartup();
        m_realDeltaTime = now - m_realTimeLastFrame;
        m_realTimeLastFrame = now;
        delta = m_realDeltaTime;
    }
    // At speed 90, a frame of 0.02 s turns the object 1.8 degrees.
    get_transform()->Rotate(axis, speed * delta, RevazErevav::Space::Self);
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
