#include "Game/Progress/Wallet.h"

#include <chrono>
#include <ctime>

#include "ScriptEngine/PlayerPrefs.h"

namespace Corvane::Speck
{
namespace
{
ScriptString* Key(const char* text)
{
    return ScriptRuntime::StringNewUTF8(text);
}

void LogLoadNotImplemented(const char* part, ScriptObject* loadedObject)
{
    Framework::LogInfo(Ids::RealTime() + " Load not implemented for " + part + " data. We got object " +
                       (loadedObject != nullptr ? Framework::TypeNameOf(loadedObject) : std::string()));
}

ConsumableList* Held(ConsumableMap* map)
{
    auto* list = ScriptNew<ConsumableList>();
    for (int32_t i = 0; i < map->get_Count(); ++i)
        if (map->ValueAt(i)->quantity >= 1)
            list->Add(map->ValueAt(i));
    return list;
}

void AddTo(ConsumableMap* map, ScriptString* id, int32_t quantity)
{
    Consumable* consumable = nullptr;
    if (!map->TryGetValue(id, &consumable))
    {
        consumable = ItemFactory::CreateConsumable(id);
        map->Add(id, consumable);
    }
    consumable->quantity += quantity;
}

// Deletes the two preference keys when the map holds nothing; otherwise the warning that the bag
// has no store of its own.
void SaveMap(ConsumableMap* map, const char* idsKey, const char* quantitiesKey)
{
    if (map->get_Count() == 0)
    {
        RevazErevav::PlayerPrefs::DeleteKey(Key(idsKey));
        RevazErevav::PlayerPrefs::DeleteKey(Key(quantitiesKey));
    }
    else
        Framework::LogWarning(Ids::RealTime() + " SavedConsumableBag saving is probably broken.");
}
}

Currency* SavedWallet::Find(ScriptString* currencyId, bool asError)
{
    Currency* currency = nullptr;
    if (!Currency::IsCurrency(currencyId) || !m_cachedCurrencies->TryGetValue(currencyId, &currency))
    {
        const std::string text = "[" + Ids::GameTimeText() + "] " + Framework::Utf8(currencyId) +
                                 " does not match any Currency's id. Taking no action.";
        if (asError)
            Framework::LogError(text);
        else
            Framework::LogWarning(text);
        return nullptr;
    }
    return currency;
}

void SavedWallet::Load()
{
    m_cachedCurrencies = ScriptNew<CurrencyMap>();
    m_cachedCurrencies->Add(Key(Currency::Coin), ItemFactory::CreateCurrency(Key(Currency::Coin)));
    m_cachedCurrencies->Add(Key(Currency::HeartPiece), ItemFactory::CreateCurrency(Key(Currency::HeartPiece)));
}

void SavedWallet::AddTemp(ScriptString* currencyId, int32_t quantity)
{
    if (Currency* currency = Find(currencyId))
        currency->tempQuantity += quantity;
}

void SavedWallet::AddPermanent(ScriptString* currencyId, int32_t quantity)
{
    if (Currency* currency = Find(currencyId, true))
        currency->lockedInQuantity += quantity;
}

bool SavedWallet::Remove(ScriptString* currencyId, int32_t quantity)
{
    Currency* currency = Find(currencyId);
    if (currency == nullptr || currency->get_totalQuantity() < quantity)
        return false;
    if (currency->tempQuantity < quantity)
    {
        currency->lockedInQuantity = currency->tempQuantity + currency->lockedInQuantity - quantity;
        currency->tempQuantity = 0;
    }
    else
        currency->tempQuantity -= quantity;
    return true;
}

int32_t SavedWallet::GetTotalQuantity(ScriptString* currencyId)
{
    Currency* currency = Find(currencyId);
    return currency != nullptr ? currency->get_totalQuantity() : 0;
}

int32_t SavedWallet::GetTempQuantity(ScriptString* currencyId)
{
    Currency* currency = Find(currencyId);
    return currency != nullptr ? currency->tempQuantity : 0;
}

int32_t SavedWallet::GetPermanentQuantity(ScriptString* currencyId)
{
    Currency* currency = Find(currencyId);
    return currency != nullptr ? currency->lockedInQuantity : 0;
}

CurrencyList* SavedWallet::get_allCurrencies()
{
    auto* list = ScriptNew<CurrencyList>();
    for (int32_t i = 0; i < m_cachedCurrencies->get_Count(); ++i)
        list->Add(m_cachedCurrencies->ValueAt(i));
    return list;
}

CurrencyList* SavedWallet::LockInTempCurrency()
{
    auto* list = ScriptNew<CurrencyList>();
    for (int32_t i = 0; i < m_cachedCurrencies->get_Count(); ++i)
    {
        Currency* currency = m_cachedCurrencies->ValueAt(i);
        if (currency->tempQuantity < 1)
            continue;
        currency->lockedInQuantity += currency->tempQuantity;
        currency->tempQuantity = 0;
        list->Add(currency);
    }
    return list;
}

void SavedWallet::ClearTemp()
{
    for (int32_t i = 0; i < m_cachedCurrencies->get_Count(); ++i)
        m_cachedCurrencies->ValueAt(i)->tempQuantity = 0;
}

ScriptObject* SavedWallet::GetSaveData()
{
    Framework::LogWarning(Ids::RealTime() + " Saves for SavedWallet is not implemented!");
    return nullptr;
}

void SavedWallet::LoadData(ScriptObject* loadedObject)
{
    LogLoadNotImplemented("SavedWallet", loadedObject);
}

ConsumableMap* SavedConsumableBag::get_cachedTempConsumables()
{
    if (m_cachedTempConsumables == nullptr)
        Load();
    return m_cachedTempConsumables;
}

ConsumableMap* SavedConsumableBag::get_cachedLockedInConsumables()
{
    if (m_cachedLockedInConsumables == nullptr)
        Load();
    return m_cachedLockedInConsumables;
}

ConsumableList* SavedConsumableBag::get_temp()
{
    return Held(get_cachedTempConsumables());
}

ConsumableList* SavedConsumableBag::get_identified()
{
    return Held(get_cachedLockedInConsumables());
}

void SavedConsumableBag::AddTemp(ScriptString* id, int32_t quantity)
{
    AddTo(get_cachedTempConsumables(), id, quantity);
    m_isDirty = true;
}

void SavedConsumableBag::AddPermanent(ScriptString* id, int32_t quantity)
{
    AddTo(get_cachedLockedInConsumables(), id, quantity);
    m_isDirty = true;
}

bool SavedConsumableBag::Remove(ScriptString* id, int32_t quantity)
{
    ConsumableMap* temp = get_cachedTempConsumables();
    ConsumableMap* lockedIn = get_cachedLockedInConsumables();
    const std::string prefix = "[" + Ids::GameTimeText() + "] ";
    Consumable* t = nullptr;
    Consumable* l = nullptr;
    const bool hasTemp = id != nullptr && temp->TryGetValue(id, &t);
    const bool hasLockedIn = id != nullptr && lockedIn->TryGetValue(id, &l);
    Framework::LogInfo(prefix + "attmtping to remove " + std::to_string(quantity) + " " + Framework::Utf8(id) + ".");
    Framework::LogInfo(prefix + "cachedTempConsumables.ContainsKey(" + Framework::Utf8(id) +
                       "): " + (hasTemp ? "True" : "False"));
    Framework::LogInfo(prefix + "cachedLockedInConsumables.ContainsKey(" + Framework::Utf8(id) +
                       "): " + (hasLockedIn ? "True" : "False"));
    if (hasTemp && t->quantity >= quantity)
        t->quantity -= quantity;
    else if (hasTemp && hasLockedIn && t->quantity + l->quantity >= quantity)
    {
        l->quantity = t->quantity + l->quantity - quantity;
        t->quantity = 0;
    }
    else if (hasLockedIn && l->quantity >= quantity)
        l->quantity -= quantity;
    else
        return false;
    m_isDirty = true;
    return true;
}

ConsumableList* SavedConsumableBag::LockInTempConsumables()
{
    ConsumableMap* temp = get_cachedTempConsumables();
    ConsumableMap* lockedIn = get_cachedLockedInConsumables();
    auto* copies = ScriptNew<ConsumableList>();
    for (int32_t i = 0; i < temp->get_Count(); ++i)
    {
        Consumable* consumable = temp->ValueAt(i);
        copies->Add(ScriptNew<Consumable>(consumable));
        AddTo(lockedIn, temp->KeyAt(i), consumable->quantity);
        consumable->quantity = 0;
    }
    m_isDirty = true;
    return copies;
}

void SavedConsumableBag::ClearTemp()
{
    ConsumableMap* temp = get_cachedTempConsumables();
    for (int32_t i = 0; i < temp->get_Count(); ++i)
        temp->ValueAt(i)->quantity = 0;
    m_isDirty = true;
}

void SavedConsumableBag::Save()
{
    SaveMap(get_cachedTempConsumables(), "CoNsUmAbLeSTeMpIds", "CoNsUmAbLeSTeMpQuants");
    SaveMap(get_cachedLockedInConsumables(), "CoNsUmAbLeSSoLockedInIds", "CoNsUmAbLeSSoLockedInQuants");
    m_isDirty = false;
}

void SavedConsumableBag::Load()
{
    m_cachedTempConsumables = ScriptNew<ConsumableMap>();
    m_cachedLockedInConsumables = ScriptNew<ConsumableMap>();
    Framework::LogWarning(Ids::RealTime() + " SavedConsumableBag saving is probably broken.");
    m_isDirty = false;
}

ScriptObject* SavedConsumableBag::GetSaveData()
{
    Framework::LogWarning(Ids::RealTime() + " Saves for SavedConsumableBag is not implemented!");
    return nullptr;
}

void SavedConsumableBag::LoadData(ScriptObject* loadedObject)
{
    LogLoadNotImplemented("SavedConsumableBag", loadedObject);
}

int64_t SavedDoodadHistoryData::LocalTicksNow()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Ticks from 0001-01-01 to 1970-01-01, then the local wall-clock time since.
    constexpr int64_t kUnixEpochTicks = 621355968000000000LL;
    const int64_t sinceEpoch = duration_cast<microseconds>(now.time_since_epoch()).count() * 10;
    return kUnixEpochTicks + sinceEpoch + static_cast<int64_t>(local.tm_gmtoff) * 10000000LL;
}

void SavedDoodadHistoryData::RecordUse(ScriptString* doodadId)
{
    DoodadData* data = nullptr;
    if (!m_doodadHistory->TryGetValue(doodadId, &data))
    {
        data = ScriptNew<DoodadData>();
        m_doodadHistory->Add(doodadId, data);
    }
    data->hasBeenUsedAtLeastOnce = true;
    data->timeLastUsed = LocalTicksNow();
}

bool SavedDoodadHistoryData::HasBeenUsed(ScriptString* doodadId)
{
    DoodadData* data = nullptr;
    return m_doodadHistory->TryGetValue(doodadId, &data) && data->hasBeenUsedAtLeastOnce;
}

int64_t SavedDoodadHistoryData::GetLastUseTime(ScriptString* doodadId)
{
    if (!HasBeenUsed(doodadId))
        ScriptRuntime::RaiseNew("System", "ArgumentException",
                                "Use HasBeenUsed(string) to check if this doodadId has a timestamp.");
    return m_doodadHistory->get_Item(doodadId)->timeLastUsed;
}

ScriptObject* SavedDoodadHistoryData::GetSaveData()
{
    Framework::LogWarning(Ids::RealTime() + " Saves for SavedDoodadHistoryData is not implemented!");
    return nullptr;
}

void SavedDoodadHistoryData::LoadData(ScriptObject* loadedObject)
{
    LogLoadNotImplemented("SavedDoodadHistoryData", loadedObject);
}
}

SCRIPT_MEMBERS(Corvane::Speck::Wallet)
{
}

SCRIPT_MEMBERS(Corvane::Speck::SavedWallet)
{
    builder.Interface<Corvane::Speck::Wallet>();
    builder.Interface<Corvane::Speck::ISaveable>();
    SCRIPT_FIELD(m_cachedCurrencies).Private();
    SCRIPT_METHOD(AddTemp);
    SCRIPT_METHOD(AddPermanent);
    SCRIPT_METHOD(Remove);
    SCRIPT_METHOD(GetTotalQuantity);
    SCRIPT_METHOD(GetTempQuantity);
    SCRIPT_METHOD(GetPermanentQuantity);
    SCRIPT_METHOD(get_allCurrencies);
    SCRIPT_METHOD(LockInTempCurrency);
    SCRIPT_METHOD(ClearTemp);
    SCRIPT_METHOD(Load);
    SCRIPT_METHOD(GetSaveData);
    SCRIPT_METHOD(LoadData);
}

SCRIPT_MEMBERS(Corvane::Speck::IConsumableBag)
{
}

SCRIPT_MEMBERS(Corvane::Speck::SavedConsumableBag)
{
    builder.Interface<Corvane::Speck::IConsumableBag>();
    builder.Interface<Corvane::Speck::ISaveable>();
    SCRIPT_FIELD(m_cachedTempConsumables).Private();
    SCRIPT_FIELD(m_cachedLockedInConsumables).Private();
    SCRIPT_FIELD(m_isDirty).Private();
    SCRIPT_METHOD(get_temp);
    SCRIPT_METHOD(get_identified);
    SCRIPT_METHOD(AddTemp);
    SCRIPT_METHOD(AddPermanent);
    SCRIPT_METHOD(Remove);
    SCRIPT_METHOD(LockInTempConsumables);
    SCRIPT_METHOD(ClearTemp);
    SCRIPT_METHOD(Save);
    SCRIPT_METHOD(Load);
    SCRIPT_METHOD(get_isDirty);
    SCRIPT_METHOD(GetSaveData);
    SCRIPT_METHOD(LoadData);
}

SCRIPT_MEMBERS(Corvane::Speck::DoodadData)
{
    SCRIPT_FIELD(hasBeenUsedAtLeastOnce);
    SCRIPT_FIELD(timeLastUsed);
}

SCRIPT_MEMBERS(Corvane::Speck::DoodadHistoryData)
{
}

SCRIPT_MEMBERS(Corvane::Speck::SavedDoodadHistoryData)
{
    builder.Interface<Corvane::Speck::DoodadHistoryData>();
    builder.Interface<Corvane::Speck::ISaveable>();
    SCRIPT_FIELD(m_doodadHistory).Private();
    SCRIPT_METHOD(RecordUse);
    SCRIPT_METHOD(HasBeenUsed);
    SCRIPT_METHOD(GetLastUseTime);
    SCRIPT_METHOD(get_doodadHistory);
    SCRIPT_METHOD(GetSaveData);
    SCRIPT_METHOD(LoadData);
}
