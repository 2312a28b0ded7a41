/*
 * Reads vertex data from a game object's mesh for two actions, and holds the definitions that the
 * procedural actions and IncrementRenderQueue need outside their header. Both readers ask
 * TargetMeshFilter for the filter on each run, then take the mesh from it and store the result.
 * They finish after one read unless everyFrame is set.
 */
#include "Kits/StateActions/Mesh/MeshActions.h"

#include "Kits/StateActions/Transforms/TransformActions.h"
#include "ScriptEngine/Mesh.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/TypedLookups.h"
#include "ScriptEngine/Values/Color.h"

namespace SE = RevazErevav;

namespace StateWorks::StateKit::Actions
{
namespace
{
// The target's mesh filter; "Missing MeshFilter!" and none when it has none.
SE::MeshFilter* TargetMeshFilter(FsmStateAction* action, FsmOwnerDefault* gameObject)
{
    // A missing target returns null without a message; only a target that lacks a filter is
    // logged. Callers need just the null test.
    GameObjectRef target = OwnerDefaultTarget(action, gameObject);
    if (!target)
        return nullptr;
    SE::MeshFilter* filter = LiveAs<SE::MeshFilter>(target->GetComponent<SE::MeshFilter>());
    if (filter == nullptr)
        action->LogError(KitString("Missing MeshFilter!"));
    return filter;
}
}

FsmColor* SetProceduralColorTraits::DefaultValue()
{
    return FsmColor::op_Implicit(SE::Color(1.0f, 1.0f, 1.0f, 1.0f));
}

STATE_ACTION_INSTANCE(SetProceduralBoolean);
STATE_ACTION_INSTANCE(SetProceduralColor);
STATE_ACTION_INSTANCE(SetProceduralFloat);
STATE_ACTION_INSTANCE(RebuildTextures);

void GetVertexCount::Reset()
{
    gameObject = nullptr;
    storeCount = nullptr;
    everyFrame = false;
}

void GetVertexCount::OnEnter()
{
    DoGetVertexCount();
    if (!everyFrame)
        Finish();
}

void GetVertexCount::DoGetVertexCount()
{
    // Reading mesh, not the shared mesh, gives the filter its own copy of the mesh.
    if (SE::MeshFilter* filter = TargetMeshFilter(this, gameObject))
        WriteValue(storeCount, Required(filter->get_mesh())->get_vertexCount());
}

void GetVertexPosition::Reset()
{
    gameObject = nullptr;
    vertexIndex = nullptr;
    space = kSpaceWorld;
    storePosition = nullptr;
    everyFrame = false;
}

void GetVertexPosition::OnEnter()
{
    DoGetVertexPosition();
    if (!everyFrame)
        Finish();
}

void GetVertexPosition::DoGetVertexPosition()
{
    SE::MeshFilter* filter = TargetMeshFilter(this, gameObject);
    if (filter == nullptr)
        return;
    ScriptArrayOf<SE::Vector3>* vertices = Required(filter->get_mesh())->get_vertices();
    const int32_t index = ReadValue(vertexIndex);
    // A mesh with 24 vertices accepts 0 to 23; otherwise storePosition keeps its earlier value.
    if (vertices == nullptr || index < 0 || index >= vertices->GetLength())
        return;
    const SE::Vector3 vertex = (*vertices)[index];
    // Vertices are in the mesh's local space. With the object at (10, 0, 0), unrotated and scaled
    // by 2, vertex (1, 0, 0) is stored as (12, 0, 0) in world space and unchanged in local space.
    WriteValue(storePosition, space == kSpaceWorld ? filter->get_transform()->TransformPoint(vertex) : vertex);
}

SCRIPT_MEMBERS(GetVertexCount)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(storeCount);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(GetVertexPosition)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(vertexIndex);
    SCRIPT_FIELD(space);
    SCRIPT_FIELD(storePosition);
    SCRIPT_FIELD(everyFrame);
}
}

SCRIPT_MEMBERS(IncrementRenderQueue)
{
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
