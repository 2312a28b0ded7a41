/*
 * Registers the indicator, its interface and its private field with the script runtime.
 */
#include "Game/Framework/App/EtcIOSLoadingIndicator.h"

SCRIPT_MEMBERS(Corvane::App::EtcIOSLoadingIndicator)
{
    builder.Interface<Corvane::App::LoadingIndicatorSpi>();
    SCRIPT_FIELD(m_showing).Private();
}
