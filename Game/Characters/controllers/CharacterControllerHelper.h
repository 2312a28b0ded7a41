// The arrival test of a controller walking to a point.
#pragma once

#include "Game/Characters/controllers/CharacterControllerFaces.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
class CharacterControllerHelper : public ScriptObject
{
    SCRIPT_CLASS(CharacterControllerHelper, ScriptObject, kGameAssemblyName, "Corvane.Speck",
                 "CharacterControllerHelper")
public:
    // Squared distance at most the squared speed times the frame's delta time (taken once).
    static bool ControllerIsClose(ICharacterController* c, RevazErevav::Vector2 targetPosition);
};
}
