/*
 * Fills the town board's labels from the slot in play. Start may first replace a zero coin total
 * with the coins held, so that Update has that amount to show; Update then recounts the villagers
 * from the level records and rewrites the five labels on every call.
 */
#include "Game/Progress/BulletinBoard.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Progress/GameStatsService.h"
#include "Game/Progress/LevelRecord.h"
#include "Game/Progress/SavePartTypes.h"
#include "Game/Progress/SaveService.h"
#include "Game/Progress/SavedLevelRecords.h"
#include "Kits/InterfaceToolkit/UI/UILabel.h"
#include "ScriptEngine/Values/Int32Conversion.h"

namespace Corvane::Speck
{
namespace
{
void Show(UILabel* label, const std::string& text)
{
    Framework::Required(label)->set_text(Framework::Text(text));
}

// At least two digits, the sign before them ("-01"), as the "00" number format writes them.
std::string TwoDigits(int32_t value)
{
    // Widened before negating, because the lowest 32-bit value has no positive 32-bit counterpart.
    // -5 gives the magnitude 5 and then "-05".
    const long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
    char digits[24];
    std::snprintf(digits, sizeof digits, "%02lld", magnitude);
    return (value < 0 ? "-" : "") + std::string(digits);
}
}

std::string BulletinBoard::TimeText(float seconds)
{
    // Whole parts, cut toward zero. A save file may hold any float as the time played: past the
    // 32-bit range the count stays at its limit rather than wrapping round to a negative one.
    const int32_t hours = RevazErevav::SaturatingInt32(seconds / 3600.0f);
    // Total minutes first, then the remainder within the hour: 3720 seconds give 1 hour and 62
    // minutes, shown as "01:02".
    const int32_t minutes = RevazErevav::SaturatingInt32(seconds / 60.0f) % 60;
    return TwoDigits(hours) + ":" + TwoDigits(minutes);
}

void BulletinBoard::Start()
{
    saveService = SaveService::Find();
    if (saveService == nullptr)
        return;
    GameStatsService* totals = saveService->get_gameStats();
    if (totals->pixelsCollected != 0)
        return;
    // Stays 0 when the slot has no inventory data or no coin entry, which leaves the total at
    // zero.
    int32_t coins = 0;
    if (auto* inventory = saveService->GetSavedData<InventoryData>())
        inventory->get_itemQuantities()->TryGetValue(Framework::Text("coin"), &coins);
    totals->pixelsCollected = coins;
}

void BulletinBoard::Update()
{
    // Looked up afresh on each call, so the board does not depend on Start having found a service.
    saveService = Framework::Required(SaveService::Find());
    int32_t villagers = 0;
    LevelRecordMap* records = saveService->get_savedLevelRecords()->GetSaveData();
    // A missing map counts as no villagers, and a record that is null or has no villager list is
    // skipped.
    for (int32_t i = 0; records != nullptr && i < records->get_Count(); ++i)
        if (LevelRecord* record = records->ValueAt(i); record != nullptr && record->villagersFound != nullptr)
            villagers += record->villagersFound->Count();
    GameStatsService* totals = saveService->get_gameStats();
    Show(villagersText, std::to_string(villagers) + "/" + std::to_string(kVillagersInTheGame));
    Show(timeSpentText, TimeText(totals->timeSpent));
    Show(pixelsCollectedText, std::to_string(totals->pixelsCollected));
    Show(enemiesKilledText, std::to_string(totals->enemiesKilled));
    Show(deathsText, std::to_string(totals->deathCount));
}
}

SCRIPT_MEMBERS(Corvane::Speck::BulletinBoard)
{
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_FIELD(timeSpentText);
    SCRIPT_FIELD(villagersText);
    SCRIPT_FIELD(pixelsCollectedText);
    SCRIPT_FIELD(enemiesKilledText);
    SCRIPT_FIELD(deathsText);
    SCRIPT_FIELD(saveService).Private().NotSerialized();
}
