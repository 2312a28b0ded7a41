// Colour blends (multiply, hard light, linear light) of a base colour by a blend colour, per
// channel and clamped, the base alpha kept; and the components that make them.
#pragma once

#include "Game/Framework/FrameworkSupport.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Color.h"

struct CvColorBlend
{
    SCRIPT_VIRTUAL_INTERFACE(CvColorBlend, kGameAssemblyName, "", "CvColorBlend")
public:
    virtual ~CvColorBlend() = default;
    virtual RevazErevav::Color Blend(RevazErevav::Color baseColor, RevazErevav::Color blendColor) = 0;
};

// A base colour of alpha 0 passes unchanged; the blend colour's alpha is never used.
class CvAbstractColorBlend : public ScriptObject, public virtual CvColorBlend
{
    SCRIPT_CLASS(CvAbstractColorBlend, ScriptObject, kGameAssemblyName, "", "CvAbstractColorBlend")
public:
    RevazErevav::Color Blend(RevazErevav::Color baseColor, RevazErevav::Color blendColor) override;

protected:
    virtual float BlendVal(float baseVal, float blendVal) = 0;
};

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

class CvMultiplyBlend : public CvAbstractColorBlend
{
    SCRIPT_CLASS(CvMultiplyBlend, CvAbstractColorBlend, kGameAssemblyName, "", "CvMultiplyBlend")

protected:
    float BlendVal(float b, float s) override;
};

class CvAbstractBlendComponent : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CvAbstractBlendComponent, RevazErevav::ScriptBehaviour, kGameAssemblyName, "",
                 "CvAbstractBlendComponent")
public:
    // A new blend at each call.
    virtual CvColorBlend* NewBlend() = 0;
};

class CvHardLightBlendComponent : public CvAbstractBlendComponent
{
    SCRIPT_CLASS(CvHardLightBlendComponent, CvAbstractBlendComponent, kGameAssemblyName, "",
                 "CvHardLightBlendComponent")
public:
    CvColorBlend* NewBlend() override { return ScriptNew<CvHardLightBlend>(m_pct); }

    float m_pct = 1.0f;
};

class CvLinearLightBlendComponent : public CvAbstractBlendComponent
{
    SCRIPT_CLASS(CvLinearLightBlendComponent, CvAbstractBlendComponent, kGameAssemblyName, "",
                 "CvLinearLightBlendComponent")
public:
    CvColorBlend* NewBlend() override { return ScriptNew<CvLinearLightBlend>(m_pct); }

    float m_pct = 0.5f;
};

class CvMultiplyBlendComponent : public CvAbstractBlendComponent
{
    SCRIPT_CLASS(CvMultiplyBlendComponent, CvAbstractBlendComponent, kGameAssemblyName, "",
                 "CvMultiplyBlendComponent")
public:
    CvColorBlend* NewBlend() override { return ScriptNew<CvMultiplyBlend>(); }
};
