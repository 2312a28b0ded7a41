/*
 * Registers the class with an empty member list of its own.
 */
#include "Game/FrontEnd/Startup/SpeckAppStartup.h"

#include <string>

#include "Game/Framework/AppStartup.h"
#include "Kits/InterfaceToolkit/Internal/Localization.h"

SCRIPT_MEMBERS(Corvane::Speck::SpeckAppStartup)
{
}
