/*
 * Works out the effect's position from its transform and names the view's fields for the script
 * runtime.
 */
#include "Game/FrontEnd/TitleSceneView.h"

#include "Game/Framework/FrameworkErrors.h"
#include "Game/FrontEnd/CreditsPresenter.h"
#include "Game/FrontEnd/FileConfirmPresenter.h"
#include "Game/FrontEnd/FileSelectPresenter.h"
#include "Game/FrontEnd/OptionPresenter.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

SE::Vector3 TitleSceneView::get_fadeOutEffectPosition()
{
    // Read from the transform on each call, so a transform that has moved gives its new place.
    return Framework::Required(m_fadeOutEffectPosition)->get_position();
}
}

// A field added to the view needs its own line here to be declared to the runtime.
SCRIPT_MEMBERS(Corvane::Speck::TitleSceneView)
{
    SCRIPT_FIELD(m_startButton);
    SCRIPT_FIELD(m_fadeOutEffectPrefab);
    SCRIPT_FIELD(m_fadeOutEffectPosition);
    SCRIPT_FIELD(m_titleMusic);
    SCRIPT_FIELD(m_startSfx);
    SCRIPT_FIELD(m_pressAnyKeySfx);
    SCRIPT_FIELD(m_menuSelectedSfx);
    SCRIPT_FIELD(m_menuBackSfx);
    SCRIPT_FIELD(m_titleMenuAnimator);
    SCRIPT_FIELD(m_fileSelectPresenter);
    SCRIPT_FIELD(m_confirmPresenter);
    SCRIPT_FIELD(m_optionPresenter);
    SCRIPT_FIELD(m_creditsPresenter);
    SCRIPT_FIELD(m_idleStartScreenTime);
}
