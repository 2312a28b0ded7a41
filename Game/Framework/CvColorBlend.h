// A colour blend: a base colour blended by a blend colour.
#pragma once

#include "ScriptEngine/Values/Color.h"

struct CvColorBlend
{
    SCRIPT_VIRTUAL_INTERFACE(CvColorBlend, kGameAssemblyName, "", "CvColorBlend")
public:
    virtual ~CvColorBlend() = default;
    virtual RevazErevav::Color Blend(RevazErevav::Color baseColor, RevazErevav::Color blendColor) = 0;
};
