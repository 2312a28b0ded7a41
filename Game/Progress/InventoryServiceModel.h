// A model over the inventory, for the screens that show it.
#pragma once

#include "Game/Framework/Model.h"
#include "Game/Progress/InventoryService.h"

namespace Corvane::Speck
{
// Holds a pointer to the inventory, which it does not own. The default constructor asks
// InventoryService::Find just once, so a model made while there is no locator holds null until
// set_inventory supplies a service.
class InventoryServiceModel : public ScriptObject, public virtual Model
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(InventoryServiceModel, ScriptObject, kGameAssemblyName, "Corvane.Speck",
                                   "InventoryServiceModel")
public:
    InventoryServiceModel() : m_inventory(InventoryService::Find()) {}
    explicit InventoryServiceModel(InventoryService* inventory) : m_inventory(inventory) {}
    InventoryService* get_inventory() const { return m_inventory; }
    void set_inventory(InventoryService* value) { m_inventory = value; }

    InventoryService* m_inventory = nullptr;
};
}
