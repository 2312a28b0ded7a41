/*
 * Provides the four component kinds of the easing template as actions.
 */
#include "Kits/StateActions/Easing/EaseActions.h"

namespace StateWorks::StateKit::Actions
{
STATE_ACTION_INSTANCE(EaseFloat);
STATE_ACTION_INSTANCE(EaseVector3);
STATE_ACTION_INSTANCE(EaseRect);
STATE_ACTION_INSTANCE(EaseColor);
}
