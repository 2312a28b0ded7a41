/*
 * Supplies the script member table of SkeletonServiceLoader, which has no entries.
 */
#include "Game/Framework/SkeletonServiceLoader.h"

SCRIPT_MEMBERS(SkeletonServiceLoader)
{
}
