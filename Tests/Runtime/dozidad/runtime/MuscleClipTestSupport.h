// A muscle clip for the animator tests: built from JSON by the data builder, written through the
// engine's binary transfer and read back into its own blob, with a clip memory to sample it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Runtime/dozidad/memory/ChainedAllocator.h"
#include "Runtime/dozidad/runtime/ClipMuscleCurves.h"
#include "Tests/Runtime/dozidad/runtime/ConstantTestSupport.h"
#include "Tools/AnimatorDataBuilder/AnimatorDataBuilder.h"

namespace dozidad_test
{
struct LoadedMuscleClip
{
    dozidad::memory::ChainedAllocator blob{4096};
    dozidad::animation::ClipMuscleConstant* constant = nullptr;
    dozidad::animation::ClipMemory* memory = nullptr;
};

// Null (with a test failure) when the description does not build or the stored form does not read.
inline std::unique_ptr<LoadedMuscleClip> LoadMuscleClip(const std::string& json)
{
    using namespace dozidad::animation;
    dozidad::memory::ChainedAllocator source(4096);
    std::string error;
    ClipMuscleConstant* built = animator_data::BuildMuscleClip(json, source, error);
    EXPECT_NE(built, nullptr) << error;
    if (built == nullptr)
        return nullptr;
    const Bytes bytes = WriteConstant(*built, "m_MuscleClip", &source);
    auto loaded = std::make_unique<LoadedMuscleClip>();
    loaded->constant = NewClipMuscleConstant(loaded->blob);
    const bool read = ReadConstant(bytes, *loaded->constant, "m_MuscleClip", &loaded->blob);
    EXPECT_TRUE(read);
    if (!read || loaded->constant->m_Clip.IsNull())
        return nullptr;
    loaded->memory = CreateClipMemory(*loaded->constant->m_Clip, GetClipCurveCount(*loaded->constant), loaded->blob);
    return loaded;
}

// Streamed keys of a straight line from (0, from) to (1, to).
inline std::string LineCurve(float from, float to)
{
    const std::string slope = std::to_string(to - from);
    return R"({"keys": [[0, )" + std::to_string(from) + ", " + slope + ", " + slope + "], [1, " +
           std::to_string(to) + ", " + slope + ", " + slope + "]]}";
}
}
