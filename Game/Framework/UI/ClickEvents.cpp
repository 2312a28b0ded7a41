/*
 * Declares what the gesture contracts, the gesture event arguments and the integer comparer expose
 * to scripts.
 */
#include "Game/Framework/UI/ClickEvents.h"

SCRIPT_MEMBERS(CvGestureInputArea) {}
SCRIPT_MEMBERS(CvGesture) {}

SCRIPT_MEMBERS(CvGestureEventArgs)
{
    SCRIPT_FIELD(m_gesture).Private();
    SCRIPT_METHOD(get_gesture);
}

SCRIPT_MEMBERS(IntEqualityComparer)
{
    SCRIPT_METHOD(Equals);
    SCRIPT_METHOD(GetHashCode);
}
