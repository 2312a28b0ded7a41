// Property references resolved with the literal case inline: a state's colours and reference
// values are plain numbers far more often than property reads, and the draw path resolves
// several of them per draw.
#pragma once

#include "Runtime/gfxdevice/GfxDevice.h"

inline float ResolveLiteralFirstFloat(const FloatPropertyRef& value, const ShaderLab::PropertySheet* sheet)
{
    return value.nameId == -1 ? value.value : ResolveFloatPropertyRef(value, sheet);
}

inline void ResolveLiteralFirstVector(const VectorPropertyRef& vector, const ShaderLab::PropertySheet* sheet,
                                      float result[4])
{
    const FloatPropertyRef* components = vector.components;
    // All five ids are -1 exactly when their AND is.
    if ((vector.nameId & components[0].nameId & components[1].nameId & components[2].nameId &
         components[3].nameId) == -1)
    {
        for (int i = 0; i < 4; ++i)
            result[i] = components[i].value;
        return;
    }
    ResolveVectorPropertyRef(vector, sheet, result);
}
