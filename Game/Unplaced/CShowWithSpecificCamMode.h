// A platform adapter that shows an object in one camera mode of the console: empty here, so the
// scenes find its class.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/ObjectModel.h"

class CShowWithSpecificCamMode : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CShowWithSpecificCamMode, RevazErevav::ScriptBehaviour, kGameAssemblyName, "",
                 "CShowWithSpecificCamMode")
public:
    RevazErevav::GameObject* m_DisplayChildObj = nullptr;
};
