// The script side's vectors, Mathf, DarevString and SystemClock: results to the bit where the
// operation order decides them, tolerances of == against exact Equals, texts and failures.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <ctime>
#include <limits>

#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/time/TimeManager.h"
#include "ScriptEngine/EngineAssembly.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/ScriptEngine/ScriptEngineTestEnvironment.h"

namespace ScriptEngineTests
{
namespace ScriptVectorAndMathfTests
{
namespace
{
using RevazErevav::DarevString;
using RevazErevav::Mathf;
using RevazErevav::Vector2;
using RevazErevav::Vector3;
using RevazErevav::Vector4;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

template <class T>
ScriptObject* Boxed(T value)
{
    return ScriptRuntime::BoxValue(ScriptClassOf<T>(), &value);
}

// Stricter than both == and Equals: 0 and -0 differ here, and a NaN matches only a NaN with the
// same bits.
void ExpectBits(Vector3 actual, Vector3 expected)
{
    EXPECT_EQ(std::bit_cast<uint32_t>(actual.x), std::bit_cast<uint32_t>(expected.x));
    EXPECT_EQ(std::bit_cast<uint32_t>(actual.y), std::bit_cast<uint32_t>(expected.y));
    EXPECT_EQ(std::bit_cast<uint32_t>(actual.z), std::bit_cast<uint32_t>(expected.z));
}
}

TEST(ScriptVectorTest, NormalisingTreatsShortVectorsAsZero)
{
    ExpectBits(Vector3(0.000001f, 0.0f, 0.0f).get_normalized(), Vector3(0.0f, 0.0f, 0.0f));
    // A length of 0.00001 still counts as zero; a vector has to be longer than that to be
    // normalised.
    ExpectBits(Vector3(0.00001f, 0.0f, 0.0f).get_normalized(), Vector3(0.0f, 0.0f, 0.0f));
    ExpectBits(Vector3(3.0f, 4.0f, 0.0f).get_normalized(), Vector3(0.6f, 0.8f, 0.0f));
    Vector2 flat(3.0f, 4.0f);
    flat.Normalize();
    EXPECT_EQ(flat.x, 0.6f);
    EXPECT_EQ(flat.y, 0.8f);
    EXPECT_TRUE(Vector2(0.000001f, 0.0f).get_normalized().Equals(Boxed(Vector2(0.0f, 0.0f))));
}

TEST(ScriptVectorTest, InterpolationAndMovement)
{
    const Vector3 from(1.0f, 2.0f, 3.0f);
    const Vector3 to(5.0f, 6.0f, 7.0f);
    ExpectBits(Vector3::Lerp(from, to, 2.0f), to);
    ExpectBits(Vector3::Lerp(from, to, -1.0f), from);
    // A NaN t acts as 0, so the start comes back and the NaN does not spread into the result.
    ExpectBits(Vector3::Lerp(from, to, kNaN), from);
    ExpectBits(Vector3::Lerp(from, to, 0.5f), Vector3(3.0f, 4.0f, 5.0f));

    // With no distance to cover the direction would be 0/0, so the point itself must be returned.
    ExpectBits(Vector3::MoveTowards(from, from, 1.0f), from);
    ExpectBits(Vector3::MoveTowards(Vector3(0, 0, 0), Vector3(10, 0, 0), 3.0f), Vector3(3, 0, 0));
    // A step of 20 over a distance of 10 stops on the target.
    ExpectBits(Vector3::MoveTowards(Vector3(0, 0, 0), Vector3(10, 0, 0), 20.0f), Vector3(10, 0, 0));
    // A negative step moves away from the target, and nothing clamps it.
    ExpectBits(Vector3::MoveTowards(Vector3(0, 0, 0), Vector3(10, 0, 0), -2.0f), Vector3(-2, 0, 0));
    Vector2 step = Vector2::MoveTowards(Vector2(0, 0), Vector2(0, 10), 4.0f);
    EXPECT_EQ(step.y, 4.0f);
}

TEST(ScriptVectorTest, EqualityUsesSquaredDistanceAndEqualsIsExact)
{
    const Vector3 origin(0.0f, 0.0f, 0.0f);
    // The squared distance is about 1e-12, well under the limit of about 1e-10 that the next case
    // meets.
    EXPECT_TRUE(origin == Vector3(0.000001f, 0.0f, 0.0f));
    // The squared distance equals the threshold in float, and is not below it.
    EXPECT_FALSE(origin == Vector3(0.00001f, 0.0f, 0.0f));
    EXPECT_TRUE(origin != Vector3(0.00001f, 0.0f, 0.0f));
    EXPECT_FALSE(origin.Equals(Boxed(Vector3(0.000001f, 0.0f, 0.0f))));
    EXPECT_FALSE(origin.Equals(Boxed(Vector3(0.00001f, 0.0f, 0.0f))));

    const Vector3 withNaN(kNaN, 0.0f, 0.0f);
    EXPECT_TRUE(withNaN != withNaN);
    EXPECT_TRUE(withNaN.Equals(Boxed(withNaN)));
    // Equals goes by value and not by bits: 0 equals -0, although NaN also equals NaN.
    EXPECT_TRUE(Vector3(0.0f, 0.0f, 0.0f).Equals(Boxed(Vector3(-0.0f, 0.0f, 0.0f))));
    // Another type, even with the same fields, or null, is simply unequal.
    EXPECT_FALSE(origin.Equals(Boxed(Vector4(0.0f, 0.0f, 0.0f, 0.0f))));
    EXPECT_FALSE(origin.Equals(nullptr));
    EXPECT_TRUE(Vector2(1, 2) == Vector2(1, 2.000001f));
    EXPECT_TRUE(Vector4(1, 2, 3, 4) == Vector4(1, 2, 3, 4.000001f));
    EXPECT_TRUE(Vector4(kNaN, 0, 0, 0).Equals(Boxed(Vector4(kNaN, 0, 0, 0))));
}

TEST(ScriptVectorTest, HashesCombineBitPatternsWithArithmeticShifts)
{
    // The hash is x ^ (y << 2) ^ (z >> 2) over the float bits. 2.0f is 0x40000000, whose one set
    // bit is shifted out, so this is 0x3F800000 ^ 0x10100000 = 0x2F900000, or 797966336.
    EXPECT_EQ(Vector3(1.0f, 2.0f, 3.0f).GetHashCode(), 797966336);
    // -1.0f is 0xBF800000. An arithmetic shift by 2 copies the sign bit down and gives 0xEFE00000,
    // a negative number; a logical shift would give 0x2FE00000.
    EXPECT_EQ(Vector3(0.0f, 0.0f, -1.0f).GetHashCode(), -270532608);
    // The fourth component enters shifted right by 1: 0xC0800000 becomes 0xE0400000, which turns
    // 0x2F900000 into 0xCFD00000.
    EXPECT_EQ(Vector4(1.0f, -2.0f, 3.0f, -4.0f).GetHashCode(), -808452096);
    // The expected value shifts as unsigned, so the top bits drop off with no signed overflow.
    EXPECT_EQ(Vector2(1.0f, 2.0f).GetHashCode(), std::bit_cast<int32_t>(1.0f) ^ static_cast<int32_t>(std::bit_cast<uint32_t>(2.0f) << 2));
}

TEST(ScriptVectorTest, GeometryHelpers)
{
    // A zero vector has no direction; the dot product is then 0, which reads as a right angle.
    EXPECT_EQ(Vector3::Angle(Vector3(1, 0, 0), Vector3(0, 0, 0)), 90.0f);
    EXPECT_EQ(Vector3::Angle(Vector3(1, 0, 0), Vector3(-2, 0, 0)), 180.0f);
    EXPECT_EQ(Vector3::Angle(Vector3(1, 0, 0), Vector3(3, 0, 0)), 0.0f);
    EXPECT_EQ(Vector2::Angle(Vector2(1, 0), Vector2(0, 5)), 90.0f);
    // Projecting onto a zero vector gives zero, where the plain formula would divide 0 by 0.
    ExpectBits(Vector3::Project(Vector3(1, 2, 3), Vector3(0, 0, 0)), Vector3(0, 0, 0));
    ExpectBits(Vector3::Project(Vector3(1, 2, 3), Vector3(0, 2, 0)), Vector3(0, 2, 0));
    // A length equal to the limit is left alone. In the next case 5 is cut to 2.5, which halves
    // each component.
    ExpectBits(Vector3::ClampMagnitude(Vector3(3, 4, 0), 5.0f), Vector3(3, 4, 0));
    ExpectBits(Vector3::ClampMagnitude(Vector3(3, 4, 0), 2.5f), Vector3(1.5f, 2.0f, 0.0f));
    ExpectBits(Vector3::Cross(Vector3(1, 0, 0), Vector3(0, 1, 0)), Vector3(0, 0, 1));
    // The dot product with the normal is -1, so twice the normal is added: (1, -1, 0) becomes (1,
    // 1, 0).
    ExpectBits(Vector3::Reflect(Vector3(1, -1, 0), Vector3(0, 1, 0)), Vector3(1, 1, 0));
    // Where one side is NaN the second argument's component comes back: 4 here, and NaN in the Max
    // below. The two-argument Mathf::Min and Mathf::Max return their first argument instead.
    ExpectBits(Vector3::Min(Vector3(1, 5, kNaN), Vector3(2, 3, 4)), Vector3(1, 3, 4));
    ExpectBits(Vector3::Max(Vector3(1, 5, 4), Vector3(2, 3, kNaN)), Vector3(2, 5, kNaN));
    Vector3 scaled(1, 2, 3);
    scaled.Scale(Vector3(2, 3, 4));
    ExpectBits(scaled, Vector3(2, 6, 12));
    EXPECT_EQ(Vector3::Distance(Vector3(1, 1, 1), Vector3(4, 5, 1)), 5.0f);
    EXPECT_EQ(Vector4::Dot(Vector4(1, 2, 3, 4), Vector4(5, 6, 7, 8)), 70.0f);
    // Implicit conversions fill the added component with 0: z here and w below.
    Vector3 widened = Vector2(1, 2);
    ExpectBits(widened, Vector3(1, 2, 0));
    Vector4 packed = Vector3(1, 2, 3);
    EXPECT_EQ(packed.w, 0.0f);
}

TEST(ScriptVectorTest, IndexersNameTheirTypeWhenOutOfRange)
{
    Vector2 v2(1, 2);
    Vector3 v3(1, 2, 3);
    Vector4 v4(1, 2, 3, 4);
    EXPECT_EQ(v4.get_Item(3), 4.0f);
    v3.set_Item(2, 9.0f);
    EXPECT_EQ(v3.z, 9.0f);
    // RaisedBy returns the exception's type and message as one text, so both are checked.
    EXPECT_EQ(RaisedBy([&] { v4.get_Item(4); }), "System.IndexOutOfRangeException: Invalid Vector4 index!");
    EXPECT_EQ(RaisedBy([&] { v4.set_Item(4, 0.0f); }), "System.IndexOutOfRangeException: Invalid Vector4 index!");
    EXPECT_EQ(RaisedBy([&] { v2.get_Item(-1); }), "System.IndexOutOfRangeException: Invalid Vector2 index!");
    EXPECT_EQ(RaisedBy([&] { v3.set_Item(3, 0.0f); }), "System.IndexOutOfRangeException: Invalid Vector3 index!");
}

TEST(ScriptVectorTest, TextsUseOneDecimalOrTheGivenFormat)
{
    EXPECT_EQ(UTF8(Vector3(1, 2, 3).ToString()), "(1.0, 2.0, 3.0)");
    EXPECT_EQ(UTF8(Vector3(1, 2, 3).ToString(Text("F3"))), "(1.000, 2.000, 3.000)");
    // 0.25 is exact in binary, so this is a true tie, and it rounds away from zero to 0.3.
    EXPECT_EQ(UTF8(Vector2(0.25f, -1.5f).ToString()), "(0.3, -1.5)");
    EXPECT_EQ(UTF8(Vector4(1, 2, 3, 4).ToString()), "(1.0, 2.0, 3.0, 4.0)");
    // Formatting a boxed vector calls its own ToString.
    EXPECT_EQ(UTF8(DarevString::FormatValues("at {0}", Vector3(1, 2, 3))), "at (1.0, 2.0, 3.0)");
}

TEST(ScriptMathfTest, ClampingRoundingAndComparisons)
{
    EXPECT_EQ(Mathf::Clamp01(kNaN), 0.0f);
    // NaN clamps to the lower bound.
    EXPECT_EQ(Mathf::Clamp(kNaN, 0.0f, 1.0f), 0.0f);
    // With the bounds swapped the lower one is tested first: 5 is not below 3 but is above 1,
    // giving 1, while 0 is below 3 and gives 3.
    EXPECT_EQ(Mathf::Clamp(5.0f, 3.0f, 1.0f), 1.0f);
    EXPECT_EQ(Mathf::Clamp(0.0f, 3.0f, 1.0f), 3.0f);
    EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, kNaN), 0.0f);
    // Halves round away from zero; rounding to even would give 0 here and 2 for 2.5.
    EXPECT_EQ(Mathf::Round(0.5f), 1.0f);
    EXPECT_EQ(Mathf::Round(-0.5f), -1.0f);
    EXPECT_EQ(Mathf::Round(2.5f), 3.0f);
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 3);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    // NaN has no integer value and becomes the most negative one.
    EXPECT_EQ(Mathf::CeilToInt(kNaN), INT32_MIN);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(kNaN), 1.0f);
    // 2147483648 does not fit in an int32_t, so the most negative value is returned unchanged.
    EXPECT_EQ(Mathf::Abs(INT32_MIN), INT32_MIN);
    // With a NaN on either side the first argument comes back.
    EXPECT_TRUE(std::isnan(Mathf::Min(kNaN, 1.0f)));
    EXPECT_EQ(Mathf::Min(1.0f, kNaN), 1.0f);
    EXPECT_EQ(Mathf::Max(1.0f, kNaN), 1.0f);
    EXPECT_TRUE(std::isnan(Mathf::Max(kNaN, 1.0f)));
    // The tolerance grows with the operands: 0.0000005 is close beside 1, while near 0 only a tiny
    // fixed allowance is left, somewhere between 1e-38 and 1e-37.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0000005f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-37f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-38f));
    EXPECT_EQ(Mathf::Log(1.0f, 0.5f), 0.0f);
    // ln 1 / ln 0.5 is 0 over a negative number, which floating-point division makes -0. EXPECT_EQ
    // cannot tell that from 0, so the sign bit is checked by itself.
    EXPECT_FALSE(std::signbit(Mathf::Log(1.0f, 0.5f)));
    EXPECT_EQ(Mathf::Log(8.0f, 2.0f), 3.0f);
}

TEST(ScriptMathfTest, ArraysOfValues)
{
    // An empty array gives 0 and raises nothing; only a null array raises, as the last case shows.
    ScriptArrayOf<float>* empty = ScriptNewArray<float>(0);
    EXPECT_EQ(Mathf::Min(empty), 0.0f);
    EXPECT_EQ(Mathf::Max(empty), 0.0f);
    ScriptArrayOf<float>* values = ScriptNewArray<float>(3);
    (*values)[0] = 3.0f;
    (*values)[1] = -1.0f;
    (*values)[2] = 7.0f;
    EXPECT_EQ(Mathf::Min(values), -1.0f);
    EXPECT_EQ(Mathf::Max(values), 7.0f);
    (*values)[2] = kNaN;
    // A NaN in the last place decides the result, although two-argument Min(-1, NaN) would return
    // -1.
    EXPECT_TRUE(std::isnan(Mathf::Min(values)));
    // rfind from position 0 is a prefix test, so the text after the exception's type is left open.
    EXPECT_EQ(RaisedBy([] { Mathf::Max(nullptr); }).rfind("System.NullReferenceException", 0), 0u);
}

TEST(ScriptMathfTest, AnglesRepeatsAndInterpolation)
{
    struct Case
    {
        float actual;
        float expected;
    };
    // DeltaAngle gives the short way in the range above -180 up to 180: 10 to 350 is 340, hence
    // -20, and -180 reads as 180. LerpAngle adds half of the 20 degree turn to 350 and stays at
    // 360, unwrapped. PingPong over 3 repeats every 6: 4 is one past the peak and gives 2, and 7
    // is one into the next round and gives 1. InverseLerp also accepts reversed ends, (2.5 - 10) /
    // (0 - 10) = 0.75, and equal ends give 0.
    const Case cases[] = {
        {Mathf::DeltaAngle(10.0f, 350.0f), -20.0f}, {Mathf::DeltaAngle(0.0f, 180.0f), 180.0f},
        {Mathf::DeltaAngle(0.0f, -180.0f), 180.0f}, {Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f},
        {Mathf::Repeat(-1.0f, 3.0f), 2.0f},         {Mathf::PingPong(4.0f, 3.0f), 2.0f},
        {Mathf::PingPong(7.0f, 3.0f), 1.0f},        {Mathf::InverseLerp(10.0f, 0.0f, 2.5f), 0.75f},
        {Mathf::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f}, {Mathf::InverseLerp(0.0f, 10.0f, 12.0f), 1.0f},
        {Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f}, {Mathf::MoveTowards(0.0f, 10.0f, 30.0f), 10.0f},
        {Mathf::MoveTowards(0.0f, 10.0f, -3.0f), -3.0f}, {Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f},
        {Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].actual, cases[i].expected) << "case " << i;
    // A length of 0 means dividing by zero, and the result is NaN.
    EXPECT_TRUE(std::isnan(Mathf::Repeat(1.0f, 0.0f)));
}

TEST(ScriptMathfTest, SmoothDampAtRestDuringAPauseKeepsAZeroVelocity)
{
    // At rest on the target with no time passing: velocity 0, not 0/0, so the follower stays
    // finite once time resumes.
    float velocity = 5.0f;
    EXPECT_EQ(Mathf::SmoothDamp(2.0f, 2.0f, velocity, 0.3f, kInfinity, 0.0f), 2.0f);
    EXPECT_EQ(velocity, 0.0f);
    // A second call with time passing shows that the stored velocity is still usable and the value
    // stays on the target.
    EXPECT_EQ(Mathf::SmoothDamp(2.0f, 2.0f, velocity, 0.3f, kInfinity, 0.02f), 2.0f);
    EXPECT_EQ(velocity, 0.0f);

    // Away from the target a pause moves nothing and keeps the velocity.
    velocity = 1.5f;
    EXPECT_EQ(Mathf::SmoothDamp(0.0f, 10.0f, velocity, 0.3f, kInfinity, 0.0f), 0.0f);
    EXPECT_EQ(velocity, 1.5f);

    // A smoothing time of 0 behaves as the smallest one.
    float zeroVelocity = 0.0f;
    float smallestVelocity = 0.0f;
    // The time step is a tenth of the 0.0001 smoothing time, so the follower is still under way
    // and a different floor would show in the value or the velocity.
    float fromZero = Mathf::SmoothDamp(0.0f, 10.0f, zeroVelocity, 0.0f, kInfinity, 0.00001f);
    float fromSmallest = Mathf::SmoothDamp(0.0f, 10.0f, smallestVelocity, 0.0001f, kInfinity, 0.00001f);
    EXPECT_EQ(fromZero, fromSmallest);
    EXPECT_EQ(zeroVelocity, smallestVelocity);

    // Steps approach without passing the target, no faster than the speed limit allows.
    float value = 0.0f;
    velocity = 0.0f;
    for (int frame = 0; frame < 50; ++frame)
    {
        // At 4 units a second a frame of 0.02 covers at most 0.08, so 50 frames reach about 4 of
        // the 10 units and the speed limit stays in play. The factor 1.01 allows for rounding.
        float next = Mathf::SmoothDamp(value, 10.0f, velocity, 0.5f, 4.0f, 0.02f);
        EXPECT_GE(next, value);
        EXPECT_LE(next, 10.0f);
        EXPECT_LE(next - value, 4.0f * 0.02f * 1.01f);
        value = next;
    }

    // Angles turn the short way and are not wrapped.
    velocity = 0.0f;
    // The target 10 is taken as 370, 20 degrees ahead, so the angle grows past 350 where the long
    // way would shrink it.
    float angle = Mathf::SmoothDampAngle(350.0f, 10.0f, velocity, 0.1f, kInfinity, 0.05f);
    EXPECT_GT(angle, 350.0f);
    EXPECT_GT(velocity, 0.0f);
}

TEST(ScriptMathfTest, ShortSmoothDampFormsRunOverThisFramesDeltaTime)
{
    ManualClock clock;
    ScopedManager<TimeManager> time{kTimeManagerSlot};
    // The clock moves between two updates, so the second one has a time step to report.
    time->Update();
    clock.Advance(0.05);
    time->Update();
    const float deltaTime = RevazErevav::Time::get_deltaTime();
    // With a delta of 0 both forms would stand still and agree, which would prove nothing.
    ASSERT_GT(deltaTime, 0.0f);

    // Each call writes its velocity back, so the two forms need their own variables with the same
    // start. The angle calls below carry on from what the first pair left.
    float shortVelocity = 1.0f;
    float fullVelocity = 1.0f;
    EXPECT_EQ(Mathf::SmoothDamp(0.0f, 10.0f, shortVelocity, 0.3f),
              Mathf::SmoothDamp(0.0f, 10.0f, fullVelocity, 0.3f, kInfinity, deltaTime));
    EXPECT_EQ(shortVelocity, fullVelocity);
    EXPECT_EQ(Mathf::SmoothDampAngle(350.0f, 10.0f, shortVelocity, 0.3f),
              Mathf::SmoothDampAngle(350.0f, 10.0f, fullVelocity, 0.3f, kInfinity, deltaTime));
    EXPECT_EQ(shortVelocity, fullVelocity);
}

TEST(ScriptDarevStringTest, FormatsThroughTheRuntimeAndPassesItsExceptionsOn)
{
    ScriptArrayOf<ScriptObject*>* two = ScriptNewArray<ScriptObject*>(2);
    (*two)[0] = Boxed(1.0f);
    (*two)[1] = Boxed(2.0f);
    // Two arguments have the indices 0 and 1, so {2} is out of range and the runtime's
    // FormatException comes through unchanged.
    EXPECT_EQ(RaisedBy([&] { DarevString::Format(Text("{0} {2}"), two); }),
              "System.FormatException: Index (zero based) must be greater than or equal to zero and less than the "
              "size of the argument list.");
    EXPECT_EQ(UTF8(DarevString::Format(Text("plain text"), ScriptNewArray<ScriptObject*>(0))), "plain text");
    // 0.125 is exact in binary, and the tie rounds away from zero to 0.13.
    EXPECT_EQ(UTF8(DarevString::FormatValues("{0:F2}|{1}", 0.125f, 3)), "0.13|3");
}

TEST(ScriptSystemClockTest, NowIsTheLocalDateAndTime)
{
    // Read before the call under test, so the clock can only have moved on by then; the minute
    // check below relies on that order.
    const std::time_t before = std::time(nullptr);
    const System::DateTime now = RevazErevav::SystemClock::get_now();
    std::tm local{};
    localtime_r(&before, &local);
    EXPECT_EQ(now.get_Kind(), System::DateTimeKind::Local);
    // tm_year counts from 1900 and tm_mon from 0, while DateTime uses the full year and months
    // from 1.
    EXPECT_EQ(now.get_Year(), local.tm_year + 1900);
    EXPECT_EQ(now.get_Month(), local.tm_mon + 1);
    // Within the same minute unless the call straddles one.
    const int minutes = now.get_Hour() * 60 + now.get_Minute();
    // Minutes since midnight; the remainder by 1440 lets 23:59 be followed by 00:00.
    const int expected = local.tm_hour * 60 + local.tm_min;
    EXPECT_TRUE(minutes == expected || minutes == (expected + 1) % 1440);
    // Ticks are steps of 100 nanoseconds from the start of year 1: 730119 days of 864000000000
    // ticks each end at midnight on 1 January 2000.
    EXPECT_EQ(UTF8(System::DateTime::FromTicks(630822816000000000ll, System::DateTimeKind::Utc).ToString()),
              "01/01/2000 00:00:00");
}
}
}
