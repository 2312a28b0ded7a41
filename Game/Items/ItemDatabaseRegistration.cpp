/*
 * Declares Awake as the script method of ItemDatabaseRegistration to the script runtime.
 */
#include "Game/Items/ItemDatabaseRegistration.h"

SCRIPT_MEMBERS(Corvane::Speck::ItemDatabaseRegistration)
{
    SCRIPT_METHOD(Awake);
}
