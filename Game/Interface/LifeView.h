// The view of the life display: the heart prefab and the grid of the row.
#pragma once

#include "Game/Framework/MBView.h"
#include "Game/Interface/LifeHeart.h"
#include "Kits/InterfaceToolkit/Scrolling/UIGrid.h"

namespace Corvane::Speck
{
class LifeView : public MBView
{
    SCRIPT_CLASS(LifeView, MBView, kGameAssemblyName, "Corvane.Speck", "LifeView")
public:
    LifeHeart* get_hudHeartPrefab() const { return m_hudHeartPrefab; }
    UIGrid* get_heartGrid() const { return m_heartGrid; }

    LifeHeart* m_hudHeartPrefab = nullptr;
    UIGrid* m_heartGrid = nullptr;
};
}
