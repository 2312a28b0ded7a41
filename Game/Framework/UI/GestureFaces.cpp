/*
 * Declares the two gesture contracts to scripts without listing members.
 */
#include "Game/Framework/UI/GestureFaces.h"

SCRIPT_MEMBERS(CvGestureInputArea) {}
SCRIPT_MEMBERS(CvGesture) {}
