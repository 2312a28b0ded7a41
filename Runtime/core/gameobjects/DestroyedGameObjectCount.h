// How many game objects have been destroyed so far, bumped by the game object's destructor.
// Code that holds a game object across a call which may destroy it compares two readings and
// pays for an object-map lookup only when they differ.
#pragma once

#include <atomic>
#include <cstdint>

inline std::atomic<uint64_t> gDestroyedGameObjectCount{0};

inline uint64_t GetDestroyedGameObjectCount()
{
    return gDestroyedGameObjectCount.load(std::memory_order_relaxed);
}
