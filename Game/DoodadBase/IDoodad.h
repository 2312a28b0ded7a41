// A placed object: initialised with the parameter components of its placement, the parameter types
// it expects, and its pooling.
#pragma once

#include "Game/DoodadBase/DoodadParameters.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
struct IDoodad
{
    SCRIPT_VIRTUAL_INTERFACE(IDoodad, kGameAssemblyName, "Corvane.Speck", "IDoodad")
public:
    virtual ~IDoodad() = default;
    virtual void OnInit(ScriptArrayOf<DoodadParameters*>* parameters) = 0;
    // The parameter types a placement of this kind should carry.
    virtual ScriptArrayOf<System::Type*>* get_doodadParameterTypes() = 0;
    virtual void DrawGizmos() = 0;
    virtual bool get_supportsPooling() = 0;
    virtual RevazErevav::Vector2 get_position() = 0;
    virtual RevazErevav::GameObject* get_gameObject() = 0;
};
}
