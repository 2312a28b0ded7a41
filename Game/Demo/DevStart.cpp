/*
 * Prepares the services and then leaves for the chosen scene, all within one Start.
 */
#include "Game/Demo/DevStart.h"

#include "Game/Framework/AppStartup.h"
#include "Game/Framework/ServiceLocator.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/PlayerPrefs.h"

void DevStart::Start()
{
    // A scene without a loader skips the services but still goes on to the scene load.
    if (ServiceLoader* loader = FindObjectOfType<ServiceLoader>())
        loader->LoadServices(false);
    // Set before LoadLevel, because the presenter of the loaded scene depends on it.
    AppStartup::appStarted = true;
    ScriptString* scene = RevazErevav::PlayerPrefs::GetString(ScriptRuntime::StringNewUTF8("DevStartScene"),
                                                               ScriptRuntime::StringNewUTF8("title"));
    RevazErevav::Application::LoadLevel(scene);
}

SCRIPT_MEMBERS(DevStart)
{
    SCRIPT_METHOD(Start);
}
