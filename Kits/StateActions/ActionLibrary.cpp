#include "Kits/StateActions/ActionLibrary.h"

#include <cmath>
#include <limits>

namespace StateWorks::StateKit::Actions
{
int32_t SaturatingInt32(float wholeValue)
{
    if (std::isnan(wholeValue))
        return 0;
    if (wholeValue >= 2147483648.0f)
        return std::numeric_limits<int32_t>::max();
    if (wholeValue <= -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(wholeValue);
}

ScriptString* CheckSendsSomeEvent(std::initializer_list<FsmEvent*> events)
{
    for (FsmEvent* fsmEvent : events)
        if (!FsmEvent::IsNullOrEmpty(fsmEvent))
            return KitEmptyString();
    return KitString("Action sends no events!");
}
}
