#include "Kits/StateKit/StateKitProcessState.h"

namespace StateWorks::StateKit
{
void ResetStateKitProcessState()
{
    g_StateKitProcessState = StateKitProcessState();
}
}
