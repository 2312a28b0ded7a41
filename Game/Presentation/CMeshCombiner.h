// Merges the meshes of its object and everything below into one child "ComboMesh" at local depth
// `depth`, drawn with the first renderer's material; the merged renderers are switched off.
#pragma once

#include "ScriptEngine/ObjectModel.h"

class CMeshCombiner : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CMeshCombiner, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CMeshCombiner")
public:
    void Start();
    void OnDestroy();

    float depth = 0.0f;

private:
    RevazErevav::GameObject* m_pComboObj = nullptr;
};
