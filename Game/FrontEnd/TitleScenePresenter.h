// The title scene: it plays the title music, shows the start screen, opens the file menu on Ok or
// the start control, quits on Cancel from the start screen and, after the start screen has been
// left alone for the view's idle time, leaves for the cinema as an attract sequence. Every panel of
// the title is a bool of one menu animator ("start", "save", "options", "credits", "friends",
// "confirm"); the presenter's flag properties read and write them. A game start plays the start
// sound and changes place once that sound has run its length.
#pragma once

#include "Game/Framework/PresenterTypes.h"
#include "Game/Framework/ScenePresenter.h"
#include "Game/FrontEnd/TitleSceneModel.h"
#include "Game/FrontEnd/TitleSceneView.h"
#include "Game/Presentation/Scrim.h"

namespace Corvane::Speck
{
class TitleScenePresenter : public PresenterTypes<ScenePresenter, TitleSceneModel, TitleSceneView>
{
    SCRIPT_CLASS(TitleScenePresenter, ScenePresenter, kGameAssemblyName, "Corvane.Speck", "TitleScenePresenter")
public:
    // What the cinema does when it ends: 1 back to the title, 0 into the first level.
    static constexpr const char* kCinemaToTitleKey = "_showCinematicDueToStartScreenIdle";

    void Start();
    void Update();
    // Asks the next title to open on the credits roll (the ending's way back); the title that
    // arrives takes the request, rolls the credits and then shows its start screen.
    static void RequestCreditsOnArrival() { s_creditsOnArrival = true; }
    static bool get_creditsRequested() { return s_creditsOnArrival; }
    static void ClearCreditsRequest() { s_creditsOnArrival = false; }
    void RollArrivalCredits();
    void HandleArrivalCreditsEnded();
    void DoBind() override;
    void DoUnbind() override;
    void ShowFileMenu();

    bool get_startScreenVisible() { return Flag("start"); }
    // The scrim clears while the start screen shows and dims to half under any menu.
    void set_startScreenVisible(bool value);
    bool get_filesVisible() { return Flag("save"); }
    void set_filesVisible(bool value) { SetFlag("save", value); }
    bool get_optionsVisible() { return Flag("options"); }
    void set_optionsVisible(bool value) { SetFlag("options", value); }
    bool get_creditsVisible() { return Flag("credits"); }
    void set_creditsVisible(bool value) { SetFlag("credits", value); }
    bool get_friendsVisible() { return Flag("friends"); }
    void set_friendsVisible(bool value) { SetFlag("friends", value); }
    bool Flag(const char* name);
    void SetFlag(const char* name, bool value);

    void ShowStart();
    void LoadGame();
    void HandleOptionSelected();
    void HandleOptionClosed();
    void HandleCreditsSelected();
    void HandleCreditsClosed();
    void ShowOption();
    void ShowCredits();
    void PlayMusic();
    void StopMusic();
    void GoToNextScene();

    RevazErevav::GameObject* tapToStartText = nullptr;
    Scrim* m_scrim = nullptr;
    bool m_loadingGame = false;
    bool m_shownFiles = false;
    bool m_asyncLoading = false;
    float m_idleStartScreenElapsedTime = 0.0f;
    float totalTime = 0.0f;
    float elapsedTime = 0.0f;
    // The attract sequence has been asked for; it is asked for once.
    bool m_idleCinemaRequested = false;
    // The frame in which the file menu last closed; its Cancel is the file menu's.
    int32_t m_filesClosedFrame = -1;
    // The credits asked for on arrival are rolling: the start screen neither quits nor idles.
    bool m_rollingArrivalCredits = false;
    // Ok went down while that roll faded out: the file menu opens once the start screen is back.
    bool m_filesAfterArrivalCredits = false;

private:
    static inline bool s_creditsOnArrival = false;
    TitleSceneModel* EnsureModel();
    // Ok may open the file menu: no level is loading, a frame has passed, no menu shows.
    bool CanShowFileMenu();
    void Subscribe(TitleSceneModel* model, bool add);
};

// Where a chosen slot leads: a new game (an empty current slot) to the cinema with the preference at
// 0, a saved game to the world map.
void GoToChosenGame();

// Shows or hides the game's loading display, when there is one.
void DisplayLoading(bool show);
}
