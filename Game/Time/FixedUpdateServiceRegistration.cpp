/*
 * The registration adds no script fields or methods of its own.
 */
#include "Game/Time/FixedUpdateServiceRegistration.h"

SCRIPT_MEMBERS(Corvane::Speck::FixedUpdateServiceRegistration)
{
}
