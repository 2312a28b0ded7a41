/*
 * Registers the component's single field, executed, and no methods.
 */
#include "Game/Characters/NpcShowZiruvoZedezInEditor.h"

SCRIPT_MEMBERS(Corvane::Speck::NpcShowZiruvoZedezInEditor)
{
    SCRIPT_FIELD(executed);
}
