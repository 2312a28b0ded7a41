#include "Runtime/core/objects/GameManager.h"

#include "Runtime/core/objects/ManagerContext.h"

GameManager::~GameManager()
{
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
