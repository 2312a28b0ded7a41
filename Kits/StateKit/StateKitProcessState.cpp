#include "Kits/StateKit/StateKitProcessState.h"

namespace StateWorks::StateKit
{
namespace
{
// Static data: the collector scans it, so the script objects held here stay alive.
StateKitProcessState s_StateKitProcessState;
}

StateKitProcessState& KitState()
{
    return s_StateKitProcessState;
}

void ResetStateKitProcessState()
{
    s_StateKitProcessState = StateKitProcessState();
}
}
