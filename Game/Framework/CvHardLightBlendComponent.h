// The component that makes hard light blends of its fraction.
#pragma once

#include "Game/Framework/CvAbstractBlendComponent.h"
#include "Game/Framework/CvColorBlend.h"
#include "Game/Framework/CvHardLightBlend.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"

class CvHardLightBlendComponent : public CvAbstractBlendComponent
{
    SCRIPT_CLASS(CvHardLightBlendComponent, CvAbstractBlendComponent, kGameAssemblyName, "",
                 "CvHardLightBlendComponent")
public:
    CvColorBlend* NewBlend() override { return ScriptNew<CvHardLightBlend>(m_pct); }

    float m_pct = 1.0f;
};
