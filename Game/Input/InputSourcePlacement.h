// Places the prefab of the device kind in use under its parent (the component's own transform when
// none is set) at Awake, on the parent's layer; a kind without a prefab places nothing.
#pragma once

#include "Game/Input/ButtonInput.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
class InputSourcePlacement : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(InputSourcePlacement, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "InputSourcePlacement")
public:
    void Awake();
    void Reset();
    void OnValidate();
    RevazErevav::GameObject* PickPrefab(InputType kind);
    RevazErevav::Transform* PickParent(InputType kind);
    void InstantiateAndAttach(RevazErevav::GameObject* prefab);

    RevazErevav::GameObject* m_xboxPrefab = nullptr;
    RevazErevav::Transform* m_xboxParent = nullptr;
    RevazErevav::GameObject* m_playstationPrefab = nullptr;
    RevazErevav::Transform* m_playstationParent = nullptr;
    RevazErevav::GameObject* m_keyboardPrefab = nullptr;
    RevazErevav::Transform* m_keyboardParent = nullptr;
    RevazErevav::GameObject* m_wiiPrefab = nullptr;
    RevazErevav::Transform* m_wiiParent = nullptr;
    RevazErevav::GameObject* m_touchPrefab = nullptr;
    RevazErevav::Transform* m_touchParent = nullptr;

private:
    RevazErevav::Transform** ParentField(InputType kind);
};
}
