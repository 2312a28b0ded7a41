/*
 * Keeps a temporary and a locked-in amount for each currency in a map by id, which Load fills with
 * coins and heart pieces. The methods that take an id go through Find, so an unknown one is logged
 * and changes nothing. Temporary amounts are spent first, and are either moved to the locked-in
 * side by LockInTempCurrency or dropped by ClearTemp.
 */
#include "Game/Progress/SavedWallet.h"

#include <ctime>

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Items/Currency.h"
#include "Game/Items/Ids.h"
#include "Game/Items/ItemFactory.h"
#include "Game/Progress/ISaveable.h"
#include "Game/Progress/SavePartSupport.h"

namespace Corvane::Speck
{
// Returns the map's own object, which callers change directly, or null after logging. An id has to
// pass two tests, being a currency id and having an entry, and failing either gives the same
// message. AddPermanent asks for an error, the other callers for a warning.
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

// Starts over with a new map and newly made currencies. Currency objects handed out earlier no
// longer belong to the wallet, so changes to them do not reach it.
void SavedWallet::Load()
{
    m_cachedCurrencies = ScriptNew<CurrencyMap>();
    m_cachedCurrencies->Add(Key(Currency::Coin), ItemFactory::CreateCurrency(Key(Currency::Coin)));
    m_cachedCurrencies->Add(Key(Currency::HeartPiece), ItemFactory::CreateCurrency(Key(Currency::HeartPiece)));
}

void SavedWallet::AddTemp(ScriptString* currencyId, int32_t quantity)
{
    if (Currency* currency = Find(currencyId))
        currency->tempQuantity = Plus(currency->tempQuantity, quantity);
}

void SavedWallet::AddPermanent(ScriptString* currencyId, int32_t quantity)
{
    if (Currency* currency = Find(currencyId, true))
        currency->lockedInQuantity = Plus(currency->lockedInQuantity, quantity);
}

// Takes the whole quantity or nothing. With 3 temporary and 10 locked in, removing 2 leaves 1 and
// 10, removing 5 leaves 0 and 8, and removing 14 returns false.
bool SavedWallet::Remove(ScriptString* currencyId, int32_t quantity)
{
    Currency* currency = Find(currencyId);
    // The sum in 64 bits: it cannot wrap, and what is left of it after a removal fits again.
    const int64_t total = int64_t{currency != nullptr ? currency->tempQuantity : 0} +
                          (currency != nullptr ? currency->lockedInQuantity : 0);
    if (currency == nullptr || total < quantity)
        return false;
    if (currency->tempQuantity < quantity)
    {
        // Reached when the temporary amount falls short, so the rest comes off the locked-in one:
        // 13 - 5 = 8. The total was taken beforehand, so zeroing the temporary amount does not
        // affect it.
        currency->lockedInQuantity = static_cast<int32_t>(total - quantity);
        currency->tempQuantity = 0;
    }
    else
        currency->tempQuantity = Minus(currency->tempQuantity, quantity);
    return true;
}

// An unknown id gives 0, the same as an empty currency; the logged warning tells the two apart.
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

// The list is new but holds the wallet's own objects, those without any amount included.
CurrencyList* SavedWallet::get_allCurrencies()
{
    auto* list = ScriptNew<CurrencyList>();
    for (int32_t i = 0; i < m_cachedCurrencies->get_Count(); ++i)
        list->Add(m_cachedCurrencies->ValueAt(i));
    return list;
}

// Returns the currencies that had something to move, as the wallet's own objects. After moving 4
// onto 10, the listed currency shows 14 locked in and 0 temporary, so the amount moved cannot be
// read from it.
CurrencyList* SavedWallet::LockInTempCurrency()
{
    auto* list = ScriptNew<CurrencyList>();
    for (int32_t i = 0; i < m_cachedCurrencies->get_Count(); ++i)
    {
        Currency* currency = m_cachedCurrencies->ValueAt(i);
        // Leaves out currencies with nothing temporary, so an empty list means that nothing was
        // moved.
        if (currency->tempQuantity < 1)
            continue;
        currency->lockedInQuantity = Plus(currency->lockedInQuantity, currency->tempQuantity);
        currency->tempQuantity = 0;
        list->Add(currency);
    }
    return list;
}

// Drops what was not locked in; the locked-in amounts and the entries stay.
void SavedWallet::ClearTemp()
{
    for (int32_t i = 0; i < m_cachedCurrencies->get_Count(); ++i)
        m_cachedCurrencies->ValueAt(i)->tempQuantity = 0;
}

ScriptObject* SavedWallet::GetSaveData()
{
    Framework::LogWarning(Framework::RealTimeStamp() + " Saves for SavedWallet is not implemented!");
    return nullptr;
}

void SavedWallet::LoadData(ScriptObject* loadedObject)
{
    LogLoadNotImplemented("SavedWallet", loadedObject);
}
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
