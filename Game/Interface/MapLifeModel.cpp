/*
 * Works out the map's heart count from the inventory each time it is asked, so a newly gained
 * piece counts at the next read.
 */
#include "Game/Interface/MapLifeModel.h"

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Interface/HudFaces.h"
#include "Game/Progress/InventoryService.h"

namespace Corvane::Speck
{
float MapLifeModel::get_maxHealth()
{
    if (!ServiceLocator::get_isEnabled())
        return kBaseHearts;
    auto* inventory = Framework::Required(ServiceLocator::get_Get()->GetService<InventoryService>());
    // Four pieces give 3 + 4 = 7. There is no upper limit here; LifePresenter caps the row it
    // draws.
    return kBaseHearts + static_cast<float>(inventory->GetQuantity(Framework::Text("heartPiece")));
}
}

SCRIPT_MEMBERS(Corvane::Speck::MapLifeModel)
{
    builder.Interface<Corvane::Speck::ILifeModel>();
    builder.Interface<Corvane::Speck::IAlwaysDisplay>();
}
