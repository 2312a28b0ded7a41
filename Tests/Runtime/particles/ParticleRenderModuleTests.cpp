// The render-time modules on a store of their own: colour products, size and colour by speed,
// sheet frames over the age, rows and their clamps, and the system's pass that chains them into a
// render buffer without touching the store.
#include <gtest/gtest.h>

#include <cmath>

#include <vector>

#include "Runtime/core/math/AnimationCurve.h"
#include "Runtime/particles/ParticleRandom.h"
#include "Runtime/particles/ParticleRenderBuffer.h"
#include "Runtime/particles/ParticleSystemParticles.h"
#include "Runtime/particles/modules/ColorModules.h"
#include "Runtime/particles/modules/SizeModules.h"
#include "Runtime/particles/modules/UVModule.h"

namespace particle_render_module_tests
{
// n particles of start lifetime 1, aged by `age`, at rest.
ParticleSystemParticles Store(size_t n, float age = 0.0f)
{
    ParticleSystemParticles store;
    store.resize(n);
    for (size_t i = 0; i < n; ++i)
    {
        store.position[i] = Vector3f(0, 0, 0);
        store.velocity[i] = Vector3f(0, 0, 0);
        store.animatedVelocity[i] = Vector3f(0, 0, 0);
        store.startLifetime[i] = 1.0f;
        store.lifetime[i] = 1.0f - age;
        store.randomSeed[i] = static_cast<uint32_t>(i);
        store.size[i] = 1.0f;
        store.color[i] = ColorRGBA32(255, 255, 255, 255);
    }
    return store;
}

// 0 at time 0 rising linearly to 1 at time 1.
void SetRising(MinMaxCurve& curve)
{
    curve.minMaxState = kMinMaxCurve;
    Keyframe<float> start(0.0f, 0.0f);
    start.outSlope = 1.0f;
    start.inSlope = 1.0f;
    Keyframe<float> end(1.0f, 1.0f);
    end.inSlope = 1.0f;
    end.outSlope = 1.0f;
    curve.maxCurve.m_Curve = {start, end};
    curve.BuildTwoSegmentCurves();
}

TEST(ParticleColorModules, TheDrawnColourIsTheStoredOneTimesTheModulesColour)
{
    ParticleSystemParticles store = Store(1);
    ColorModule module;
    module.gradient.maxColor = ColorRGBA32(255, 128, 0, 255);
    ColorRGBA32 colors[1] = {ColorRGBA32(200, 100, 50, 255)};
    module.Update(store, colors, 0, 1);
    EXPECT_EQ(colors[0], ColorRGBA32(200, 50, 0, 255));
    EXPECT_EQ(MultiplyColorFixed(ColorRGBA32(7, 8, 9, 10), ColorRGBA32(255, 255, 255, 255)), ColorRGBA32(7, 8, 9, 10));
}

TEST(ParticleColorModules, AGradientOverTheLifeFadesHalfWayAtHalfTheLife)
{
    ParticleSystemParticles store = Store(1, 0.5f);
    ColorModule module;
    module.gradient.minMaxState = kGradientOneGradient;
    // Opaque white at 0 to transparent white at 1.
    GradientNEW& gradient = module.gradient.maxGradient;
    gradient.m_Keys[1].a = 0;
    ColorRGBA32 colors[1] = {ColorRGBA32(255, 255, 255, 200)};
    module.Update(store, colors, 0, 1);
    EXPECT_NEAR(colors[0].a, 100, 1);
    EXPECT_EQ(store.color[0].a, 255) << "the store keeps its colour";
}

// Black at 0 to white at 1 over speeds (0, 10), and the random picks by each particle's own byte.
TEST(ParticleColorModules, ColourBySpeedMapsTheRangeAndRandomModesPickByTheParticlesSeed)
{
    ColorBySpeedModule bySpeed;
    bySpeed.range = Vector2f{0.0f, 10.0f};
    bySpeed.gradient.minMaxState = kGradientOneGradient;
    bySpeed.gradient.maxGradient.m_Keys[0] = ColorRGBA32(0, 0, 0, 255);
    ParticleSystemParticles store = Store(4);
    const float speeds[4] = {0.0f, 5.0f, 10.0f, 20.0f};
    const int expected[4] = {0, 127, 255, 255};
    std::vector<ColorRGBA32> colors(4, ColorRGBA32(255, 255, 255, 255));
    for (size_t i = 0; i < 4; ++i)
        store.velocity[i] = Vector3f(0, speeds[i], 0);
    bySpeed.Update(store, colors.data(), 0, 4);
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(colors[i].r, expected[i], 1) << speeds[i];
        EXPECT_EQ(colors[i].a, 255) << speeds[i];
    }

    // Between two colours, by the first output of the seed plus the module's constant.
    auto byte = [](uint32_t seed, uint32_t constant) {
        ParticleRandom random;
        random.Seed(seed + constant);
        return random.NextByte();
    };
    ColorModule overLife;
    overLife.gradient.minMaxState = kGradientRandomBetweenColors;
    overLife.gradient.minColor = ColorRGBA32(0, 0, 0, 255);
    overLife.gradient.maxColor = ColorRGBA32(255, 255, 255, 255);
    ParticleSystemParticles many = Store(3);
    std::vector<ColorRGBA32> picked(3, ColorRGBA32(255, 255, 255, 255));
    overLife.Update(many, picked.data(), 0, 3);
    for (size_t i = 0; i < 3; ++i)
    {
        const uint8_t k = byte(many.randomSeed[i], ColorModule::kRandomConstant);
        const int lerped = (255 * k) >> 8;
        EXPECT_EQ(picked[i].r, (255 * (lerped + 1)) >> 8) << i;
    }
    EXPECT_NE(picked[0], picked[1]) << "each particle its own pick";

    // Both modules on particle 1 (speed 5) only: the stored colour times the age's colour times
    // the speed's.
    std::vector<ColorRGBA32> both(2, ColorRGBA32(200, 200, 200, 255));
    ColorModule half;
    half.gradient.maxColor = ColorRGBA32(127, 127, 127, 255);
    half.Update(store, both.data(), 1, 2);
    bySpeed.Update(store, both.data(), 1, 2);
    EXPECT_EQ(both[0].r, 200);
    EXPECT_EQ(both[1].r, 50);
}

TEST(ParticleSizeModules, SizeBySpeedMapsTheSpeedRangeOntoTheCurve)
{
    SizeBySpeedModule module;
    module.range = Vector2f{0.0f, 10.0f};
    SetRising(module.curve);
    ParticleSystemParticles store = Store(4);
    const float speeds[4] = {0.0f, 5.0f, 10.0f, 20.0f};
    for (size_t i = 0; i < 4; ++i)
        store.velocity[i] = Vector3f(speeds[i], 0, 0);
    float sizes[4] = {2, 2, 2, 2};
    module.Update(store, sizes, 0, 4);
    EXPECT_NEAR(sizes[0], 0.0f, 1e-5f);
    EXPECT_NEAR(sizes[1], 1.0f, 1e-5f) << "speed 5 is t 0.5";
    EXPECT_NEAR(sizes[2], 2.0f, 1e-5f);
    EXPECT_NEAR(sizes[3], 2.0f, 1e-5f);

    SizeModule negative;
    negative.curve.scalar = -1.0f;
    negative.Update(store, sizes, 0, 4);
    EXPECT_EQ(sizes[1], 0.0f);
}

TEST(ParticleSizeModules, SizeOverLifeFollowsTheAgeAndARandomBlendStaysWithTheParticle)
{
    SizeModule module;
    SetRising(module.curve);
    const float ages[3] = {0.0f, 0.25f, 1.0f};
    for (float age : ages)
    {
        ParticleSystemParticles store = Store(1, age);
        float size = 2.0f;
        module.Update(store, &size, 0, 1);
        EXPECT_NEAR(size, 2.0f * age, 1e-5f) << age;
        EXPECT_EQ(store.size[0], 1.0f) << "the store keeps its size";
    }

    // Between 1 and the rising curve, by the particle's seed plus the module's constant: the same
    // factor in every pass.
    module.curve.minMaxState = kMinMaxRandomBetweenCurves;
    module.curve.minCurve = module.curve.maxCurve;
    for (Keyframe<float>& key : module.curve.minCurve.m_Curve)
    {
        key.value = 1.0f;
        key.inSlope = key.outSlope = 0.0f;
    }
    module.curve.minCurve.InvalidateCache();
    module.curve.BuildTwoSegmentCurves();
    ParticleSystemParticles store = Store(2, 0.5f);
    for (int pass = 0; pass < 2; ++pass)
    {
        float sizes[2] = {1.0f, 1.0f};
        module.Update(store, sizes, 0, 2);
        for (size_t i = 0; i < 2; ++i)
        {
            const float r = ParticleRandomValue(store.randomSeed[i], SizeModule::kRandomConstant);
            EXPECT_NEAR(sizes[i], r * 0.5f + (1.0f - r), 1e-5f) << i;
        }
    }
}

TEST(ParticleUVModule, CyclesRepeatTheFrameCurveAndRowsStayWithinTheSheet)
{
    UVModule module;
    module.enabled = true;
    module.tilesX = 4;
    module.tilesY = 4;
    module.cycles = 3.0f;
    SetRising(module.frameOverTime);
    ParticleSystemParticles store = Store(1, 0.4f);
    float frame = -1.0f;
    module.Update(store, &frame, 0, 1);
    EXPECT_NEAR(frame, 0.2f, 1e-5f);

    // A single row: row 2 of 4 covers [0.5, 0.75].
    module.animationType = 1;
    module.randomRow = false;
    module.rowIndex = 2;
    module.cycles = 1.0f;
    module.Update(store, &frame, 0, 1);
    EXPECT_NEAR(frame, 0.5f + 0.4f * 0.25f, 1e-5f);

    // Random rows: every particle's row is one of the four.
    module.randomRow = true;
    ParticleSystemParticles many = Store(200, 0.0f);
    std::vector<float> frames(200);
    module.Update(many, frames.data(), 0, 200);
    for (float value : frames)
    {
        EXPECT_GE(value, 0.0f);
        EXPECT_LT(value, 1.0f);
    }

    // A row draw of exactly 1 stays on the last row.
    ParticleSystemParticles edge = Store(1, 0.5f);
    edge.randomSeed[0] = 148879;
    ASSERT_EQ(ParticleRandomValue(148879, UVModule::kRowRandomConstant), 1.0f);
    module.Update(edge, &frame, 0, 1);
    EXPECT_GE(frame, 0.75f);
    EXPECT_LT(frame, 1.0f);

    struct Clamp
    {
        float cycles;
        int32_t rowIndex;
        float expectedCycles;
        int32_t expectedRow;
    };
    // A count of cycles that is not finite repeats the sheet once, as a count below 2 does: kept,
    // it would make every frame value not a number.
    for (const Clamp& c : {Clamp{2.7f, 7, 2.0f, 3}, Clamp{0.5f, -1, 1.0f, 0}, Clamp{NAN, 1, 1.0f, 1},
                           Clamp{INFINITY, 1, 1.0f, 1}})
    {
        module.cycles = c.cycles;
        module.rowIndex = c.rowIndex;
        module.CheckConsistency();
        EXPECT_EQ(module.cycles, c.expectedCycles) << c.cycles;
        EXPECT_EQ(module.rowIndex, c.expectedRow);
    }
}
}
