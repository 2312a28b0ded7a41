#include "Tests/Game/Framework/UITestControls.h"

SCRIPT_MEMBERS(FrameworkTests::StoredButton)
{
    SCRIPT_FIELD(m_inner).NotSerialized();
}

SCRIPT_MEMBERS(FrameworkTests::StoredBar)
{
    builder.Interface<Corvane::UI::UIProgBar>();
    builder.Interface<Corvane::UI::UIHidable>();
    builder.Interface<Corvane::UI::UITintable>();
}

SCRIPT_MEMBERS(FrameworkTests::StoredProgBar)
{
    SCRIPT_FIELD(m_bar).NotSerialized();
}
