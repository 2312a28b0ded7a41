// The description of an item: its name, picture and text, and the use button; it also serves on its
// own (the consumable notice).
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Items/Item.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

class CvUIBtn;
class CvUITxt;

namespace Corvane::Speck
{
class InventoryService;
class LoaderPlacement;

class ItemDescription : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ItemDescription, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "ItemDescription")
public:
    void Start();
    void OnDestroy();
    void UpdateDescription(Item* itemToDisplay);
    // The same, with the use button's text; the button is enabled.
    void UpdateDescription(Item* itemToDisplay, ScriptString* buttonText);
    // A localized title and message, the icon cleared and the button disabled.
    void DisplayError(ScriptString* titleId, ScriptString* errorMessageId, ScriptString* buttonText);
    void HandleUseClicked() { RaiseEvent(m_UseButtonClicked, m_item); }

    bool get_buttonIsHidden();
    void set_buttonIsHidden(bool value);
    bool get_buttonIsDeactive();
    void set_buttonIsDeactive(bool value);
    void add_UseButtonClicked(CvCallback* callback);
    void remove_UseButtonClicked(CvCallback* callback) { RemoveLastSame(m_UseButtonClicked, callback); }
    CvUITxt* get_itemName() const { return m_itemName; }
    CvUITxt* get_itemDescription() const { return m_itemDescription; }
    CvUIBtn* get_useButton() const { return m_useButton; }
    LoaderPlacement* get_iconPlacement() const { return m_iconPlacement; }
    InventoryService* get_inventory();

    CvUITxt* m_itemName = nullptr;
    CvUITxt* m_itemDescription = nullptr;
    CvUIBtn* m_useButton = nullptr;
    LoaderPlacement* m_iconPlacement = nullptr;
    Item* m_item = nullptr;
    // Callbacks void(const CvCallback&, Item*).
    CvCallbackList m_UseButtonClicked;

private:
    void Show(Item* item);
    void WarnWithoutButton(const std::string& member, bool value);
};
}
