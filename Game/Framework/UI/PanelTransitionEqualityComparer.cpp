/*
 * Creates the shared comparer on the first request and returns the same object after that.
 */
#include "Game/Framework/UI/PanelTransitionEqualityComparer.h"

namespace Corvane::UI
{
PanelTransitionEqualityComparer* PanelTransitionEqualityComparer::get_INSTANCE()
{
    if (INSTANCE == nullptr)
        INSTANCE = ScriptNew<PanelTransitionEqualityComparer>();
    return INSTANCE;
}
}

SCRIPT_MEMBERS(Corvane::UI::PanelTransitionEqualityComparer)
{
    SCRIPT_STATIC_FIELD(INSTANCE).ReadOnly();
}
