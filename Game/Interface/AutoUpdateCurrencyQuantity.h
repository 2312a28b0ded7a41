// The coin label that rolls its number toward the inventory's count (about five times the distance
// left per second, at least one a frame).
#pragma once

#include "ScriptEngine/ObjectModel.h"

class CvUITxt;
class InventoryEvent;

namespace Corvane::Speck
{
class InventoryService;

class AutoUpdateCurrencyQuantity : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(AutoUpdateCurrencyQuantity, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "AutoUpdateCurrencyQuantity")
public:
    // Enabled only with a live service locator.
    void Awake();
    void Start();
    void OnEnable() { UpdateRealQuantity(); }
    void Update();
    void OnDestroy();
    void HandleInventoryEvent(InventoryEvent*) { UpdateRealQuantity(); }
    // Enables the roll when the count moved away from the number shown.
    void UpdateRealQuantity();
    // None while the locator is disabled.
    InventoryService* get_inventory();

    bool m_premium = false;
    CvUITxt* m_quantityText = nullptr;
    int32_t displayedQuantity = 0;
    int32_t realQuantity = 0;

private:
    int32_t CoinCount();
    void Show();
};
}
