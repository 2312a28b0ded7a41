/*
 * Checks how attach points follow a sprite's definition and how a static batcher turns records
 * into one mesh. The attach point tests change the sprite id or call the handler directly, then
 * look at the child transforms the component moved, created or switched off; its update flags sit
 * in a static table that components share. The batcher tests fill the record array, call Build or
 * BuildPhysicsMesh, and check the engine mesh, the renderer's materials or the error raised. In
 * the ordering test a record's x position serves as its label, so the new order can be read
 * afterwards.
 */
#include <string>
#include <vector>

#include "Kits/Sk2d/AttachPoint.h"
#include "Kits/Sk2d/StaticSpriteBatcher.h"
#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Tests/Kits/Sk2d/Sk2dTestSupport.h"

namespace SE = RevazErevav;
using namespace Sk2dTests;

namespace
{
AttachPoint* NamedPoint(const char* name, SE::Vector3 position, float angle)
{
    auto* point = ScriptNew<AttachPoint>();
    point->name = Text(name);
    point->position = position;
    point->angle = angle;
    return point;
}

class AttachPointTest : public Sk2dTest
{
};

TEST_F(AttachPointTest, PointsFollowTheMirroredSpriteAndMissingOnesAreCreated)
{
    sk2dSpriteCollectionData* collection = NewCollection(2);
    sk2dSpriteDefinition* armed = (*collection->spriteDefinitions)[1];
    armed->attachPoints = ScriptNewArray<AttachPoint*>(2);
    (*armed->attachPoints)[0] = NamedPoint("gun", SE::Vector3(0.5f, 0.2f, 0.0f), 30.0f);
    (*armed->attachPoints)[1] = NamedPoint("hat", SE::Vector3(0.0f, 1.0f, 0.0f), 0.0f);
    sk2dSprite* sprite = NewSprite(collection, "Hero");
    auto* attach = sprite->get_gameObject()->AddComponent<sk2dSpriteAttachPoint>();
    // Points the current definition lacks are switched off but kept, so the hat can come back
    // later as the same object.
    attach->deactivateUnusedAttachPoints = true;
    SE::GameObject* gun = NewGameObject("gun");
    gun->get_transform()->set_parent(sprite->get_transform());
    // The gun is known to the component beforehand and is matched by name; the hat is not, so the
    // pass has to create it.
    attach->attachPoints->Add(gun->get_transform());

    sprite->set_scale(SE::Vector3(-1.0f, 1.0f, 1.0f));
    sprite->set_spriteId(1);
    RunFrame();
    // The scale of -1 mirrors x, 0.5 * -1 = -0.5, and turns the angle of 30 into -30.
    EXPECT_EQ(gun->get_transform()->get_localPosition(), SE::Vector3(-0.5f, 0.2f, 0.0f));
    EXPECT_EQ(gun->get_transform()->get_localScale(), SE::Vector3(-1.0f, 1.0f, 1.0f));
    const SE::Quaternion turned = gun->get_transform()->get_localRotation();
    const SE::Quaternion expected = SE::Quaternion::Euler(0.0f, 0.0f, -30.0f);
    EXPECT_NEAR(turned.z, expected.z, 1e-5f) << "z rotation -30";
    EXPECT_NEAR(turned.w, expected.w, 1e-5f);
    ASSERT_EQ(attach->attachPoints->Count(), 2);
    SE::Transform* hat = (*attach->attachPoints)[1];
    // The component made this object, not a fixture helper, so its ID is added to the fixture's
    // list by hand.
    m_ObjectIDs.push_back(hat->get_gameObject()->GetInstanceID());
    EXPECT_EQ(UTF8(hat->get_name()), "hat");
    EXPECT_EQ(hat->get_parent(), sprite->get_transform());

    // set_spriteId reaches the component at once, so no frame is run before the checks.
    sprite->set_spriteId(0);
    EXPECT_FALSE(hat->get_gameObject()->get_activeSelf()) << "the plain sprite has no hat";
    sprite->set_spriteId(1);
    EXPECT_TRUE(hat->get_gameObject()->get_activeSelf());
}

TEST_F(AttachPointTest, APassCreatingMorePointsThanTheSharedTableHoldsGrowsIt)
{
    sk2dSpriteCollectionData* collection = NewCollection(2);
    sk2dSpriteDefinition* many = (*collection->spriteDefinitions)[1];
    many->attachPoints = ScriptNewArray<AttachPoint*>(40);
    for (int32_t i = 0; i < 40; ++i)
        (*many->attachPoints)[i] = NamedPoint(("p" + std::to_string(i)).c_str(), SE::Vector3(0, 0, 0), 0.0f);
    sk2dSprite* sprite = NewSprite(collection, "Crowded");
    auto* attach = sprite->get_gameObject()->AddComponent<sk2dSpriteAttachPoint>();
    sprite->set_spriteId(1);
    ASSERT_EQ(attach->attachPoints->Count(), 40);
    EXPECT_GE(sk2dSpriteAttachPoint::attachPointUpdated->GetLength(), 40);
    for (int32_t i = 0; i < 40; ++i)
        m_ObjectIDs.push_back((*attach->attachPoints)[i]->get_gameObject()->GetInstanceID());
}

TEST_F(AttachPointTest, APassLeavesTheSharedFlagsClearForTheNextComponent)
{
    sk2dSpriteCollectionData* collection = NewCollection(2);
    sk2dSpriteDefinition* armed = (*collection->spriteDefinitions)[1];
    armed->attachPoints = ScriptNewArray<AttachPoint*>(1);
    (*armed->attachPoints)[0] = NamedPoint("gun", SE::Vector3(0, 0, 0), 0.0f);
    // A component that keeps its unused points sets the flag of its gun...
    sk2dSprite* keeper = NewSprite(collection, "Keeper");
    auto* keeping = keeper->get_gameObject()->AddComponent<sk2dSpriteAttachPoint>();
    keeper->set_spriteId(1);
    ASSERT_EQ(keeping->attachPoints->Count(), 1);
    m_ObjectIDs.push_back((*keeping->attachPoints)[0]->get_gameObject()->GetInstanceID());
    // ...which must not keep the first point of one that deactivates them active.
    sk2dSprite* hider = NewSprite(collection, "Hider");
    auto* hiding = hider->get_gameObject()->AddComponent<sk2dSpriteAttachPoint>();
    hiding->deactivateUnusedAttachPoints = true;
    SE::GameObject* hat = NewGameObject("hat");
    hat->get_transform()->set_parent(hider->get_transform());
    // The hat sits in slot 0 here, the slot the gun used. A flag left over from the keeper's pass
    // would make it look updated, and it would stay active.
    hiding->attachPoints->Add(hat->get_transform());
    hiding->HandleSpriteChanged(hider);
    EXPECT_FALSE(hat->get_activeSelf()) << "the plain sprite has no hat";
}

TEST_F(AttachPointTest, AMissingPointInTheDefinitionRaisesTheNullReferenceError)
{
    sk2dSpriteCollectionData* collection = NewCollection(1);
    (*collection->spriteDefinitions)[0]->attachPoints = ScriptNewArray<AttachPoint*>(1);
    sk2dSprite* sprite = NewSprite(collection, "Damaged");
    auto* attach = sprite->get_gameObject()->AddComponent<sk2dSpriteAttachPoint>();
    // The array has one entry and that entry is null; the pass fails before it adds a point.
    EXPECT_EQ(Raised([&] { attach->HandleSpriteChanged(sprite); }),
              "NullReferenceException: Object reference not set to an instance of an object");
    EXPECT_EQ(attach->attachPoints->Count(), 0);
}

class BatcherTest : public Sk2dTest
{
protected:
    // Needs a live mesh, as the lookup result is dereferenced directly.
    static ::Mesh& EngineMesh(SE::Mesh* mesh) { return *dynamic_cast<::Mesh*>(FindObjectInMap(mesh->GetInstanceID())); }
    sk2dStaticSpriteBatcher* NewBatcher()
    {
        // The filter and renderer go on before the batcher, so they are present when it is added;
        // its mesh can be read right after AddComponent.
        SE::GameObject* go = NewGameObject("Batch");
        go->AddComponent<SE::MeshFilter>();
        go->AddComponent<SE::MeshRenderer>();
        return go->AddComponent<sk2dStaticSpriteBatcher>();
    }
    // The type is left at its default, which Build draws as a plain sprite for version 3 records.
    // The collection is left unset too, so callers give it per record or, for version 2, through
    // the batcher.
    static sk2dBatchedSprite* Record(int32_t spriteId, float x)
    {
        auto* record = ScriptNew<sk2dBatchedSprite>();
        record->spriteId = spriteId;
        record->position = SE::Vector3(x, 0.0f, 0.0f);
        return record;
    }
};

TEST_F(BatcherTest, OpaqueSpritesShareTheFirstSubMeshAndOldEmptyRecordsMoveLast)
{
    sk2dSpriteCollectionData* collection = NewCollection(2);
    SE::Material* opaque = (*collection->materials)[0];
    // The queue tells the kinds apart: 2000 is the opaque range, 3000 the transparent one, and the
    // lower is drawn first.
    opaque->set_renderQueue(2000);
    SE::Material* transparent = NewMaterial();
    transparent->set_renderQueue(3000);
    (*collection->spriteDefinitions)[1]->material = transparent;
    collection->materials = ScriptNewArray<SE::Material*>(2);
    (*collection->materials)[0] = opaque;
    (*collection->materials)[1] = transparent;

    sk2dStaticSpriteBatcher* batcher = NewBatcher();
    EXPECT_EQ(batcher->mesh->get_vertexCount(), 0) << "no records: an empty mesh";
    batcher->version = 2; // records of version 2: no types yet, one collection for all
    batcher->spriteCollection = collection;
    batcher->batchedSprites = ScriptNewArray<sk2dBatchedSprite*>(4);
    (*batcher->batchedSprites)[0] = Record(-1, 9.0f);
    (*batcher->batchedSprites)[1] = Record(0, 0.0f);
    (*batcher->batchedSprites)[2] = Record(1, 1.0f);
    (*batcher->batchedSprites)[3] = Record(0, 2.0f);
    // Build upgrades the old records: the one with id -1 becomes an EmptyGameObject, and the
    // batcher's shared collection reference is cleared. The order by x changes from 9, 0, 1, 2 to
    // 0, 2, 1, 9, which puts sprites of one material side by side.
    batcher->Build();
    RunFrame();

    EXPECT_EQ(batcher->version, 3);
    EXPECT_FALSE(batcher->spriteCollection);
    auto& records = *batcher->batchedSprites;
    EXPECT_EQ(records[0]->position.x, 0.0f);
    EXPECT_EQ(records[1]->position.x, 2.0f) << "the opaque sprites are adjacent";
    EXPECT_EQ(records[2]->position.x, 1.0f);
    EXPECT_EQ(records[3]->type, sk2dBatchedSprite::Type::EmptyGameObject);
    ::Mesh& mesh = EngineMesh(batcher->mesh.Get());
    ASSERT_EQ(mesh.GetSubMeshCount(), 2u);
    // A quad has 4 vertices and 6 indices: two opaque sprites give 12 indices, the transparent one
    // 6, and the three together 12 vertices.
    EXPECT_EQ(mesh.GetSubMesh(0).indexCount, 12u);
    EXPECT_EQ(mesh.GetSubMesh(1).indexCount, 6u);
    EXPECT_EQ(mesh.GetVertexCount(), 12u) << "drawing stops at the empty record";
    ScriptArrayOf<SE::Material*>* materials = batcher->GetComponent<SE::Renderer>()->get_sharedMaterials();
    ASSERT_EQ(materials->GetLength(), 2);
    EXPECT_EQ((*materials)[0], opaque);
    EXPECT_EQ((*materials)[1], transparent);
}

TEST_F(BatcherTest, AFirstRecordWithoutMaterialStillOpensAnIndexList)
{
    sk2dSpriteCollectionData* collection = NewCollection(1);
    (*collection->spriteDefinitions)[0]->material = nullptr;
    (*collection->materials)[0] = nullptr;
    sk2dStaticSpriteBatcher* batcher = NewBatcher();
    batcher->version = 3;
    batcher->batchedSprites = ScriptNewArray<sk2dBatchedSprite*>(1);
    (*batcher->batchedSprites)[0] = Record(0, 0.0f);
    (*batcher->batchedSprites)[0]->spriteCollection = collection;
    batcher->Build();
    ::Mesh& mesh = EngineMesh(batcher->mesh.Get());
    // A null material looks the same as having no previous material, so a build that opened a list
    // just on a change of material would have none to put the 6 indices in.
    ASSERT_EQ(mesh.GetSubMeshCount(), 1u);
    EXPECT_EQ(mesh.GetSubMesh(0).indexCount, 6u);
}
// Counts summed over the records are kept in 64 bits: many large records whose vertices pass what
// an array holds raise the overflow error before any array of the wrapped length is written.
TEST_F(BatcherTest, CountsPastWhatAnArrayHoldsRaiseTheOverflowErrorInsteadOfWrapping)
{
    // 32768 records of 65536 vertices each: 2^31, one past the largest array.
    constexpr int32_t kRecords = 32768;
    sk2dSpriteCollectionData* collection = NewCollection(1);
    sk2dSpriteDefinition* definition = (*collection->spriteDefinitions)[0];
    definition->texelSize = SE::Vector2(1.0f, 1.0f);
    definition->colliderType = ColliderType::Mesh;
    definition->colliderVertices = ScriptNewArray<SE::Vector3>(65536);
    // Just 3 indices: 32768 * 3 = 98304 is far from the limit, so the vertex count is what
    // overflows.
    definition->colliderIndicesFwd = ScriptNewArray<int32_t>(3);
    auto makeRecords = [&](sk2dBatchedSprite::Type type) {
        auto* records = ScriptNewArray<sk2dBatchedSprite*>(kRecords);
        for (int32_t i = 0; i < kRecords; ++i)
        {
            // The records share one definition, so the large count comes from the sum and the
            // 65536 collider vertices are allocated once.
            sk2dBatchedSprite* record = Record(0, 0.0f);
            record->type = type;
            record->spriteCollection = collection;
            record->internalData2 = SE::Vector2(128.0f, 128.0f); // 16384 tiles of 4 vertices
            (*records)[i] = record;
        }
        return records;
    };
    const char* const kOverflow = "OverflowException: Arithmetic operation resulted in an overflow.";

    // 128 * 128 = 16384 tiles of 4 vertices are 65536 per record; summed in 32 bits, 2^31 would
    // wrap to -2147483648.
    sk2dStaticSpriteBatcher* drawn = NewBatcher();
    drawn->version = 3;
    drawn->batchedSprites = makeRecords(sk2dBatchedSprite::Type::TiledSprite);
    EXPECT_EQ(Raised([&] { drawn->Build(); }), kOverflow) << "the render mesh's vertices";

    sk2dStaticSpriteBatcher* collided = NewBatcher();
    collided->version = 3;
    collided->batchedSprites = makeRecords(sk2dBatchedSprite::Type::Sprite);
    EXPECT_EQ(Raised([&] { collided->BuildPhysicsMesh(); }), kOverflow) << "the collider mesh's vertices";
}

// A missing record, or a parent outside the records, ends the build with the script's error.
TEST_F(BatcherTest, AMissingRecordOrAParentOutsideTheRecordsEndsTheBuildWithTheScriptError)
{
    sk2dSpriteCollectionData* collection = NewCollection(1);
    // With two records the valid indices are 0 and 1, so 5 lies past the end and -7 before the
    // start. -2 leaves the second entry null, tried with version 3 and with the older version 1.
    // The last case, parent 0, is valid and must raise nothing.
    const struct
    {
        int32_t version;
        int32_t parentId;  // of the second record; -2 leaves it out
        const char* raised;
    } cases[] = {
        {3, 5, "IndexOutOfRangeException: Array index is out of range."},
        {3, -7, "IndexOutOfRangeException: Array index is out of range."},
        {3, -2, "NullReferenceException: "},
        {1, -2, "NullReferenceException: "},
        {3, 0, ""},
    };
    for (const auto& c : cases)
    {
        sk2dStaticSpriteBatcher* batcher = NewBatcher();
        batcher->version = c.version;
        batcher->batchedSprites = ScriptNewArray<sk2dBatchedSprite*>(2);
        (*batcher->batchedSprites)[0] = Record(0, 0.0f);
        (*batcher->batchedSprites)[0]->spriteCollection = collection;
        if (c.parentId != -2)
        {
            (*batcher->batchedSprites)[1] = Record(0, 1.0f);
            (*batcher->batchedSprites)[1]->spriteCollection = collection;
            (*batcher->batchedSprites)[1]->parentId = c.parentId;
        }
        const std::string raised = Raised([&] { batcher->Build(); });
        // Compares the beginning, as the null reference text goes on after the prefix. An empty
        // prefix matches any text, so the next check is what proves that the valid case raises
        // nothing.
        EXPECT_EQ(raised.substr(0, std::string(c.raised).size()), c.raised) << raised;
        EXPECT_EQ(raised.empty(), std::string(c.raised).empty()) << "version " << c.version << ", parent " << c.parentId;
    }
}

// The mesh takes normals when any record's definition has them, drawn or not.
TEST_F(BatcherTest, NormalsComeWithTheDefinitionOfAnyRecordEvenOneNotDrawn)
{
    sk2dSpriteCollectionData* collection = NewCollection(2);
    sk2dSpriteDefinition* withNormals = (*collection->spriteDefinitions)[1];
    withNormals->normals = ScriptNewArray<SE::Vector3>(4);
    for (int32_t i = 0; i < 4; ++i)
        (*withNormals->normals)[i] = SE::Vector3(0.0f, 0.0f, -1.0f);
    sk2dStaticSpriteBatcher* batcher = NewBatcher();
    batcher->version = 3;
    batcher->batchedSprites = ScriptNewArray<sk2dBatchedSprite*>(2);
    (*batcher->batchedSprites)[0] = Record(0, 0.0f);
    (*batcher->batchedSprites)[1] = Record(1, 1.0f);
    (*batcher->batchedSprites)[1]->type = sk2dBatchedSprite::Type::EmptyGameObject;
    for (int32_t i = 0; i < 2; ++i)
        (*batcher->batchedSprites)[i]->spriteCollection = collection;
    batcher->Build();
    // The second record is an EmptyGameObject and is not drawn, so the 4 vertices belong to the
    // first, whose definition was given no normals here; the channel comes from the other
    // definition.
    EXPECT_EQ(batcher->mesh->get_vertexCount(), 4);
    EXPECT_TRUE(EngineMesh(batcher->mesh.Get()).GetVertexData().HasChannel(kVertexChannelNormal));
}
}
