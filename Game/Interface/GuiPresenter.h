// GuiPresenter: the gameplay scene's presenter of the in-game screens and owner of the full-screen
// fade behind them. What the level asks of it so far: the fade of a room change, which takes the
// scrim to opaque, runs the room change once and clears the scrim again.
#pragma once

#include "Game/Framework/Presenters.h"
#include "Game/Presentation/Scrim.h"
#include "Game/World/Universe.h"

namespace Corvane::Speck
{
class GuiPresenter : public MBGenericViewComponentPresenter, public virtual IRoomTransitionGui
{
    SCRIPT_CLASS(GuiPresenter, MBGenericViewComponentPresenter, kGameAssemblyName, "Corvane.Speck", "GuiPresenter")
public:
    // A second call before the scrim is opaque replaces the first callback.
    void StartRoomTransition(CvCallback* callbackToChangeRoom) override;
    // The scrim is opaque: the room change runs once and the scrim fades back.
    void HandleRoomChangeScrimCallback();
    bool get_transitioningRooms() const { return m_roomCallback != nullptr; }

    static constexpr float kScrimRate = 2.0f;

    Scrim* m_guiScrim = nullptr;
    CvCallback* m_roomCallback = nullptr;
};
}
