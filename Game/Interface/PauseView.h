// The pause menu's view: its buttons, panels and sounds.
#pragma once

#include "Game/Framework/PanelViewBase.h"
#include "Game/Framework/UI/CvUIBtn.h"
#include "ScriptEngine/AnimatorTypes.h"
#include "ScriptEngine/Audio.h"

namespace Corvane::Speck
{
// A passive holder: PausePresenter reads the parts through the getters and decides what they do,
// and the view keeps no menu state of its own.
class PauseView : public PanelViewBase
{
    SCRIPT_CLASS(PauseView, PanelViewBase, kGameAssemblyName, "Corvane.Speck", "PauseView")
public:
    CvUIBtn* get_mapButton() const { return m_mapButton; }
    CvUIBtn* get_inventoryButton() const { return m_inventoryButton; }
    CvUIBtn* get_resumeButton() const { return m_resumeButton; }
    CvUIBtn* get_confirmButton() const { return m_confirmButton; }
    CvUIBtn* get_cancelButton() const { return m_cancelButton; }
    RevazErevav::Animator* get_guiAnimator() const { return m_guiAnimator; }
    RevazErevav::AudioClip* get_menuSelectedSfx() const { return m_menuSelectedSfx; }
    RevazErevav::AudioClip* get_menuBackSfx() const { return m_menuBackSfx; }

    // The presenter requires all five buttons when it binds, so one left null stops the binding.
    CvUIBtn* m_mapButton = nullptr;
    CvUIBtn* m_inventoryButton = nullptr;
    CvUIBtn* m_resumeButton = nullptr;
    CvUIBtn* m_confirmButton = nullptr;
    CvUIBtn* m_cancelButton = nullptr;
    // Its booleans "paused", "confirm" and "settings" show the three sub-screens.
    RevazErevav::Animator* m_guiAnimator = nullptr;
    // Played when the map, inventory, settings or exit entry is chosen; the other clip is for
    // going back or closing by key. Resume, confirm and cancel clicks play neither.
    RevazErevav::AudioClip* m_menuSelectedSfx = nullptr;
    RevazErevav::AudioClip* m_menuBackSfx = nullptr;
};
}
