/*
 * Registers the view's serialized references and their getters with the script runtime. The
 * presenter requires the description in Go and the okay button in DoBind, so both must be
 * assigned.
 */
#include "Game/Interface/ConsumableUsedView.h"

#include "Game/Framework/UI/CvUIBtn.h"
#include "Game/Interface/ItemDescription.h"
#include "Game/Items/LoaderPlacement.h"

SCRIPT_MEMBERS(Corvane::Speck::ConsumableUsedView)
{
    SCRIPT_FIELD(m_itemIconLoader).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_itemDescription).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_okayButton).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_METHOD(get_itemIconLoader);
    SCRIPT_METHOD(get_itemDescription);
    SCRIPT_METHOD(get_okayButton);
}
