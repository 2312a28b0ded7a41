/*
 * Ends the level on a timer: Start notes the time, and Update waits until the delay has passed,
 * then raises the event once.
 */
#include "Assets/Demos/Game/Probes/DevLevelEnd.h"

#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/FrameworkLog.h"
#include "ScriptEngine/Time.h"

void DevLevelEnd::Start()
{
    m_startTime = RevazErevav::Time::get_time();
}

void DevLevelEnd::Update()
{
    if (m_raised || RevazErevav::Time::get_time() < m_startTime + m_afterSeconds)
        return;
    // Set before the event goes out, so an Update after it stays quiet whatever the listeners do.
    m_raised = true;
    Framework::LogInfo("Level end reached.");
    EventBus::get_instance()->Raise(ScriptNew<LevelEndReachedEvent>());
}

SCRIPT_MEMBERS(DevLevelEnd)
{
    SCRIPT_FIELD(m_afterSeconds);
    SCRIPT_FIELD(m_startTime).Private().NotSerialized();
    SCRIPT_FIELD(m_raised).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
