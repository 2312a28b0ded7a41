// Callback arrays modules hook into, and the one global record of them that the player runs at
// level loads and at graphics start-up. Main thread only.
#pragma once

using GlobalCallback = void (*)();

// Six slots; an empty slot is null.
class CallbackArray
{
public:
    static constexpr int kSlotCount = 6;

    // Into the first empty slot; nothing happens when all are taken. A function may be in twice.
    void Register(GlobalCallback callback);
    // Empties every slot that holds the function.
    void Unregister(GlobalCallback callback);
    // Every filled slot, in slot order.
    void Invoke() const;
    bool IsRegistered(GlobalCallback callback) const;

private:
    GlobalCallback m_Slots[kSlotCount] = {};
};

struct GlobalCallbacks
{
    CallbackArray levelLoaded;           // 0: after "OnLevelWasLoaded" reached the active game objects
    CallbackArray bindingCachesReset;    // 1: run by nothing
    CallbackArray levelUnloaded;         // 2: after the previous level's objects were destroyed
    CallbackArray unusedSlot3;           // 3, 4: neither registered into nor run
    CallbackArray unusedSlot4;
    CallbackArray graphicsInitialized;   // 5: after the engine-version banner at graphics start-up
    CallbackArray unusedSlot6;           // 6, 7: neither registered into nor run
    CallbackArray unusedSlot7;
};

GlobalCallbacks& GetGlobalCallbacks();
