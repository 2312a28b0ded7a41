// Stand-ins with transfer functions, under their real class ids and names, for the service
// tests (the collector follows their references through their transfers). Registered only
// where the real class is absent.
#pragma once

#include <vector>

#include "Tests/Runtime/core/gameobjects/GameObjectTestClasses.h"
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

// A renderer whose materials are found through its transfer.
class SkinnedMeshRenderer : public GameObjectTestClasses::Renderer
{
    DECLARE_OBJECT_CLASS(SkinnedMeshRenderer, GameObjectTestClasses::Renderer, 137, false)
    DECLARE_OBJECT_SERIALIZE()
public:
    using GameObjectTestClasses::Renderer::Renderer;
    std::vector<PPtr<Object>> m_Materials;
};

}
