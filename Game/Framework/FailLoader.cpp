#include "Game/Framework/FailLoader.h"

#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/LoaderSupport.h"

namespace Corvane
{
ScriptObject* FailLoader::DoLoadObject()
{
    DispatchResult(false);
    return FrameworkRoutine::Make(&LoaderEndAtOnce, this);
}
}

SCRIPT_MEMBERS(Corvane::FailLoader)
{
}
