/*
 * Registers the icon entry as a serializable script type with its two fields.
 */
#include "Game/Items/Icon.h"

SCRIPT_MEMBERS(Corvane::Speck::Icon)
{
    builder.Serializable();
    SCRIPT_FIELD(id);
    SCRIPT_FIELD(icon);
}
