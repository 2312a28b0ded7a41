/*
 * Registers the load result with the script runtime, its success flag marked as not serialized.
 */
#include "Game/Framework/LoadResult.h"

SCRIPT_MEMBERS(Corvane::LoadResult)
{
    SCRIPT_FIELD(didLoadSuccessfully).NotSerialized();
}
