// The linear light blend, mixed with the base colour by a fraction.
#pragma once

#include "Game/Framework/CvAbstractColorBlend.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"

class CvLinearLightBlend : public CvAbstractColorBlend
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(CvLinearLightBlend, CvAbstractColorBlend, kGameAssemblyName, "",
                                   "CvLinearLightBlend")
public:
    explicit CvLinearLightBlend(float pct);
    CvLinearLightBlend() = default;

    float m_pct = 0.0f;

protected:
    float BlendVal(float b, float s) override;
};
