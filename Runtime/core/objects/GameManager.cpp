/*
 * Registers the manager base classes and takes a dying manager out of the manager context, so that
 * no slot keeps a pointer to a destroyed object.
 */
#include "Runtime/core/objects/GameManager.h"

#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/serialize/TransferFunctions.h"

GameManager::~GameManager()
{
    // Does not stop at the first match: one manager may fill several slots.
    for (int slot = 0; slot < kManagerSlotCount; ++slot)
    {
        if (GetManagerFromContext(slot) == this)
            SetManagerInContext(slot, nullptr);
    }
}

void GameManager::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

void LevelGameManager::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

// Managers serialize only their own settings; the base adds none.
template <class TransferFunction>
void GameManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

IMPLEMENT_OBJECT_SERIALIZE(GameManager)
