// What a coin asks of the gameplay HUD: the camera that draws it and the loot chest coins fly to.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"

namespace RevazErevav
{
class Camera;
}

namespace Corvane::Speck
{
struct ILootChestTarget
{
    SCRIPT_VIRTUAL_INTERFACE(ILootChestTarget, kGameAssemblyName, "Corvane.Speck", "ILootChestTarget")
public:
    virtual ~ILootChestTarget() = default;
    virtual RevazErevav::Camera* get_hudCamera() = 0;
    virtual RevazErevav::Transform* get_lootChestTarget() = 0;
};
}
