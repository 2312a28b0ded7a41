// The wallet of a save: currencies with temporary and locked-in amounts. Its save part, kept in
// memory only, is SavedWallet (its own header).
#pragma once

#include "Game/Items/Currency.h"
#include "Game/Items/Ids.h"

namespace Corvane::Speck
{
using CurrencyList = System::Collections::Generic::List<Currency*>;

struct Wallet
{
    SCRIPT_VIRTUAL_INTERFACE(Wallet, kGameAssemblyName, "Corvane.Speck", "Wallet")
public:
    virtual ~Wallet() = default;
    virtual void AddTemp(ScriptString* currencyId, int32_t quantity) = 0;
    virtual void AddPermanent(ScriptString* currencyId, int32_t quantity) = 0;
    virtual bool Remove(ScriptString* currencyId, int32_t quantity) = 0;
    virtual int32_t GetTotalQuantity(ScriptString* currencyId) = 0;
    virtual int32_t GetTempQuantity(ScriptString* currencyId) = 0;
    virtual int32_t GetPermanentQuantity(ScriptString* currencyId) = 0;
    virtual CurrencyList* get_allCurrencies() = 0;
    virtual CurrencyList* LockInTempCurrency() = 0;
    virtual void ClearTemp() = 0;
};
}
