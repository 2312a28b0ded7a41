/*
 * Sets up everything the state machine and layer passes need from a controller's JSON and
 * hand-written values and clips, runs both passes and reads the results back by name. The
 * constructor builds the records in order of dependence: value table, defaults, animation set,
 * then the input, memory, workspace and output made from them. m_Loaded is assigned in its last
 * line, so a constructor that returned early has not reached it and the fixture is not ready for
 * Step or the accessors. Names are hashed and looked up in the animated values or in the
 * controller's parameters, two separate tables. The destructor releases the records and expects
 * the fixture's own counting allocator to be empty.
 */
#include "Tests/Runtime/dozidad/runtime/LayerPassTestSupport.h"

#include <cstring>

#include "Runtime/dozidad/runtime/RecordAllocation.h"

namespace dozidad_test
{
using namespace dozidad;
using namespace dozidad::animation;

namespace
{
// The number of slots that values of this type have. Types not listed, such as bool and trigger,
// give 0, so no index passes the range check made with it.
uint32_t GroupCount(const ValueArray& values, uint32_t type)
{
    switch (type)
    {
    case kFloatType:
        return values.m_FloatCount;
    case kInt32Type:
        return values.m_IntCount;
    case kPositionType:
        return values.m_PositionCount;
    case kQuaternionType:
        return values.m_QuaternionCount;
    case kScaleType:
        return values.m_ScaleCount;
    default:
        return 0;
    }
}
}

// The caller's allocator replaces the counting one when given. The live count checked in the
// destructor then says nothing about these records, and the caller has to check its own allocator.
LayerFixture::LayerFixture(const std::string& controllerJson, const std::vector<AnimatedValue>& values,
                           const std::map<std::string, ClipSpec>& clips, memory::Allocator* allocator,
                           int32_t rootMotionBone, const AvatarConstant* avatar)
    : m_Allocator(allocator != nullptr ? *allocator : m_CountingAllocator), m_ClipAllocator(4096),
      m_Controller(LoadController(controllerJson))
{
    if (m_Controller == nullptr)
        return;
    const ControllerConstant& controller = m_Controller->Get();
    // The bone goes into the fixture's own avatar and has no effect on one passed in by the
    // caller.
    m_Avatar.m_RootMotionBoneIndex = rootMotionBone;
    if (avatar != nullptr)
        m_AvatarInUse = avatar;

    // The animated values, each in its group in the order given.
    const uint32_t valueCount = static_cast<uint32_t>(values.size());
    // The float type is a placeholder: the loop below gives every entry its real type.
    m_AnimatedValues = CreateValueArrayConstant(kFloatType, valueCount, m_Allocator);
    uint32_t groupIndex[16] = {};
    for (uint32_t i = 0; i < valueCount; ++i)
    {
        ValueConstant& entry = m_AnimatedValues->m_ValueArray[i];
        entry.m_ID = StringToHash(values[i].name.c_str());
        entry.m_Type = values[i].type;
        // Triggers are stored among the bools and must draw from the same counter, or two values
        // would share a slot. For float, bool, trigger, float the indices are 0, 0, 1, 1.
        const uint32_t group = values[i].type == kTriggerType ? kBoolType : values[i].type;
        entry.m_Index = groupIndex[group]++;
    }
    m_Defaults = CreateValueArray(*m_AnimatedValues, m_Allocator);
    for (uint32_t i = 0; i < valueCount; ++i)
    {
        const ValueConstant& entry = m_AnimatedValues->m_ValueArray[i];
        // An int default is truncated, 2.9 to 2, and a position takes the number on x, y and z.
        // Other types keep what CreateValueArray gave them.
        const float d = values[i].defaultValue;
        if (entry.m_Type == kFloatType)
            m_Defaults->m_FloatValues[entry.m_Index] = d;
        else if (entry.m_Type == kInt32Type)
            m_Defaults->m_IntValues[entry.m_Index] = static_cast<int32_t>(d);
        else if (entry.m_Type == kPositionType)
            m_Defaults->m_PositionValues[entry.m_Index] = float4{d, d, d, 0.0f};
    }

    // The animation set: one entry per leaf of the controller, its clip and bindings by hand.
    const uint32_t entries = static_cast<uint32_t>(m_Controller->clipNames.size());
    m_Set = CreateAnimationSet(controller, entries, m_Allocator);
    // The set gets a table of its own, because the destructor releases m_AnimatedValues separately
    // from the set.
    m_Set->m_AnimatedValues = CloneValueArrayConstant(*m_AnimatedValues, valueCount, m_Allocator);
    m_Set->m_IntTableStride = 4;
    for (uint32_t e = 0; e < entries; ++e)
    {
        AnimationSetClip& entry = m_Set->m_ClipConstant[e];
        entry.m_ClipID = static_cast<int32_t>(e);
        const auto found = clips.find(m_Controller->clipNames[e]);
        // A leaf without a ClipSpec is allowed: its entry keeps its ID but gets no clip and no
        // bindings.
        if (found == clips.end())
            continue;
        const ClipSpec& spec = found->second;
        std::unique_ptr<LoadedMuscleClip> loaded = LoadMuscleClip(spec.json);
        if (loaded == nullptr)
        {
            ADD_FAILURE() << m_Controller->clipNames[e] << " does not build";
            return;
        }
        const ClipMuscleConstant* constant = loaded->constant;
        // m_Clips keeps the loaded clip alive for as long as the entry points into it. The
        // constant is fetched before the move, which leaves loaded empty.
        m_Clips.push_back(std::move(loaded));
        entry.m_Clip = constant;
        entry.m_TotalCurveCount = GetClipCurveCount(*constant);
        // Each binding array has one slot per value of its group, holding a curve number, and
        // starts at -1 for values the clip does not animate.
        entry.m_PositionBindings = NewRecordArray<int16_t>(m_Allocator, m_Defaults->m_PositionCount, -1);
        entry.m_QuaternionBindings = NewRecordArray<int16_t>(m_Allocator, m_Defaults->m_QuaternionCount, -1);
        entry.m_ScaleBindings = NewRecordArray<int16_t>(m_Allocator, m_Defaults->m_ScaleCount, -1);
        entry.m_FloatBindings = NewRecordArray<int16_t>(m_Allocator, m_Defaults->m_FloatCount, -1);
        entry.m_IntBindings = NewRecordArray<int16_t>(m_Allocator, m_Defaults->m_IntCount, -1);
        for (const auto& [name, curve] : spec.bindings)
        {
            // An unknown name fails the test in AnimatedIndex and comes back as index 0, so the
            // first value is looked at instead of an entry before the array.
            const ValueConstant& value = m_AnimatedValues->m_ValueArray[AnimatedIndex(name.c_str())];
            int16_t* group = value.m_Type == kFloatType      ? entry.m_FloatBindings
                             : value.m_Type == kInt32Type    ? entry.m_IntBindings
                             : value.m_Type == kPositionType ? entry.m_PositionBindings
                                                             : nullptr;
            // Only floats, ints and positions can be bound by name. The index must also fit the
            // group, since it is used to write into the array.
            if (group == nullptr || value.m_Index >= GroupCount(*m_Defaults, value.m_Type))
            {
                ADD_FAILURE() << name << " cannot be bound";
                return;
            }
            // Binding the second float value to curve 3 writes 3 into m_FloatBindings[1].
            group[value.m_Index] = curve;
        }
        if (!spec.intTable.empty())
        {
            // Sizes are in bytes, so three ints take 12. The destructor has no call for these
            // tables, because they come from m_ClipAllocator and not from m_Allocator.
            auto* table = static_cast<int32_t*>(m_ClipAllocator.Allocate(4 * spec.intTable.size(), 4));
            std::memcpy(table, spec.intTable.data(), 4 * spec.intTable.size());
            entry.m_IntTable = reinterpret_cast<const uint8_t*>(table);
            entry.m_IntTableSize = static_cast<uint32_t>(4 * spec.intTable.size());
        }
    }
    // Parameters named as an animated value are driven by it.
    for (uint32_t i = 0; i < m_Set->m_ParameterCount; ++i)
        m_Set->m_ParameterToCurve[i] = FindValueIndex(m_AnimatedValues, controller.m_Values->m_ValueArray[i].m_ID);
    m_ClipSet = CreateClipEvaluationSet(*m_Set, false, m_Allocator);

    m_Input = CreateAvatarInput(&controller, m_Allocator);
    m_Memory = CreateAvatarMemory(m_Allocator);
    m_Workspace = CreateAvatarWorkspace(*m_AvatarInUse, m_Allocator);
    m_Output = CreateAvatarOutput(*m_AvatarInUse, true, m_Allocator);
    m_ControllerMemory = CreateControllerMemory(controller, *m_AvatarInUse, *m_AnimatedValues, m_Allocator);
    // The records are dereferenced from here on, so a failed allocation has to end the setup here,
    // before m_Loaded is assigned.
    if (m_Input == nullptr || m_Memory == nullptr || m_Workspace == nullptr || m_Output == nullptr ||
        m_ControllerMemory == nullptr || m_ClipSet == nullptr)
        return;
    m_Output->m_Values = CreateValueArray(*m_AnimatedValues, m_Allocator);
    m_Memory->m_ControllerMemory.Set(m_ControllerMemory);
    m_Workspace->m_ControllerWorkspace =
        CreateControllerWorkspace(controller, *m_AvatarInUse, *m_Set, *m_AnimatedValues, m_Allocator);
    m_Input->m_DeltaTime = 0.1f;

    // The extra element keeps the array from being empty for a controller without layers.
    // make_unique starts all flags at false.
    m_LayerRootMotion = std::make_unique<bool[]>(controller.m_LayerCount + 1);
    // The binding holds plain pointers to records of the fixture, or to the caller's avatar, which
    // must therefore outlive it.
    m_Binding.m_Avatar = m_AvatarInUse;
    m_Binding.m_Controller = &controller;
    m_Binding.m_AnimationSet = m_Set;
    m_Binding.m_DefaultValues = m_Defaults;
    m_Binding.m_AnimatedValues = m_AnimatedValues;
    m_Binding.m_LayerRootMotion = m_LayerRootMotion.get();
    m_Loaded = m_Workspace->m_ControllerWorkspace != nullptr && m_Output->m_Values != nullptr;
}

LayerFixture::~LayerFixture()
{
    // The controller workspace is reached through the avatar workspace, so it has to go before
    // DestroyAvatarWorkspace. The check covers a constructor that returned early.
    if (m_Workspace != nullptr)
        DestroyControllerWorkspace(m_Workspace->m_ControllerWorkspace, m_Allocator);
    DestroyControllerMemory(m_ControllerMemory, m_Allocator);
    DestroyAvatarOutput(m_Output, m_Allocator);
    DestroyAvatarWorkspace(m_Workspace, m_Allocator);
    m_Allocator.Deallocate(m_Memory);
    DestroyAvatarInput(m_Input, m_Allocator);
    // The clip evaluation set was made from the animation set and is released before it.
    DestroyClipEvaluationSet(m_ClipSet, m_Allocator);
    DestroyAnimationSet(m_Set, m_Allocator);
    DestroyValueArray(m_Defaults, m_Allocator);
    DestroyValueArrayConstant(m_AnimatedValues, m_Allocator);
    EXPECT_EQ(m_CountingAllocator.GetLiveCount(), 0) << "every record freed";
}

void LayerFixture::Step()
{
    // The state machines run first, so the layers are evaluated with the memory and workspace just
    // updated for the same time step.
    EvaluateStateMachines(*m_Input, *m_Memory, *m_Workspace, &m_Controller->Get(), m_Set);
    EvaluateLayers(m_Binding, *m_Input, *m_Output, *m_Memory, *m_Workspace, *m_ClipSet);
}

int32_t LayerFixture::AnimatedIndex(const char* name) const
{
    const int32_t index = FindValueIndex(m_AnimatedValues, StringToHash(name));
    EXPECT_GE(index, 0) << name;
    // A missing name has already failed the test. Returning 0 instead of -1 keeps callers from
    // indexing before the array.
    return index < 0 ? 0 : index;
}

const ValueConstant& LayerFixture::Parameter(const char* name) const
{
    const ValueArrayConstant& values = *m_Controller->Get().m_Values;
    const int32_t index = FindValueIndex(&values, StringToHash(name));
    EXPECT_GE(index, 0) << name;
    return values.m_ValueArray[index < 0 ? 0 : index];
}

float LayerFixture::Float(const char* name) const
{
    // Two lookups: the name gives the entry in the value table, and its m_Index gives the slot
    // among the floats. The type is not checked, so the name must belong to a float value.
    return m_Output->m_Values->m_FloatValues[m_AnimatedValues->m_ValueArray[AnimatedIndex(name)].m_Index];
}

int32_t LayerFixture::Int(const char* name) const
{
    return m_Output->m_Values->m_IntValues[m_AnimatedValues->m_ValueArray[AnimatedIndex(name)].m_Index];
}

bool LayerFixture::OutputBool(const char* name) const
{
    return m_Output->m_Values->m_BoolValues[m_AnimatedValues->m_ValueArray[AnimatedIndex(name)].m_Index];
}

float LayerFixture::FloatParameter(const char* name) const
{
    // Parameters are read from the controller memory, not from the output, and use the
    // controller's own value table.
    return m_ControllerMemory->m_Values->m_FloatValues[Parameter(name).m_Index];
}

bool LayerFixture::BoolParameter(const char* name) const
{
    return m_ControllerMemory->m_Values->m_BoolValues[Parameter(name).m_Index];
}

void LayerFixture::SetFloatParameter(const char* name, float value)
{
    // Writes straight into the controller memory, where the next Step finds it.
    m_ControllerMemory->m_Values->m_FloatValues[Parameter(name).m_Index] = value;
}

void LayerFixture::SetBoolParameter(const char* name, bool value)
{
    m_ControllerMemory->m_Values->m_BoolValues[Parameter(name).m_Index] = value;
}

// The result is also the entry's index in the animation set and its clip ID. When several leaves
// use the same clip the first one is returned. An unknown name gives -1 without failing the test,
// so the caller has to check.
int32_t LayerFixture::ClipEntry(const char* clipName) const
{
    for (size_t i = 0; i < m_Controller->clipNames.size(); ++i)
    {
        if (m_Controller->clipNames[i] == clipName)
            return static_cast<int32_t>(i);
    }
    return -1;
}
}
