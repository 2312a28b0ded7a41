/*
 * Registers Awake, which sets the registration group, as a script method.
 */
#include "Game/Progress/InventoryServiceRegistration.h"

SCRIPT_MEMBERS(Corvane::Speck::InventoryServiceRegistration)
{
    SCRIPT_METHOD(Awake);
}
