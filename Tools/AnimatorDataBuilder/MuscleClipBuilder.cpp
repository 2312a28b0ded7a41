// Muscle clips with their clip-muscle curves and loop settings: the curves compile as any clip,
// a name table maps the fixed curves ("MotionT.x", "RootQ.w", ...) to the clip's curves, and the
// start and stop transforms and each curve's start and stop values are sampled from the clip.
#include <nlohmann/json.hpp>
#include <vector>

#include "Runtime/dozidad/runtime/ClipMuscleCurves.h"
#include "Runtime/dozidad/runtime/ValueArray.h"
#include "Tools/AnimatorDataBuilder/AnimatorDataBuilder.h"

namespace animator_data
{
using dozidad::animation::ClipMuscleConstant;
using Json = nlohmann::json;

namespace
{
// Compiles the inner clip first, because the curve mapping is checked against its curve count and
// the end values are sampled from it. Returns null with the error set on failure. Reads of wrongly
// typed JSON values throw from here and are turned into errors by BuildMuscleClip.
ClipMuscleConstant* CompileMuscleClip(const Json& json, dozidad::memory::Allocator& allocator, std::string& error)
{
    using namespace dozidad::animation;
    Clip* clip = BuildClip(json.value("clip", Json::object()).dump(), allocator, error);
    if (clip == nullptr)
        return nullptr;
    const uint32_t curveCount = GetClipCurveCount(*clip);

    ClipMuscleConstant* constant = NewClipMuscleConstant(allocator);
    if (constant == nullptr)
    {
        error = "out of memory";
        return nullptr;
    }
    constant->m_Clip.Set(clip);
    InitializeClipMuscleCurves();
    const Json curves = json.value("curves", Json::object());
    for (const auto& [name, index] : curves.items())
    {
        // The name is looked up by its hash and gives the slot in m_IndexArray; the JSON value is
        // the index of the clip's own curve. So {"MotionT.x": 3} makes the slot of MotionT.x point
        // at clip curve 3.
        const int32_t curve = FindClipMuscleCurve(dozidad::StringToHash(name.c_str(), name.size()));
        if (curve == -1)
        {
            error = "no clip-muscle curve \"" + name + "\"";
            return nullptr;
        }
        // Valid indices run from 0 to curveCount - 1, so a clip without curves accepts no mapping
        // at all. Slots that the description does not name keep what NewClipMuscleConstant gave
        // them.
        const int32_t clipCurve = index.get<int32_t>();
        if (clipCurve < 0 || static_cast<uint32_t>(clipCurve) >= curveCount)
        {
            error = "the curve \"" + name + "\" names a clip curve the clip does not have";
            return nullptr;
        }
        constant->m_IndexArray[static_cast<uint32_t>(curve)] = clipCurve;
    }

    constant->m_StartTime = json.value("startTime", 0.0f);
    constant->m_StopTime = json.value("stopTime", 1.0f);
    constant->m_CycleOffset = json.value("cycleOffset", 0.0f);
    constant->m_Level = json.value("level", 0.0f);
    constant->m_OrientationOffsetY = json.value("orientationOffsetY", 0.0f);
    constant->m_Mirror = json.value("mirror", false);
    constant->m_LoopTime = json.value("loopTime", false);
    constant->m_LoopBlend = json.value("loopBlend", false);
    constant->m_LoopBlendOrientation = json.value("loopBlendOrientation", false);
    constant->m_LoopBlendPositionY = json.value("loopBlendPositionY", false);
    constant->m_LoopBlendPositionXZ = json.value("loopBlendPositionXZ", false);
    constant->m_KeepOriginalOrientation = json.value("keepOriginalOrientation", false);
    constant->m_KeepOriginalPositionY = json.value("keepOriginalPositionY", true);
    constant->m_KeepOriginalPositionXZ = json.value("keepOriginalPositionXZ", false);
    constant->m_HeightFromFeet = json.value("heightFromFeet", false);
    // Written as a negation so that a NaN on either side would be refused too. Equal times pass
    // and describe a clip of zero length.
    if (!(constant->m_StopTime >= constant->m_StartTime))
    {
        error = "the clip stops before it starts";
        return nullptr;
    }

    // What the clip holds at its two ends, read from its own curves.
    ClipMemory* memory = CreateClipMemory(*clip, curveCount, allocator);
    // Getting no memory counts as a failure only when there are curves to sample; a clip without
    // curves carries on with the scratch object below.
    if (memory == nullptr && curveCount != 0)
    {
        error = "out of memory";
        return nullptr;
    }
    ClipMemory scratch;
    ClipMemory& sampling = memory != nullptr ? *memory : scratch;
    const float start = constant->m_StartTime;
    const float stop = constant->m_StopTime;
    // These calls read through the constant, so its clip and curve mapping have to be in place by
    // now.
    constant->m_MotionStartX = GetMotionX(*constant, sampling, start);
    constant->m_MotionStopX = GetMotionX(*constant, sampling, stop);
    constant->m_StartX = GetRootX(*constant, sampling, start);
    constant->m_LeftFootStartX = GetGoalX(*constant, sampling, 0, start);
    constant->m_RightFootStartX = GetGoalX(*constant, sampling, 1, start);
    if (curveCount != 0)
    {
        // Sampled by the clip's own curve index, not by clip-muscle slot: entry i of the deltas
        // belongs to clip curve i, the number that m_IndexArray stores.
        std::vector<float> startValues(curveCount), stopValues(curveCount);
        SampleClip(*clip, start, sampling, startValues.data());
        SampleClip(*clip, stop, sampling, stopValues.data());
        // The two vectors are temporary, but the constant keeps this array, so it comes from the
        // caller's allocator.
        ValueDelta* deltas =
            static_cast<ValueDelta*>(allocator.Allocate(sizeof(ValueDelta) * curveCount, alignof(ValueDelta)));
        if (deltas == nullptr)
        {
            error = "out of memory";
            return nullptr;
        }
        for (uint32_t i = 0; i < curveCount; ++i)
            deltas[i] = ValueDelta{startValues[i], stopValues[i]};
        constant->m_ValueArrayDelta.Set(deltas);
        // Pointer and count are set together. For a clip without curves neither is set here, and
        // BuildHumanoidClip tests the count before it reads the array.
        constant->m_ValueArrayDeltaCount = curveCount;
    }
    DestroyClipMemory(memory, allocator);
    return constant;
}
}

ClipMuscleConstant* BuildMuscleClip(const std::string& jsonText, dozidad::memory::Allocator& allocator,
                                    std::string& error)
{
    // With exceptions switched off, malformed text gives a discarded value instead of a throw, so
    // bad syntax and a non-object top level share one error.
    const Json json = Json::parse(jsonText, nullptr, false);
    if (json.is_discarded() || !json.is_object())
    {
        error = "the muscle clip is not a JSON object";
        return nullptr;
    }
    // Typed reads still throw, for example when "startTime" holds a string. Catching them here
    // keeps the contract of null plus an error text.
    try
    {
        return CompileMuscleClip(json, allocator, error);
    }
    catch (const Json::exception& exception)
    {
        error = exception.what();
        return nullptr;
    }
}
}
