#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
std::vector<const char*>& DeclaredInternalCalls()
{
    // Built on first use: call sites in other files note themselves during static start-up.
    static std::vector<const char*> names;
    return names;
}
}
