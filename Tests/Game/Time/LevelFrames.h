// A fixture for the level's frame: objects made by the test, run through the player loop on a test
// clock, frames of a thirtieth of a second unless asked otherwise. It puts back the clock's,
// the level manager's, the fixed-step service's, the pool's, the locator's and the universe's
// registrations and destroys every game object the test left.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Presentation/PrefabPool.h"
#include "Game/Time/FixedUpdateService.h"
#include "Game/Time/GameTime.h"
#include "Game/World/Universe.h"
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/player/PlayerLoop.h"
#include "ScriptEngine/Time.h"
#include "Tests/Game/Framework/FrameworkLevels.h"
#include "Tests/Game/GameTestEngine.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/Support/ManagerContextGuard.h"

namespace level_frames
{
constexpr double kFrame = 1.0 / 30.0;

// The class-wide state the level's frame keeps.
struct SavedLevelState
{
    Corvane::Speck::GameTime* clock = nullptr;
    float gameTime = 0.0f, delta = 0.0f, offset = 0.0f, lastFrameTime = 0.0f;
    int32_t lastFrame = 0;
    Corvane::Speck::GameplayManager* manager = nullptr;
    Corvane::Speck::FixedUpdateService* service = nullptr;
    Corvane::Speck::PrefabPool* pool = nullptr;
    ServiceLocator* locator = nullptr;
    Corvane::Speck::Universe* universe = nullptr;

    static SavedLevelState Take()
    {
        using Corvane::Speck::GameTime;
        return SavedLevelState{GameTime::m_instance,
                               GameTime::m_gameTime,
                               GameTime::m_gameDeltaTime,
                               GameTime::m_deltaFromTime,
                               GameTime::m_timeLastFrame,
                               GameTime::lastFrameUpdated,
                               Corvane::Speck::GameplayManager::instance,
                               Corvane::Speck::FixedUpdateService::instance,
                               Corvane::Speck::PrefabPool::m_instance,
                               ServiceLocator::INSTANCE,
                               Corvane::Speck::Universe::instance};
    }
    void Put() const
    {
        using Corvane::Speck::GameTime;
        GameTime::m_instance = clock;
        GameTime::m_gameTime = gameTime;
        GameTime::m_gameDeltaTime = delta;
        GameTime::m_deltaFromTime = offset;
        GameTime::m_timeLastFrame = lastFrameTime;
        GameTime::lastFrameUpdated = lastFrame;
        Corvane::Speck::GameplayManager::instance = manager;
        Corvane::Speck::FixedUpdateService::instance = service;
        Corvane::Speck::PrefabPool::m_instance = pool;
        ServiceLocator::INSTANCE = locator;
        Corvane::Speck::Universe::instance = universe;
    }
};

class LevelFramesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Time->ResetTime();
        m_Saved = SavedLevelState::Take();
        SavedLevelState{}.Put();
        m_Managers = std::make_unique<ManagerContextGuard>();
        // The time manager's first frames start its clock; the test's frames begin after them.
        RunFrame(0.0);
        RunFrame(0.0);
    }

    void TearDown() override
    {
        FrameworkTests::DestroyFrameworkObjects();
        // What the level's objects listened for, they stopped listening for as they went.
        EXPECT_FALSE(EventBus::get_instance()->HasEntry(ScriptClassOf<PauseEvent>()));
        EXPECT_FALSE(EventBus::get_instance()->HasEntry(ScriptClassOf<RoomChangeEvent>()));
        m_Managers.reset();
        m_Saved.Put();
    }

    void RunFrame(double seconds = kFrame)
    {
        m_Clock.Advance(seconds);
        ASSERT_TRUE(PlayerLoop());
    }
    void RunFrames(int count, double seconds = kFrame)
    {
        for (int i = 0; i < count; ++i)
            RunFrame(seconds);
    }

    static RevazErevav::GameObject* Object(const char* name)
    {
        return ScriptNew<RevazErevav::GameObject>(Framework::Text(name));
    }

    // The level's manager, awake; its Start runs in the next frame.
    Corvane::Speck::GameplayManager* MakeManager()
    {
        return Object("GameplayManager")->AddComponent<Corvane::Speck::GameplayManager>();
    }

    struct EngineStarted
    {
        EngineStarted() { StartGameTestEngine(); }
    } m_Engine;
    ManualClock m_Clock{100.0};
    ScopedManager<TimeManager> m_Time{kTimeManagerSlot};
    ScopedManager<DelayedCallManager> m_Calls{kDelayedCallManagerSlot};

private:
    // Static data, which the collector scans: a fixture lives in memory it does not, and a clock or
    // keeper held only there would be collected before it is put back.
    static inline SavedLevelState m_Saved;
    std::unique_ptr<ManagerContextGuard> m_Managers;
};
}
