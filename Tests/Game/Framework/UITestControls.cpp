/*
 * Registers the test controls' script members and marks the lazily created m_inner and m_bar as
 * not serialized.
 */
#include "Tests/Game/Framework/UITestControls.h"

SCRIPT_MEMBERS(FrameworkTests::StoredButton)
{
    SCRIPT_FIELD(m_inner).NotSerialized();
}

SCRIPT_MEMBERS(FrameworkTests::StoredBar)
{
    Corvane::UI::DeclareProgBarContracts(builder);
}

SCRIPT_MEMBERS(FrameworkTests::StoredProgBar)
{
    SCRIPT_FIELD(m_bar).NotSerialized();
}
