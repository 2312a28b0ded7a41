// Compares panel transition names for the dictionaries keyed by them.
#pragma once

#include "Game/Framework/UI/PanelTransition.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::UI
{
// It holds no state, so one shared instance can serve several dictionaries.
class PanelTransitionEqualityComparer : public ScriptObject
{
    SCRIPT_CLASS(PanelTransitionEqualityComparer, ScriptObject, kGameAssemblyName, "Corvane.UI",
                 "PanelTransitionEqualityComparer")
public:
    static PanelTransitionEqualityComparer* get_INSTANCE();
    // Forwards to operator==, which compares the names as text; it must stay in step with the hash
    // below.
    bool Equals(PanelTransition x, PanelTransition y) { return x == y; }
    int32_t GetHashCode(PanelTransition t) { return t.GetHashCode(); }

    // Null until get_INSTANCE first runs; read it through that method.
    static inline PanelTransitionEqualityComparer* INSTANCE = nullptr;
};
}
