#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/dynamics/kit/KitHeightField.h"
#include "Tests/Runtime/dynamics/kit/KitTestWorld.h"

namespace
{
// Kit samples from heights given row by row: the materials of both triangles and the
// tessellation bit alike in every sample.
struct KitTestSamples
{
    KitTestSamples(std::vector<int16_t> heights, uint32_t rows, uint32_t columns, uint32_t material = 0,
                   bool splitFromFirstCorner = true)
    {
        for (int16_t height : heights)
            words.push_back(static_cast<uint16_t>(height) | material << 16 | material << 24 |
                            (splitFromFirstCorner ? kKitHeightFieldTessellationBit : 0u));
        desc.rows = rows;
        desc.columns = columns;
        desc.samples = words.data();
    }

    std::vector<uint32_t> words;
    KitHeightFieldDesc desc;
};

class KitHeightFieldTest : public KitTest
{
protected:
    // A static actor at the position carrying one height field shape.
    KitActor* MakeTerrain(KitHeightField& field, const Vector3f& position, const Vector3f& rowHeightColumnScale)
    {
        KitActorDesc desc;
        KitShapeDesc shape;
        shape.type = kKitShapeHeightField;
        shape.heightField = &field;
        shape.rowScale = rowHeightColumnScale.x;
        shape.heightScale = rowHeightColumnScale.y;
        shape.columnScale = rowHeightColumnScale.z;
        desc.shapes.push_back(shape);
        desc.globalPose.position = position;
        return m_Scene->CreateActor(desc);
    }

    bool HasError(const char* text) const
    {
        return std::any_of(m_Output.errors.begin(), m_Output.errors.end(),
                           [text](const std::string& error) { return error.find(text) != std::string::npos; });
    }
};
}

TEST_F(KitHeightFieldTest, RaysFindTheSurfaceRowsAlongXAndColumnsAlongZ)
{
    // Rows along x every 2 units, columns along z every 3, heights in tenths.
    const KitTestSamples samples({
                                     0,  0,  0,   // row 0
                                     0,  10, 0,   // row 1
                                     20, 0,  0,   // row 2
                                 },
                                 3, 3);
    KitHeightField* field = m_Kit->CreateHeightField(samples.desc);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetHeight(2, 0), 20);
    KitActor* terrain = MakeTerrain(*field, Vector3f(10, 0, 0), Vector3f(2.0f, 0.1f, 3.0f));
    ASSERT_NE(terrain, nullptr);
    EXPECT_EQ(field->GetReferenceCount(), 1);

    struct Case
    {
        float x, z;
        bool hits;
        float height;
    };
    const Case cases[] = {
        {12.0f, 3.0f, true, 1.0f},  // row 1, column 1
        {13.0f, 0.0f, true, 1.0f},  // halfway from row 1 to row 2 (height 2) along column 0
        {13.5f, 0.0f, true, 1.5f},  // three quarters of the way
        {9.0f, 1.0f, false, 0.0f},  // before the first row
        {12.0f, 6.5f, false, 0.0f}, // past the last column
    };
    for (const Case& c : cases)
    {
        KitRaycastHit hit;
        bool hits = m_Scene->RaycastClosestShape(Vector3f(c.x, 10.0f, c.z), Vector3f(0, -1, 0), kKitAllShapes, hit,
                                                 0xFFFFFFFFu, 100.0f);
        EXPECT_EQ(hits, c.hits) << c.x << ", " << c.z;
        if (hits && c.hits)
        {
            EXPECT_NEAR(hit.worldImpact.y, c.height, 1e-3f) << c.x << ", " << c.z;
            EXPECT_NEAR(hit.distance, 10.0f - c.height, 1e-3f) << c.x << ", " << c.z;
            EXPECT_EQ(hit.shape, terrain->GetShapes()[0]);
        }
    }
    // The shape's own ray test agrees.
    KitRaycastHit hit;
    ASSERT_TRUE(terrain->GetShapes()[0]->Raycast(Vector3f(13.5f, 10, 0), Vector3f(0, -1, 0), 100.0f, hit));
    EXPECT_NEAR(hit.worldImpact.y, 1.5f, 1e-3f);

    // In use, the field stays; released with its shape, it goes.
    m_Kit->ReleaseHeightField(*field);
    EXPECT_TRUE(HasError("Height field is still used by shapes"));
    m_Scene->ReleaseActor(*terrain);
    EXPECT_EQ(field->GetReferenceCount(), 0);
    m_Kit->ReleaseHeightField(*field);
}

TEST_F(KitHeightFieldTest, ABallComesToRestOnTheSurface)
{
    const KitTestSamples samples(std::vector<int16_t>(16, 50), 4, 4);
    KitHeightField* field = m_Kit->CreateHeightField(samples.desc);
    ASSERT_NE(field, nullptr);
    KitActor* terrain = MakeTerrain(*field, Vector3f(0, 0, 0), Vector3f(1.0f, 0.1f, 1.0f));
    ASSERT_NE(terrain, nullptr);
    KitActor* ball = MakeBall(Vector3f(2.5f, 8.0f, 2.5f));
    Step(150);
    EXPECT_NEAR(ball->GetGlobalPose().position.y, 5.5f, 0.05f);
    EXPECT_NEAR(ball->GetGlobalPose().position.x, 2.5f, 0.05f);
    m_Scene->ReleaseActor(*ball);
    m_Scene->ReleaseActor(*terrain);
    m_Kit->ReleaseHeightField(*field);
}

TEST_F(KitHeightFieldTest, BadFieldsAndMovingTerrainAreRefused)
{
    KitTestSamples samples({0, 0, 0, 0}, 2, 2);
    KitHeightFieldDesc refused[4] = {samples.desc, samples.desc, samples.desc, samples.desc};
    refused[0].rows = 1;
    refused[0].columns = 4;
    refused[1].samples = nullptr;
    refused[2].format = 2;
    refused[3].sampleStride = 2;
    for (const KitHeightFieldDesc& desc : refused)
        EXPECT_EQ(m_Kit->CreateHeightField(desc), nullptr);
    EXPECT_TRUE(HasError("Height field description is invalid"));

    KitHeightField* field = m_Kit->CreateHeightField(samples.desc);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(MakeTerrain(*field, Vector3f(0, 0, 0), Vector3f(0.0f, 1.0f, 1.0f)), nullptr);
    KitBodyDesc body;
    body.mass = 1.0f;
    KitActorDesc desc;
    desc.body = &body;
    KitShapeDesc shape;
    shape.type = kKitShapeHeightField;
    shape.heightField = field;
    desc.shapes.push_back(shape);
    EXPECT_EQ(m_Scene->CreateActor(desc), nullptr);
    KitActor* ball = MakeBall(Vector3f(0, 0, 0));
    EXPECT_EQ(ball->CreateShape(shape), nullptr);
    EXPECT_EQ(field->GetReferenceCount(), 0);
    m_Scene->ReleaseActor(*ball);
    m_Kit->ReleaseHeightField(*field);
}

TEST_F(KitHeightFieldTest, CellsSplitOnTheDiagonalTheirBitNamesAndMixedBitsAreRefused)
{
    // One cell rising to 10 at its (1, 1) corner: the diagonal from (0, 0) to (1, 1) carries the
    // rise across the cell, the other one keeps the (0, 0) half flat.
    for (bool splitFromFirstCorner : {true, false})
    {
        const KitTestSamples samples({0, 0, 0, 10}, 2, 2, 0, splitFromFirstCorner);
        KitHeightField* field = m_Kit->CreateHeightField(samples.desc);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->IsSplitFromFirstCorner(), splitFromFirstCorner);
        KitActor* terrain = MakeTerrain(*field, Vector3f(0, 0, 0), Vector3f(1.0f, 0.1f, 1.0f));
        ASSERT_NE(terrain, nullptr);
        // x 0.75, z 0.25: on the first diagonal's (1, 0) side, height 0.25 of the corner's.
        KitRaycastHit hit;
        ASSERT_TRUE(m_Scene->RaycastClosestShape(Vector3f(0.75f, 5, 0.25f), Vector3f(0, -1, 0), kKitAllShapes, hit,
                                                 0xFFFFFFFFu, 100.0f));
        EXPECT_NEAR(hit.worldImpact.y, splitFromFirstCorner ? 0.25f : 0.0f, 1e-4f) << splitFromFirstCorner;
        m_Scene->ReleaseActor(*terrain);
        m_Kit->ReleaseHeightField(*field);
    }

    KitTestSamples mixed({0, 0, 0, 0, 0, 0, 0, 0, 0}, 3, 3);
    mixed.words[4] &= ~kKitHeightFieldTessellationBit; // cell (1, 1)
    EXPECT_EQ(m_Kit->CreateHeightField(mixed.desc), nullptr);
    mixed.words[8] &= ~kKitHeightFieldTessellationBit; // the last sample starts no cell
    mixed.words[4] |= kKitHeightFieldTessellationBit;
    KitHeightField* field = m_Kit->CreateHeightField(mixed.desc);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->IsSplitFromFirstCorner());
    m_Kit->ReleaseHeightField(*field);
}

TEST_F(KitHeightFieldTest, EachTriangleKeepsItsMaterialAndContactsUseIt)
{
    KitMaterialDesc bouncy;
    bouncy.restitution = 1.0f;
    bouncy.restitutionCombineMode = kKitCombineMax;
    KitMaterialDesc dead;
    dead.restitutionCombineMode = kKitCombineMax;
    KitMaterial* bouncyMaterial = m_Scene->CreateMaterial(bouncy);
    KitMaterial* deadMaterial = m_Scene->CreateMaterial(dead);
    const uint16_t bouncyIndex = bouncyMaterial->GetMaterialIndex();
    const uint16_t deadIndex = deadMaterial->GetMaterialIndex();
    m_Kit->SetParameter(kKitParameterBounceThreshold, -0.5f);
    // A flat 2 x 2 cell grid: triangle 0 of every cell bouncy, triangle 1 dead.
    KitTestSamples samples(std::vector<int16_t>(9, 0), 3, 3);
    for (uint32_t& word : samples.words)
        word = (word & ~0x7F7F0000u) | uint32_t(bouncyIndex) << 16 | uint32_t(deadIndex) << 24;
    KitHeightField* field = m_Kit->CreateHeightField(samples.desc);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetTriangleMaterial(1, 0, 0), bouncyIndex);
    EXPECT_EQ(field->GetTriangleMaterial(1, 0, 1), deadIndex);
    // Triangle 0 of a cell split from its first corner lies where x - row <= z - column.
    EXPECT_EQ(field->GetMaterialAt(0.25f, 0.75f), bouncyIndex);
    EXPECT_EQ(field->GetMaterialAt(0.75f, 0.25f), deadIndex);
    EXPECT_EQ(field->GetMaterialAt(1.5f, 1.5f), bouncyIndex) << "the diagonal itself";
    EXPECT_EQ(field->GetMaterialAt(-3.0f, 9.0f), bouncyIndex) << "off the grid: the nearest cell";

    KitActor* terrain = MakeTerrain(*field, Vector3f(0, 0, 0), Vector3f(2.0f, 1.0f, 2.0f));
    ASSERT_NE(terrain, nullptr);
    KitActor* onBouncy = MakeBall(Vector3f(0.5f, 2.0f, 1.5f), 0.2f);
    KitActor* onDead = MakeBall(Vector3f(1.5f, 2.0f, 0.5f), 0.2f);
    float highestBouncy = 0.0f;
    float highestDead = 0.0f;
    bool landed = false;
    for (int step = 0; step < 150; ++step)
    {
        Step(1);
        const float bouncyHeight = onBouncy->GetGlobalPose().position.y;
        landed = landed || bouncyHeight < 0.3f;
        if (landed)
        {
            highestBouncy = std::max(highestBouncy, bouncyHeight);
            highestDead = std::max(highestDead, onDead->GetGlobalPose().position.y);
        }
    }
    EXPECT_TRUE(landed);
    EXPECT_GT(highestBouncy, 1.0f);
    EXPECT_LT(highestDead, 0.3f);
    m_Scene->ReleaseActor(*onBouncy);
    m_Scene->ReleaseActor(*onDead);
    m_Scene->ReleaseActor(*terrain);
    m_Kit->ReleaseHeightField(*field);
    m_Scene->ReleaseMaterial(*bouncyMaterial);
    m_Scene->ReleaseMaterial(*deadMaterial);
}

TEST_F(KitHeightFieldTest, ReloadingReplacesSamplesInPlaceUnderTheShapesUsingIt)
{
    const KitTestSamples low(std::vector<int16_t>(4, 10), 2, 2);
    KitHeightField* field = m_Kit->CreateHeightField(low.desc);
    ASSERT_NE(field, nullptr);
    KitActor* terrain = MakeTerrain(*field, Vector3f(0, 0, 0), Vector3f(1.0f, 0.1f, 1.0f));
    ASSERT_NE(terrain, nullptr);

    // Larger and higher: the shape follows at once, its grid still starting at the origin.
    KitTestSamples high(std::vector<int16_t>(9, 30), 3, 3);
    high.desc.convexEdgeThreshold = 4.0f;
    ASSERT_TRUE(m_Kit->ReloadHeightField(*field, high.desc));
    EXPECT_EQ(field->GetRows(), 3u);
    EXPECT_EQ(field->GetConvexEdgeThreshold(), 4.0f);
    EXPECT_EQ(field->GetReferenceCount(), 1);
    KitRaycastHit hit;
    ASSERT_TRUE(m_Scene->RaycastClosestShape(Vector3f(1.5f, 10, 1.5f), Vector3f(0, -1, 0), kKitAllShapes, hit,
                                             0xFFFFFFFFu, 100.0f));
    EXPECT_NEAR(hit.worldImpact.y, 3.0f, 1e-4f);

    // A refused description leaves the field as it was.
    KitHeightFieldDesc refused = high.desc;
    refused.rows = 1;
    EXPECT_FALSE(m_Kit->ReloadHeightField(*field, refused));
    EXPECT_TRUE(HasError("Height field description is invalid"));
    EXPECT_EQ(field->GetRows(), 3u);

    m_Scene->ReleaseActor(*terrain);
    m_Kit->ReleaseHeightField(*field);
}
