/*
 * Runs the level's shared pause state and play clock. Awake publishes the instance with an
 * unpaused record, then Start calls Init, which subscribes to PauseEvent and makes the two
 * managers. Each pause event replaces the stored record, which Update and the static pause queries
 * read. OnDestroy withdraws the instance and the subscription.
 */
#include "Game/Level/GameplayManager.h"

#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Level/ILevelLootManager.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace
{
void HandlePause(ScriptObject* target, ScriptObject* record)
{
    // The casts are unchecked: Init registers this function for PauseEvent with the manager as its
    // target, and it must not be registered otherwise.
    static_cast<GameplayManager*>(target)->OnPauseEvent(static_cast<PauseEvent*>(record));
}

bool BothFlags(const PauseEvent* pause)
{
    // A missing record counts as not paused. A record with paused true and pauseTobbin false also
    // gives false.
    return pause != nullptr && pause->get_paused() && pause->get_pauseTobbin();
}
}

void GameplayManager::Awake()
{
    instance = this;
    // Gives readers a record before the first pause event arrives.
    set_pauseData(ScriptNew<PauseEvent>(false, false));
    RevazErevav::Time::set_timeScale(1.0f);
    RevazErevav::Application::set_targetFrameRate(60);
}

void GameplayManager::Init()
{
    EventBus::get_instance()->AddListener<PauseEvent>(EventBusHandler::Make(&HandlePause, this));
    InstantiateLootManager();
    InstantiateProjectileManager();
    RevazErevav::Time::set_timeScale(1.0f);
    // A frame that took 0.2 s therefore adds only 0.05 s to the play time at time scale 1.
    RevazErevav::Time::set_maximumDeltaTime(0.05f);
    m_timeUnpausedThisSession = 0.0f;
}

void GameplayManager::InstantiateLootManager()
{
    RevazErevav::Object* copy = nullptr;
    ILevelLootManager* loot = nullptr;
    if (Framework::IsAlive(m_lootManagerPrefab))
    {
        copy = RevazErevav::Object::Instantiate(m_lootManagerPrefab, RevazErevav::Vector3(0.0f, 0.0f, 0.0f),
                                                RevazErevav::Quaternion::get_identity());
        loot = dynamic_cast<ILevelLootManager*>(copy);
    }
    // Covers two cases: no live prefab, where copy is null too, and a copy that does not implement
    // ILevelLootManager.
    if (loot == nullptr)
    {
        // A prefab of another class still made a copy: it goes, so the level holds no stray
        // object at the origin in place of its loot manager.
        if (auto* stray = ScriptCastTo<RevazErevav::Component>(copy))
            RevazErevav::Object::Destroy(stray->get_gameObject());
        Framework::LogWarning(Framework::RealTimeStamp() +
                              " Missing LootManagerPrefab.");
        return;
    }
    // The interface has no transform, so the copy itself is used. The prefab field is a
    // ScriptBehaviour, which makes the static cast hold for its copy.
    RevazErevav::Transform* transform = static_cast<RevazErevav::ScriptBehaviour*>(copy)->get_transform();
    transform->set_parent(get_transform());
    transform->set_localScale(RevazErevav::Vector3(1.0f, 1.0f, 1.0f));
    // Comes last, so the loot manager starts with its parent and scale settled.
    loot->Init();
}

void GameplayManager::InstantiateProjectileManager()
{
    if (!Framework::IsAlive(m_projectileManagerPrefab))
    {
        Framework::LogWarning(Framework::RealTimeStamp() +
                              " Missing ProjectileManagerPrefab.");
        return;
    }
    auto* copy = ScriptCastTo<RevazErevav::ScriptBehaviour>(RevazErevav::Object::Instantiate(
        m_projectileManagerPrefab, RevazErevav::Vector3(0.0f, 0.0f, 0.0f), RevazErevav::Quaternion::get_identity()));
    copy->get_transform()->set_parent(get_transform());
    copy->get_transform()->set_localScale(RevazErevav::Vector3(1.0f, 1.0f, 1.0f));
}

void GameplayManager::Exit()
{
    // Must name the same function and target as the AddListener call in Init.
    EventBus::get_instance()->RemoveListener<PauseEvent>(EventBusHandler::Make(&HandlePause, this));
}

void GameplayManager::OnDestroy()
{
    // Awake overwrites the instance, so a newer manager may hold it by now; its registration must
    // survive the end of this one.
    if (instance == this)
        instance = nullptr;
    Exit();
}

void GameplayManager::Update()
{
    // Only a pause with both flags stops the clock. During a pause with paused alone the time
    // still counts.
    if (!BothFlags(m_isPaused))
        m_timeUnpausedThisSession += RevazErevav::Time::get_deltaTime();
}

void GameplayManager::set_pauseData(PauseEvent* value)
{
    if (value == nullptr)
        Framework::LogError(Framework::RealTimeInBraces() +
                            "Received null PauseEvent. Weird...");
    m_isPaused = value;
}

GameplayManager* GameplayManager::get_instance()
{
    // The static pointer can outlast the engine object, so a destroyed manager is reported as
    // null.
    return instance != nullptr && Framework::IsAlive(instance) ? instance : nullptr;
}

bool GameplayManager::IsGameplayPaused()
{
    const GameplayManager* manager = get_instance();
    // With paused true and pauseTobbin false this gives true, while IsTobbinPaused gives false.
    return manager != nullptr && manager->m_isPaused != nullptr && manager->m_isPaused->get_paused();
}

bool GameplayManager::IsTobbinPaused()
{
    const GameplayManager* manager = get_instance();
    return manager != nullptr && BothFlags(manager->m_isPaused);
}
}

SCRIPT_MEMBERS(Corvane::Speck::GameplayManager)
{
    SCRIPT_STATIC_FIELD(instance).Private();
    SCRIPT_FIELD(dialogueManager);
    SCRIPT_FIELD(m_lootManagerPrefab);
    SCRIPT_FIELD(m_projectileManagerPrefab);
    // Run state, left out of serialization: Awake makes the first record and Init zeroes the play
    // time.
    SCRIPT_FIELD(m_isPaused).Private().NotSerialized();
    SCRIPT_FIELD(m_timeUnpausedThisSession).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(Init);
    SCRIPT_METHOD(InstantiateLootManager);
    SCRIPT_METHOD(InstantiateProjectileManager);
    SCRIPT_METHOD(Exit);
    SCRIPT_METHOD(OnPauseEvent);
    SCRIPT_METHOD(get_pauseData);
    SCRIPT_METHOD(set_pauseData);
    SCRIPT_METHOD(get_TimeUnpausedThisSession);
    SCRIPT_METHOD(get_instance);
    SCRIPT_METHOD(set_instance);
}
