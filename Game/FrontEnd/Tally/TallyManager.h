// TallyManager: starts the level tally's state machine (the component on its own object) when the
// hero reaches the level's end: the machine is enabled, the hero healed fully and the machine sent
// "FINISHED"; the machine's states, scene data, do the rest.
#pragma once

#include "Kits/StateKit/StateKitFSM.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class TallyManager : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(TallyManager, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "TallyManager")
public:
    void Awake() { tallyFsm = GetComponent<StateWorks::StateKit::StateKitFSM>(); }
    void OnEnable();
    void OnDisable();
    void HandleLevelEndReached() { StartTally(); }
    void StartTally();
    StateWorks::StateKit::StateKitFSM* get_tallyFsm() const { return tallyFsm; }

    // More than the largest int: the health controller heals only what is missing.
    static constexpr float kFullHeal = 2147483648.0f;

    StateWorks::StateKit::StateKitFSM* tallyFsm = nullptr;
};
}
