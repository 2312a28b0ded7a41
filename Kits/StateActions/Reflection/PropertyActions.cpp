/*
 * Runs the record's read or write once on entry and finishes, or with everyFrame set stays active
 * so that OnUpdate repeats it.
 */
#include "Kits/StateActions/Reflection/PropertyActions.h"

namespace StateWorks::StateKit::Actions
{
void GetProperty::Reset()
{
    targetProperty = ScriptNew<FsmProperty>();
    targetProperty->setProperty = false;
    everyFrame = false;
}

void GetProperty::OnEnter()
{
    // The null check is made on entry; OnUpdate relies on it having passed.
    Required(targetProperty)->GetValue();
    if (!everyFrame)
        Finish();
}

void SetProperty::Reset()
{
    targetProperty = ScriptNew<FsmProperty>();
    targetProperty->setProperty = true;
    everyFrame = false;
}

void SetProperty::OnEnter()
{
    Required(targetProperty)->SetValue();
    if (!everyFrame)
        Finish();
}

SCRIPT_MEMBERS(GetProperty)
{
    SCRIPT_FIELD(targetProperty);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(SetProperty)
{
    SCRIPT_FIELD(targetProperty);
    SCRIPT_FIELD(everyFrame);
}
}
