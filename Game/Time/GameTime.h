// GameTime: the game's pausable clock. Game time follows the engine's scaled time while a level's
// gameplay runs and stands still while it is paused or no level manager exists, resuming where it
// stopped. The state is class-wide; the component only carries `m_ignorePause` and advances the
// clock from its Update. A query without a clock component finds one in the loaded scenes or makes
// "GameTime".
#pragma once

#include "ScriptEngine/EngineAssembly.h"

namespace Corvane::Speck
{
class GameTime : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(GameTime, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "GameTime")
public:
    void Awake();
    void Update() { UpdateTimes(); }

    static float get_gameTime();
    static float get_deltaTime();
    // The engine's fixed step, or 0 while the gameplay is paused.
    static float get_fixedDeltaTime();
    // The engine's fixed step, or 0 while a pause freezes the hero as well.
    static float get_tobbinFixedDeltaTime();
    // The fixed-update service's count of fixed steps; -1 without the locator or the service.
    static int32_t get_fixedFrameCount();
    // A coroutine that ends once `time` game seconds have passed (at once for 0 or less).
    static ScriptObject* WaitForGameSeconds(float time);

    // Advances the clock, at most once per engine frame.
    static void UpdateTimes();
    static void CheckInstance();

    static int32_t get_lastFrameUpdated() { return lastFrameUpdated; }
    static void set_lastFrameUpdated(int32_t value) { lastFrameUpdated = value; }

    static inline float m_gameTime = 0.0f;
    static inline float m_gameDeltaTime = 0.0f;
    static inline float m_deltaFromTime = 0.0f;
    static inline float m_timeLastFrame = 0.0f;
    static inline GameTime* m_instance = nullptr;
    static inline int32_t lastFrameUpdated = 0;

    bool m_ignorePause = false;
};
}
