#include "Tests/Game/BundleData/BundlePlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <type_traits>

#include "Game/Characters/ProjectileManager.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Framework/Anim/TransitionRunner.h"
#include "Game/Framework/App/AppController.h"
#include "Game/Framework/App/LoadingIndicator.h"
#include "Game/Framework/App/NotificationBus.h"
#include "Game/Framework/App/PlaceHistory.h"
#include "Game/Framework/App/SceneTransitionPresenter.h"
#include "Game/Framework/AppStartup.h"
#include "Game/Framework/LoadingScreen.h"
#include "Game/Framework/Network/NetworkService.h"
#include "Game/Framework/NoModel.h"
#include "Game/Framework/ScreenOverlay.h"
#include "Game/Framework/UI/PanelTransitionEqualityComparer.h"
#include "Game/Input/VirtualGamepad.h"
#include "Game/Loading/LoadingDisplay.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Progress/LevelStatistics.h"
#include "Game/Progress/SpeckAchievementService.h"
#include "Game/Scripting/GhostActions.h"
#include "Game/Visuals/DarknessManager.h"
#include "Game/World/GameplayScenePresenter.h"
#include "Game/World/LootManager.h"
#include "Game/World/TobbinCamera.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/ComponentRequirements.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/gameobjects/ScriptComponentSupport.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/tags/TagManager.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/handheld/ScreenManager.h"
#include "Runtime/handheld/ScreenManagerIPhone.h"
#include "Runtime/serialize/AwakeQueue.h"
#include "Runtime/serialize/CopySerializedState.h"
#include "Tests/Game/Time/LevelFrames.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/SweepSettings.h"

namespace bundle_play
{
namespace
{
constexpr int kFrames = 3;
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BUNDLE_PLAY_INSTRUMENTED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BUNDLE_PLAY_INSTRUMENTED 1
#endif
// A case that plays longer than this hangs; the sanitizers' build runs some ten times slower.
#if defined(BUNDLE_PLAY_INSTRUMENTED)
constexpr long long kLongestPlayMs = 10000;
#else
constexpr long long kLongestPlayMs = 1000;
#endif

// Component cases read, woken and destroyed alone but not played, with the reason: what their
// play costs grows with the stored count, as the format allows, and no check of the class could
// tell a count of the data from a damaged one.
const struct
{
    const char* script;  // the script component's class
    const char* field;   // the case's field and value, as the case names them
    const char* reason;
} kNotPlayed[] = {
    {"StateKitFSM", "fsm.states.Array[].actionData.actionNames.Array huge",
     "a state of 65537 actions, each run every frame"},
};

const char* NotPlayedReason(const std::string& caseName)
{
    for (const auto& notPlayed : kNotPlayed)
    {
        const std::string script = std::string(" ScriptBehaviour ") + notPlayed.script + " (";
        const std::string field = std::string(") ") + notPlayed.field;
        if (caseName.find(script) != std::string::npos && caseName.size() >= field.size() &&
            caseName.compare(caseName.size() - field.size(), field.size(), field) == 0)
            return notPlayed.reason;
    }
    return nullptr;
}

// The game's and the kits' singletons and globals that scripts set as they wake, start or play.
template <typename Visit>
void ForEachGameGlobal(Visit&& visit)
{
    using namespace Corvane;
    using namespace Corvane::Speck;
    visit(GameTime::m_instance);
    visit(GameplayManager::instance);
    visit(FixedUpdateService::instance);
    visit(PrefabPool::m_instance);
    visit(ServiceLocator::INSTANCE);
    visit(Universe::instance);
    visit(EventBus::m_instance);
    visit(Audio::AudioManager::m_impl);
    visit(LoadingDisplay::instance);
    visit(LootManager::m_instance);
    visit(GameplayScenePresenter::instance);
    visit(NoModel::INSTANCE);
    visit(Network::NetworkService::m_impl);
    visit(ScreenOverlay::m_impl);
    visit(UI::PanelTransitionEqualityComparer::INSTANCE);
    visit(App::SceneTransitionPresenter::m_impl);
    visit(App::AppController::m_impl);
    visit(App::LoadingIndicator::m_impl);
    visit(App::PlaceHistory::m_impl);
    visit(App::NotificationBus::INSTANCE);
    visit(Corvane::Anim::TransitionRunner::m_impl);
    visit(LoadingScreen::m_impl);
    visit(VirtualGamepad::instance);
    visit(ScriptingPrefabs::m_instance);
    visit(SpeckAchievementService::m_instance);
    visit(LevelStatistics::instance);
    visit(ProjectileManager::m_instance);
    visit(Tobbin::m_instance);
    visit(DarknessManager::instance);
}

// Static data, which the collector scans: what the globals held before the sweep stays alive
// until it is put back.
constexpr size_t kMostGameGlobals = 64;
void* s_SavedGlobals[kMostGameGlobals];
bool s_SavedAppStarted = false;
level_frames::SavedLevelState s_SavedLevel;
Corvane::Speck::TobbinCamera* s_SavedCamera = nullptr;

void TakeGameGlobals()
{
    size_t index = 0;
    ForEachGameGlobal([&](auto& global) {
        if (index < kMostGameGlobals)
            s_SavedGlobals[index++] = static_cast<void*>(global);
    });
    EXPECT_LT(index, kMostGameGlobals);
    s_SavedAppStarted = AppStartup::appStarted;
    s_SavedLevel = level_frames::SavedLevelState::Take();
    s_SavedCamera = Corvane::Speck::TobbinCamera::get_instance();
}

void ClearGameGlobals()
{
    ForEachGameGlobal([](auto& global) { global = nullptr; });
    Corvane::Speck::TobbinCamera::set_instance(nullptr);
    AppStartup::appStarted = false;
    level_frames::SavedLevelState{}.Put();
}

void PutGameGlobals()
{
    size_t index = 0;
    ForEachGameGlobal([&](auto& global) {
        global = static_cast<std::remove_reference_t<decltype(global)>>(s_SavedGlobals[index++]);
    });
    AppStartup::appStarted = s_SavedAppStarted;
    s_SavedLevel.Put();
    Corvane::Speck::TobbinCamera::set_instance(s_SavedCamera);
}

// What a case logged while it played.
int s_Exceptions = 0;
int s_Errors = 0;
void CountLog(const std::string&, const std::string&, LogType type)
{
    if (type == LogType::Exception)
        ++s_Exceptions;
    else if (type == LogType::Error || type == LogType::Assert)
        ++s_Errors;
}

std::vector<InstanceID> GameObjectIDs()
{
    std::vector<InstanceID> ids;
    FindObjectsOfClassID(GameObject::kClassID, &ids, true);
    return ids;
}

// Every game object of the scene made since `before` goes; a parent takes its children along.
void DestroyGameObjectsSince(const std::vector<InstanceID>& before)
{
    const std::vector<InstanceID> after = GameObjectIDs();
    std::vector<InstanceID> made;
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(made));
    for (const InstanceID id : made)
    {
        Object* object = FindObjectInMap(id);
        if (object != nullptr && !object->IsPersistent())
            DestroyObjectImmediate(object, true);
    }
}

// The components the class, or the component's script, requires that the game object lacks are
// added first, as the game object the component was stored on has them (what cannot be added,
// an abstract class, is left out).
void AddRequiredComponents(GameObject& gameObject, ClassID classID, Component& component)
{
    std::string error;
    for (const ClassID required : GetRequiredComponentClasses(classID))
    {
        if (gameObject.CountDerivedComponents(required) == 0)
            AddComponent(gameObject, required, nullptr, &error);
    }
    if (!IsDerivedFrom(classID, ClassIDs::kScriptBehaviour))
        return;
    std::vector<ScriptClass*> requiredScripts;
    if (!ScriptComponents::GetRequiredComponents(ScriptComponents::GetScriptClass(component), requiredScripts))
        return;
    for (ScriptClass* required : requiredScripts)
    {
        if (required == nullptr)
            continue;
        const ClassID engineClassID = ClassNameToID(ScriptComponents::ClassName(required).c_str());
        if (engineClassID != kNoClassID && IsDerivedFrom(engineClassID, Component::kClassID))
        {
            if (gameObject.CountDerivedComponents(engineClassID) == 0)
                AddComponent(gameObject, engineClassID, nullptr, &error);
        }
        else
            AddComponent(gameObject, ClassIDs::kScriptBehaviour, required, &error);
    }
}

void CollectTransforms(Transform& transform, std::vector<Transform*>& output)
{
    output.push_back(&transform);
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        CollectTransforms(transform.GetChild(i), output);
}
}

// The screen of a player, made when the engine has none, with the window over it.
struct PlayScreen
{
    PlayScreen() : made(GetScreenManagerPtr() == nullptr)
    {
        if (made)
            CreateScreenManager();
        savedWidth = GetScreenState().currentWidth;
        savedHeight = GetScreenState().currentHeight;
        savedWindow = GetRenderManager().GetWindowRect();
        GetScreenState().currentWidth = 1920;
        GetScreenState().currentHeight = 1080;
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, 1920.0f, 1080.0f});
    }
    ~PlayScreen()
    {
        GetRenderManager().SetWindowRect(savedWindow);
        GetScreenState().currentWidth = savedWidth;
        GetScreenState().currentHeight = savedHeight;
        if (made)
            ReleaseScreenManager();
    }
    PlayScreen(const PlayScreen&) = delete;
    PlayScreen& operator=(const PlayScreen&) = delete;
    bool made;
    int32_t savedWidth = 0, savedHeight = 0;
    Rectf savedWindow;
};

// The frame's engine: a test clock, the time and delayed-call managers of the play, a screen,
// the level's managers out of the context while it lives.
struct ComponentPlay::Engine
{
    PlayScreen screen;
    ManualClock clock{100.0};
    ScopedManager<TimeManager> time{kTimeManagerSlot};
    ScopedManager<DelayedCallManager> calls{kDelayedCallManagerSlot};
    std::unique_ptr<ManagerContextGuard> managers;
};

ComponentPlay::ComponentPlay(StoredSweep::FieldSweep& sweep, const StoredSiblings& siblings)
    : m_Sweep(sweep), m_Siblings(siblings)
{
    m_Share = std::max<uint32_t>(1, SweepEnvironmentNumber("BRAMBLETON_STORED_SWEEP_PLAY_SHARE", 1));
    TakeGameGlobals();
    ClearGameGlobals();
    TagManager::ResetDefaults();
    m_Engine = std::make_unique<Engine>();
    m_Engine->time->ResetTime();
    m_Engine->managers = std::make_unique<ManagerContextGuard>();
    // The time manager's first frames start its clock; the cases' frames begin after them.
    ConsoleCapture console;
    PlayerLoop();
    PlayerLoop();
}

ComponentPlay::~ComponentPlay()
{
    ClearGameGlobals();
    m_Engine->managers.reset();
    m_Engine.reset();
    PutGameGlobals();
    TagManager::ResetDefaults();
}

void ComponentPlay::Use(ClassID classID, const std::vector<uint8_t>& bytes, std::vector<uint8_t>* woken)
{
    if (!IsDerivedFrom(classID, Component::kClassID))
    {
        StoredSweep::LoadWakeAndDestroy(classID, bytes, woken);
        return;
    }
    ++m_ComponentCases;
    if ((m_Sweep.RunningHash() >> 8) % m_Share != 0 || NotPlayedReason(m_Sweep.RunningCase()) != nullptr)
    {
        StoredSweep::LoadWakeAndDestroy(classID, bytes, woken);
        return;
    }
    ++m_Played;
    const auto start = std::chrono::steady_clock::now();
    Play(classID, bytes, woken);
    const long long took =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    if (took > m_SlowestMs)
    {
        m_SlowestMs = took;
        m_Slowest = m_Sweep.RunningCase();
    }
    EXPECT_LE(took, kLongestPlayMs) << "a component case played for " << took << " ms: " << m_Sweep.RunningCase();
}

void ComponentPlay::Play(ClassID classID, const std::vector<uint8_t>& bytes, std::vector<uint8_t>* woken)
{
    ConsoleCapture console;
    s_Exceptions = s_Errors = 0;
    SetLogTypeHook(&CountLog, false);
    const std::vector<InstanceID> before = GameObjectIDs();

    // The game object's other components as it was stored; its transform the stored one's copy
    // (a rect transform for an interface element), or the case's own, or a fresh one.
    const bool isTransform = IsDerivedFrom(classID, Transform::kClassID);
    const StoredSweep::StoredObject* stored = m_Sweep.RunningObject();
    const auto found = stored != nullptr ? m_Siblings.find(stored->name) : m_Siblings.end();
    static const std::vector<StoredSibling> kNone;
    const std::vector<StoredSibling>& siblings = found != m_Siblings.end() ? found->second : kNone;
    const bool storedTransform = std::any_of(siblings.begin(), siblings.end(), [](const StoredSibling& sibling) {
        return IsDerivedFrom(sibling.classID, Transform::kClassID);
    });
    GameObject* gameObject = isTransform || storedTransform ? CreateGameObjectWithComponents("Stored sweep", nullptr)
                                                            : CreateGameObjectWithTransform("Stored sweep");
    ASSERT_NE(gameObject, nullptr);
    const InstanceID gameObjectID = gameObject->GetInstanceID();
    const auto read = [](ClassID readClass, const std::vector<uint8_t>& readBytes) {
        auto* made = static_cast<Component*>(CreateObjectOfClass(readClass, 0, kMemBaseObject, kCreateObjectDefault));
        if (made != nullptr)
        {
            DynamicArray<uint8_t> data(kMemTempAlloc);
            data.assign(readBytes.data(), readBytes.data() + readBytes.size());
            ReadObjectFromMemory(*made, data, 0);
        }
        return made;
    };
    Component* component = read(classID, bytes);
    ASSERT_NE(component, nullptr);
    const InstanceID componentID = component->GetInstanceID();
    std::vector<Component*> components;
    // The transform comes first in the game object's list, as it is stored.
    if (isTransform)
    {
        gameObject->AddComponentInternalNoNotify(component);
        components.push_back(component);
    }
    for (const bool transforms : {true, false})
    {
        for (const StoredSibling& sibling : siblings)
        {
            const bool siblingIsTransform = IsDerivedFrom(sibling.classID, Transform::kClassID);
            if (siblingIsTransform != transforms || (siblingIsTransform && isTransform))
                continue;
            if (Component* made = read(sibling.classID, sibling.bytes))
            {
                gameObject->AddComponentInternalNoNotify(made);
                components.push_back(made);
            }
        }
    }
    AddRequiredComponents(*gameObject, classID, *component);
    if (!isTransform)
    {
        gameObject->AddComponentInternalNoNotify(component);
        components.push_back(component);
    }
    // As a loaded scene wakes its objects: every one held to its ranges first, then woken by
    // kind (bodies, then the other components, then the scripts in their order).
    AwakeQueue queue(kMemTempAlloc);
    for (Component* each : components)
        queue.Add(*each);
    queue.PersistentManagerAwakeFromLoad(kAwakeLoadedFromDisk);
    if (FindObjectInMap(gameObjectID) != nullptr)
        gameObject->UpdateSupportedMessages();
    // What the awakening left is what the sweep's check of the stored floats reads.
    if (woken != nullptr)
    {
        if (Object* awoken = FindObjectInMap(componentID))
        {
            DynamicArray<uint8_t> stored(kMemTempAlloc);
            WriteObjectToMemory(*awoken, stored, 0);
            woken->assign(stored.begin(), stored.end());
        }
    }

    for (int frame = 0; frame < kFrames; ++frame)
    {
        m_Engine->clock.Advance(level_frames::kFrame);
        PlayerLoop();
        CheckFinite(gameObjectID, isTransform, ClassIDToName(classID));
    }

    DestroyGameObjectsSince(before);
    // A component the game object no longer lists (taken off it by its own play) goes alone.
    if (Object* left = FindObjectInMap(componentID))
        DestroyObjectImmediate(left, true);
    SetLogTypeHook(nullptr, false);
    m_WithExceptions += s_Exceptions != 0 ? 1 : 0;
    m_WithErrors += s_Errors != 0 ? 1 : 0;
    ClearGameGlobals();
    GetTimeManager().SetTimeScale(1.0f);
}

void ComponentPlay::CheckFinite(InstanceID gameObjectID, bool skipOwnTransform, const char* className)
{
    auto* gameObject = dynamic_cast<GameObject*>(FindObjectInMap(gameObjectID));
    if (gameObject == nullptr)
        return;
    auto* own = static_cast<Transform*>(gameObject->GetTransformComponent());
    const std::string from = " from " + m_Sweep.RunningField();
    if (own != nullptr)
    {
        std::vector<Transform*> transforms;
        CollectTransforms(*own, transforms);
        for (Transform* transform : transforms)
        {
            if (transform == own && skipOwnTransform)
                continue;
            // A child that play places under a stored scale of the largest float lands at infinity by
            // plain arithmetic, which no check of the stored scale can hold for its children: reported.
            const bool child = transform != own;
            std::vector<std::string>& findings = child ? m_ChildrenNotFinite : m_NotFinite;
            const std::string which = className + std::string(child ? " child transform" : " transform");
            if (!IsFinite(transform->GetLocalPosition()) || !IsFinite(transform->GetPosition()))
                NoteNotFinite(findings, which + " position" + from);
            if (!IsFinite(transform->GetLocalRotation()) || !IsFinite(transform->GetRotation()))
                NoteNotFinite(findings, which + " rotation" + from);
            if (!IsFinite(transform->GetLocalScale()))
                NoteNotFinite(findings, which + " scale" + from);
        }
    }
    AABB bounds;
    if (!skipOwnTransform && CalculateWorldAABB(*gameObject, bounds) && !IsFinite(bounds))
        NoteNotFinite(m_NotFinite, className + std::string(" bounds") + from);
}

void ComponentPlay::NoteNotFinite(std::vector<std::string>& findings, const std::string& finding)
{
    if (std::find(findings.begin(), findings.end(), finding) == findings.end())
        findings.push_back(finding);
}

void ComponentPlay::PrintSummary() const
{
    std::printf("stored sweep: played %zu of %zu component cases (share 1 in %u), %zu with script exceptions, %zu "
                "with logged errors, slowest %lld ms%s%s\n",
                m_Played, m_ComponentCases, m_Share, m_WithExceptions, m_WithErrors, m_SlowestMs,
                m_Slowest.empty() ? "" : ": ", m_Slowest.c_str());
    for (const auto& notPlayed : kNotPlayed)
        std::printf("stored sweep: not played %s %s: %s\n", notPlayed.script, notPlayed.field, notPlayed.reason);
    for (const std::string& finding : m_ChildrenNotFinite)
        std::printf("stored sweep: a child play placed, not finite: %s\n", finding.c_str());
}
}
