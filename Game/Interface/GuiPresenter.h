// GuiPresenter: the gameplay scene's presenter of the in-game screens ("PauseMenu",
// "InventoryMenuPrefab", "ItemShopMenu", "BlacksmithMenu", "YesNoMenu") and owner of the full-screen
// fade behind them. Screens open, close and go back only through GuiEvents on the event bus, which
// its GuiModel turns into three requests. Opening instantiates the named prefab of the GuiView as a
// child (named without "(Clone)"), hands it the event's model with GoWith before the chain from the
// previous screen runs, pauses the game and keeps the open events as a history; going back reopens
// the screen before with its first event. The room change fade takes the scrim to opaque, runs the
// room change once and clears the scrim again; a screen closed meanwhile takes the fade back to
// opaque instead of unpausing.
#pragma once

#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/MBGenericViewComponentPresenter.h"
#include "Game/Framework/MBPresenter.h"
#include "Game/Framework/Model.h"
#include "Game/Framework/PresenterTypes.h"
#include "Game/Framework/ScriptVector.h"
#include "Game/Interface/GuiModel.h"
#include "Game/Interface/GuiView.h"
#include "Game/Presentation/Scrim.h"
#include "Game/World/IRoomTransitionGui.h"

namespace Corvane::Speck
{
class GuiPresenter : public PresenterTypes<MBGenericViewComponentPresenter, GuiModel, GuiView>,
                     public virtual IRoomTransitionGui
{
    SCRIPT_CLASS(GuiPresenter, MBGenericViewComponentPresenter, kGameAssemblyName, "Corvane.Speck", "GuiPresenter")
public:
    void Start();
    void OnDestroy() override;
    void DoBind() override;
    void DoUnbind() override;
    void OnOpenRequested(GuiEvent* ge);
    void OnCloseRequested(GuiEvent* ge);
    void OnGoBackRequested(GuiEvent* ge);
    void CloseAll();
    void DisableGui();
    // A second call before the scrim is opaque replaces the first callback.
    void StartRoomTransition(CvCallback* callbackToChangeRoom) override;
    // The scrim is opaque: the room change runs once and the scrim fades back.
    void HandleRoomChangeScrimCallback();
    bool get_transitioningRooms() const { return m_roomCallback != nullptr; }
    EventBus* get_eventBus() { return EventBus::get_instance(); }
    MBPresenter* get_activePresenter() const { return m_activePresenter; }
    const ScriptVector<GuiEvent*>& get_guiEventStack() const { return m_guiEventStack; }

    static constexpr float kScrimRate = 2.0f;

    Scrim* m_guiScrim = nullptr;
    bool m_disabled = false;
    bool m_bound = false;
    CvCallback* m_roomCallback = nullptr;
    MBPresenter* m_activePresenter = nullptr;
    // The open events of the screens shown, the most recent last.
    ScriptVector<GuiEvent*> m_guiEventStack;

private:
    void ChangePresenter(MBPresenter* newPresenter, Model* model);
    void ClosePresenter(MBPresenter* oldPresenter);
    void ShiftCameraDepth(float by);
};
}
