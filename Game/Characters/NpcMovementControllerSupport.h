// Helpers the sources of NPCRigidbodyMovementController and
// NpcCharacterControllerMovementController share.
#pragma once

#include "Game/Characters/CharacterSheet.h"
#include "Game/Characters/Npc.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Kits/StateKit/StateKitFSM.h"

namespace Corvane::Speck
{
using StateWorks::StateKit::StateKitFSM;

// Gives an empty string for a missing enemy or sheet, so building a log message cannot fail on
// either.
inline std::string NpcCharacterName(Npc* npc)
{
    CharacterSheet* sheet = npc != nullptr ? npc->get_characterSheet() : nullptr;
    return sheet != nullptr ? Framework::Utf8(sheet->characterName) : std::string();
}

// False, with the warning, when the machine is missing.
inline bool NpcHasMachine(StateKitFSM* machine, Npc* npc)
{
    // A destroyed machine counts as missing too. The warning is repeated on each failing call, and
    // with no sheet it ends right after "on ", without a name.
    if (Framework::IsAlive(machine))
        return true;
    Framework::LogWarning(Framework::EngineTimePrefix() + "Missing StateKit FSM on " + NpcCharacterName(npc));
    return false;
}
}
