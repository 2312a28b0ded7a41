/*
 * Turns a save slot's container into JSON text and back, and sums a container up for the file
 * select. Read parses the text, then passes each member to a reader that checks its kind before
 * taking it. A wrong kind or range throws a Refusal, which Read turns into a null result and a
 * reason, so a partly read container is not returned. Missing members keep their defaults, and
 * unknown ones in the document or its fixed parts are ignored. Write emits the container's members
 * in a fixed order, because the JSON type keeps insertion order.
 */
#include "Game/Progress/SaveFile.h"
#include "Game/Progress/SaveDataContainer.h"
#include "Game/Progress/SaveFileSummary.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "Game/Framework/FrameworkText.h"
#include "Game/Progress/GameStatsService.h"
#include "Game/Progress/SavePartTypes.h"
#include "Game/Progress/SavedLevelRecords.h"

namespace Corvane::Speck
{
namespace
{
using Json = nlohmann::ordered_json;

// A reading failure: the reason names the member's path.
struct Refusal
{
    std::string reason;
};

// Does not return, which lets the readers below end in a call to it without a value. The text
// joins path and reason, as in "inventory.coin is negative".
[[noreturn]] void Refuse(const std::string& where, const char* what)
{
    throw Refusal{where + " " + what};
}

ScriptString* TextOf(const Json& value, const std::string& where)
{
    // Null is accepted as a missing text; a number or other kind is refused, not converted.
    if (value.is_null())
        return nullptr;
    if (!value.is_string())
        Refuse(where, "is not a string");
    return Framework::Text(value.get_ref<const std::string&>());
}

int32_t IntOf(const Json& value, const std::string& where)
{
    // Only JSON integers pass, so 3.0 is refused although its value is whole.
    if (value.is_number_integer())
    {
        // Unsigned values beyond the signed range read as negative here and are refused too.
        if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX))
            Refuse(where, "is not a 32-bit integer");
        const int64_t number = value.get<int64_t>();
        if (number >= INT32_MIN && number <= INT32_MAX)
            return static_cast<int32_t>(number);
    }
    Refuse(where, "is not a 32-bit integer");
}

bool BoolOf(const Json& value, const std::string& where)
{
    if (!value.is_boolean())
        Refuse(where, "is not true or false");
    return value.get<bool>();
}

// Null means that the member is absent; a member written as JSON null comes back as a pointer to a
// null value, which each reader treats in its own way.
const Json* Member(const Json& object, const char* name)
{
    auto it = object.find(name);
    return it != object.end() ? &*it : nullptr;
}

// Run before any member is looked up: find on another kind of value reports nothing found, so a
// wrong kind would pass for an object without members.
void RequireObject(const Json& value, const std::string& where)
{
    if (!value.is_object())
        Refuse(where, "is not an object");
}

// A null list stays null and an empty array gives an empty list. A bad entry is named by its
// index, as in "repairedBuildings[2] is not a string".
IdList* IdsOf(const Json& value, const std::string& where)
{
    if (value.is_null())
        return nullptr;
    if (!value.is_array())
        Refuse(where, "is not an array");
    IdList* list = Ids::NewList();
    // A null id is what the writer writes for one the list holds, so it reads back as null.
    for (size_t i = 0; i < value.size(); ++i)
        list->Add(TextOf(value[i], where + "[" + std::to_string(i) + "]"));
    return list;
}

// An absent member keeps what the constructor gave: an empty villager list and false flags. A flag
// written as null is refused, since BoolOf takes only true or false.
LevelRecord* RecordOf(const Json& value, const std::string& where)
{
    RequireObject(value, where);
    auto* record = ScriptNew<LevelRecord>();
    if (const Json* id = Member(value, "levelId"))
        record->levelId = TextOf(*id, where + ".levelId");
    // A null list reads as the new record's empty one.
    if (const Json* found = Member(value, "villagersFound"); found != nullptr && !found->is_null())
        record->villagersFound = IdsOf(*found, where + ".villagersFound");
    if (const Json* completed = Member(value, "isCompleted"))
        record->isCompleted = BoolOf(*completed, where + ".isCompleted");
    if (const Json* road = Member(value, "isAccessibleByRoad"))
        record->isAccessibleByRoad = BoolOf(*road, where + ".isAccessibleByRoad");
    return record;
}

// The map's key comes from the JSON member's name, independent of the record's own levelId; the
// two are not compared.
LevelRecordMap* RecordsOf(const Json& value)
{
    if (value.is_null())
        return nullptr;
    RequireObject(value, "savedLevelRecords");
    auto* records = ScriptNew<LevelRecordMap>();
    for (const auto& [key, record] : value.items())
        records->set_Item(Framework::Text(key), RecordOf(record, "savedLevelRecords." + key));
    return records;
}

ItemQuantities* QuantitiesOf(const Json& value)
{
    if (value.is_null())
        return nullptr;
    RequireObject(value, "inventory");
    auto* quantities = ScriptNew<ItemQuantities>();
    for (const auto& [key, count] : value.items())
    {
        // The game never holds fewer than none of an item: a negative purse is a damaged file.
        const int32_t held = IntOf(count, "inventory." + key);
        if (held < 0)
            Refuse("inventory." + key, "is negative");
        quantities->set_Item(Framework::Text(key), held);
    }
    return quantities;
}

// Either number may be absent and then keeps TobbinData's default; beyond the 32-bit range nothing
// is checked here.
TobbinData* TobbinOf(const Json& value)
{
    if (value.is_null())
        return nullptr;
    RequireObject(value, "tobbinData");
    auto* data = ScriptNew<TobbinData>();
    if (const Json* level = Member(value, "level"))
        data->level = IntOf(*level, "tobbinData.level");
    if (const Json* maxLevel = Member(value, "maxLevel"))
        data->maxLevel = IntOf(*maxLevel, "tobbinData.maxLevel");
    return data;
}

// JSON numbers are finite: a time that is not is written as its name ("NaN", "Infinity",
// "-Infinity"), so the file still reads back.
float TimeOf(const Json& value)
{
    // Any other string falls through to the number test and is refused there.
    if (value.is_string())
    {
        const std::string& name = value.get_ref<const std::string&>();
        if (name == "NaN")
            return std::numeric_limits<float>::quiet_NaN();
        if (name == "Infinity" || name == "-Infinity")
            return name[0] == '-' ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    }
    // The shortest text of the largest float ("3.4028235e+38") reads back a little above it: a
    // number rounds to a float up to halfway between the largest float and 2^128.
    constexpr double kFloatRange = 0x1.ffffffp127;
    // The kind is tested first, because get<double> throws on a value that is not a number.
    if (!value.is_number() || !(std::fabs(value.get<double>()) < kFloatRange))
        Refuse("gameStats.timeSpent", "is not a 32-bit float");
    // Values just above the largest float passed the test; they are clamped because casting a
    // double outside float's range is undefined.
    const double largest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(value.get<double>(), -largest, largest));
}

Json TimeJson(float value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0.0f ? "Infinity" : "-Infinity";
    // The number whose JSON text is the float's shortest text.
    return std::strtod(SaveFile::FloatText(value).c_str(), nullptr);
}

// Absent members keep the new object's own values, so a document with fewer statistics still
// loads.
GameStatsService* StatsOf(const Json& value)
{
    if (value.is_null())
        return nullptr;
    RequireObject(value, "gameStats");
    auto* stats = ScriptNew<GameStatsService>();
    if (const Json* time = Member(value, "timeSpent"))
        stats->timeSpent = TimeOf(*time);
    if (const Json* deaths = Member(value, "deathCount"))
        stats->deathCount = IntOf(*deaths, "gameStats.deathCount");
    if (const Json* kills = Member(value, "enemiesKilled"))
        stats->enemiesKilled = IntOf(*kills, "gameStats.enemiesKilled");
    if (const Json* pixels = Member(value, "pixelsCollected"))
        stats->pixelsCollected = IntOf(*pixels, "gameStats.pixelsCollected");
    return stats;
}

// A null text is written as JSON null, not as an empty string, so TextOf can tell the two apart.
Json TextJson(ScriptString* text)
{
    return text != nullptr ? Json(Framework::Utf8(text)) : Json(nullptr);
}

Json IdsJson(IdList* list)
{
    if (list == nullptr)
        return nullptr;
    Json array = Json::array();
    for (int32_t i = 0; i < list->Count(); ++i)
        array.push_back(TextJson((*list)[i]));
    return array;
}

Json RecordJson(LevelRecord* record)
{
    if (record == nullptr)
        return nullptr;
    Json object = Json::object();
    object["levelId"] = TextJson(record->levelId);
    object["villagersFound"] = IdsJson(record->villagersFound);
    object["isCompleted"] = record->isCompleted;
    object["isAccessibleByRoad"] = record->isAccessibleByRoad;
    return object;
}

}

namespace SaveFile
{
std::string FloatText(float value)
{
    char buffer[64];
    // Without a precision, to_chars gives the shortest text that reads back as the same float.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    std::string text(buffer, result.ptr);
    // Whole numbers get a fraction, 3 becoming "3.0", while "1e+20" is left alone. The finite test
    // keeps ".0" off "inf" and "nan".
    if (std::isfinite(value) && text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text;
}

// The container must not be null. Its null parts are written as JSON null, so the document names
// all of its members either way.
std::string Write(SaveDataContainer* container)
{
    Json document = Json::object();
    if (container->savedLevelRecords == nullptr)
        document["savedLevelRecords"] = nullptr;
    else
    {
        Json records = Json::object();
        LevelRecordMap* map = container->savedLevelRecords;
        for (int32_t i = 0; i < map->get_Count(); ++i)
            records[Framework::Utf8(map->KeyAt(i))] = RecordJson(map->ValueAt(i));
        document["savedLevelRecords"] = std::move(records);
    }
    document["currentLevelId"] = TextJson(container->currentLevelId);
    document["repairedBuildings"] = IdsJson(container->repairedBuildings);
    if (container->inventory == nullptr)
        document["inventory"] = nullptr;
    else
    {
        Json inventory = Json::object();
        for (int32_t i = 0; i < container->inventory->get_Count(); ++i)
            inventory[Framework::Utf8(container->inventory->KeyAt(i))] = container->inventory->ValueAt(i);
        document["inventory"] = std::move(inventory);
    }
    if (TobbinData* tobbin = container->tobbinData)
        document["tobbinData"] = Json{{"level", tobbin->level}, {"maxLevel", tobbin->maxLevel}};
    else
        document["tobbinData"] = nullptr;
    document["keyActionSavedKeys"] = IdsJson(container->keyActionSavedKeys);
    if (GameStatsService* stats = container->gameStats)
        document["gameStats"] = Json{{"timeSpent", TimeJson(stats->timeSpent)},
                                     {"deathCount", stats->deathCount},
                                     {"enemiesKilled", stats->enemiesKilled},
                                     {"pixelsCollected", stats->pixelsCollected}};
    else
        document["gameStats"] = nullptr;
    // Writes one compact line with non-ASCII text left as UTF-8. Invalid UTF-8 becomes the
    // replacement character; the default handler would throw and the save would not be written.
    return document.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// On failure returns null and writes the reason, so the pointer must be valid; on success the
// reason is left untouched. Empty text is a parse failure.
SaveDataContainer* Read(std::string_view text, std::string* reason)
{
    Json document;
    try
    {
        document = Json::parse(text.begin(), text.end());
    }
    catch (const Json::exception& error)
    {
        *reason = error.what();
        return nullptr;
    }
    // Only a Refusal is caught here. A reader has to check a value's kind before taking it, or the
    // JSON library's own exception would leave Read.
    try
    {
        RequireObject(document, "the document");
        auto* container = ScriptNew<SaveDataContainer>();
        if (const Json* records = Member(document, "savedLevelRecords"))
            container->savedLevelRecords = RecordsOf(*records);
        if (const Json* current = Member(document, "currentLevelId"))
            container->currentLevelId = TextOf(*current, "currentLevelId");
        if (const Json* buildings = Member(document, "repairedBuildings"))
            container->repairedBuildings = IdsOf(*buildings, "repairedBuildings");
        if (const Json* inventory = Member(document, "inventory"))
            container->inventory = QuantitiesOf(*inventory);
        if (const Json* tobbin = Member(document, "tobbinData"))
            container->tobbinData = TobbinOf(*tobbin);
        if (const Json* keys = Member(document, "keyActionSavedKeys"))
            container->keyActionSavedKeys = IdsOf(*keys, "keyActionSavedKeys");
        if (const Json* stats = Member(document, "gameStats"))
            container->gameStats = StatsOf(*stats);
        return container;
    }
    catch (const Refusal& refusal)
    {
        *reason = refusal.reason;
        return nullptr;
    }
}

// Needs a container, though its parts may be null. The furthest level comes from the level
// records, not from currentLevelId, which is passed on beside it.
SaveFileSummary Summarize(SaveDataContainer* container, int32_t index)
{
    SaveFileSummary summary{};
    summary.index = index;
    const FurthestLevelData furthest = SavedLevelRecords::GetFurthestLevel(container->savedLevelRecords);
    summary.zone = furthest.zone;
    summary.level = furthest.level;
    summary.zoneName = furthest.zoneName;
    summary.currentLevel = Framework::Text("Last Level");
    summary.currentLevelId = container->currentLevelId;
    int32_t count = 0;
    ScriptString* coin = Framework::Text("coin");
    ScriptString* heartPiece = Framework::Text("heartPiece");
    // Three hearts are the base and each heart piece adds one: 4 pieces give 7.
    summary.maxHearts = 3;
    if (ItemQuantities* inventory = container->inventory)
    {
        // The count is used only when the lookup succeeds, so an absent item leaves the summary's
        // default.
        if (inventory->TryGetValue(coin, &count))
            summary.pixels = count;
        // A hand-edited count near the 32-bit limit must not wrap the sum into fewer hearts.
        if (inventory->TryGetValue(heartPiece, &count))
        {
            summary.heartPieces = count;
            summary.maxHearts = static_cast<int32_t>(
                std::clamp<int64_t>(int64_t{summary.maxHearts} + count, INT32_MIN, INT32_MAX));
        }
    }
    // A slot without hero data shows form 1.
    summary.form = container->tobbinData != nullptr ? container->tobbinData->level : 1;
    // Sums over the records, completed or not: lists of 3 and 2 villagers and a null record give
    // 5.
    if (LevelRecordMap* records = container->savedLevelRecords)
        for (int32_t i = 0; i < records->get_Count(); ++i)
            if (LevelRecord* record = records->ValueAt(i); record != nullptr && record->villagersFound != nullptr)
                summary.villagersSaved += record->villagersFound->Count();
    return summary;
}
}
}
