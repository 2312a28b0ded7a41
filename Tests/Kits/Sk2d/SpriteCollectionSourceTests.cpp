/*
 * Checks the records a sprite collection is built from: upgrading old settings, copying and
 * comparing definitions, and the error raised for a null record. The records are made in memory,
 * and the tests rely on CopyFrom and CompareTo reaching into nested arrays and lists. Raised
 * returns an empty text when nothing is raised, so a call that fails to raise also fails its
 * check.
 */
#include "Kits/Sk2d/SpriteCollectionSource.h"
#include "Tests/Kits/Sk2d/Sk2dTestSupport.h"

namespace SE = RevazErevav;
using namespace Sk2dTests;

namespace
{
class SourceRecordTest : public Sk2dTest
{
};

TEST_F(SourceRecordTest, UpgradingAVersionZeroCollectionTakesItsOldTextureAndSizeSettings)
{
    auto* source = NewGameObject("Source")->AddComponent<sk2dSpriteCollection>();
    source->vaderPerfectPointSampled = true;
    source->useSk2dCamera = true;
    // The two old flags set above decide the result: point sampling becomes the Point filter, and
    // the camera flag becomes a size of 1 pixel per meter.
    source->Upgrade();
    EXPECT_EQ(source->version, 4);
    EXPECT_EQ(source->filterMode, SE::FilterMode::Point);
    EXPECT_TRUE(source->userDefinedTextureSettings);
    EXPECT_EQ(source->sizeDef->type, sk2dSpriteCollectionSize::Type::PixelsPerMeter);
    EXPECT_EQ(source->sizeDef->pixelsPerMeter, 1.0f);
    // The version is 4 by now, so a second upgrade must not apply the old point-sampling flag over
    // this later choice.
    source->filterMode = SE::FilterMode::Trilinear;
    source->Upgrade();
    EXPECT_EQ(source->filterMode, SE::FilterMode::Trilinear) << "once only";
}

TEST_F(SourceRecordTest, DefinitionsCopyDeeplyAndCompareEqualToTheirCopies)
{
    auto* definition = ScriptNew<sk2dSpriteCollectionDefinition>();
    definition->geometryIslands = ScriptNewArray<sk2dSpriteColliderIsland*>(2);
    for (int32_t i = 0; i < 2; ++i)
    {
        auto* island = ScriptNew<sk2dSpriteColliderIsland>();
        island->points = ScriptNewArray<SE::Vector2>(3);
        (*island->points)[1] = SE::Vector2(static_cast<float>(i), 1.0f);
        (*definition->geometryIslands)[i] = island;
    }
    auto* copy = ScriptNew<sk2dSpriteCollectionDefinition>();
    copy->CopyFrom(definition);
    EXPECT_TRUE(copy->CompareTo(definition));
    EXPECT_NE((*copy->geometryIslands)[0], (*definition->geometryIslands)[0]) << "new islands";
    (*(*copy->geometryIslands)[1]->points)[1] = SE::Vector2(5.0f, 5.0f);
    // Only the copy's island was changed. If the two definitions shared the points array, both
    // would have changed and would still compare equal, so this checks the depth of the copy as
    // well as the comparison.
    EXPECT_FALSE(copy->CompareTo(definition));

    auto* open = ScriptNew<sk2dSpriteColliderIsland>();
    open->connected = false;
    open->points = ScriptNewArray<SE::Vector2>(2);
    // Two points are enough for an open line, but a connected outline needs more, so the same
    // points become invalid once connected is set.
    EXPECT_TRUE(open->IsValid());
    open->connected = true;
    EXPECT_FALSE(open->IsValid());
}

TEST_F(SourceRecordTest, AMissingRecordInStoredDataRaisesTheNullReferenceError)
{
    const std::string nullReference = "NullReferenceException: Object reference not set to an instance of an object";
    // A definition whose lists and arrays each hold a missing element.
    auto* damaged = ScriptNew<sk2dSpriteCollectionDefinition>();
    damaged->attachPoints->Add(nullptr);
    damaged->colliderData->Add(nullptr);
    damaged->geometryIslands = ScriptNewArray<sk2dSpriteColliderIsland*>(1);
    // It has as many elements in each list as the damaged definition, so a comparison cannot end
    // early on differing lengths and has to reach the null element.
    auto* whole = ScriptNew<sk2dSpriteCollectionDefinition>();
    whole->attachPoints->Add(ScriptNew<AttachPoint>());
    whole->colliderData->Add(ScriptNew<sk2dColliderData>());
    whole->geometryIslands = ScriptNewArray<sk2dSpriteColliderIsland*>(1);
    (*whole->geometryIslands)[0] = ScriptNew<sk2dSpriteColliderIsland>();

    // Builds a definition that takes just one list from the source: 0 for attach points, 1 for
    // collider data, 2 for islands. An exception can then be traced to that list. The list is
    // shared and not copied, so the result must not be modified.
    auto withOnly = [](sk2dSpriteCollectionDefinition* from, int list) {
        auto* definition = ScriptNew<sk2dSpriteCollectionDefinition>();
        if (list == 0)
            definition->attachPoints = from->attachPoints;
        if (list == 1)
            definition->colliderData = from->colliderData;
        if (list == 2)
            definition->geometryIslands = from->geometryIslands;
        return definition;
    };
    for (int list = 0; list < 3; ++list)
    {
        auto* copy = ScriptNew<sk2dSpriteCollectionDefinition>();
        EXPECT_EQ(Raised([&] { copy->CopyFrom(withOnly(damaged, list)); }), nullReference) << "copy of list " << list;
        // The null element is on the side whose CompareTo is called; the argument is the intact
        // definition.
        EXPECT_EQ(Raised([&] { withOnly(damaged, list)->CompareTo(withOnly(whole, list)); }), nullReference)
            << "comparison of list " << list;
    }
    EXPECT_EQ(Raised([] { ScriptNew<sk2dSpriteSheetSource>()->CopyFrom(nullptr); }), nullReference);
    EXPECT_EQ(Raised([] { ScriptNew<sk2dSpriteSheetSource>()->CompareTo(nullptr); }), nullReference);
    EXPECT_EQ(Raised([] { ScriptNew<sk2dSpriteCollectionFont>()->CopyFrom(nullptr); }), nullReference);
    EXPECT_EQ(Raised([] { ScriptNew<sk2dSpriteCollectionPlatform>()->CopyFrom(nullptr); }), nullReference);
    EXPECT_EQ(Raised([] { ScriptNew<AttachPointTestSprite>()->CopyFrom(nullptr); }), nullReference);
    EXPECT_EQ(Raised([] { ScriptNew<AttachPointTestSprite>()->CompareTo(nullptr); }), nullReference);
}
}
