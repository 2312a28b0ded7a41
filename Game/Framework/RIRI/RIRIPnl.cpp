/*
 * Registers the panel adapter's component field with the script runtime as private.
 */
#include "Game/Framework/RIRI/RIRIPnl.h"

SCRIPT_MEMBERS(Corvane::UI::RIRI::RIRIPnl)
{
    SCRIPT_FIELD(uiPanel).Private();
}
