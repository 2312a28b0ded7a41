// Actions that read or write a member of an object named by a dotted path (the property record
// resolves the path once per target and keeps it).
#pragma once

#include "Kits/StateActions/ActionLibrary.h"
#include "Kits/StateKit/FsmProperty.h"

namespace StateWorks::StateKit::Actions
{
class GetProperty : public FsmStateAction
{
    STATE_ACTION_CLASS(GetProperty)
public:
    FsmProperty* targetProperty;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { targetProperty->GetValue(); }
};

// Writes only from a parameter that is not None.
class SetProperty : public FsmStateAction
{
    STATE_ACTION_CLASS(SetProperty)
public:
    FsmProperty* targetProperty;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { targetProperty->SetValue(); }
};
}
