// Ids other than "coin" and "heartPiece" change nothing (false, 0): AddPermanent logs the
// no-currency error, the other operations the same text as a warning.
#pragma once

#include "Game/Items/Currency.h"
#include "Game/Items/Ids.h"
#include "Game/Progress/ISaveable.h"
#include "Game/Progress/Wallet.h"

namespace Corvane::Speck
{
using CurrencyMap = System::Collections::Generic::Dictionary<ScriptString*, Currency*>;

class SavedWallet : public ScriptObject, public virtual Wallet, public virtual ISaveable
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(SavedWallet, ScriptObject, kGameAssemblyName, "Corvane.Speck", "SavedWallet")
public:
    SavedWallet() { Load(); }
    void AddTemp(ScriptString* currencyId, int32_t quantity) override;
    void AddPermanent(ScriptString* currencyId, int32_t quantity) override;
    bool Remove(ScriptString* currencyId, int32_t quantity) override;
    int32_t GetTotalQuantity(ScriptString* currencyId) override;
    int32_t GetTempQuantity(ScriptString* currencyId) override;
    int32_t GetPermanentQuantity(ScriptString* currencyId) override;
    CurrencyList* get_allCurrencies() override;
    CurrencyList* LockInTempCurrency() override;
    void ClearTemp() override;
    void Load();
    ScriptObject* GetSaveData();
    void LoadData(ScriptObject* loadedObject);

    CurrencyMap* m_cachedCurrencies = nullptr;

private:
    // The currency under the id; null after the no-currency line (an error, else a warning) for
    // an id that is none.
    Currency* Find(ScriptString* currencyId, bool asError = false);
};
}
