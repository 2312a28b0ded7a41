// Development aids that sit in scenes beside the game: the cheat component with its held
// soft-reset chord and the testers' cheats, a key that announces a level-scripting signal, the
// framework started for a scene opened on its own, and splash components that react to any key
// or touch. They read the keyboard, the pointer and the controller kit directly, not the game's
// buttons.
#pragma once

#include "Game/Framework/FrameworkSupport.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Input.h"

namespace Corvane::Speck
{
// Any key, mouse button or touch went down this frame.
bool AnyPressThisFrame();

class CheatScript : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CheatScript, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "CheatScript")
public:
    // Seconds of real time the chord must be held before the title loads.
    static constexpr float kSoftResetSeconds = 3.0f;

    void Start();
    void Update() { CheckForSoftReset(); }
    // Backslash; or the active controller's two triggers, two bumpers and two stick buttons at
    // once; or left control, left shift, left alt and R together.
    bool get_softResetInput();
    // Counts the chord's held time in unscaled seconds (so a pause does not stop it) and loads
    // the title once it reaches three; a frame without the chord starts the count again.
    void CheckForSoftReset();

    void ResetGame();
    // Logs "Killing all Npcs." and starts the death of every active enemy or villager, in the
    // engine's find order.
    void KillAllNpcs();
    // Marks every villager of the game data as found in its level's saved record (in memory; no
    // save file is written). Villagers whose world and level match no level are skipped.
    void UnlockAllVillagers();
    // Raises the hero's highest form up to 3, awards "evolve" and levels the hero up; listeners
    // of enemy deaths refresh in every case.
    void CheatLevelTobbin();
    void Cheats() {}
    void DisplayStaticColliders() {}

    float m_resetInputTime = 0.0f;
};

class AnnounceEventIdOnKeyCode : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(AnnounceEventIdOnKeyCode, RevazErevav::ScriptBehaviour, kGameAssemblyName,
                                   "Corvane.Speck", "AnnounceEventIdOnKeyCode")
public:
    AnnounceEventIdOnKeyCode() : m_eventIdToAnnounce(Framework::Text("DebugEventId")) {}
    // A missing or empty id raises nothing.
    void Update();

    RevazErevav::KeyCode m_keyToPress = static_cast<RevazErevav::KeyCode>(46);
    ScriptString* m_eventIdToAnnounce = nullptr;
};

class RestartOnAnyKey : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(RestartOnAnyKey, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "RestartOnAnyKey")
public:
    // The title returns no sooner than a second after the first press and no sooner than
    // `m_minTime` into the scene; later presses change nothing.
    void Update();

    float m_minTime = 3.0f;
    RevazErevav::GameObject* m_fadeOutEffect = nullptr;
    bool m_buttonPressed = false;
};
}

namespace Corvane::Speck::Tests
{
class ButtonInputTest : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ButtonInputTest, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck.Tests",
                 "ButtonInputTest")
public:
    void Update() {}
};
}

// Starts the application framework when its scene was opened without the start-up scene.
class AutoLoadInit : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(AutoLoadInit, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "AutoLoadInit")
public:
    void Awake();
};

class DestroyOnTouch : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(DestroyOnTouch, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "DestroyOnTouch")
public:
    void Update();
};

class LoadLevel1OnTouch : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(LoadLevel1OnTouch, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "LoadLevel1OnTouch")
public:
    void Update();
};
