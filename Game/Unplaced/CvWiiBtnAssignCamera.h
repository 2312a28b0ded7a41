// The console's components, without behaviour on the phone.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
// Carries a camera's name as data only: the class declares no method that would act on it.
class CvWiiBtnAssignCamera : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CvWiiBtnAssignCamera, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "CvWiiBtnAssignCamera")
public:
    // Null until something fills it in.
    ScriptString* m_cameraNameToAssign = nullptr;
};
}
