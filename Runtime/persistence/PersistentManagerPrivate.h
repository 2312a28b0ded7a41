// Private to the persistent manager's source files: the main mutex held for a scope.
#pragma once

#include "Runtime/persistence/PersistentManager.h"

// Holds the manager's main mutex for its lifetime.
class PersistentManagerMainLock
{
public:
    explicit PersistentManagerMainLock(PersistentManager& manager) : m_Manager(manager) { m_Manager.Lock(); }
    ~PersistentManagerMainLock() { m_Manager.Unlock(); }
    PersistentManagerMainLock(const PersistentManagerMainLock&) = delete;
    PersistentManagerMainLock& operator=(const PersistentManagerMainLock&) = delete;

private:
    PersistentManager& m_Manager;
};
