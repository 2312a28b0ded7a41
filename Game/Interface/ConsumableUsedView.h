// The view of the notice that a consumable was used: the item's icon and description and the okay
// button.
#pragma once

#include "Game/Framework/PanelViewBase.h"

class CvUIBtn;

namespace Corvane::Speck
{
class ItemDescription;
class LoaderPlacement;

class ConsumableUsedView : public PanelViewBase
{
    SCRIPT_CLASS(ConsumableUsedView, PanelViewBase, kGameAssemblyName, "Corvane.Speck", "ConsumableUsedView")
public:
    LoaderPlacement* get_itemIconLoader() const { return m_itemIconLoader; }
    ItemDescription* get_itemDescription() const { return m_itemDescription; }
    CvUIBtn* get_okayButton() const { return m_okayButton; }

    LoaderPlacement* m_itemIconLoader = nullptr;
    ItemDescription* m_itemDescription = nullptr;
    CvUIBtn* m_okayButton = nullptr;
};
}
