/*
 * Registers the gesture field as private, with its getter, for the script runtime.
 */
#include "Game/Framework/UI/CvGestureEventArgs.h"

SCRIPT_MEMBERS(CvGestureEventArgs)
{
    SCRIPT_FIELD(m_gesture).Private();
    SCRIPT_METHOD(get_gesture);
}
