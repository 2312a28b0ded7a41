/*
 * Registers KeyedTransform as serializable, with both its id and its transform.
 */
#include "Game/World/KeyedTransform.h"

SCRIPT_MEMBERS(Corvane::Speck::KeyedTransform)
{
    builder.Serializable();
    SCRIPT_FIELD(idKey);
    SCRIPT_FIELD(transformValue);
}
