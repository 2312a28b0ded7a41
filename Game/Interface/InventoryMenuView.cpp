/*
 * Registers the item screens' view: the panel animator and the two buttons as plain fields, the
 * sounds as private serialized fields that scripts read through getters.
 */
#include "Game/Interface/InventoryMenuView.h"

#include "Game/Framework/UI/CvUIBtn.h"
#include "ScriptEngine/Attributes.h"

using namespace Corvane::Speck;

SCRIPT_MEMBERS(Corvane::Speck::InventoryMenuView)
{
    SCRIPT_FIELD(bottomPanelAnimator);
    SCRIPT_FIELD(confirmButton);
    SCRIPT_FIELD(cancelButton);
    SCRIPT_FIELD(m_menuSelectedSfx).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_menuBackSfx).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_METHOD(get_menuSelectedSfx);
    SCRIPT_METHOD(get_menuBackSfx);
}
