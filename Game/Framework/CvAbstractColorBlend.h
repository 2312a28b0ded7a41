// A base colour of alpha 0 passes unchanged; the blend colour's alpha is never used.
#pragma once

#include "Game/Framework/CvColorBlend.h"
#include "ScriptEngine/Values/Color.h"

class CvAbstractColorBlend : public ScriptObject, public virtual CvColorBlend
{
    SCRIPT_CLASS(CvAbstractColorBlend, ScriptObject, kGameAssemblyName, "", "CvAbstractColorBlend")
public:
    RevazErevav::Color Blend(RevazErevav::Color baseColor, RevazErevav::Color blendColor) override;

protected:
    virtual float BlendVal(float baseVal, float blendVal) = 0;
};
