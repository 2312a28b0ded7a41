/*
 * Start asks the save service for the file's summary and saves if that is empty.
 */
#include "Assets/Demos/Game/Probes/NewSlotSave.h"

#include "Game/Progress/SaveService.h"

void NewSlotSave::Start()
{
    Corvane::Speck::SaveService* save = Corvane::Speck::SaveService::Find();
    if (save != nullptr && save->GetSaveFileSummary().empty)
        save->Save();
}

SCRIPT_MEMBERS(NewSlotSave)
{
    SCRIPT_METHOD(Start);
}
