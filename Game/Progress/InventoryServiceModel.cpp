/*
 * Registers the inventory model's field and accessors, and its Model interface, with the script
 * runtime.
 */
#include "Game/Progress/InventoryServiceModel.h"

#include "Game/Framework/Model.h"

SCRIPT_MEMBERS(Corvane::Speck::InventoryServiceModel)
{
    builder.Interface<Model>();
    SCRIPT_FIELD(m_inventory).Private();
    SCRIPT_METHOD(get_inventory);
    SCRIPT_METHOD(set_inventory);
}
