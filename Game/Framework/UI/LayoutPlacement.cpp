/*
 * Declares the class abstract to scripts; concrete placements supply Reposition.
 */
#include "Game/Framework/UI/LayoutPlacement.h"

SCRIPT_MEMBERS(LayoutPlacement)
{
    builder.Abstract();
}
