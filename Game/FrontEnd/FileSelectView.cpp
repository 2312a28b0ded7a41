/*
 * Reads and writes the confirmation window's text straight on its label, so the view keeps no copy
 * of its own, and registers the view's fields with the script runtime.
 */
#include "Game/FrontEnd/FileSelectView.h"

#include "Game/Framework/FrameworkErrors.h"

namespace Corvane::Speck
{
ScriptString* FileSelectView::get_confirmWindowText()
{
    // Required makes a view without its label fail here instead of handing on a null text.
    return Framework::Required(m_confirmWindowLabel)->get_text();
}

void FileSelectView::set_confirmWindowText(ScriptString* value)
{
    Framework::Required(m_confirmWindowLabel)->set_text(value);
}
}

SCRIPT_MEMBERS(Corvane::Speck::FileSelectView)
{
    SCRIPT_FIELD(m_fileButtonPrefab);
    SCRIPT_FIELD(deleteButton);
    SCRIPT_FIELD(copyButton);
    SCRIPT_FIELD(selectButton);
    SCRIPT_FIELD(yesButton);
    SCRIPT_FIELD(noButton);
    SCRIPT_FIELD(m_fileButtonGrid);
    SCRIPT_FIELD(titleAnimator);
    SCRIPT_FIELD(m_menuSelectSfx);
    SCRIPT_FIELD(m_menuBackSfx);
    SCRIPT_FIELD(m_confirmWindowLabel);
    SCRIPT_FIELD(m_tobbinLevelsJson);
}
