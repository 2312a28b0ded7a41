// Outlines the colliders of its object and its descendants when gizmos are drawn.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Color.h"

class CvDrawChildColliderGizmos : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CvDrawChildColliderGizmos, RevazErevav::ScriptBehaviour, kGameAssemblyName, "",
                 "CvDrawChildColliderGizmos")
public:
    void OnDrawGizmos();

    RevazErevav::Color m_color{0.0f, 1.0f, 0.0f, 1.0f};
};
