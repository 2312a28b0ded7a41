// The script side's finite tests of its value types: a value that is NaN or infinite in any
// one component is caught, whichever component it is.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "ScriptEngine/Values/Bounds.h"
#include "ScriptEngine/Values/Color.h"
#include "ScriptEngine/Values/Matrix4x4.h"
#include "ScriptEngine/Values/Quaternion.h"
#include "ScriptEngine/Values/Rect.h"
#include "ScriptEngine/Values/Vectors.h"

namespace ScriptEngineTests
{
namespace script_finite_tests
{
namespace SE = RevazErevav;

// The bad value is written by position, not by member name, so one helper serves every type made
// of Count floats. Each type must be trivially copyable for the two memcpy calls to be valid.
template <class Value, int Count>
void ExpectEveryComponentTested(Value value)
{
    // Ties Count to the real layout: a field or padding added to a type stops the build instead of
    // leaving a component untested.
    static_assert(sizeof(Value) == Count * sizeof(float));
    // A failure here ends this helper only; the caller goes on to the next type.
    ASSERT_TRUE(SE::IsFinite(value));
    const float infinity = std::numeric_limits<float>::infinity();
    for (int component = 0; component < Count; ++component)
    {
        // Both signs of infinity are needed, since a comparison against an upper limit alone would
        // let the negative one through.
        for (float bad : {std::numeric_limits<float>::quiet_NaN(), infinity, -infinity})
        {
            float floats[Count];
            std::memcpy(floats, &value, sizeof(floats));
            floats[component] = bad;
            // Starts again from the good value, so exactly one component is bad at a time.
            Value damaged = value;
            std::memcpy(&damaged, floats, sizeof(floats));
            EXPECT_FALSE(SE::IsFinite(damaged)) << "component " << component << " = " << bad;
        }
    }
}

TEST(ScriptFinite, EveryComponentOfEachValueType)
{
    // The largest float is still finite, so a test that squares or doubles its input would
    // overflow and fail here.
    EXPECT_TRUE(SE::IsFinite(std::numeric_limits<float>::max()));
    EXPECT_TRUE(SE::IsFinite(-0.0f));
    EXPECT_FALSE(SE::IsFinite(std::numeric_limits<float>::quiet_NaN()));
    ExpectEveryComponentTested<SE::Vector2, 2>(SE::Vector2(1.0f, -2.0f));
    ExpectEveryComponentTested<SE::Vector3, 3>(SE::Vector3(1.0f, -2.0f, 3.0f));
    ExpectEveryComponentTested<SE::Vector4, 4>(SE::Vector4(1.0f, -2.0f, 3.0f, -4.0f));
    ExpectEveryComponentTested<SE::Quaternion, 4>(SE::Quaternion(0.0f, 0.0f, 0.0f, 1.0f));
    ExpectEveryComponentTested<SE::Rect, 4>(SE::Rect(1.0f, 2.0f, 3.0f, 4.0f));
    ExpectEveryComponentTested<SE::Color, 4>(SE::Color(0.5f, 0.5f, 0.5f, 1.0f));
    ExpectEveryComponentTested<SE::Matrix4x4, 16>(SE::Matrix4x4::get_identity());
    ExpectEveryComponentTested<SE::Bounds, 6>(SE::Bounds(SE::Vector3(1.0f, 2.0f, 3.0f), SE::Vector3(2.0f, 2.0f, 2.0f)));
}
}
}
