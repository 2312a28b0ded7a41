// The game's start-up pieces: SpeckAppStartup (the start-up scene's AppStartup, its delay from
// the scene), SpeckServiceLoader (every service comes from a registration component of the scene;
// it logs the services registered and when all are initialised, so a run shows the start-up order)
// and RIRILocalizationInit (the interface always speaks English). They add to the framework's
// start-up, loader and places (Game/Framework) and the toolkit's localization.
#pragma once

#include "Game/Framework/AppStartup.h"
#include "Game/Framework/ServiceLoader.h"

namespace Corvane::Speck
{
class SpeckAppStartup : public AppStartup
{
    SCRIPT_CLASS(SpeckAppStartup, AppStartup, kGameAssemblyName, "Corvane.Speck", "SpeckAppStartup")
};

class SpeckServiceLoader : public ServiceLoader
{
    SCRIPT_CLASS(SpeckServiceLoader, ServiceLoader, kGameAssemblyName, "Corvane.Speck", "SpeckServiceLoader")
public:
    // No factory-made registrations and nothing to start afterwards: the scene lists them all.
    void DoSetFactoryServiceRegistrations() override {}
    // "Start-up: services registered: " and the service types in registration order.
    void RegisterServices() override;
    // Only "Start-up: services initialised".
    void DoStartServices() override;
};

class RIRILocalizationInit : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(RIRILocalizationInit, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "RIRILocalizationInit")
public:
    // Selects "English" whether or not the loaded table lists it; with no table loadable the
    // language is left alone.
    void Start();

    // A system-language value (English 10); the language choice does not read it.
    int32_t m_darevEditorDebugLanguage = 10;
};
}
