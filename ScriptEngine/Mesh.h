// The script-side mesh: an engine Mesh behind a script object. Scripts and kits reach its
// geometry through the internal calls of RevazErevav.Mesh (Platform/ScriptRuntime/InternalCalls/
// MeshCalls.h); this class carries only the object's own fields. Beside it the two value
// structs those calls take in arrays: a vertex's bone weights and one source of a combination.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/ValueRecord.h"
#include "ScriptEngine/Values/Matrix4x4.h"

namespace RevazErevav
{
class Mesh : public Object
{
    SCRIPT_CLASS(Mesh, Object, kEngineAssemblyName, "RevazErevav", "Mesh")
};

struct BoneWeight
{
    SCRIPT_STRUCT(BoneWeight, kEngineAssemblyName, "RevazErevav", "BoneWeight")
public:
    float m_Weight0, m_Weight1, m_Weight2, m_Weight3;
    int32_t m_BoneIndex0, m_BoneIndex1, m_BoneIndex2, m_BoneIndex3;
};

// The mesh by instance id (0 for none), its sub-mesh and the matrix placing it.
struct CombineInstance
{
    SCRIPT_STRUCT(CombineInstance, kEngineAssemblyName, "RevazErevav", "CombineInstance")
public:
    int32_t m_MeshInstanceID;
    int32_t m_SubMeshIndex;
    Matrix4x4 m_Transform;
};

SCRIPT_VALUE_RECORD(BoneWeight, ScriptRecords::BoneWeight);
SCRIPT_VALUE_RECORD(CombineInstance, ScriptRecords::CombineInstance);
}
