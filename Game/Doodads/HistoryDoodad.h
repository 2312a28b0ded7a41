// The base of objects that remember across visits that they were used: the save service's doodad
// history keeps a record per doodad id, and one used for good stays away on later visits.
#pragma once

#include "Game/DoodadBase/Doodad.h"

namespace Corvane::Speck
{
class HistoryDoodad : public Doodad
{
    SCRIPT_CLASS(HistoryDoodad, Doodad, kGameAssemblyName, "Corvane.Speck", "HistoryDoodad")
public:
    // Removes the object when it must never come back and has been used.
    void Start();
    bool get_hasBeenUsedEver();
    // Records this use under the doodad's id.
    void Timestamp();

    bool m_noReloadUntilStageClear = false;
    bool m_noReloadEver = false;
};
}
