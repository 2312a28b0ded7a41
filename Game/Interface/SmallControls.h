// Three small interface components: the coin label that rolls its number toward the inventory's
// count (about five times the distance left per second, at least one a frame), the sprite colour
// that fades while its widget is pressed, and the button icon placed from a prefab whose animator
// learns which controller family is in use.
#pragma once

#include "Game/Framework/FrameworkSupport.h"
#include "ScriptEngine/AnimatorTypes.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Color.h"

class CvUITxt;
class InventoryEvent;
class UISprite;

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

class ChangeColorOnPress : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(ChangeColorOnPress, RevazErevav::ScriptBehaviour, kGameAssemblyName, "",
                                   "ChangeColorOnPress")
public:
    ChangeColorOnPress();

    // The editor's default: the first sprite among the children when none is set.
    void Reset();
    // Fades to the pressed colour, or back to the normal one, from the colour it has now.
    void OnPress(bool pressed);

    static constexpr float kFadeSeconds = 0.25f;

    UISprite* m_spriteToChangeColor = nullptr;
    RevazErevav::Color m_normalColor;
    RevazErevav::Color m_pressedColor;
};

namespace Corvane::Speck
{
class ControllerBasedPlacement : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(ControllerBasedPlacement, RevazErevav::ScriptBehaviour, kGameAssemblyName,
                                   "Corvane.Speck", "ControllerBasedPlacement")
public:
    ControllerBasedPlacement();

    void Awake();
    // The bool of the controller family in use goes true (touch shows the "playstation" state).
    void OnEnable();
    void OnDisable();

    RevazErevav::Animator* m_buttonIconPrefab = nullptr;
    ScriptString* m_xboxParameter = nullptr;
    ScriptString* m_playstationParameter = nullptr;
    ScriptString* m_keyboardParameter = nullptr;
    ScriptString* m_wiiParameter = nullptr;
    RevazErevav::Animator* m_instance = nullptr;
};
}
