/*
 * Registers the do-nothing loading indicator as a LoadingIndicatorSpi implementation.
 */
#include "Game/Framework/App/StubLoadingIndicator.h"

SCRIPT_MEMBERS(Corvane::App::StubLoadingIndicator)
{
    builder.Interface<Corvane::App::LoadingIndicatorSpi>();
}
