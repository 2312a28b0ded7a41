// PropertyBinding: keeps two named members in step, copying the source's value to the target
// (or back, or both ways) once at start or in every update, late update or fixed step. In both
// directions only members of one type are bound, and a change on the source side wins.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Controls/PropertyReference.h"

class PropertyBinding : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(PropertyBinding, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "",
                                   "PropertyBinding")
public:
    enum class UpdateCondition : int32_t
    {
        OnStart = 0,
        OnUpdate = 1,
        OnLateUpdate = 2,
        OnFixedUpdate = 3,
    };
    enum class Direction : int32_t
    {
        SourceUpdatesTarget = 0,
        TargetUpdatesSource = 1,
        BiDirectional = 2,
    };

    PropertyBinding() = default;

    PropertyReference* source = nullptr;
    PropertyReference* target = nullptr;
    Direction direction = Direction::SourceUpdatesTarget;
    UpdateCondition update = UpdateCondition::OnUpdate;
    // Read only while scenes are edited.
    bool editMode = true;

private:
    ScriptObject* mLastValue = nullptr;

public:
    // An OnStart binding copies once and switches itself off.
    void Start();
    void Update();
    void LateUpdate();
    void FixedUpdate();
    void OnValidate();
    void UpdateTarget();
};
SCRIPT_ENUM(PropertyBinding::UpdateCondition, kInterfaceToolkitAssemblyName, "", "PropertyBinding/UpdateCondition");
SCRIPT_ENUM(PropertyBinding::Direction, kInterfaceToolkitAssemblyName, "", "PropertyBinding/Direction");
