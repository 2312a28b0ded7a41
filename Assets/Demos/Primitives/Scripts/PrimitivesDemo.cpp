/*
 * Start makes two primitives through one helper, which places a primitive, turns it, and then
 * reads the mesh back from its MeshFilter for the log. The logged mesh name is thus what the
 * object really holds, not what was asked for.
 */
#include "Assets/Demos/Primitives/Scripts/PrimitivesDemo.h"

#include <string>

#include "Platform/ScriptRuntime/InternalCalls/DebugCalls.h"
#include "ScriptEngine/Rendering.h"

namespace
{
namespace SE = RevazErevav;

// Placed at x, turned by the given angles; logs "<name> shows <mesh>".
void MakePrimitiveAt(PrimitivesDemo* self, SE::PrimitiveType type, float x, const SE::Vector3& angles)
{
    SE::GameObject* primitive = SE::GameObject::CreatePrimitive(type);
    SE::Transform* transform = primitive->get_transform();
    transform->set_position(SE::Vector3(x, 0.0f, 0.0f));
    transform->set_localEulerAngles(angles);
    SE::Mesh* mesh = primitive->GetComponent<SE::MeshFilter>()->get_sharedMesh();
    // A primitive without a mesh is logged as "<name> shows no mesh", because a name can be read
    // only from a mesh that exists.
    const std::string shown = SE::Object::op_Implicit(mesh) ? ScriptRuntime::StringToUTF8(mesh->get_name()) : "no mesh";
    const std::string text = ScriptRuntime::StringToUTF8(primitive->get_name()) + " shows " + shown;
    InternalCalls::Debug::Internal_Log::Call(0, ScriptRuntime::StringNewUTF8(text.c_str()), self);
}
}

void PrimitivesDemo::Start()
{
    // The two centres lie 2.4 apart, at x -1.2 and 1.2.
    MakePrimitiveAt(this, SE::PrimitiveType::Cube, -1.2f, SE::Vector3(30.0f, 45.0f, 0.0f));
    MakePrimitiveAt(this, SE::PrimitiveType::Quad, 1.2f, SE::Vector3(0.0f, 0.0f, 0.0f));
}

SCRIPT_MEMBERS(PrimitivesDemo)
{
    SCRIPT_METHOD(Start);
}
