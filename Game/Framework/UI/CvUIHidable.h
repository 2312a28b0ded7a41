// Hides by deactivating its own game object.
#pragma once

#include "Game/Framework/UI/ControlFaces.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Transform.h"

// Keeps no hidden flag of its own; the active flag of the game object is the whole state.
class CvUIHidable : public RevazErevav::ScriptBehaviour, public virtual Corvane::UI::UIHidable
{
    SCRIPT_CLASS(CvUIHidable, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CvUIHidable")
public:
    RevazErevav::Transform* get_transform() override { return Component::get_transform(); }
    // Reads the object's own flag, so an object under an inactive parent still reports that it is
    // not hidden.
    bool get_isHidden() override { return !get_gameObject()->get_activeSelf(); }
    // Deactivation covers the whole object, including its other components and its children.
    void Hide(bool hide) override { get_gameObject()->SetActive(!hide); }
};
