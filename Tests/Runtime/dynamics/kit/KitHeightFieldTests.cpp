#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/dynamics/kit/KitHeightField.h"
#include "Tests/Runtime/dynamics/kit/KitTestWorld.h"

namespace
{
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
    const int16_t heights[] = {
        0,  0,  0,   // row 0
        0,  10, 0,   // row 1
        20, 0,  0,   // row 2
    };
    KitHeightField* field = m_Kit->CreateHeightField(KitHeightFieldDesc{3, 3, heights});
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
    std::vector<int16_t> heights(16, 50);
    KitHeightField* field = m_Kit->CreateHeightField(KitHeightFieldDesc{4, 4, heights.data()});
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
    const int16_t heights[] = {0, 0, 0, 0};
    EXPECT_EQ(m_Kit->CreateHeightField(KitHeightFieldDesc{1, 4, heights}), nullptr);
    EXPECT_EQ(m_Kit->CreateHeightField(KitHeightFieldDesc{2, 2, nullptr}), nullptr);
    EXPECT_TRUE(HasError("Height field description is invalid"));

    KitHeightField* field = m_Kit->CreateHeightField(KitHeightFieldDesc{2, 2, heights});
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
