// The consumable bag save part, kept in memory only.
#pragma once

#include "Game/Items/Consumable.h"
#include "Game/Items/Ids.h"
#include "Game/Progress/IConsumableBag.h"
#include "Game/Progress/ISaveable.h"

namespace Corvane::Speck
{
using ConsumableMap = System::Collections::Generic::Dictionary<ScriptString*, Consumable*>;

// A consumable can have an entry in both maps at once, with separate Consumable objects and
// quantities.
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
    // Makes the maps on first use. Code inside the class goes through these getters, not the
    // fields, which may still be null.
    ConsumableMap* get_cachedTempConsumables();
    ConsumableMap* get_cachedLockedInConsumables();
    bool get_isDirty() const { return m_isDirty; }
    ScriptObject* GetSaveData();
    void LoadData(ScriptObject* loadedObject);

    // Null until the first getter call or Load; from then on the same map object is kept.
    ConsumableMap* m_cachedTempConsumables = nullptr;
    ConsumableMap* m_cachedLockedInConsumables = nullptr;
    // Set by adding, a successful Remove, locking in and ClearTemp; cleared by Save and Load.
    bool m_isDirty = false;
};
}
