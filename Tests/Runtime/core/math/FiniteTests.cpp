/*
 * Checks that IsFinite rejects NaN and both infinities in floats and math types, and that
 * AllFinite finds a NaN within a counted run. ExpectEveryComponentTested serves the math types: it
 * starts from a finite value and damages one float at a time through its bytes. Boxes get their
 * own test, because centre and extent can be finite while a corner is not.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "Runtime/core/math/Color.h"
#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/core/math/Quaternion.h"
#include "Runtime/core/math/Rect.h"
#include "Runtime/core/math/Vector2.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/core/math/Vector4.h"
#include "Runtime/gfxdevice/BoundsGeometry.h"

namespace finite_tests
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kLargest = std::numeric_limits<float>::max();

// Each component of a value of Count floats set to each bad value in turn: every one must be
// caught, whichever component it sits in.
template <class Value, int Count>
void ExpectEveryComponentTested(Value value)
{
    // The byte copies below treat a Value as Count packed floats, so padding or an added member
    // has to stop the build.
    static_assert(sizeof(Value) == Count * sizeof(float));
    // If the undamaged value were rejected already, the checks below would pass without proving
    // anything.
    ASSERT_TRUE(IsFinite(value));
    for (int component = 0; component < Count; ++component)
    {
        for (float bad : {kNaN, kInfinity, -kInfinity})
        {
            // Copied afresh each round, so damage from the round before is gone and exactly one
            // component is bad.
            float floats[Count];
            std::memcpy(floats, &value, sizeof(floats));
            floats[component] = bad;
            Value damaged;
            std::memcpy(&damaged, floats, sizeof(floats));
            EXPECT_FALSE(IsFinite(damaged)) << "component " << component << " = " << bad;
        }
    }
}

TEST(Finite, FloatsAndRunsOfFloats)
{
    for (float good : {0.0f, -0.0f, kLargest, -kLargest, std::numeric_limits<float>::denorm_min()})
        EXPECT_TRUE(IsFinite(good)) << good;
    for (float bad : {kNaN, kInfinity, -kInfinity})
        EXPECT_FALSE(IsFinite(bad)) << bad;

    float run[5] = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f};
    EXPECT_TRUE(AllFinite(run, 5));
    // An empty run holds no bad value, so it counts as finite.
    EXPECT_TRUE(AllFinite(run, 0));
    run[4] = kNaN;
    EXPECT_FALSE(AllFinite(run, 5));
    EXPECT_TRUE(AllFinite(run, 4)); // only the count given is read
}

TEST(Finite, EveryComponentOfEachMathType)
{
    ExpectEveryComponentTested<Vector2f, 2>(Vector2f{1.0f, -2.0f});
    ExpectEveryComponentTested<Vector3f, 3>(Vector3f(1.0f, -2.0f, 3.0f));
    ExpectEveryComponentTested<Vector4f, 4>(Vector4f(1.0f, -2.0f, 3.0f, -4.0f));
    ExpectEveryComponentTested<Quaternionf, 4>(Quaternionf(0.0f, 0.0f, 0.0f, 1.0f));
    ExpectEveryComponentTested<Rectf, 4>(Rectf{1.0f, 2.0f, 3.0f, 4.0f});
    ExpectEveryComponentTested<ColorRGBAf, 4>(ColorRGBAf{0.5f, 0.5f, 0.5f, 1.0f});
    Matrix4x4f identity;
    identity.SetIdentity();
    ExpectEveryComponentTested<Matrix4x4f, 16>(identity);
}

TEST(Finite, BoxWhoseCornersOverflow)
{
    // The corners are (0, 1, 2) and (2, 3, 4), all finite.
    EXPECT_TRUE(IsFinite(AABB{Vector3f(1.0f, 2.0f, 3.0f), Vector3f(1.0f, 1.0f, 1.0f)}));
    // Centre and extent are both numbers, but their sum is not one.
    EXPECT_FALSE(IsFinite(AABB{Vector3f(kLargest, 0.0f, 0.0f), Vector3f(kLargest, 1.0f, 1.0f)}));
    EXPECT_FALSE(IsFinite(AABB{Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, kNaN, 1.0f)}));
}
}
