/*
 * Instantiates the ValueSwitch action for floats, integers and strings.
 */
#include "Kits/StateActions/Logic/ValueSwitch.h"

namespace StateWorks::StateKit::Actions
{
STATE_ACTION_INSTANCE(FloatSwitch);
STATE_ACTION_INSTANCE(IntSwitch);
STATE_ACTION_INSTANCE(StringSwitch);
}
