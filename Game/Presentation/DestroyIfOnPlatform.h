// Destroys its object at Awake on the platform it names.
#pragma once

#include "ScriptEngine/Application.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class DestroyIfOnPlatform : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(DestroyIfOnPlatform, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "DestroyIfOnPlatform")
public:
    void Awake();

    RevazErevav::RuntimePlatform destroyIfOnPlatform = RevazErevav::RuntimePlatform::OSXEditor;
};
}
