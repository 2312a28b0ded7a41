// The tally's loot actions: TallyStatekitAction holds what they share (the inventory, and the icon
// slots, unidentified consumables and equipment, set by whoever prepares the reveal);
// TallyIdentifyLootAction reveals those items one at a time into the slots, each reveal at most the
// single-item time apart and all of them within the all-items time.
//
// Holds TallyStatekitAction and TallyIdentifyLootAction.
#pragma once

#include "Kits/StateKit/FsmStateAction.h"
#include "Kits/StateKit/NamedVariable.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"

namespace Corvane::Speck
{
class Consumable;
class InventoryService;
class Item;
class LoaderPlacement;

class TallyStatekitAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(TallyStatekitAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "Corvane.Speck",
                 "TallyStatekitAction")
public:
    // The located inventory, looked up once.
    InventoryService* get_inventory();

    InventoryService* m_inventory = nullptr;
    // Shared by every loot action; none is an empty list.
    static inline System::Collections::Generic::List<LoaderPlacement*>* icons = nullptr;
    static inline System::Collections::Generic::List<Consumable*>* unidentifiedConsumables = nullptr;
    static inline System::Collections::Generic::List<Item*>* unidentifiedEquipment = nullptr;
};

class TallyIdentifyLootAction : public TallyStatekitAction
{
    SCRIPT_CLASS(TallyIdentifyLootAction, TallyStatekitAction, kGameAssemblyName, "Corvane.Speck",
                 "TallyIdentifyLootAction")
public:
    // With nothing to reveal it finishes at once.
    void OnEnter() override;
    void OnUpdate() override;
    // Item number k over the consumables (each as many as its quantity), then the equipment; none
    // past both.
    Item* ItemAt(int32_t k);

    // How long a reveal's effect stays.
    static constexpr float kEffectSeconds = 5.0f;

    StateWorks::StateKit::FsmGameObject* m_revealEffectPrefab = nullptr;
    StateWorks::StateKit::FsmFloat* m_maxAllItemsRevealTime = nullptr;
    StateWorks::StateKit::FsmFloat* m_maxSingleItemRevealTime = nullptr;
    int32_t itemQuantity = 0;
    int32_t counter = 0;
    float elapsedTime = 0.0f;
    float timePerReveal = 0.0f;

private:
    // The slot of the reveal's number loads the item's icon, and the effect plays in front of it; a
    // number past the slots shows nothing.
    void Reveal(Item* item);
};
}
