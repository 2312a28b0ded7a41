// The gameplay scene: GameplayScenePresenter starts a level. It places the hero, loads the level's
// own scene on top of the gameplay scene and, once that is loaded and its Universe exists,
// initialises the universe, the game camera and the hero; afterwards every update lets the pause
// menu open on its buttons. A developer start override in the player preferences names another scene and spot,
// honoured only in a development build, for a scene in the build and a spot that is a number, once.
// A level already in the gameplay scene (a developer's test level) is played where it is.
// While the level's scene loads, the view is held dark: a camera over every other clears the
// frame to black, so no frame shows the game camera's bare backdrop under the HUD before the room;
// the level's initialisation takes it away.
#pragma once

#include <utility>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/ScenePresenter.h"

namespace RevazErevav
{
class AsyncOperation;
class Camera;
}

namespace Corvane::Speck
{
class LevelData;

class GameplayScenePresenter : public ScenePresenter
{
    SCRIPT_CLASS(GameplayScenePresenter, ScenePresenter, kGameAssemblyName, "Corvane.Speck", "GameplayScenePresenter")
public:
    // The preferences of the developer start override.
    static constexpr const char* kDebugStartEnabled = "debugStartEnabled";
    static constexpr const char* kDebugStartScene = "debugStartScene";
    static constexpr const char* kDebugStartX = "debugStartXPosition";
    static constexpr const char* kDebugStartY = "debugStartYPosition";

    // The loading display stands above the play areas: the game's start-up installs how it is
    // hidden once the level is in (Game/FrontEnd/GameFaces.cpp; nothing before), and returns the
    // call it replaces.
    using HideLoadingDisplay = void (*)();
    static HideLoadingDisplay set_loadingDisplayHide(HideLoadingDisplay hide)
    {
        return std::exchange(s_hideLoadingDisplay, hide);
    }

    // The pause menu stands above the play areas and reads its own buttons, opening and closing:
    // the game's start-up installs how it opens when asked (nothing before), which every update
    // after the level's initialisation calls, and returns the call it replaces.
    using OpenPauseMenuIfAsked = void (*)();
    static OpenPauseMenuIfAsked set_pauseMenuOpener(OpenPauseMenuIfAsked open)
    {
        return std::exchange(s_openPauseMenuIfAsked, open);
    }

    static GameplayScenePresenter* get_instance() { return instance; }
    static void set_instance(GameplayScenePresenter* value) { instance = value; }

    // Registers when the start-up scene started the application; otherwise asks for it instead.
    void Awake();
    void Start();
    void Update();
    // Takes the dark cover away, should the scene go before its level is in.
    void OnDestroy() override;

    bool get_inCinematic() const { return m_inCinematic; }
    // A different value is stored, then every handler hears it; the same value changes nothing.
    void set_inCinematic(bool value);
    // Handlers take the new flag: (const CvCallback&, bool).
    void add_ShowingCinematic(CvCallback* handler) { ShowingCinematic.push_back(handler); }
    void remove_ShowingCinematic(CvCallback* handler) { RemoveLastSame(ShowingCinematic, handler); }

    // The override asked for ("debugStartEnabled" is 1) in a development build.
    bool get_isDebug();
    ScriptString* get_currentLevelId();
    LevelData* get_currentLevel();

    void InstantiateTobbin();
    void InstantiateUniverse();
    void InitGameplayStuff();
    void DestroyLoading();

    bool get_gameplayInitted() const { return m_gameplayInitted; }
    // A black cover over the whole view, above every camera, until ReleaseView; twice makes one.
    void HoldViewDark();
    // The cover, if there is one, is off at once and goes.
    void ReleaseView();
    // Above the game's cameras (the interface's stand at about 1).
    static constexpr float kDarkCoverDepth = 100.0f;

    bool m_inCinematic = false;
    bool m_gameplayInitted = false;
    RevazErevav::AsyncOperation* m_asyncLevelLoading = nullptr;
    // The level was already in the gameplay scene at Start; nothing was loaded.
    bool m_levelInScene = false;
    CvCallbackList ShowingCinematic;
    static inline GameplayScenePresenter* instance = nullptr;
    // The black cover while the level's scene loads.
    RevazErevav::Camera* m_darkCover = nullptr;

private:
    static inline HideLoadingDisplay s_hideLoadingDisplay = nullptr;
    static inline OpenPauseMenuIfAsked s_openPauseMenuIfAsked = nullptr;
    static void HideLoading();
    void LoadLevelScene(ScriptString* sceneName);
};
}
