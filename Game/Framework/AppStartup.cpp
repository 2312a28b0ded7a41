/*
 * Waits out the start delay, runs the start strategy and then removes its own game object. The
 * started flag is static, so it outlives that object and tells StartOnce that no return to scene 0
 * is needed.
 */
#include "Game/Framework/AppStartup.h"
#include "Game/Framework/AppStarter.h"

#include "Game/Framework/App/AppController.h"
#include "Game/Framework/CvUtils.h"
#include "Game/Framework/ServiceLoader.h"
#include "Game/Framework/SimpleAppStarter.h"

bool AppStartup::StartOnce()
{
    if (appStarted)
        return false;
    RevazErevav::Application::LoadLevel(0);
    return true;
}

AppStarter* AppStartup::get_appStarter()
{
    if (m_appStarter == nullptr)
    {
        // A starter present in the scene takes precedence over the default.
        m_appStarter = CvUtils::FindObjectOfType<AppStarter>();
        if (m_appStarter == nullptr)
            m_appStarter = ScriptNew<SimpleAppStarter>();
    }
    return m_appStarter;
}

void AppStartup::Start()
{
    // Started at time 2.0 with a delay of 1.5, the first frame at 3.5 or later runs the starter.
    m_startAppTime = RevazErevav::Time::get_time() + m_delayStartSeconds;
}

// A start that raises leaves the component in place: the next frame tries again.
void AppStartup::Update()
{
    if (appStarted || RevazErevav::Time::get_time() < m_startAppTime)
        return;
    get_appStarter()->StartApp();
    // Set after StartApp returns, so an exception there leaves it false.
    appStarted = true;
    Destroy(get_gameObject());
}

SCRIPT_MEMBERS(AppStartup)
{
    SCRIPT_FIELD(m_delayStartSeconds);
    SCRIPT_FIELD(m_startAppTime).Private().NotSerialized();
    SCRIPT_STATIC_FIELD(appStarted);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(get_appStarted);
}
