// The view of the life display: the heart prefab, the grid of the row and the room the row may take.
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
    float get_maxRowWidth() const { return m_maxRowWidth; }

    LifeHeart* m_hudHeartPrefab = nullptr;
    UIGrid* m_heartGrid = nullptr;
    // How far the last heart's centre may stand from the first's, in the grid's parent's units; a
    // row of more hearts than fit is drawn smaller to stay inside (a slot's plate, the room left of
    // the HUD's coins). 0: no limit.
    float m_maxRowWidth = 0.0f;
};
}
