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
#include "Game/Events/EventRecords.h"
#include "Game/Framework/MBGenericViewComponentPresenter.h"
#include "Game/Framework/MBPresenter.h"
#include "Game/Framework/MBView.h"
#include "Game/Framework/Model.h"
#include "Game/Framework/PresenterTypes.h"
#include "Game/Presentation/Scrim.h"
#include "Game/World/Universe.h"
#include "ScriptEngine/Audio.h"

namespace Corvane::Speck
{
// Request callbacks are void(const CvCallback&, GuiEvent*).
class GuiModel : public ScriptObject, public virtual Model
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(GuiModel, ScriptObject, kGameAssemblyName, "Corvane.Speck", "GuiModel")
public:
    // Listens for GuiEvents on the bus until Release.
    GuiModel();
    void Release();
    void OnGuiEvent(GuiEvent* incomingGuiRequest);
    void add_OpenGuiRequested(CvCallback* callback) { OpenGuiRequested.push_back(callback); }
    void remove_OpenGuiRequested(CvCallback* callback) { RemoveLastSame(OpenGuiRequested, callback); }
    void add_CloseGuiRequested(CvCallback* callback) { CloseGuiRequested.push_back(callback); }
    void remove_CloseGuiRequested(CvCallback* callback) { RemoveLastSame(CloseGuiRequested, callback); }
    void add_GoBackToPreviousGuiRequested(CvCallback* callback) { GoBackToPreviousGuiRequested.push_back(callback); }
    void remove_GoBackToPreviousGuiRequested(CvCallback* callback)
    {
        RemoveLastSame(GoBackToPreviousGuiRequested, callback);
    }

    CvCallbackList OpenGuiRequested;
    CvCallbackList CloseGuiRequested;
    CvCallbackList GoBackToPreviousGuiRequested;
};

class GuiView : public MBView
{
    SCRIPT_CLASS(GuiView, MBView, kGameAssemblyName, "Corvane.Speck", "GuiView")
public:
    RevazErevav::AudioClip* get_menuPauseSfx() const { return m_menuPauseSfx; }
    // The screen prefab whose object has the name, or none; the prefabs by name are gathered on the
    // first call (a second prefab of a name is refused with an error).
    MBPresenter* FindPresenterPrefab(const ScriptString* name);

    ScriptArrayOf<MBPresenter*>* m_guiPrefabs = nullptr;
    RevazErevav::AudioClip* m_menuPauseSfx = nullptr;
    ScriptVector<MBPresenter*> m_presenterPrefabs;
    bool m_presenterPrefabsBuilt = false;
};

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
