/*
 * Points the template's machine, when it has one, back at the template each time the asset is
 * enabled.
 */
#include "Kits/StateKit/FsmTemplate.h"

#include "Kits/StateKit/Fsm.h"

namespace StateWorks::StateKit
{
void FsmTemplate::OnEnable()
{
    if (fsm != nullptr)
        fsm->usedInTemplate = this;
}

SCRIPT_MEMBERS(FsmTemplate)
{
    SCRIPT_FIELD(category);
    SCRIPT_FIELD(fsm);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(get_Category);
    SCRIPT_METHOD(set_Category);
}
}
