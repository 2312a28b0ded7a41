#include "Game/World/GameplayScenePresenter.h"

#include <cmath>
#include <utility>

#include "Game/Characters/Tobbin.h"
#include "Game/Framework/AppStartup.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/MBView.h"
#include "Game/Framework/ScenePresenter.h"
#include "Game/Framework/StoredFloatPreference.h"
#include "Game/Presentation/Loading.h"
#include "Game/Progress/GameDataService.h"
#include "Game/Progress/LevelData.h"
#include "Game/Progress/SaveService.h"
#include "Game/World/GameplaySceneModel.h"
#include "Game/World/GameplaySceneView.h"
#include "Game/World/TobbinCamera.h"
#include "Game/World/Universe.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/AsyncOperation.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/PlayerPrefs.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
ScriptString* Pref(const char* key)
{
    return Framework::Text(key);
}

// "Assets/Levels/Cave1.darev" names the scene "Cave1".
std::string SceneOfPath(const std::string& path)
{
    const size_t slash = path.rfind('/');
    std::string scene = slash == std::string::npos ? path : path.substr(slash + 1);
    for (size_t at = scene.find(".darev"); at != std::string::npos; at = scene.find(".darev"))
        scene.erase(at, 6);
    return scene;
}
}

void GameplayScenePresenter::Awake()
{
    if (!AppStartup::get_appStarted())
    {
        SE::Application::LoadLevel(0);
        return;
    }
    instance = this;
    ScenePresenter::Awake();
}

void GameplayScenePresenter::Start()
{
    if (get_Model() == nullptr)
        set_Model(ScriptNew<GameplaySceneModel>());
    // A level placed in the gameplay scene itself (a developer's test level) brings its own hero
    // and universe: it is played where it is, and nothing else is loaded over it.
    if (Framework::IsAlive(Universe::get_instance()))
    {
        Framework::LogInfo("GameplayScenePresenter found a level in the gameplay scene. Playing it.");
        m_levelInScene = true;
        return;
    }
    // Without a level in the database there is no start and no scene to load.
    if (get_currentLevel() == nullptr)
    {
        Framework::LogWarning("GameplayScenePresenter: no level \"" + Framework::Utf8(get_currentLevelId()) +
                              "\" to start.");
        return;
    }
    InstantiateTobbin();
    InstantiateUniverse();
    // The level's scene comes in a later frame: until it is placed, no frame shows the bare backdrop.
    if (m_asyncLevelLoading != nullptr)
        HoldViewDark();
}

void GameplayScenePresenter::OnDestroy()
{
    ReleaseView();
    ScenePresenter::OnDestroy();
}

void GameplayScenePresenter::HoldViewDark()
{
    if (Framework::IsAlive(m_darkCover))
        return;
    // A camera over every other that draws no layer and clears to black: what the cameras below
    // draw, and what they see, stays as it is, but the frame shows black.
    auto* cover = ScriptNew<SE::GameObject>(Framework::Text("LevelLoadingCover"));
    m_darkCover = cover->AddComponent<SE::Camera>();
    m_darkCover->set_clearFlags(SE::CameraClearFlags::SolidColor);
    m_darkCover->set_backgroundColor(SE::Color(0.0f, 0.0f, 0.0f, 1.0f));
    m_darkCover->set_cullingMask(0);
    m_darkCover->set_depth(kDarkCoverDepth);
}

void GameplayScenePresenter::ReleaseView()
{
    if (!Framework::IsAlive(m_darkCover))
    {
        m_darkCover = nullptr;
        return;
    }
    // Off at once, so this very frame shows what is below; the object goes at the frame's end.
    m_darkCover->set_enabled(false);
    SE::Object::Destroy(m_darkCover->get_gameObject());
    m_darkCover = nullptr;
}

void GameplayScenePresenter::set_inCinematic(bool value)
{
    if (value == m_inCinematic)
        return;
    m_inCinematic = value;
    RaiseEvent<bool>(ShowingCinematic, value);
}

bool GameplayScenePresenter::get_isDebug()
{
    const int32_t enabled = SE::PlayerPrefs::GetInt(Pref(kDebugStartEnabled), 0);
    Framework::LogInfo("Checking to see if we are in debug mode. Key should be 1 for debug: " + std::to_string(enabled));
    // Only a development build starts where the preferences say; a player's build ignores them.
    return enabled == 1 && SE::Debug::get_isDebugBuild();
}

ScriptString* GameplayScenePresenter::get_currentLevelId()
{
    SaveService* save = Framework::Required(SaveService::Find());
    return Framework::Required(save->get_levelData())->get_currentLevelId();
}

LevelData* GameplayScenePresenter::get_currentLevel()
{
    GameDataService* data = Framework::Required(GameDataService::Find());
    return Framework::Required(data->get_levelDatabase())->GetLevelData(get_currentLevelId());
}

void GameplayScenePresenter::InstantiateTobbin()
{
    auto* view = GetComponentInChildren<GameplaySceneView>();
    if (!Framework::IsAlive(view) || !Framework::IsAlive(view->get_tobbinPrefab()))
        return;
    auto* hero = ScriptCastTo<Tobbin>(SE::Object::Instantiate(view->get_tobbinPrefab()));
    if (hero == nullptr)
        return;
    const SE::Vector2 start = Framework::Required(get_currentLevel())->get_startPosition();
    float x = start.x, y = start.y;
    if (get_isDebug())
    {
        x = Framework::StoredFloatPreference(kDebugStartX, start.x);
        y = Framework::StoredFloatPreference(kDebugStartY, start.y);
        // A spot that is no number would put the hero, and the camera following him, nowhere.
        if (!std::isfinite(x) || !std::isfinite(y))
        {
            Framework::LogWarning("GameplayScenePresenter: the developer start spot is no place; starting at the "
                                  "level's start.");
            x = start.x;
            y = start.y;
        }
    }
    hero->get_transform()->set_position(SE::Vector3(x, y, 0.0f));
}

void GameplayScenePresenter::LoadLevelScene(ScriptString* sceneName)
{
    m_asyncLevelLoading = SE::Application::LoadLevelAdditiveAsync(sceneName);
}

void GameplayScenePresenter::InstantiateUniverse()
{
    ScriptString* levelScene = Framework::Required(get_currentLevel())->m_preloadedSceneName;
    const bool wanted = SE::PlayerPrefs::GetInt(Pref(kDebugStartEnabled), 0) == 1;
    if (get_isDebug())
    {
        const std::string path = Framework::Utf8(SE::PlayerPrefs::GetString(Pref(kDebugStartScene), levelScene));
        Framework::LogInfo("GameplayScenePresenter is in debug mode. Going to load scene " + path);
        SE::PlayerPrefs::SetInt(Pref(kDebugStartEnabled), 0);
        LoadLevelScene(Framework::Text(SceneOfPath(path)));
        if (m_asyncLevelLoading != nullptr)
            return;
        // A scene the build does not hold would leave the level waiting for good.
        Framework::LogWarning("GameplayScenePresenter: the scene " + path +
                              " is not in the build; loading the level's scene instead.");
    }
    else if (wanted)
        // The override applies to one start, also when this build does not honour it.
        SE::PlayerPrefs::SetInt(Pref(kDebugStartEnabled), 0);
    Framework::LogInfo("GameplayScenePresenter is in normal mode. Going to load scene " + Framework::Utf8(levelScene));
    LoadLevelScene(levelScene);
}

void GameplayScenePresenter::Update()
{
    if (!m_gameplayInitted)
    {
        const bool loaded = m_levelInScene || (m_asyncLevelLoading != nullptr && m_asyncLevelLoading->get_isDone());
        if (Framework::IsAlive(Universe::get_instance()) && loaded)
        {
            InitGameplayStuff();
            m_asyncLevelLoading = nullptr;
        }
        return;
    }
    if (s_openPauseMenuIfAsked != nullptr)
        s_openPauseMenuIfAsked();
}

void GameplayScenePresenter::HideLoading()
{
    if (s_hideLoadingDisplay != nullptr)
        s_hideLoadingDisplay();
}

void GameplayScenePresenter::InitGameplayStuff()
{
    if (!m_gameplayInitted)
    {
        ReleaseView();
        Framework::Required(Universe::get_instance())->Init();
        if (TobbinCamera* camera = TobbinCamera::get_instance())
            camera->Init();
        HideLoading();
        if (Tobbin* hero = Tobbin::get_instance())
            hero->Init();
        m_gameplayInitted = true;
    }
    HideLoading();
}

void GameplayScenePresenter::DestroyLoading()
{
    auto* loading = CvUtils::FindObjectOfType<Loading>();
    if (!Framework::IsAlive(loading))
        return;
    Framework::LogInfo(std::to_string(SE::Time::get_frameCount()) + " Found to find Loading script.");
    SE::Object::Destroy(loading->get_gameObject());
}
}

SCRIPT_MEMBERS(Corvane::Speck::GameplayScenePresenter)
{
    SCRIPT_STATIC_FIELD(instance).Private();
    SCRIPT_FIELD(m_inCinematic).Private();
    SCRIPT_FIELD(m_gameplayInitted).Private().NotSerialized();
    SCRIPT_FIELD(m_asyncLevelLoading).Private().NotSerialized();
    SCRIPT_FIELD(m_levelInScene).Private().NotSerialized();
    SCRIPT_FIELD(m_darkCover).Private().NotSerialized();
    SCRIPT_METHOD(get_instance);
    SCRIPT_METHOD(set_instance);
    SCRIPT_METHOD(get_inCinematic);
    SCRIPT_METHOD(set_inCinematic);
    SCRIPT_METHOD(add_ShowingCinematic);
    SCRIPT_METHOD(remove_ShowingCinematic);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(get_isDebug);
}
