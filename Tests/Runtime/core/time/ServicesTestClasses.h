// Stand-ins, under their real class ids and names, for engine classes the service tests
// need and that this player does not build yet; each is registered only where the real
// class is absent.
#pragma once

#include <vector>

#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/core/objects/NamedObject.h"
#include "Runtime/core/objects/PPtr.h"
#include "Tests/Runtime/core/gameobjects/GameObjectTestClasses.h"
#include "Tests/Runtime/core/time/ServicesSerializedTestClasses.h"

namespace ServicesTestClasses
{
class Mesh : public NamedObject
{
    DECLARE_OBJECT_CLASS(Mesh, NamedObject, 43, false)
public:
    using NamedObject::NamedObject;
};

// The two colliders below leave out their Collider base: other tests list the concrete colliders
// of the program, and these must not join them.
class CapsuleCollider : public ::Component
{
    DECLARE_OBJECT_CLASS(CapsuleCollider, ::Component, 136, false)
public:
    using ::Component::Component;
    float m_Height = 1.0f;
};

class Camera : public Behaviour
{
    DECLARE_OBJECT_CLASS(Camera, Behaviour, 20, false)
public:
    using Behaviour::Behaviour;
    void AddToManager() override {}
    void RemoveFromManager() override {}
};

class MeshCollider : public ::Component
{
    DECLARE_OBJECT_CLASS(MeshCollider, ::Component, 64, false)
public:
    using ::Component::Component;
    PPtr<Object> m_Material;
    PPtr<Object> m_Mesh;
};
}
