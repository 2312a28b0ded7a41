// The multiply blend.
#pragma once

#include "Game/Framework/CvAbstractColorBlend.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"

class CvMultiplyBlend : public CvAbstractColorBlend
{
    SCRIPT_CLASS(CvMultiplyBlend, CvAbstractColorBlend, kGameAssemblyName, "", "CvMultiplyBlend")

protected:
    float BlendVal(float b, float s) override;
};
