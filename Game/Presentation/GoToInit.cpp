/*
 * Passes the Awake message on to the application's start-up, leaving the run-once rule to
 * StartOnce.
 */
#include "Game/Presentation/GoToInit.h"

#include "Game/Framework/AppStartup.h"

namespace Corvane::Speck
{
void GoToInit::Awake()
{
    AppStartup::StartOnce();
}
}

SCRIPT_MEMBERS(Corvane::Speck::GoToInit)
{
    SCRIPT_METHOD(Awake);
}
