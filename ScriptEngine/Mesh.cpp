#include "ScriptEngine/Mesh.h"

#include <cstddef>

namespace RevazErevav
{
// The engine reads arrays of these in place.
static_assert(sizeof(BoneWeight) == sizeof(ScriptRecords::BoneWeight) &&
                  offsetof(BoneWeight, m_BoneIndex0) == offsetof(ScriptRecords::BoneWeight, m_BoneIndex0),
              "value records keep the engine's layouts");
static_assert(sizeof(CombineInstance) == sizeof(ScriptRecords::CombineInstance) &&
                  offsetof(CombineInstance, m_Transform) == offsetof(ScriptRecords::CombineInstance, m_Transform),
              "value records keep the engine's layouts");

SCRIPT_MEMBERS(Mesh) {}

SCRIPT_MEMBERS(BoneWeight)
{
    SCRIPT_FIELD(m_Weight0).Private();
    SCRIPT_FIELD(m_Weight1).Private();
    SCRIPT_FIELD(m_Weight2).Private();
    SCRIPT_FIELD(m_Weight3).Private();
    SCRIPT_FIELD(m_BoneIndex0).Private();
    SCRIPT_FIELD(m_BoneIndex1).Private();
    SCRIPT_FIELD(m_BoneIndex2).Private();
    SCRIPT_FIELD(m_BoneIndex3).Private();
}

SCRIPT_MEMBERS(CombineInstance)
{
    SCRIPT_FIELD(m_MeshInstanceID).Private();
    SCRIPT_FIELD(m_SubMeshIndex).Private();
    SCRIPT_FIELD(m_Transform).Private();
}
}
