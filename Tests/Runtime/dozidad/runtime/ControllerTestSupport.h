// Controllers for the evaluation tests: built from JSON by the animator data builder, written
// by the binary write transfer and read back into a fresh owner as an asset would; an
// allocator that counts its live blocks; parameter values of a controller.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/dozidad/runtime/ControllerConstant.h"
#include "Runtime/serialize/BinaryReadTransfer.h"
#include "Runtime/serialize/MemoryCacher.h"
#include "Tools/AnimatorDataBuilder/AnimatorDataBuilder.h"

namespace dozidad_test
{
struct ReadController
{
    animator_data::ControllerOwner owner;
    std::vector<std::string> clipNames;

    const dozidad::ControllerConstant& Get() const { return *owner.GetConstant(); }
};

// Null (with a test failure) when the text does not build or the bytes do not read.
inline std::unique_ptr<ReadController> LoadController(const std::string& json)
{
    animator_data::ControllerOwner built;
    auto result = std::make_unique<ReadController>();
    std::string error;
    if (!animator_data::BuildControllerConstant(json, built, result->clipNames, error))
    {
        ADD_FAILURE() << error;
        return nullptr;
    }
    const std::vector<uint8_t> bytes = animator_data::WriteControllerConstant(built);
    DynamicArray<uint8_t> array;
    array.assign(bytes.data(), bytes.data() + bytes.size());
    MemoryCacheReader cacher(array);
    BinaryReadTransfer reader;
    reader.GetCachedReader().InitRead(cacher, 0, array.size());
    result->owner.Transfer(reader, "m_ControllerSize", "m_Controller");
    const bool failed = reader.HasFailed();
    reader.GetCachedReader().End();
    if (failed || result->owner.GetConstant() == nullptr)
    {
        ADD_FAILURE() << "the controller did not read back";
        return nullptr;
    }
    return result;
}

// The heap, counting the blocks not yet given back.
class CountingAllocator : public dozidad::memory::Allocator
{
public:
    void* Allocate(size_t size, size_t alignment) override
    {
        // The size a whole number of the alignment actually used, as aligned_alloc asks.
        const size_t used = alignment < 8 ? 8 : alignment;
        void* pointer = std::aligned_alloc(used, (size + used - 1) / used * used);
        if (pointer != nullptr)
            ++m_Live;
        return pointer;
    }
    void Deallocate(void* pointer) override
    {
        if (pointer == nullptr)
            return;
        --m_Live;
        std::free(pointer);
    }
    int GetLiveCount() const { return m_Live; }

private:
    int m_Live = 0;
};
}
