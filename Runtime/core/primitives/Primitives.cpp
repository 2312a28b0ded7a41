/*
 * Builds a game object for a primitive type from a table row that names its object, collider class
 * and mesh. CreatePrimitive creates the object with its components, then assigns the mesh, adjusts
 * the collider and sets the material, in that order. The mesh and material steps go through the
 * installed function table, and a null entry there does not stop the rest.
 */
#include "Runtime/core/primitives/Primitives.h"

#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/modules/IPhysics.h"
#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/core/objects/ClassIDs.h"

namespace
{
struct PrimitiveDescription
{
    const char* name;
    const char* colliderClassName;
    const char* builtinMesh;
};

// Indexed directly by PrimitiveType, so the rows must stay in the enum's order: type 2 is the
// cylinder, which has a capsule collider.
const PrimitiveDescription kPrimitives[] = {
    {"Sphere", "SphereCollider", "New-Sphere.fbx"},
    {"Capsule", "CapsuleCollider", "New-Capsule.fbx"},
    {"Cylinder", "CapsuleCollider", "New-Cylinder.fbx"},
    {"Cube", "BoxCollider", "Cube.fbx"},
    {"Plane", "MeshCollider", "New-Plane.fbx"},
    {"Quad", "MeshCollider", "Quad.fbx"},
};

PrimitiveFunctions gPrimitiveFunctions;
}

void SetPrimitiveFunctions(const PrimitiveFunctions& functions)
{
    // Replaces the whole table, so a member left null in the argument clears a function installed
    // earlier.
    gPrimitiveFunctions = functions;
}

const PrimitiveFunctions& GetPrimitiveFunctions()
{
    return gPrimitiveFunctions;
}

GameObject* CreatePrimitive(int32_t type)
{
    // The unsigned comparison also catches negative types: -1 becomes 4294967295, which is above
    // 5.
    if (static_cast<uint32_t>(type) > static_cast<uint32_t>(kPrimitiveQuad))
        return nullptr;
    const PrimitiveDescription& primitive = kPrimitives[type];
    const PrimitiveFunctions& functions = gPrimitiveFunctions;

    GameObject* gameObject =
        CreateGameObjectWithComponents(primitive.name, "MeshFilter", primitive.colliderClassName, "MeshRenderer", nullptr);
    if (gameObject == nullptr)
        return nullptr;

    // A missing getter gives a null mesh, which is still passed to setSharedMesh. The mesh has to
    // be assigned before the switch below, where the collider is fitted to it.
    Object* mesh = functions.getBuiltinMesh != nullptr ? functions.getBuiltinMesh(primitive.builtinMesh) : nullptr;
    Component* meshFilter = gameObject->QueryComponentDerivedFrom(ClassIDs::kMeshFilter);
    if (meshFilter != nullptr && functions.setSharedMesh != nullptr)
        functions.setSharedMesh(*meshFilter, mesh);

    // The sphere takes the default branch and keeps its collider as created.
    switch (type)
    {
    case kPrimitiveCapsule:
    case kPrimitiveCylinder:
        if (Component* capsule = gameObject->QueryComponentDerivedFrom(ClassIDs::kCapsuleCollider))
        {
            // Without the 3D physics the collider keeps its own height.
            if (IPhysics* physics = GetIPhysics())
                physics->SetCapsuleColliderHeight(*capsule, 2.0f);
        }
        break;
    case kPrimitiveCube:
    case kPrimitivePlane:
    case kPrimitiveQuad:
        // Refits the box to the mesh bounds; a mesh collider takes the filter's mesh.
        if (Component* collider = gameObject->QueryComponentDerivedFrom(ClassIDs::kCollider))
        {
            // One lookup by the collider base class serves both the cube's box and the mesh
            // colliders of plane and quad.
            collider->Reset();
            collider->SmartReset();
            collider->AwakeFromLoad(kAwakeDefault);
        }
        break;
    default:
        break;
    }

    Component* renderer = gameObject->QueryComponentDerivedFrom(ClassIDs::kRenderer);
    if (renderer != nullptr && functions.setMaterial != nullptr)
    {
        // A missing getter means that slot 0 is set to null, whereas a missing setMaterial leaves
        // the renderer as it was created.
        Object* material = functions.getDefaultDiffuseMaterial != nullptr ? functions.getDefaultDiffuseMaterial() : nullptr;
        functions.setMaterial(*renderer, material, 0);
    }
    return gameObject;
}
