// The consumable bag of a save: temporary and identified amounts of each consumable.
#pragma once

#include "Game/Items/Consumable.h"
#include "Game/Items/Ids.h"

namespace Corvane::Speck
{
using ConsumableList = System::Collections::Generic::List<Consumable*>;

// Declares a bag that holds no data itself and leaves each operation to its implementer. Temporary
// and identified consumables are read as two separate lists, amounts are addressed by id and
// quantity, and Remove reports its outcome as a bool.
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
}
