// Script classes and helpers for the sequence and wrapper-type field tests: one class with a
// field of each shape under test, and runners that drive a single command over a script
// object with the binary writer, the binary reader, the type-tree builder or the remapper.
#pragma once

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/scripting/EngineValueWrappers.h"
#include "ScriptEngine/IMGUI/GUIStyle.h"
#include "Runtime/imgui/GUIStyle.h"
#include "Runtime/text/Font.h"
#include "Runtime/textures/Texture2D.h"
#include "Runtime/scripting/ScriptArrayTransfer.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "ScriptEngine/AnimationCurve.h"
#include "ScriptEngine/Gradient.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"
#include "Tests/Runtime/serialize/SerializeTestUtilities.h"


// The engine style behind a script style.
inline ::GUIStyle& EngineStyleOf(RevazErevav::GUIStyle* style)
{
    return *static_cast<::GUIStyle*>(style->m_Ptr);
}

namespace SequencesTests
{
template <class T>
using ScriptList = System::Collections::Generic::List<T>;

// A GUIStyle whose script class declares the after-read hook.
class SequencesProbeStyle : public RevazErevav::GUIStyle
{
    SCRIPT_CLASS(SequencesProbeStyle, RevazErevav::GUIStyle, kGameAssemblyName, "SequencesTests",
                 "SequencesProbeStyle")
public:
    void InternalOnAfterDeserialize() { ++s_Calls; }
    static inline int s_Calls = 0;
};

class SequencesFieldHolder : public ScriptObject
{
    SCRIPT_CLASS(SequencesFieldHolder, ScriptObject, kGameAssemblyName, "SequencesTests", "SequencesFieldHolder")
public:
    ScriptArrayOf<int32_t>* ints;
    ScriptArrayOf<uint8_t>* bytes;
    ScriptArrayOf<bool>* flags;
    ScriptArrayOf<ScriptString*>* strings;
    ScriptArrayOf<RevazErevav::Vector3>* points;
    ScriptArrayOf<RevazErevav::Matrix4x4>* matrices;
    ScriptArrayOf<RevazErevav::ObjectRef<RevazErevav::Object>>* references;
    ScriptArrayOf<RevazErevav::GUIStyle*>* styles;
    ScriptList<int32_t>* intList;
    ScriptList<int16_t>* shortList;
    RevazErevav::AnimationCurve* curve;
    RevazErevav::Gradient* gradient;
    RevazErevav::RectOffset* offset;
    RevazErevav::GUIStyle* style;
};

// Sequences of serializable classes and structs, and the nested sequences that are never
// serialized, on a behaviour transferred as a whole.
struct SequencesPoint
{
    SCRIPT_STRUCT(SequencesPoint, kGameAssemblyName, "SequencesTests", "SequencesPoint")
public:
    int32_t x;
    float y;
};

class SequencesItem : public ScriptObject
{
    SCRIPT_CLASS(SequencesItem, ScriptObject, kGameAssemblyName, "SequencesTests", "SequencesItem")
public:
    int32_t count;
    ScriptString* label;
};

// A serializable class without serialized fields: its elements take no bytes in the data.
class SequencesMarker : public ScriptObject
{
    SCRIPT_CLASS(SequencesMarker, ScriptObject, kGameAssemblyName, "SequencesTests", "SequencesMarker")
};

class SequencesMarkerBehaviour : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(SequencesMarkerBehaviour, RevazErevav::ScriptBehaviour, kGameAssemblyName, "SequencesTests",
                 "SequencesMarkerBehaviour")
public:
    ScriptList<SequencesMarker*>* markers;
    int32_t tail;
};

class SequencesBehaviour : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(SequencesBehaviour, RevazErevav::ScriptBehaviour, kGameAssemblyName, "SequencesTests",
                 "SequencesBehaviour")
public:
    ScriptList<SequencesItem*>* items;
    ScriptArrayOf<SequencesPoint>* points;
    ScriptArrayOf<ScriptArrayOf<int32_t>*>* jagged;
    ScriptList<ScriptList<int32_t>*>* nestedLists;
    ScriptArrayOf<bool>* switches;
    int32_t tail;
};

// The game assembly joins the scripting manager's assemblies, so its serializable classes nest.
void SetUpSequencesScripting();

// The command data of a field, as the command builder would fill it: meta flags 0x800, the
// element (for sequences) as value class and code.
inline ScriptFieldData FieldData(const char* name, int32_t extraMetaFlags = 0)
{
    ScriptClass* klass = ScriptClassOf<SequencesFieldHolder>();
    ScriptField* field = ScriptRuntime::ClassGetFieldFromName(klass, name);
    ScriptFieldData data{};
    data.field = field;
    data.name = ScriptRuntime::FieldGetName(field);
    data.fieldClass = ScriptRuntime::TypeGetClass(ScriptRuntime::FieldGetType(field));
    data.typeName = ScriptRuntime::ClassGetName(data.fieldClass);
    data.typeCode = ScriptRuntime::TypeGetKind(ScriptRuntime::FieldGetType(field));
    data.offset = ScriptRuntime::FieldGetOffset(field);
    data.metaFlags = 0x800 | extraMetaFlags;
    data.valueClass = data.fieldClass;
    data.valueTypeCode = data.typeCode;
    if (data.typeCode == kScriptTypeArray || data.typeCode == kScriptTypeGenericInstance)
    {
        data.valueClass = ScriptArrayAccessor::GetElementClassOfField(field);
        data.valueTypeCode = ScriptRuntime::TypeGetKind(ScriptRuntime::ClassGetType(data.valueClass));
    }
    return data;
}

// One array command of the visitor T for the field.
template <class T>
std::pair<ScriptFieldRunFunction, ScriptArrayCommandData> ArrayCommand(const char* name, int32_t extraMetaFlags = 0)
{
    ScriptArrayCommandData data{};
    data.field = FieldData(name, extraMetaFlags);
    data.elementHandler =
        GetScriptArrayElementHandler<T>(ClassifyScriptArrayElement(data.field.valueTypeCode, data.field.valueClass));
    return {GetScriptArrayRunFunction<T>(), data};
}

template <class T>
void RunCommand(ScriptFieldRunFunction run, const void* data, T& transfer, ScriptObject* object)
{
    ScriptCommandCursor cursor;
    ScriptTransferContext context;
    context.holder = ScriptFieldHolder{true, object, ScriptClassOf<SequencesFieldHolder>()};
    context.cursor = &cursor;
    context.transfer = &transfer;
    run(data, context);
}

template <class Data>
Bytes WriteField(ScriptFieldRunFunction run, const Data& data, ScriptObject* object)
{
    DynamicArray<uint8_t> array;
    MemoryCacheWriter cacher(array);
    BinaryWriteTransfer writer;
    writer.GetCachedWriter().InitWrite(cacher);
    RunCommand(run, &data, writer, object);
    writer.GetCachedWriter().Finish();
    return ToBytes(array);
}

template <class Data>
ReadResult ReadField(ScriptFieldRunFunction run, const Data& data, const Bytes& bytes, ScriptObject* object)
{
    DynamicArray<uint8_t> array = ToArray(bytes);
    MemoryCacheReader cacher(array);
    BinaryReadTransfer reader;
    reader.GetCachedReader().InitRead(cacher, 0, array.size());
    RunCommand(run, &data, reader, object);
    const size_t end = reader.GetCachedReader().End();
    return ReadResult{reader.HasFailed(), end};
}

template <class Data>
void DescribeField(ScriptFieldRunFunction run, const Data& data, TypeTree& root)
{
    TypeTreeTransfer transfer(root, 0);
    transfer.BeginTransfer("Base", "MonoBehaviour", nullptr, 0);
    RunCommand(run, &data, transfer, nullptr);
    transfer.EndTransfer();
}

// Records the references a remap passes and moves each by -1000.
class RecordingFunctor : public GenerateIDFunctor
{
public:
    InstanceID RemapID(InstanceID instanceID, uint32_t metaFlags) override
    {
        visits.push_back({instanceID, metaFlags});
        return instanceID == 0 ? 0 : instanceID - 1000;
    }
    std::vector<std::pair<InstanceID, uint32_t>> visits;
};

template <class Data>
void RemapField(ScriptFieldRunFunction run, const Data& data, RecordingFunctor& functor, ScriptObject* object,
                bool writeBack = true)
{
    RemapPPtrTransfer remap(0, writeBack);
    remap.SetGenerateIDFunctor(&functor);
    RunCommand(run, &data, remap, object);
}

template <class E>
ScriptArrayOf<E>* MakeArray(std::initializer_list<E> values)
{
    ScriptArrayOf<E>* array = ScriptNewArray<E>(static_cast<int32_t>(values.size()));
    int32_t i = 0;
    for (const E& value : values)
        (*array)[i++] = value;
    return array;
}

inline Bytes Int32Bytes(std::initializer_list<int32_t> values)
{
    Bytes bytes;
    for (int32_t value : values)
        AppendValue(bytes, value);
    return bytes;
}
}
