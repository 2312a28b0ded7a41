// The cinema scene: full-screen picture cards, each faded in over the one before (one unit of alpha
// a second), shown for a fixed time, the last faded out before the place changes. After the idle
// title (preference "_showCinematicDueToStartScreenIdle" 1, or absent) it goes back to the title;
// as a new game's intro (0) it makes the first level current and goes to gameplay. The skip control
// and Cancel fade the card on show out and leave at once.
#pragma once

#include "Game/Framework/NoModel.h"
#include "Game/Framework/PresenterTypes.h"
#include "Game/Framework/ScenePresenter.h"
#include "Game/FrontEnd/CinemaSceneView.h"
#include "Kits/InterfaceToolkit/UI/UITexture.h"

namespace Corvane::Speck::Cinema
{
class CinemaScenePresenter : public PresenterTypes<ScenePresenter, NoModel, CinemaSceneView>
{
    SCRIPT_CLASS(CinemaScenePresenter, ScenePresenter, kGameAssemblyName, "Corvane.Speck.Cinema",
                 "CinemaScenePresenter")
public:
    void Start();
    void Update();
    void OnEnable();
    void OnDisable();
    void StartSkip();
    void GoToNextScene();

    int32_t get_currentCard() const { return currentCard; }
    float get_elapsedTime() const { return elapsedTime; }
    float get_totalTime() const { return totalTime; }
    bool get_transitioningCards() const { return transitioningCards; }

    bool forceToTitleScreen = false;
    // The title this story returns to opens on the credits roll (the ending's story).
    bool m_creditsAtTitle = false;
    float m_secondsForEachCard = 10.0f;
    bool isSkipping = false;
    bool m_goBackToTitleScene = false;
    int32_t currentCard = 0;
    float elapsedTime = 0.0f;
    float totalTime = 0.0f;
    bool transitioningCards = false;

private:
    void ShowCard();
    bool SkipAsked() const;
    int32_t CardCount();
    UITexture* Card(int32_t index);
    static float AlphaOf(UITexture* card);
    static void SetCardAlpha(UITexture* card, float alpha);
};
}
