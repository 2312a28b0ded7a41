// Keeps the manager context of the tests' engine through a scene load or unload: the level
// managers are out of the context while the guard lives (an unload destroys what the context
// holds), and managers a load put in their place are destroyed when it goes.
#pragma once

#include <algorithm>
#include <iterator>

#include "Runtime/core/objects/GameManager.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"

class ManagerContextGuard
{
public:
    ManagerContextGuard()
    {
        ManagerContext& context = GetManagerContext();
        std::copy(std::begin(context.m_Managers), std::end(context.m_Managers), std::begin(m_Saved));
        for (Object*& manager : context.m_Managers)
        {
            if (manager != nullptr && manager->IsDerivedFromClass(LevelGameManager::kClassID))
                manager = nullptr;
        }
    }
    ~ManagerContextGuard()
    {
        ManagerContext& context = GetManagerContext();
        for (int slot = 0; slot < kManagerSlotCount; ++slot)
        {
            Object* current = context.m_Managers[slot];
            if (current != nullptr && std::find(std::begin(m_Saved), std::end(m_Saved), current) == std::end(m_Saved))
                DestroySingleObject(current);
            context.m_Managers[slot] = m_Saved[slot];
        }
    }
    ManagerContextGuard(const ManagerContextGuard&) = delete;
    ManagerContextGuard& operator=(const ManagerContextGuard&) = delete;

private:
    Object* m_Saved[kManagerSlotCount] = {};
};
