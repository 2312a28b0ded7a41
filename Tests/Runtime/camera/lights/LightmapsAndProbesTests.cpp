// Lightmap binding and its keywords, and the light-probe walk: continuity across a shared
// face, the cached starting cell, a walk that meets an index outside the probe arrays, one that
// runs out of steps, and an outer cell whose cubic has a triple root.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "Runtime/camera/LightProbes.h"
#include "Runtime/camera/Lightmaps.h"
#include "Runtime/gfxdevice/BuiltinShaderParams.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/shaders/ShaderKeywords.h"
#include "Runtime/textures/BuiltinTextures.h"
#include "Runtime/textures/LightmapSettings.h"
#include "Runtime/textures/Texture2D.h"
#include "Tests/Runtime/camera/lights/ScopedBuiltinTextures.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace lightmaps_and_probes_tests
{
// Two subjects share these tests. The lightmap tests call SetupLightmaps and read the outcome from
// the global keywords and the recording device's built-in parameters, which the fixture sets up
// and restores. The probe tests need no fixture: they fill a LightProbes by hand and call
// Interpolate, which walks from a starting cell to the one holding the point and blends the
// coefficients of that cell's probes. The starting cell is passed by reference and comes back as
// the cell where the walk ended, or -1 when it failed.
class LightmapTest : public ::testing::Test
{
protected:
    LightmapTest() : m_SavedKeywords(g_ShaderKeywords.GetMask())
    {
        m_Settings = CreateObjectOfType<LightmapSettings>();
        m_Lightmap = CreateObjectOfType<Texture2D>();
        m_Lightmap->InitTexture(4, 4, kTexFormatRGBA32, 0);
    }
    // The body runs before any member is destroyed, so the settings and the lightmap go while the
    // device and the built-in textures still exist.
    ~LightmapTest() override
    {
        DestroySingleObject(m_Settings);
        DestroySingleObject(m_Lightmap);
        g_ShaderKeywords.SetMask(m_SavedKeywords);
    }

    static bool On(const char* keyword) { return g_ShaderKeywords.IsEnabled(GetOrCreateShaderKeyword(keyword)); }

    const TexEnv& Slot(const char* name)
    {
        int slot = -1;
        EXPECT_TRUE(IsTexEnvBuiltinParam(name, slot)) << name;
        return m_Device->GetBuiltinParamValues().textures[slot];
    }

    // Declared first, so the mask is taken before the device and the built-in textures are
    // constructed.
    uint64_t m_SavedKeywords;
    ScopedRecordingGfxDevice m_Device;
    ScopedBuiltinTextures m_BuiltinTextures;
    LightmapSettings* m_Settings;
    Texture2D* m_Lightmap;
};

TEST_F(LightmapTest, NoLightmapLeavesTheUnlitKeywords)
{
    LightmapData data;
    data.m_Lightmap = PPtr<Texture2D>(m_Lightmap);
    m_Settings->SetLightmaps({data});
    // The list holds a single lightmap, so index 255 selects none. The call then returns false and
    // turns on both OFF keywords, not just the first.
    EXPECT_FALSE(SetupLightmaps(m_Settings, 255, Vector4f(1, 1, 0, 0), true));
    EXPECT_TRUE(On("LIGHTMAP_OFF"));
    EXPECT_TRUE(On("DIRLIGHTMAP_OFF"));
    EXPECT_FALSE(On("LIGHTMAP_ON"));
    EXPECT_FALSE(On("DIRLIGHTMAP_ON"));
}

TEST_F(LightmapTest, DirectionalLightmapsWithoutASecondMapBindBlack)
{
    LightmapData data;
    data.m_Lightmap = PPtr<Texture2D>(m_Lightmap);
    m_Settings->SetLightmaps({data});
    m_Settings->SetLightmapsMode(kDirectionalLightmapsMode);
    // The data has a first map only, although the mode asks for two. The second slot gets the
    // black texture, which adds no light, and the call still succeeds.
    EXPECT_TRUE(SetupLightmaps(m_Settings, 0, Vector4f(0.5f, 0.25f, 0.1f, 0.2f), true));
    EXPECT_TRUE(On("LIGHTMAP_ON"));
    EXPECT_TRUE(On("DIRLIGHTMAP_ON"));
    EXPECT_FALSE(On("LIGHTMAP_OFF"));
    EXPECT_EQ(Slot("darev_Lightmap").GetTexture(), m_Lightmap);
    ASSERT_NE(GetBlackTexture(), nullptr);
    EXPECT_EQ(Slot("darev_LightmapInd").GetTexture(), GetBlackTexture());
    int index = -1;
    ASSERT_TRUE(IsVectorBuiltinParam("darev_LightmapST", index));
    EXPECT_FLOAT_EQ(m_Device->GetBuiltinParamValues().GetVector(index).y, 0.25f);
}

// Two cells sharing the face x + y + z = 1: the corner tetrahedron at the origin and the one
// reaching to (1, 1, 1). Every coefficient of probe k is k.
LightProbes TwoCells()
{
    LightProbes probes;
    // The order matters, because cells refer to probes by index. The first three are the corners
    // of the shared face, 3 is the origin and 4 is (1, 1, 1).
    probes.positions = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}, {1, 1, 1}};
    for (int k = 0; k < 5; ++k)
        probes.coefficients.insert(probes.coefficients.end(), 27, static_cast<float>(k));
    ProbeTetrahedron corner;
    const int32_t cornerIndices[4] = {0, 1, 2, 3};
    // Neighbour k lies across the face opposite corner k, and -1 means there is none. The shared
    // face is opposite the fourth corner in both cells, so each names the other in its last entry.
    const int32_t cornerNeighbours[4] = {-1, -1, -1, 1};
    std::copy(cornerIndices, cornerIndices + 4, corner.indices);
    std::copy(cornerNeighbours, cornerNeighbours + 4, corner.neighbours);
    // The columns turn a point's offset from the cell's fourth probe into the first three weights,
    // and the fourth weight is 1 minus their sum. Here that probe is the origin, so the matrix is
    // the identity.
    corner.columns[0] = {1, 0, 0};
    corner.columns[1] = {0, 1, 0};
    corner.columns[2] = {0, 0, 1};
    ProbeTetrahedron outer;
    const int32_t outerIndices[4] = {0, 1, 2, 4};
    const int32_t outerNeighbours[4] = {-1, -1, -1, 0};
    std::copy(outerIndices, outerIndices + 4, outer.indices);
    std::copy(outerNeighbours, outerNeighbours + 4, outer.neighbours);
    // Offsets are taken from (1, 1, 1) here. Probe 0 at (1, 0, 0) has the offset (0, -1, -1),
    // which gives the weights (1, 0, 0) and leaves 0 for the fourth, as it should at a corner.
    outer.columns[0] = {0.5f, -0.5f, -0.5f};
    outer.columns[1] = {-0.5f, 0.5f, -0.5f};
    outer.columns[2] = {-0.5f, -0.5f, 0.5f};
    probes.tetrahedra = {corner, outer};
    return probes;
}

TEST(LightProbes, APointOnASharedFaceStaysInItsCellAndBlendsTheSame)
{
    const LightProbes probes = TwoCells();
    // On the face, so the fourth weight is 0 in both cells. Zero is not negative, so the walk has
    // no reason to leave whichever cell it starts in. The coordinates are exact binary fractions,
    // which allows the exact comparison with 0.
    const Vector3f onFace(0.5f, 0.25f, 0.25f);
    for (int start : {0, 1})
    {
        float coefficients[27];
        float weights[4];
        float sweep = 0.0f;
        int hint = start;
        probes.Interpolate(onFace, nullptr, coefficients, hint, weights, sweep);
        EXPECT_EQ(hint, start);
        EXPECT_EQ(weights[3], 0.0f);
        EXPECT_FLOAT_EQ(coefficients[13], 0.75f) << "probes 0, 1, 2 weighted 0.5, 0.25, 0.25 in either cell";
    }
}

TEST(LightProbes, TheWalkMovesAcrossTheFaceOppositeTheSmallestWeight)
{
    const LightProbes probes = TwoCells();
    float coefficients[27];
    float weights[4];
    float sweep = 0.0f;
    int hint = 0;
    probes.Interpolate(Vector3f(0.6f, 0.6f, 0.6f), nullptr, coefficients, hint, weights, sweep);
    EXPECT_EQ(hint, 1);
    // Weights (0.6, 0.6, 0.6, -0.8) in the corner; (0.2, 0.2, 0.2, 0.4) in the outer cell: 0.2 (0 + 1 + 2) + 0.4 x 4.
    EXPECT_NEAR(coefficients[0], 2.2f, 1e-5f);
}

TEST(LightProbes, AnIndexOutsideTheArraysEndsTheWalkWithZeroCoefficients)
{
    LightProbes probes = TwoCells();
    probes.tetrahedra[0].neighbours[3] = 7;  // no such cell
    probes.tetrahedra[1].indices[3] = 40;    // no such probe
    // Both points have a negative fourth weight in the corner cell, -0.8 and -1.7, so both walks
    // head for neighbour 7 although there are only two cells.
    for (const Vector3f& point : {Vector3f(0.6f, 0.6f, 0.6f), Vector3f(0.9f, 0.9f, 0.9f)})
    {
        float coefficients[27];
        float weights[4];
        float sweep = 0.0f;
        int hint = 0;
        probes.Interpolate(point, nullptr, coefficients, hint, weights, sweep);
        EXPECT_EQ(hint, -1);
        EXPECT_FLOAT_EQ(coefficients[0], 0.0f);
    }
    probes.tetrahedra[0].neighbours[3] = 1;
    float coefficients[27];
    float weights[4];
    float sweep = 0.0f;
    // With the neighbour repaired, the walk starts in the outer cell. That cell does contain the
    // point, so here it is the probe index and not the walk that fails: 40 with only five probes.
    int hint = 1;
    probes.Interpolate(Vector3f(0.6f, 0.6f, 0.6f), nullptr, coefficients, hint, weights, sweep);
    EXPECT_EQ(hint, -1) << "the outer cell names probe 40";
    EXPECT_FLOAT_EQ(coefficients[26], 0.0f);
}

TEST(LightProbes, AWalkOutOfStepsBlendsWithTheWeightsOfTheCellItEndsIn)
{
    // Outside both cells, each sends the walk to the other; after two steps it ends in the
    // corner cell, whose own weights at (2, 2, 2) are (2, 2, 2, -5).
    LightProbes probes = TwoCells();
    // At (2, 2, 2) the outer cell's weights are (-0.5, -0.5, -0.5, 2.5). Whichever of the three
    // equal ones is taken as smallest, its neighbour is now the corner cell, so the walk goes back
    // and forth until its steps run out.
    std::fill(std::begin(probes.tetrahedra[1].neighbours), std::end(probes.tetrahedra[1].neighbours), 0);
    float coefficients[27];
    float weights[4];
    float sweep = 0.0f;
    int hint = 0;
    probes.Interpolate(Vector3f(2, 2, 2), nullptr, coefficients, hint, weights, sweep);
    EXPECT_EQ(hint, 0);
    EXPECT_FLOAT_EQ(weights[3], -5.0f);
    // The weights are used as they are, not clamped, so the blend is 0 + 2 + 4 - 15 = -9, outside
    // the probes' own range of 0 to 4.
    EXPECT_FLOAT_EQ(coefficients[0], 0 * 2 + 1 * 2 + 2 * 2 + 3 * -5.0f);
}

TEST(LightProbes, AnOuterCubicCellWithATripleRootAtZeroWeighsThePointOnItsFace)
{
    // The hull face (0, 0, 0), (1, 0, 0), (0, 1, 0) reaching out along -z, its cubic t^3 = 0.
    LightProbes probes;
    probes.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // One ray per probe. They are parallel, so the cell is a straight prism below the triangle,
    // and a point keeps its weights at any depth.
    probes.hullRays = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    for (int k = 0; k < 3; ++k)
        probes.coefficients.insert(probes.coefficients.end(), 27, static_cast<float>(k));
    ProbeTetrahedron cell;
    // A fourth index of -1 marks an outer cell, which has only three probes and is weighed along
    // the hull rays.
    const int32_t indices[4] = {0, 1, 2, -1};
    const int32_t neighbours[4] = {-1, -1, -1, -1};
    std::copy(indices, indices + 4, cell.indices);
    std::copy(neighbours, neighbours + 4, cell.neighbours);
    probes.tetrahedra = {cell};
    float coefficients[27];
    float weights[4];
    // Starts at a value the call should not return, so the 0 checked below must have been written
    // by it.
    float sweep = -1.0f;
    int hint = 0;
    probes.Interpolate(Vector3f(0.25f, 0.25f, -1.0f), nullptr, coefficients, hint, weights, sweep);
    EXPECT_EQ(hint, 0);
    EXPECT_EQ(sweep, 0.0f);
    // Moved along the ray onto the face, the point is (0.25, 0.25, 0). Probes 1 and 2 get 0.25
    // each and probe 0 the remaining 0.5, so the blended coefficient is 0.75.
    EXPECT_FLOAT_EQ(weights[0], 0.5f);
    EXPECT_FLOAT_EQ(coefficients[5], 0.5f * 0 + 0.25f * 1 + 0.25f * 2);
}
}
