// The bases of project-wide managers (global game managers, stored in the first data
// file) and per-scene managers (level game managers). Managers are reached through
// the manager context; a manager leaves every context slot when it is destroyed.
#pragma once

#include "Runtime/core/objects/Object.h"

class GameManager : public Object
{
    DECLARE_OBJECT_CLASS(GameManager, Object, 9, true)
    DECLARE_OBJECT_SERIALIZE()

public:
    GameManager(MemLabel label, ObjectCreationMode mode) : Object(label, mode) {}
    ~GameManager() override;
    static void RegisterClassCallbacks();

    // Called at player shutdown and once per frame, only on the network managers' slots.
    virtual void NetworkShutdown() {}
    virtual void NetworkUpdate() {}
};

class GlobalGameManager : public GameManager
{
    DECLARE_OBJECT_CLASS(GlobalGameManager, GameManager, 6, true)

public:
    GlobalGameManager(MemLabel label, ObjectCreationMode mode) : GameManager(label, mode) {}
    const char* GetName() const override { return GetClassName(); }
};

class LevelGameManager : public GameManager
{
    DECLARE_OBJECT_CLASS(LevelGameManager, GameManager, 3, true)

public:
    LevelGameManager(MemLabel label, ObjectCreationMode mode) : GameManager(label, mode) {}
    static void RegisterClassCallbacks();
    const char* GetName() const override { return GetClassName(); }
};
