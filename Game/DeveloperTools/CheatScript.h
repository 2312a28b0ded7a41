// The cheat component: its held soft-reset chord and the testers' cheats. It reads its keys
// through ButtonInput's key reads and the controller kit's active device directly, not the
// game's buttons.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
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
}
