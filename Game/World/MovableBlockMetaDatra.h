// A marker the level data carries; it does nothing.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class MovableBlockMetaDatra : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(MovableBlockMetaDatra, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "MovableBlockMetaDatra")
public:
    void Start() {}
    void Update() {}
};
}
