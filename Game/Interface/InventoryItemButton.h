// InventoryItemButton: the one button of every item display. It shows an item's icon (or, with a
// price, a shop icon beside the price), keeps the id it shows, reads and writes its states as the
// animator's bools ("empty", "selected", "locked", "equiped") and passes its control's clicks on
// as Clicked with itself. Icons load only by catalogue key: an id of letters, digits and
// underscores is looked up in the icon table; any other id (a save file is editable) shows no
// icon and is logged once per button.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "ScriptEngine/AnimatorTypes.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

class CvUIBtn;
class CvUITxt;

namespace Corvane::Speck
{
class CvUIButtonKeys;
class LoaderPlacement;

class InventoryItemButton : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(InventoryItemButton, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "InventoryItemButton")
public:
    // Letters, digits and underscores, at least one: the ids the icon table is keyed by.
    static bool IsCatalogueKey(ScriptString* id);

    void Awake();
    void OnEnable();
    void OnDisable();

    // The id's icon, no price; an empty id clears the icon and leaves `empty` as it is.
    void Display(ScriptString* itemId);
    // Another icon for the id (a sold-out picture); `empty` keeps its value.
    void Display(ScriptString* itemId, ScriptString* iconId);
    // The price ("N0") beside the id's shop icon.
    void DisplayWithPrice(ScriptString* itemId, int32_t price);
    void DisplayWithPrice(ScriptString* itemId, ScriptString* iconId, int32_t price);
    void DispatchClick() { RaiseEvent(Clicked, this); }

    void add_Clicked(CvCallback* callback) { Clicked.push_back(callback); }
    void remove_Clicked(CvCallback* callback) { RemoveLastSame(Clicked, callback); }

    bool get_empty() { return GetState("empty"); }
    void set_empty(bool value) { SetState("empty", value); }
    bool get_selected() { return GetState("selected"); }
    void set_selected(bool value) { SetState("selected", value); }
    bool get_equipped() { return GetState("equiped"); }
    void set_equipped(bool value) { SetState("equiped", value); }
    bool get_locked() { return GetState("locked"); }
    // Unlocked, a filled button takes touches again; locked or empty, its collider is off.
    void set_locked(bool value);
    // Nothing in the game reads or writes it; it reads false and a write changes nothing.
    bool get_unavailable() { return false; }
    void set_unavailable(bool) {}

    CvUITxt* m_priceLabel = nullptr;
    RevazErevav::GameObject* m_priceParent = nullptr;
    CvUIBtn* m_clickableButton = nullptr;
    RevazErevav::Animator* m_animator = nullptr;
    LoaderPlacement* m_iconLoader = nullptr;
    LoaderPlacement* m_shopIconLoader = nullptr;
    // Callbacks void(const CvCallback&, InventoryItemButton*).
    CvCallbackList Clicked;
    CvUIButtonKeys* buttonKeys = nullptr;
    ScriptString* itemId = nullptr;

private:
    bool GetState(const char* parameter);
    void SetState(const char* parameter, bool value);
    void ShowPrice(bool shown);
    void LoadIcon(LoaderPlacement* placement, ScriptString* iconId);

    bool m_loggedRefusedIcon = false;
};
}
