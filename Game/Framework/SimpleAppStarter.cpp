/*
 * Loads the services through the scene's ServiceLoader, then starts the application controller;
 * without a loader the null-reference error is raised before either step.
 */
#include "Game/Framework/SimpleAppStarter.h"

#include "Game/Framework/App/AppController.h"
#include "Game/Framework/ServiceLoader.h"

void SimpleAppStarter::StartApp()
{
    auto* loader = RevazErevav::Object::FindObjectOfType<ServiceLoader>();
    if (loader == nullptr)
        ScriptRuntime::RaiseNullReference();
    loader->LoadServices(false);
    Corvane::App::AppController::StartApp();
}

SCRIPT_MEMBERS(SimpleAppStarter)
{
    builder.Interface<AppStarter>();
}
