/*
 * Shows one item, or an error in its place, and passes on the use button's clicks with the item
 * last shown. Both UpdateDescription overloads go through Show, which stores that item for
 * HandleUseClicked to raise. The two labels are fetched through Framework::Required, while the use
 * button and the icon are optional and tested before use. Without a button the item still shows,
 * and the button's properties read as hidden and deactive.
 */
#include "Game/Interface/ItemDescription.h"

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Framework/UI/CvUIBtn.h"
#include "Game/Framework/UI/CvUITxt.h"
#include "Game/Interface/ItemListSupport.h"
#include "Game/Items/Item.h"
#include "Game/Items/LoaderPlacement.h"
#include "Game/Progress/InventoryService.h"
#include "Game/Time/GameTime.h"
#include "Kits/InterfaceToolkit/Internal/Localization.h"
#include "ScriptEngine/Attributes.h"

namespace Corvane::Speck
{
namespace
{
// The callback's target is the ItemDescription that Start registered; the cast relies on that.
void UseClickHeard(const CvCallback& callback, ScriptObject*, ScriptObject*)
{
    static_cast<ItemDescription*>(callback.target)->HandleUseClicked();
}
}

// Paired with OnDestroy rather than with enabling, so the listener stays in place while the
// component is disabled and is added only once.
void ItemDescription::Start()
{
    if (Framework::IsAlive(m_useButton))
        m_useButton->add_GotClicked(CvCallback::Make(&UseClickHeard, this));
}

void ItemDescription::OnDestroy()
{
    if (Framework::IsAlive(m_useButton))
        m_useButton->remove_GotClicked(CvCallback::Make(&UseClickHeard, this));
}

// Uses the item unchecked, so callers pass it through Framework::Required first.
void ItemDescription::Show(Item* item)
{
    m_item = item;
    Framework::Required(m_itemName)->set_text(item->get_name());
    Framework::Required(m_itemDescription)->set_text(item->get_description());
    if (Framework::IsAlive(m_iconPlacement))
        m_iconPlacement->Load(item->get_icon());
}

void ItemDescription::UpdateDescription(Item* itemToDisplay)
{
    Item* item = Framework::Required(itemToDisplay);
    Framework::LogInfo(Framework::GameTimePrefix(GameTime::get_gameTime()) + " Displaying description for " +
                       Framework::Utf8(item->get_name()) + ".");
    Show(item);
}

// Without a live button the item is still shown and buttonText appears only in the log. With one,
// the button is enabled again, which undoes an earlier DisplayError.
void ItemDescription::UpdateDescription(Item* itemToDisplay, ScriptString* buttonText)
{
    Item* item = Framework::Required(itemToDisplay);
    Framework::LogInfo(Framework::GameTimePrefix(GameTime::get_gameTime()) + " Displaying description for " +
                       Framework::Utf8(item->get_name()) + ". Button text: " + Framework::Utf8(buttonText));
    Show(item);
    if (!Framework::IsAlive(m_useButton))
        return;
    Framework::LogWarning(Framework::GameTimePrefix(GameTime::get_gameTime()) +
                          " ItemDescription's button should be depreciated.");
    m_useButton->set_text(buttonText);
    m_useButton->set_controlEnabled(true);
}

// The title and message are localization ids looked up here, while buttonText is put on the button
// as given. m_item is not changed; the disabled button belongs to the error state until
// UpdateDescription with a text or set_buttonIsDeactive(false) enables it.
void ItemDescription::DisplayError(ScriptString* titleId, ScriptString* errorMessageId, ScriptString* buttonText)
{
    Framework::Required(m_itemName)->set_text(Localization::Get(titleId));
    Framework::Required(m_itemDescription)->set_text(Localization::Get(errorMessageId));
    if (Framework::IsAlive(m_useButton))
    {
        m_useButton->set_text(buttonText);
        m_useButton->set_controlEnabled(false);
    }
    if (Framework::IsAlive(m_iconPlacement))
        m_iconPlacement->Clear();
}

// Names the object and the property in the warning: for an object called Panel, "setting
// Panel.buttonIsHidden = True does nothing".
void ItemDescription::WarnWithoutButton(const std::string& member, bool value)
{
    Framework::LogWarning(Framework::GameTimePrefix(GameTime::get_gameTime()) + " setting " +
                          Framework::Utf8(get_gameObject()->get_name()) + "." + member + " = " +
                          (value ? "True" : "False") +
                          " does nothing because there is no button on this ItemDescription.");
}

// Reads the button object's own active flag, so a button under an inactive parent does not count
// as hidden here.
bool ItemDescription::get_buttonIsHidden()
{
    return !Framework::IsAlive(m_useButton) || !m_useButton->get_gameObject()->get_activeSelf();
}

// The property is the inverse of the active flag: true deactivates the button's object. This is
// separate from set_buttonIsDeactive, which leaves the object active and switches only the
// control.
void ItemDescription::set_buttonIsHidden(bool value)
{
    if (!Framework::IsAlive(m_useButton))
        WarnWithoutButton("buttonIsHidden", value);
    else
        m_useButton->get_gameObject()->SetActive(!value);
}

bool ItemDescription::get_buttonIsDeactive()
{
    return !Framework::IsAlive(m_useButton) || !m_useButton->get_controlEnabled();
}

void ItemDescription::set_buttonIsDeactive(bool value)
{
    if (!Framework::IsAlive(m_useButton))
        WarnWithoutButton("buttonIsDeactive", value);
    else
        m_useButton->set_controlEnabled(!value);
}

// The callback is stored even after the warning, so a later remove_UseButtonClicked finds it and a
// direct call of HandleUseClicked still reaches it.
void ItemDescription::add_UseButtonClicked(CvCallback* callback)
{
    if (!Framework::IsAlive(m_useButton))
        Framework::LogWarning(Framework::GameTimePrefix(GameTime::get_gameTime()) + " Listening to event " +
                              Framework::Utf8(get_gameObject()->get_name()) +
                              ".UseButtonClicked does nothing because there is no button on this ItemDescription.");
    m_UseButtonClicked.push_back(callback);
}

InventoryService* ItemDescription::get_inventory()
{
    return LocatedInventory();
}
}

SCRIPT_MEMBERS(Corvane::Speck::ItemDescription)
{
    SCRIPT_FIELD(m_itemName).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_itemDescription).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_useButton).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_iconPlacement).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_item).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnDestroy);
    // Each cast selects one UpdateDescription overload, which the bare name could not do.
    builder.Method<static_cast<void (Corvane::Speck::ItemDescription::*)(Corvane::Speck::Item*)>(
        &Corvane::Speck::ItemDescription::UpdateDescription)>("UpdateDescription");
    builder.Method<static_cast<void (Corvane::Speck::ItemDescription::*)(Corvane::Speck::Item*, ScriptString*)>(
        &Corvane::Speck::ItemDescription::UpdateDescription)>("UpdateDescription");
    SCRIPT_METHOD(DisplayError);
    SCRIPT_METHOD(get_buttonIsHidden);
    SCRIPT_METHOD(set_buttonIsHidden);
    SCRIPT_METHOD(get_buttonIsDeactive);
    SCRIPT_METHOD(set_buttonIsDeactive);
}
