/*
 * Registers the runner's class with no script-visible fields or methods.
 */
#include "Game/Framework/Test/CvPlayModeTestRunner.h"

SCRIPT_MEMBERS(CvPlayModeTestRunner)
{
}
