// The sorting layer and order of the object's renderer (or of every active renderer below it),
// at Start and, when asked, every late update.
#pragma once

#include "ScriptEngine/ObjectModel.h"

class SortingLayer : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(SortingLayer, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "SortingLayer")
public:
    void Start() { Apply(); }
    void LateUpdate();

    ScriptString* sortingLayerName = nullptr;
    int32_t sortingOrder = 0;
    bool applyToHierarchy = false;
    bool executeOnUpdate = false;

private:
    void Apply();
};
