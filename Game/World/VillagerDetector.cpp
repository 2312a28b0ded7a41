/*
 * Runs the detector's check as a coroutine written as a small state machine: DetectLostVillager
 * resumes in the state that its last Yield named. CheckForVillager clears the earlier answer and
 * stops the earlier run before starting a new one, so a single check at a time drives the detected
 * flag. The hero's death cancels the run.
 */
#include "Game/World/VillagerDetector.h"

#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/Doodads/LostVillager.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/World/DetectorSupport.h"
#include "Game/World/SpeckRoom.h"
#include "Game/World/Universe.h"
#include "ScriptEngine/YieldInstructions.h"

namespace Corvane::Speck
{
namespace
{
bool HeroHasLanded()
{
    Tobbin* hero = Tobbin::get_instance();
    TobbinMovementController* movement = hero != nullptr ? hero->get_tobbinMovementController() : nullptr;
    return movement != nullptr && movement->get_controller() != nullptr && movement->get_controller()->get_hitBelow();
}

// Waits for the hero to land, 0.25 s more, then shows the answer for 2.5 s when the active room's
// lost villager is still lost.
bool DetectLostVillager(FrameworkRoutine& routine)
{
    auto* detector = static_cast<VillagerDetector*>(routine.self);
    switch (routine.state)
    {
    case 0:
        // Yielding back to state 0 repeats the landing test on the next frame, with no time limit.
        if (!HeroHasLanded())
            return routine.Yield(0, nullptr);
        return routine.Yield(1, ScriptNew<RevazErevav::WaitForSeconds>(VillagerDetector::kLandedDelay));
    case 1:
    {
        // Looked up after the delay, so the room examined is the one active by then; without a
        // universe, room or villager the run ends with nothing shown.
        Universe* universe = Universe::get_instance();
        SpeckRoom* room = universe != nullptr ? universe->get_activeRoom() : nullptr;
        LostVillager* villager = room != nullptr ? room->GetComponentInChildren<LostVillager>() : nullptr;
        if (villager == nullptr || villager->get_isFound())
            return false;
        detector->SetDetected(true);
        PlayDetectedSound(detector->m_detectorAudio);
        return routine.Yield(2, ScriptNew<RevazErevav::WaitForSeconds>(VillagerDetector::kShowSeconds));
    }
    case 2:
        detector->SetDetected(false);
        return false;
    default:
        return false;
    }
}
}

void VillagerDetector::CheckForVillager()
{
    if (!m_detectorActive)
        return;
    SetDetected(false);
    StopAllCoroutines();
    StartCoroutine(FrameworkRoutine::Make(&DetectLostVillager, this));
}

// A stopped run no longer reaches state 2, which would have cleared the flag, so it is cleared
// here.
void VillagerDetector::HandleTobbinDeath(ScriptObject*)
{
    StopAllCoroutines();
    SetDetected(false);
}
}

SCRIPT_MEMBERS(Corvane::Speck::VillagerDetector) {}
