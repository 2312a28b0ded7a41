// The variable and per-component curve and calculation fields of the curve-driven families.
#pragma once

#include "Kits/StateActions/ValueComponents.h"

namespace StateWorks::StateKit::Actions
{
// Serves as a base of the Kind that the AnimateValue and CurveValue templates are built on. The
// component base supplies what those templates use to take a value apart and rebuild it; this
// struct adds only the names under which the fields are registered.
struct CurveFloatFields : FloatComponents
{
    // The member is called variable in every instantiation; this is the name it is registered
    // under.
    static constexpr const char* kVariableName = "floatVariable";
    // One entry is enough because CURVE_COMPONENT_FIELDS discards the branches for indices 1 to 3
    // when kComponents is 1.
    static constexpr const char* kCurveNames[] = {"animCurve"};
    static constexpr const char* kCalculationNames[] = {"calculation"};
};

// The macro registers indices 1 and 2 together, so a kind with more than one component needs at
// least three names in both arrays.
struct CurveVector3Fields : Vector3Components
{
    static constexpr const char* kVariableName = "vectorVariable";
    // Position is what links the pieces: entry i names curve i, which drives the float that Split
    // stores at index i. Reordering the names alone would attach a curve to the wrong component.
    static constexpr const char* kCurveNames[] = {"curveX", "curveY", "curveZ"};
    static constexpr const char* kCalculationNames[] = {"calculationX", "calculationY", "calculationZ"};
};

struct CurveRectFields : RectComponents
{
    static constexpr const char* kVariableName = "rectVariable";
    // The fourth entry is read only when kComponents exceeds 3.
    static constexpr const char* kCurveNames[] = {"curveX", "curveY", "curveW", "curveH"};
    // Both families register these names, but their enums number the calculations differently: a
    // stored 1 is SetValue in AnimateRect and AddToValue in CurveRect.
    static constexpr const char* kCalculationNames[] = {"calculationX", "calculationY", "calculationW", "calculationH"};
};

struct CurveColorFields : ColorComponents
{
    static constexpr const char* kVariableName = "colorVariable";
    static constexpr const char* kCurveNames[] = {"curveR", "curveG", "curveB", "curveA"};
    // Must run parallel to kCurveNames, since the macro takes the same index from both; the
    // registered order is curveR, calculationR, curveG, calculationG and so on.
    static constexpr const char* kCalculationNames[] = {"calculationR", "calculationG", "calculationB", "calculationA"};
};

// Registers the curve and calculation fields of the first Kind::kComponents components, each
// curve followed by its calculation.
#define CURVE_COMPONENT_FIELDS(Kind)                                                                              \
    do                                                                                                            \
    {                                                                                                             \
        ACTION_FIELD_NAMED(curve0, Kind::kCurveNames[0]);                                                         \
        ACTION_FIELD_NAMED(calculation0, Kind::kCalculationNames[0]);                                             \
        if constexpr (Kind::kComponents > 1)                                                                      \
        {                                                                                                         \
            ACTION_FIELD_NAMED(curve1, Kind::kCurveNames[1]);                                                     \
            ACTION_FIELD_NAMED(calculation1, Kind::kCalculationNames[1]);                                         \
            ACTION_FIELD_NAMED(curve2, Kind::kCurveNames[2]);                                                     \
            ACTION_FIELD_NAMED(calculation2, Kind::kCalculationNames[2]);                                         \
        }                                                                                                         \
        if constexpr (Kind::kComponents > 3)                                                                      \
        {                                                                                                         \
            ACTION_FIELD_NAMED(curve3, Kind::kCurveNames[3]);                                                     \
            ACTION_FIELD_NAMED(calculation3, Kind::kCalculationNames[3]);                                         \
        }                                                                                                         \
    } while (false)
}
