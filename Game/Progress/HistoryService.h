// HistoryService: the service of the player's history, registered with the service locator by its
// registration in the start-up scene. Placed objects reach it through their `history`.
#pragma once

#include "Game/Framework/ServiceLocator.h"

namespace Corvane::Speck
{
class HistoryService : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(HistoryService, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "HistoryService")
public:
    // The locator's history service, or null (quietly when there is no locator).
    static HistoryService* Find();
};

class HistoryServiceRegistration : public GenericMBServiceRegistrationOf<HistoryService>
{
    SCRIPT_CLASS(HistoryServiceRegistration, GenericMBServiceRegistration, kGameAssemblyName, "Corvane.Speck",
                 "HistoryServiceRegistration")
};
}
