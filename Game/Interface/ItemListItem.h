// An entry of the vertical item list: shows its item and reports its selection.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Items/Item.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

class CvUIBtn;
class CvUITxt;

namespace Corvane::Speck
{
class ItemListItem : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ItemListItem, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "ItemListItem")
public:
    // The first call listens to the button; a different item is shown.
    void Init(Item* listedItem);
    void Init() { Init(nullptr); }
    void UpdateDisplay(Item* i);
    void SelectItem() { RaiseEvent(ItemSelected, this); }
    void OnDestroy();

    bool get_selected() const { return m_selected; }
    void set_selected(bool value);
    bool get_inactive() const { return m_inactive; }
    void set_inactive(bool value);
    CvUIBtn* get_button() const { return m_button; }
    void add_ItemSelected(CvCallback* callback) { ItemSelected.push_back(callback); }
    void remove_ItemSelected(CvCallback* callback) { RemoveLastSame(ItemSelected, callback); }

    CvUITxt* m_label = nullptr;
    CvUIBtn* m_button = nullptr;
    RevazErevav::GameObject* m_highlightedObject = nullptr;
    RevazErevav::GameObject* m_normalObject = nullptr;
    RevazErevav::GameObject* m_disabledObject = nullptr;
    bool m_inactive = false;
    bool m_selected = false;
    // Callbacks void(const CvCallback&, ItemListItem*).
    CvCallbackList ItemSelected;
    Item* item = nullptr;
    bool initialized = false;

private:
    // Exactly one of the three looks is active.
    void ShowOnly(RevazErevav::GameObject* shown);
};
}
