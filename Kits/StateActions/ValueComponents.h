// Float, vector, rectangle and colour values taken apart into float components and put back
// together, in the order the component-wise families use: the value; x, y, z; x, y, width,
// height; r, g, b, a.
#pragma once

#include "Kits/StateKit/NamedVariable.h"

namespace StateWorks::StateKit::Actions
{
// The one-component case, which lets code written against Split, Build and kComponents treat a
// float like the wider types. In each of these structs Split writes kComponents floats and Build
// reads as many, so the caller's array must hold at least that number.
struct FloatComponents
{
    using Variable = FsmFloat;
    static constexpr int kComponents = 1;
    static void Split(float value, float* components) { components[0] = value; }
    static float Build(const float* components) { return components[0]; }
};

// Split and Build must keep the same index order, or a value taken apart and rebuilt would come
// back with its axes swapped.
struct Vector3Components
{
    using Variable = FsmVector3;
    static constexpr int kComponents = 3;
    static void Split(RevazErevav::Vector3 value, float* components)
    {
        components[0] = value.x;
        components[1] = value.y;
        components[2] = value.z;
    }
    static RevazErevav::Vector3 Build(const float* components)
    {
        return RevazErevav::Vector3(components[0], components[1], components[2]);
    }
};

// The last two components are sizes, not the far corner: 1, 2, 10, 5 spans x from 1 to 11 and y
// from 2 to 7.
struct RectComponents
{
    using Variable = FsmRect;
    static constexpr int kComponents = 4;
    static void Split(RevazErevav::Rect value, float* components)
    {
        components[0] = value.get_x();
        components[1] = value.get_y();
        components[2] = value.get_width();
        components[3] = value.get_height();
    }
    static RevazErevav::Rect Build(const float* components)
    {
        return RevazErevav::Rect(components[0], components[1], components[2], components[3]);
    }
};

// Alpha is a component like the others, so arithmetic over all kComponents changes opacity too.
struct ColorComponents
{
    using Variable = FsmColor;
    static constexpr int kComponents = 4;
    static void Split(RevazErevav::Color value, float* components)
    {
        components[0] = value.r;
        components[1] = value.g;
        components[2] = value.b;
        components[3] = value.a;
    }
    static RevazErevav::Color Build(const float* components)
    {
        return RevazErevav::Color(components[0], components[1], components[2], components[3]);
    }
};
}
