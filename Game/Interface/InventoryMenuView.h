// The view of the item screens: their displays, panels, buttons and sounds.
#pragma once

#include "Game/Framework/MBView.h"
#include "ScriptEngine/AnimatorTypes.h"
#include "ScriptEngine/Audio.h"

class CvUIBtn;

namespace Corvane::Speck
{
class InventoryMenuView : public MBView
{
    SCRIPT_CLASS(InventoryMenuView, MBView, kGameAssemblyName, "Corvane.Speck", "InventoryMenuView")
public:
    RevazErevav::AudioClip* get_menuSelectedSfx() const { return m_menuSelectedSfx; }
    RevazErevav::AudioClip* get_menuBackSfx() const { return m_menuBackSfx; }

    // Its bool "confirm" shows the yes/no panel.
    RevazErevav::Animator* bottomPanelAnimator = nullptr;
    CvUIBtn* confirmButton = nullptr;
    CvUIBtn* cancelButton = nullptr;
    RevazErevav::AudioClip* m_menuSelectedSfx = nullptr;
    RevazErevav::AudioClip* m_menuBackSfx = nullptr;
};
}
