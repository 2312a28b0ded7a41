// The hard light blend, mixed with the base colour by a fraction.
#pragma once

#include "Game/Framework/CvAbstractColorBlend.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"

class CvHardLightBlend : public CvAbstractColorBlend
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(CvHardLightBlend, CvAbstractColorBlend, kGameAssemblyName, "", "CvHardLightBlend")
public:
    explicit CvHardLightBlend(float pct);
    CvHardLightBlend() = default;

    float m_pct = 0.0f;

protected:
    float BlendVal(float b, float s) override;
};
