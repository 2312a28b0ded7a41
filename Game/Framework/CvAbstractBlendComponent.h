// The base of the blend components: makes a new colour blend at each call.
#pragma once

#include "Game/Framework/CvColorBlend.h"
#include "ScriptEngine/ObjectModel.h"

class CvAbstractBlendComponent : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CvAbstractBlendComponent, RevazErevav::ScriptBehaviour, kGameAssemblyName, "",
                 "CvAbstractBlendComponent")
public:
    // A new blend at each call.
    virtual CvColorBlend* NewBlend() = 0;
};
