// GraphicsSettings: the global manager listing the shaders every build includes (holding the
// references is what keeps them loaded). Its class initialisation makes the render manager
// and its class clean-up frees it.
#pragma once

#include <vector>

#include "Runtime/core/objects/GameManager.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/serialize/SerializeMacros.h"
#include "Runtime/serialize/SerializeTraits.h"

// A reference to a shader, named as one in type trees; the shader class itself lives with the
// shader module.
class ShaderReference : public PPtr<Object>
{
public:
    using PPtr<Object>::PPtr;
    static const char* GetTypeString() { return "PPtr<Shader>"; }
};

template <>
struct SerializeTraits<ShaderReference> : ReferenceSerializeTraits<ShaderReference>
{
};

class GraphicsSettings : public GlobalGameManager
{
    DECLARE_OBJECT_CLASS(GraphicsSettings, GlobalGameManager, 30, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    GraphicsSettings(MemLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
    static void RegisterClassCallbacks();

    std::vector<ShaderReference> m_AlwaysIncludedShaders;
};

// Slot 6; null before the global managers are loaded.
GraphicsSettings* GetGraphicsSettingsPtr();
