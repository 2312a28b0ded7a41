// The button icon placed from a prefab whose animator learns which controller family is in use.
#pragma once

#include "ScriptEngine/AnimatorTypes.h"
#include "ScriptEngine/ObjectModel.h"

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
