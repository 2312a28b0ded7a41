/*
 * Registers the pending list with the script runtime, its resume index marked as not serialized.
 */
#include "Game/Framework/ListPresenterItems.h"

SCRIPT_MEMBERS(ListPresenterItems)
{
    SCRIPT_FIELD(startIx).NotSerialized();
}
