// Stand-ins with transfer functions, under their real class ids and names, for the service
// tests (the collector follows their references through their transfers). Registered only
// where the real class is absent.
#pragma once

#include <vector>

#include "Runtime/core/gameobjects/Component.h"
#include "Runtime/core/objects/NamedObject.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/serialize/SerializeMacros.h"

namespace ServicesTestClasses
{
// Refers to its textures through its transfer, as the real material does.
class Material : public NamedObject
{
    DECLARE_OBJECT_CLASS(Material, NamedObject, 21, false)
    DECLARE_OBJECT_SERIALIZE()
public:
    using NamedObject::NamedObject;
    std::vector<PPtr<Object>> m_Textures;
};

// A renderer whose materials are found through its transfer. (Its Renderer base is left out:
// this header must not see the game-object headers, whose allocator clashes with the transfers'.)
class SkinnedMeshRenderer : public ::Component
{
    DECLARE_OBJECT_CLASS(SkinnedMeshRenderer, ::Component, 137, false)
    DECLARE_OBJECT_SERIALIZE()
public:
    using ::Component::Component;
    std::vector<PPtr<Object>> m_Materials;
};

}
