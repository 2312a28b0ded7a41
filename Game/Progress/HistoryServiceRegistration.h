// The registration of the history service with the service locator.
#pragma once

#include "Game/Framework/GenericMBServiceRegistration.h"
#include "Game/Progress/HistoryService.h"

namespace Corvane::Speck
{
class HistoryServiceRegistration : public GenericMBServiceRegistrationOf<HistoryService>
{
    SCRIPT_CLASS(HistoryServiceRegistration, GenericMBServiceRegistration, kGameAssemblyName, "Corvane.Speck",
                 "HistoryServiceRegistration")
};
}
