// CreatePrimitive: a ready-made active game object (sphere, capsule, cylinder, cube, plane,
// quad) with a built-in mesh, a collider of a matching shape and a mesh renderer with the
// default material. Built from the component operations; the mesh, material and physics
// operations are reached through functions their modules install, the physics through its
// module interface.
#pragma once

#include <cstdint>

class Component;
class GameObject;
class Object;

enum PrimitiveType : int32_t
{
    kPrimitiveSphere = 0,
    kPrimitiveCapsule = 1,
    kPrimitiveCylinder = 2,
    kPrimitiveCube = 3,
    kPrimitivePlane = 4,
    kPrimitiveQuad = 5,
};

// What primitives need of the rendering, shader and physics modules. A missing function
// leaves its step out (no mesh, no material).
struct PrimitiveFunctions
{
    // The built-in resource of class Mesh with this name, or none.
    Object* (*getBuiltinMesh)(const char* name) = nullptr;
    // MeshFilter::SetSharedMesh; also hands the mesh to the renderer.
    void (*setSharedMesh)(Component& meshFilter, Object* mesh) = nullptr;
    Object* (*getDefaultDiffuseMaterial)() = nullptr;
    // Renderer::SetMaterial for one slot.
    void (*setMaterial)(Component& renderer, Object* material, int index) = nullptr;
};
void SetPrimitiveFunctions(const PrimitiveFunctions& functions);
const PrimitiveFunctions& GetPrimitiveFunctions();

// None, and nothing created, for a type outside 0..5.
GameObject* CreatePrimitive(int32_t type);
