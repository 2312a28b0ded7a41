/*
 * Starts the application in a fixed order: find the service loader, load the services, then go
 * either to a named scene or to the controller's first place. The services load before both ways
 * out, so a directly opened scene has them too.
 */
#include "Assets/Demos/Game/Probes/DevStart.h"

#include "Game/Framework/App/AppController.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/ServiceLoader.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/PlayerPrefs.h"

void DevStart::StartApp()
{
    auto* loader = RevazErevav::Object::FindObjectOfType<ServiceLoader>();
    if (loader == nullptr)
        ScriptRuntime::RaiseNullReference();
    Framework::LogInfo("Start-up: the application starts");
    loader->LoadServices(false);
    ScriptString* key = ScriptRuntime::StringNewUTF8("DevStartScene");
    // The test is for the key's presence, not its content, so a stored empty name still takes this
    // way.
    if (RevazErevav::PlayerPrefs::HasKey(key))
    {
        RevazErevav::Application::LoadLevel(RevazErevav::PlayerPrefs::GetString(key));
        return;
    }
    Framework::LogInfo("Start-up: going to the first place");
    Corvane::App::AppController::StartApp();
}

SCRIPT_MEMBERS(DevStart)
{
    builder.Interface<AppStarter>();
}
