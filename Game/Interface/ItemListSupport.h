// Helpers the sources of ItemDescription and ItemListModel share.
#pragma once

#include "Game/Framework/ServiceLocator.h"
#include "Game/Progress/InventoryService.h"

namespace Corvane::Speck
{
inline InventoryService* LocatedInventory()
{
    ServiceLocator* locator = ServiceLocator::get_Get();
    return locator != nullptr ? locator->GetService<InventoryService>() : nullptr;
}
}
