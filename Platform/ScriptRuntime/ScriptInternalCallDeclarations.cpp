// The list of internal-call declarations: each notes itself during static start-up, so a
// test can check that every call the program declares is bound to a function made for it.
#include "Platform/ScriptRuntime/ScriptInternalCall.h"

namespace ScriptRuntime
{
namespace
{
std::vector<DeclaredInternalCall>& DeclaredInternalCalls()
{
    // Built on first use: declarations in other files note themselves in any order.
    static std::vector<DeclaredInternalCall>* declared = new std::vector<DeclaredInternalCall>;
    return *declared;
}
}

const std::vector<DeclaredInternalCall>& GetDeclaredInternalCalls()
{
    return DeclaredInternalCalls();
}

bool NoteDeclaredInternalCall(const char* lookupName, const void* identity)
{
    DeclaredInternalCalls().push_back(DeclaredInternalCall{lookupName, identity});
    return true;
}
}
