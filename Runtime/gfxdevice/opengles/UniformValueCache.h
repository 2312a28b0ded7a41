// The last value sent to each uniform location of one linked program, so a value equal to
// the current one reaches no GL call. Slots start as all-ones bytes, which no first value
// matches; values compare as raw bytes (a NaN is re-sent only when its bits change).
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

class ProgramParamList;

class UniformValueCache
{
public:
    UniformValueCache() = default;
    ~UniformValueCache() { Free(); }
    UniformValueCache(const UniformValueCache&) = delete;
    UniformValueCache& operator=(const UniformValueCache&) = delete;

    // One slot per location up to the largest the parameters use, and at least up to the
    // two given locations.
    void Allocate(const ProgramParamList& params, int minimumA, int minimumB);
    void Free();

    // Integer uniforms take the floats truncated toward zero. Locations outside the
    // cache are sent every time.
    void SetUniform1(bool asInt, int location, const float* value) { SetUniform(1, asInt, location, value); }
    void SetUniform2(bool asInt, int location, const float* value) { SetUniform(2, asInt, location, value); }
    void SetUniform3(bool asInt, int location, const float* value) { SetUniform(3, asInt, location, value); }
    void SetUniform4(bool asInt, int location, const float* value) { SetUniform(4, asInt, location, value); }

    int GetSlotCount() const { return m_SlotCount; }

private:
    void SetUniform(int components, bool asInt, int location, const float* value);

    uint8_t* m_Slots = nullptr;
    int m_SlotCount = 0;
};
