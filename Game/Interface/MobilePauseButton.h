// The on-screen pause button of the HUD. A tap opens the pause menu (GuiEvent "PauseMenu", OPEN,
// with the scrim) while the game runs and closes it while the menu holds the hero paused; a tap
// within 0.2 s of the game resuming is ignored. Its collider is off while the game is paused, while
// the item shop or blacksmith menu is open and after the level's end, and on again in gameplay.
#pragma once

#include "Game/Framework/UI/CvUIBtn.h"
#include "ScriptEngine/ObjectModel.h"

class GuiEvent;
class PauseEvent;

namespace Corvane::Speck
{
class MobilePauseButton : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(MobilePauseButton, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "MobilePauseButton")
public:
    void Awake() { m_btn = GetComponent<CvUIBtn>(); }
    void OnEnable();
    void OnDisable();
    void OnLevelWasLoaded(int32_t level);
    void HandlePauseClicked();
    void HandlePauseEvent(PauseEvent* pauseEvent);
    void OnLevelEndReached() { SetColliderEnabled(false); }
    void OnGuiEvent(GuiEvent* guiEvent);

    static constexpr float kTapGuardSeconds = 0.2f;

    float m_lastUnpausedTime = 0.0f;
    CvUIBtn* m_btn = nullptr;

private:
    void SetColliderEnabled(bool enabled);
};
}
