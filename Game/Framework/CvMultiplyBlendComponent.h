// The component that makes multiply blends.
#pragma once

#include "Game/Framework/CvAbstractBlendComponent.h"
#include "Game/Framework/CvColorBlend.h"
#include "Game/Framework/CvMultiplyBlend.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"

class CvMultiplyBlendComponent : public CvAbstractBlendComponent
{
    SCRIPT_CLASS(CvMultiplyBlendComponent, CvAbstractBlendComponent, kGameAssemblyName, "",
                 "CvMultiplyBlendComponent")
public:
    CvColorBlend* NewBlend() override { return ScriptNew<CvMultiplyBlend>(); }
};
