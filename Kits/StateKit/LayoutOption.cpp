#include "Kits/StateKit/LayoutOption.h"

namespace StateWorks::StateKit
{
LayoutOption::LayoutOption() : option(LayoutOptionType::Width)
{
    ResetParameters();
}

LayoutOption::LayoutOption(LayoutOption* source) : option(source->option)
{
    floatParam = source->floatParam != nullptr ? ScriptNew<FsmFloat>(source->floatParam) : FsmFloat::op_Implicit(0.0f);
    boolParam = source->boolParam != nullptr ? ScriptNew<FsmBool>(source->boolParam) : FsmBool::op_Implicit(false);
}

void LayoutOption::ResetParameters()
{
    floatParam = FsmFloat::op_Implicit(0.0f);
    boolParam = FsmBool::op_Implicit(false);
}

SCRIPT_MEMBERS(LayoutOption)
{
    builder.Serializable();
    SCRIPT_FIELD(option);
    SCRIPT_FIELD(floatParam);
    SCRIPT_FIELD(boolParam);
    SCRIPT_METHOD(ResetParameters);
}
}
