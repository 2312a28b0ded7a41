/*
 * Tells the script runtime that ViewBase implements the View interface.
 */
#include "Game/Framework/ViewBase.h"

SCRIPT_MEMBERS(ViewBase)
{
    builder.Interface<View>();
}
