/*
 * Answers the object given at construction: the result is dispatched at once and the returned
 * routine only ends the load.
 */
#include "Game/Framework/LocalAssetLoader.h"

#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/LoaderSupport.h"

namespace Corvane
{
ScriptObject* LocalAssetLoader::DoLoadObject()
{
    // A null asset is reported as a failed load.
    DispatchResult(loadedObject != nullptr);
    return FrameworkRoutine::Make(&LoaderEndAtOnce, this);
}
}

SCRIPT_MEMBERS(Corvane::LocalAssetLoader)
{
}
