/*
 * Declares the comparer's two methods to the script runtime.
 */
#include "Game/Framework/UI/IntEqualityComparer.h"

SCRIPT_MEMBERS(IntEqualityComparer)
{
    SCRIPT_METHOD(Equals);
    SCRIPT_METHOD(GetHashCode);
}
