// The world map's HUD as a gamepad player sees it: the top bar with the hearts, the coin count and
// the name of the world the avatar last reached, no bottom buttons and no villager counter.
#pragma once

#include "Game/FrontEnd/Map/BaseMapHud.h"

namespace Corvane::Speck
{
class MapIcon;
class MapPresenter;

class GamepadMapHud : public BaseMapHud
{
    SCRIPT_CLASS(GamepadMapHud, BaseMapHud, kGameAssemblyName, "Corvane.Speck", "GamepadMapHud")
public:
    // Listens to the scene's map presenter, which must be there.
    void OnEnable();
    void OnDisable();
    // The world of a level icon the avatar reached, in the top bar.
    void HandleReachedPlayableLevel(MapIcon* newLevel);
    // The hero's coins; 0 without an inventory service.
    int32_t get_vaderQuantity();

    MapPresenter* m_mapPresenter = nullptr;
};
}
