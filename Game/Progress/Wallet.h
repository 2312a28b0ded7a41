// Three save parts kept in memory only: the wallet of currencies with temporary and locked-in
// amounts, the consumable bag split the same way, and the use history of history doodads.
#pragma once

#include "Game/Items/Items.h"
#include "Game/Progress/SaveParts.h"

namespace Corvane::Speck
{
using CurrencyList = System::Collections::Generic::List<Currency*>;
using ConsumableList = System::Collections::Generic::List<Consumable*>;
using CurrencyMap = System::Collections::Generic::Dictionary<ScriptString*, Currency*>;
using ConsumableMap = System::Collections::Generic::Dictionary<ScriptString*, Consumable*>;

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

// Ids other than "coin" and "heartPiece" change nothing (false, 0): AddPermanent logs the
// no-currency error, the other operations the same text as a warning.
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

struct IConsumableBag
{
    SCRIPT_VIRTUAL_INTERFACE(IConsumableBag, kGameAssemblyName, "Corvane.Speck", "IConsumableBag")
public:
    virtual ~IConsumableBag() = default;
    virtual ConsumableList* get_temp() = 0;
    virtual ConsumableList* get_identified() = 0;
    virtual void AddTemp(ScriptString* id, int32_t quantity) = 0;
    virtual void AddPermanent(ScriptString* id, int32_t quantity) = 0;
    virtual bool Remove(ScriptString* id, int32_t quantity) = 0;
    virtual ConsumableList* LockInTempConsumables() = 0;
    virtual void ClearTemp() = 0;
};

class SavedConsumableBag : public ScriptObject, public virtual IConsumableBag, public virtual ISaveable
{
    SCRIPT_CLASS(SavedConsumableBag, ScriptObject, kGameAssemblyName, "Corvane.Speck", "SavedConsumableBag")
public:
    ConsumableList* get_temp() override;
    ConsumableList* get_identified() override;
    void AddTemp(ScriptString* id, int32_t quantity) override;
    void AddPermanent(ScriptString* id, int32_t quantity) override;
    bool Remove(ScriptString* id, int32_t quantity) override;
    ConsumableList* LockInTempConsumables() override;
    void ClearTemp() override;
    void Save();
    void Load();
    ConsumableMap* get_cachedTempConsumables();
    ConsumableMap* get_cachedLockedInConsumables();
    bool get_isDirty() const { return m_isDirty; }
    ScriptObject* GetSaveData();
    void LoadData(ScriptObject* loadedObject);

    ConsumableMap* m_cachedTempConsumables = nullptr;
    ConsumableMap* m_cachedLockedInConsumables = nullptr;
    bool m_isDirty = false;
};

class DoodadData : public ScriptObject
{
    SCRIPT_CLASS(DoodadData, ScriptObject, kGameAssemblyName, "Corvane.Speck", "DoodadData")
public:
    bool hasBeenUsedAtLeastOnce = false;
    int64_t timeLastUsed = 0;
};

using DoodadHistoryMap = System::Collections::Generic::Dictionary<ScriptString*, DoodadData*>;

struct DoodadHistoryData
{
    SCRIPT_VIRTUAL_INTERFACE(DoodadHistoryData, kGameAssemblyName, "Corvane.Speck", "DoodadHistoryData")
public:
    virtual ~DoodadHistoryData() = default;
    virtual void RecordUse(ScriptString* doodadId) = 0;
    virtual bool HasBeenUsed(ScriptString* doodadId) = 0;
    virtual int64_t GetLastUseTime(ScriptString* doodadId) = 0;
};

class SavedDoodadHistoryData : public ScriptObject, public virtual DoodadHistoryData, public virtual ISaveable
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(SavedDoodadHistoryData, ScriptObject, kGameAssemblyName, "Corvane.Speck",
                                   "SavedDoodadHistoryData")
public:
    SavedDoodadHistoryData() : m_doodadHistory(ScriptNew<DoodadHistoryMap>()) {}
    void RecordUse(ScriptString* doodadId) override;
    bool HasBeenUsed(ScriptString* doodadId) override;
    int64_t GetLastUseTime(ScriptString* doodadId) override;
    DoodadHistoryMap* get_doodadHistory() const { return m_doodadHistory; }
    // The local date and time in 100-nanosecond ticks since 1 January of year 1.
    static int64_t LocalTicksNow();
    ScriptObject* GetSaveData();
    void LoadData(ScriptObject* loadedObject);

    DoodadHistoryMap* m_doodadHistory = nullptr;
};
}
