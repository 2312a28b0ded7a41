// Registers the inventory after the services of lower groups (group 5000).
#pragma once

#include "Game/Framework/GenericMBServiceRegistration.h"
#include "Game/Progress/InventoryService.h"

namespace Corvane::Speck
{
class InventoryServiceRegistration : public GenericMBServiceRegistrationOf<InventoryService>
{
    SCRIPT_CLASS(InventoryServiceRegistration, GenericMBServiceRegistration, kGameAssemblyName, "Corvane.Speck",
                 "InventoryServiceRegistration")
public:
    void Awake() { SetRegistrationGroup(5000); }
};
}
