/*
 * Registers the panel component as abstract, under the panel contract.
 */
#include "Game/Framework/UI/CvUIPnl.h"

SCRIPT_MEMBERS(CvUIPnl)
{
    builder.Abstract();
    builder.Interface<Corvane::UI::UIPnl>();
}
