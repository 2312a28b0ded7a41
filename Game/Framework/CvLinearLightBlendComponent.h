// The component that makes linear light blends of its fraction.
#pragma once

#include "Game/Framework/CvAbstractBlendComponent.h"
#include "Game/Framework/CvColorBlend.h"
#include "Game/Framework/CvLinearLightBlend.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"

class CvLinearLightBlendComponent : public CvAbstractBlendComponent
{
    SCRIPT_CLASS(CvLinearLightBlendComponent, CvAbstractBlendComponent, kGameAssemblyName, "",
                 "CvLinearLightBlendComponent")
public:
    CvColorBlend* NewBlend() override { return ScriptNew<CvLinearLightBlend>(m_pct); }

    float m_pct = 0.5f;
};
