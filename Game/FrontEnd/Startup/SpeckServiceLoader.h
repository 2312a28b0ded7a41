// The game's service loader: every service comes from a registration component of the scene; it
// logs the services registered and when all are initialised, so a run shows the start-up order.
#pragma once

#include "Game/Framework/ServiceLoader.h"

namespace Corvane::Speck
{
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
}
