#include "Game/Doodads/HistoryDoodad.h"

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Progress/DoodadHistoryData.h"
#include "Game/Progress/Wallet.h"

namespace Corvane::Speck
{
void HistoryDoodad::Start()
{
    if (m_noReloadEver && get_hasBeenUsedEver())
        Destroy(get_gameObject());
}

bool HistoryDoodad::get_hasBeenUsedEver()
{
    return Framework::Required(get_doodadHistory())->HasBeenUsed(get_id());
}

void HistoryDoodad::Timestamp()
{
    Framework::Required(get_doodadHistory())->RecordUse(get_id());
}
}

SCRIPT_MEMBERS(Corvane::Speck::HistoryDoodad)
{
    builder.Abstract();
    SCRIPT_FIELD(m_noReloadUntilStageClear);
    SCRIPT_FIELD(m_noReloadEver);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(get_hasBeenUsedEver);
    SCRIPT_METHOD(Timestamp);
}
