/*
 * Drives one row of the list: Init hooks up the button once and draws the item, and a click is
 * passed on as the row's own ItemSelected event. The row does not mark itself when clicked; its
 * owner answers the event by calling set_selected. The selected and inactive flags together decide
 * which of the three looks is switched on.
 */
#include "Game/Interface/ItemListItem.h"

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/UI/CvUIBtn.h"
#include "Game/Framework/UI/CvUITxt.h"
#include "Game/Items/Item.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
void ListItemClickHeard(const CvCallback& callback, ScriptObject*, ScriptObject*)
{
    static_cast<ItemListItem*>(callback.target)->SelectItem();
}
}

void ItemListItem::Init(Item* listedItem)
{
    if (!initialized)
    {
        // Required comes before the flag is set, so the flag is true only once the click callback
        // is in place.
        Framework::Required(m_button)->add_GotClicked(CvCallback::Make(&ListItemClickHeard, this));
        initialized = true;
    }
    if (listedItem != nullptr && listedItem != item)
    {
        // Assigned before drawing, so item and label belong together.
        item = listedItem;
        UpdateDisplay(listedItem);
    }
}

void ItemListItem::OnDestroy()
{
    if (initialized && Framework::IsAlive(m_button))
        m_button->remove_GotClicked(CvCallback::Make(&ListItemClickHeard, this));
}

void ItemListItem::UpdateDisplay(Item* i)
{
    Framework::Required(m_label)->set_text(Framework::Text(Framework::Utf8(i->get_name()) + " - " +
                                                           std::to_string(i->get_coinCost()) + " Coins"));
}

void ItemListItem::ShowOnly(SE::GameObject* shown)
{
    // Comparing by pointer switches the wanted look on and the others off in one pass.
    for (SE::GameObject* look : {m_highlightedObject, m_normalObject, m_disabledObject})
        if (Framework::IsAlive(look))
            look->SetActive(look == shown);
}

void ItemListItem::set_selected(bool value)
{
    m_selected = value;
    // An inactive row that gets selected keeps its disabled look; the highlight appears once
    // set_inactive(false) is called.
    if (value && !m_inactive)
        ShowOnly(m_highlightedObject);
    else if (!value)
        ShowOnly(m_inactive ? m_disabledObject : m_normalObject);
}

void ItemListItem::set_inactive(bool value)
{
    m_inactive = value;
    ShowOnly(value ? m_disabledObject : m_selected ? m_highlightedObject : m_normalObject);
}
}

SCRIPT_MEMBERS(Corvane::Speck::ItemListItem)
{
    SCRIPT_FIELD(m_label).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_button).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_highlightedObject).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_normalObject).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_disabledObject).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_inactive).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_selected).Private().Attribute<RevazErevav::SerializeField>();
    // Not serialized, because Init fills both again at run time.
    SCRIPT_FIELD(item).NotSerialized();
    SCRIPT_FIELD(initialized).NotSerialized();
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(UpdateDisplay);
    SCRIPT_METHOD(SelectItem);
    SCRIPT_METHOD(get_selected);
    SCRIPT_METHOD(set_selected);
    SCRIPT_METHOD(get_inactive);
    SCRIPT_METHOD(set_inactive);
}
