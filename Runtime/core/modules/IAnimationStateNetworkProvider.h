// IAnimationStateNetworkProvider: what the legacy networking asks of an animation component
// when it synchronises its states, without depending on the animation module. Each state is one
// 12-byte record: byte 0 enabled (0 or 1), bytes 4-7 the weight, bytes 8-11 the time (floats).
// The animation module registers one instance at class initialisation.
#pragma once

#include <cstddef>
#include <cstdint>

class Object;

class IAnimationStateNetworkProvider
{
public:
    virtual ~IAnimationStateNetworkProvider() = default;
    virtual int GetNetworkStateCount(Object& animation) = 0;
    // Writes min(state count, capacity / 12) records; returns how many.
    virtual int WriteNetworkStates(Object& animation, uint8_t* buffer, size_t capacity) = 0;
    // Reads at most one record per state and per 12 bytes of the buffer; records with a
    // non-finite weight or time are skipped. Returns how many records were read.
    virtual int ReadNetworkStates(Object& animation, const uint8_t* buffer, size_t length) = 0;
};
