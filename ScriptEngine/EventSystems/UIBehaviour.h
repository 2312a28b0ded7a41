// The base of every script-side UI component: the engine messages the UI listens to, as
// virtual members that do nothing here, and the activity and destruction tests.
#pragma once

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

namespace RevazErevav::EventSystems
{
class UIBehaviour : public ScriptBehaviour
{
    SCRIPT_CLASS(UIBehaviour, ScriptBehaviour, kEngineAssemblyName, "RevazErevav.EventSystems", "UIBehaviour")
public:
    virtual ~UIBehaviour() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Enabled, active and enabled, on a game object active in the hierarchy.
    virtual bool IsActive();
    virtual void OnRectTransformDimensionsChange() {}
    virtual void OnBeforeTransformParentChanged() {}
    virtual void OnTransformParentChanged() {}
    virtual void OnDidApplyAnimationProperties() {}
    virtual void OnCanvasGroupChanged() {}
    virtual void OnCanvasHierarchyChanged() {}

    // The component's own engine object is gone.
    bool IsDestroyed() { return !Object::op_Implicit(this); }
};
}
