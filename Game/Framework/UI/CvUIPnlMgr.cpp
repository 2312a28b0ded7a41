/*
 * Registers the panel manager component as abstract, under the panel-manager contract.
 */
#include "Game/Framework/UI/CvUIPnlMgr.h"

SCRIPT_MEMBERS(CvUIPnlMgr)
{
    builder.Abstract();
    builder.Interface<Corvane::UI::UIPnlMgr>();
}
