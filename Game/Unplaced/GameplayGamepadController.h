// A platform adapter of the console's gamepad screen during play (its HUD, item menu and logo):
// empty here, so the scenes find its class.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class GameplayGamepadController : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(GameplayGamepadController, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "GameplayGamepadController")
public:
    RevazErevav::Component* m_hudPresenter = nullptr;
    RevazErevav::Component* m_itemPresenter = nullptr;
    RevazErevav::GameObject* m_logo = nullptr;
};
}
