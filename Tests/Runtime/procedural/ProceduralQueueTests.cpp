// The generation queue with a real worker thread: input records, integration per update,
// inputs of linked and unlinked materials, a destruction waiting for the worker, and device
// textures reused or made again by size (recording device).
#include <atomic>
#include <chrono>
#include <thread>

#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/procedural/ProceduralLinking.h"
#include "Runtime/textures/Texture2D.h"
#include "Tests/Runtime/procedural/ProceduralTestSupport.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace ProceduralTests
{
namespace
{
// A generated image of uniform bytes, allocated as the worker allocates it.
ProceduralGeneratedImage UniformImage(int width, int height, uint8_t value)
{
    // One mip level at four bytes a pixel: a 4 x 4 image takes 64 bytes.
    const int bytes = CalculateMipChainSize(width, height, kTexFormatRGBA32, 1);
    // Whoever releases the pixels must use the same label, as the size test below does after its
    // upload.
    auto* pixels = static_cast<uint8_t*>(AllocateWithLabel(bytes, 16, kMemProcedural, 0, __FILE__, __LINE__));
    std::fill(pixels, pixels + bytes, value);
    // The last field is the level count and must agree with the 1 used for the size above. Width
    // and height are narrowed to 16 bits, so callers have to stay below 65536.
    return ProceduralGeneratedImage{pixels, static_cast<uint16_t>(width), static_cast<uint16_t>(height), 1};
}
}

// The recording device outlives TearDown, which destroys the objects and then the queue, so late
// releases still have a device to go to.
class ProceduralQueueTest : public ProceduralTest
{
protected:
    ScopedRecordingGfxDevice m_Device;
};

TEST_F(ProceduralQueueTest, AnInputSetTwiceBeforeItsRebuildIsHeldOnceWithTheLastValue)
{
    MakeQueue(false);
    // Behaviour 0 leaves it off the load list; it is linked here.
    ProceduralMaterial* material = MakeTileMaterial(1, 0.5f, 0, 1, 0);
    // Linking matters here: an unlinked material takes its values at once, and nothing would ever
    // be pending.
    PackProceduralMaterials({material});
    ASSERT_NE(material->GetKitHandle(), nullptr);

    material->SetInputValue("tint", Value(0, 0, 1, 1));
    material->SetInputValue("tint", Value(0, 1, 0, 1));
    // The second call replaced the value held by the first instead of adding a record, so the
    // count is 1 and not 2.
    EXPECT_EQ(m_Queue->CountPending(), 1u);
    // The rebuild is what moves the record from the pending list to the scheduled one: the pending
    // count drops from 1 to 0 and the scheduled count becomes 1.
    material->RebuildTextures();
    EXPECT_EQ(m_Queue->CountPending(), 0u);
    EXPECT_EQ(m_Queue->CountScheduled(), 1u);
    ProceduralInputValue held;
    ASSERT_TRUE(m_Queue->FindScheduledInput(material, "tint", held));
    // Green 1 and blue 0 identify the second value, (0, 1, 0, 1). The first had them the other way
    // round.
    EXPECT_EQ(held.value[1], 1.0f);
    EXPECT_EQ(held.value[2], 0.0f);
    // A further change joins the scheduled record.
    material->SetInputValue("tint", Value(1, 1, 1, 1));
    ASSERT_TRUE(m_Queue->FindScheduledInput(material, "tint", held));
    EXPECT_EQ(held.value[0], 1.0f);
    EXPECT_EQ(m_Queue->CountPending(), 0u);
}

TEST_F(ProceduralQueueTest, InputsOfLinkedMaterialsWaitForARebuildThoseOfUnlinkedOnesApplyAtOnce)
{
    MakeQueue(false);
    ProceduralMaterial* unlinked = MakeTileMaterial(1, 0.5f, 0, 1);
    ProceduralMaterial* linked = MakeTileMaterial(1, 0.5f, 0, 1, 0);
    PackProceduralMaterials({linked});
    // With the worker held and no packing call, behaviour 1 leaves this material unlinked, which
    // the first half of the test depends on.
    ASSERT_EQ(unlinked->GetKitHandle(), nullptr);

    unlinked->SetInputValue("tint", Value(0, 1, 0, 1));
    EXPECT_EQ(unlinked->FindInput("tint")->value.scalar[1], 1.0f);
    EXPECT_NE(unlinked->FindInput("tint")->flags & kProceduralInputChanged, 0u);

    linked->SetInputValue("tint", Value(0, 1, 0, 1));
    // The input still shows the old 0.5. The new value exists only in the queue's pending record.
    EXPECT_EQ(linked->FindInput("tint")->value.scalar[1], 0.5f);
    ProceduralInputValue held;
    EXPECT_TRUE(m_Queue->FindPendingInput(linked, "tint", held));
    // The update takes the value off the pending list, yet the input keeps 0.5: the update itself
    // does not write to the material.
    m_Queue->Update(false);
    EXPECT_FALSE(m_Queue->FindPendingInput(linked, "tint", held));
    EXPECT_EQ(linked->FindInput("tint")->value.scalar[1], 0.5f);
    // A missing name reaches nothing.
    linked->SetInputValue("shade", Value(1));
    EXPECT_EQ(m_Queue->CountPending(), 0u);
}

TEST_F(ProceduralQueueTest, AnUpdateIntegratesAtMost41FinishedRecords)
{
    MakeQueue(false);
    ProceduralTexture* texture = MakeTexture(kDiffuseOutput);
    for (int index = 0; index < 50; ++index)
    {
        // Allocated with new and handed over by AppendFinished. The queue owns the record from
        // then on, so the test does not delete it.
        auto* record = new ProceduralQueueRecord();
        // Each record carries one image, so the number of uploads equals the number of records
        // integrated.
        record->images[texture] = UniformImage(4, 4, static_cast<uint8_t>(index));
        m_Queue->AppendFinished(record);
    }
    // Making the texture already uploaded a placeholder, which would otherwise be counted with the
    // 41.
    m_Device->textureUploads.clear();
    m_Queue->Update(false);
    // 50 records less the limit of 41 leave 9, which the second update finishes.
    EXPECT_EQ(m_Queue->CountFinished(), 9u);
    EXPECT_EQ(m_Device->textureUploads.size(), 41u);
    m_Queue->Update(false);
    EXPECT_EQ(m_Queue->CountFinished(), 0u);
    EXPECT_TRUE(m_Queue->IsIdle());
}

TEST_F(ProceduralQueueTest, SameSizeGenerationsReuseTheDeviceTextureAnotherSizeReleasesItFirst)
{
    MakeQueue(false);
    ProceduralTexture* texture = MakeTexture(kDiffuseOutput);
    EXPECT_EQ(texture->GetUploadState(), kProceduralPlaceholderUploaded);
    // The placeholder does not count as generated data, so the width is 0 and the first 4 x 4
    // image is treated as a change of size.
    EXPECT_EQ(texture->GetDataWidth(), 0);
    m_Device->textureUploads.clear();
    m_Device->deletedTextures.clear();

    struct Step
    {
        int size;
        uint32_t flags;
        // A running total since the lists were cleared, not a count for one step.
        size_t deletions;
    };
    // The placeholder goes before the first image; equal sizes replace; a new size deletes.
    const Step steps[] = {{4, kUploadTextureCreate, 1}, {4, 0, 1}, {8, kUploadTextureCreate, 2}, {8, 0, 2}};
    for (const Step& step : steps)
    {
        ProceduralGeneratedImage image = UniformImage(step.size, step.size, 7);
        texture->UploadSubstanceTexture(image);
        // The upload leaves the pixels with the caller, which frees them under the label
        // UniformImage allocated them with.
        FreeWithLabel(image.pixels, kMemProcedural);
        ASSERT_FALSE(m_Device->textureUploads.empty());
        const RecordingGfxDevice::TextureUpload& upload = m_Device->textureUploads.back();
        EXPECT_EQ(upload.width, step.size);
        EXPECT_EQ(upload.flags, step.flags) << step.size;
        EXPECT_EQ(upload.format, kTexFormatRGBA32);
        EXPECT_EQ(m_Device->deletedTextures.size(), step.deletions) << step.size;
    }
    EXPECT_EQ(texture->GetDataWidth(), 8);
    EXPECT_EQ(texture->GetUploadState(), kProceduralGeneratedUploaded);
}

namespace
{
// The latch is a plain function without captures, so it reaches its state through these globals.
// They are atomic because the worker and the test thread both use them.
std::atomic<bool> gLatchHeld{false};
std::atomic<bool> gLatchReleased{false};

// Runs on the worker thread. It first reports that the worker is inside, then keeps it there until
// the test lets go.
void HoldWorker(ProceduralMaterial*)
{
    gLatchHeld = true;
    while (!gLatchReleased)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
}

TEST_F(ProceduralQueueTest, DestroyingAMaterialTheWorkerGeneratesWaitsForIt)
{
    // The globals outlive a single run, so a repeated run would find the latch already released
    // without this reset.
    gLatchHeld = false;
    gLatchReleased = false;
    // The latch is set before the worker starts, so the first generation cannot slip past it.
    MakeQueue(false).SetWorkerLatch(&HoldWorker);
    m_Queue->StartWorker();
    ProceduralMaterial* material = MakeTileMaterial(1, 0.5f, 0, 1);
    ASSERT_TRUE(UpdateUntil([] { return gLatchHeld.load(); }));

    // The material goes while the worker holds it: its destruction waits until the worker
    // has moved on, then drops what the worker finished for it. Its texture, destroyed after
    // it at the end, finds no owner left.
    std::atomic<bool> destroyed{false};
    // Destruction blocks while the worker is held, so it runs on its own thread and leaves this
    // one free to release the latch.
    std::thread destroyer([&] {
        DestroySingleObject(material);
        destroyed = true;
    });
    // Gives the destroyer time to reach its wait. Had it not waited, the flag would most likely be
    // set by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(destroyed.load());
    // This must come before the join: the destroyer waits for the worker, and the worker waits for
    // this flag.
    gLatchReleased = true;
    destroyer.join();
    EXPECT_TRUE(destroyed.load());
    EXPECT_EQ(m_Queue->CountFinished(), 0u);
    m_Queue->SetWorkerLatch(nullptr);
}

TEST_F(ProceduralQueueTest, WithoutAQueueTheInstalledReloadsDoNothing)
{
    ProceduralMaterial* material = MakeTileMaterial(1, 0.5f, 0, 1);
    m_Device->textureUploads.clear();
    // Goes through the reload function that SetUp installed, while the next line calls the
    // procedural reload directly. Both have to cope with there being no queue.
    Texture::ReloadAllTextures(true, true, false);
    ReloadProceduralTextures(true, true);
    EXPECT_EQ(material->GetKitHandle(), nullptr);
    EXPECT_FALSE(material->HasFlag(kProceduralBroken));
}
}

namespace ProceduralTests
{
TEST_F(ProceduralQueueTest, ARebuildAfterAnInputChangeUploadsTheNewValue)
{
    MakeQueue(true);
    ProceduralMaterial* material = MakeTileMaterial(1, 0.5f, 0, 1);
    ProceduralTexture* texture = material->GetResolvedTextures()[0];
    // The first generation must be on the device before the tint changes, so that the later upload
    // is a replacement and not the first image.
    ASSERT_TRUE(UpdateUntil([&] { return texture->GetUploadState() == kProceduralGeneratedUploaded; }));
    material->SetInputValue("tint", Value(0, 1, 0, 1));
    material->RebuildTextures();
    // Taken before the next updates run, so an upload beyond this count must belong to the
    // rebuild.
    const size_t uploads = m_Device->textureUploads.size();
    ASSERT_TRUE(UpdateUntil([&] { return m_Queue->IsIdle() && m_Device->textureUploads.size() > uploads; }));
    const RecordingGfxDevice::TextureUpload& upload = m_Device->textureUploads.back();
    ASSERT_GE(upload.bytes.size(), 4u);
    // The first pixel shows the tint (0, 1, 0, 1) scaled to bytes: 0, 255, 0, 255.
    EXPECT_EQ(std::vector<uint8_t>(upload.bytes.begin(), upload.bytes.begin() + 4),
              (std::vector<uint8_t>{0, 255, 0, 255}));
    // The size is still 4 x 4, so the device texture is reused and the create flag is absent.
    EXPECT_EQ(upload.flags, 0u);
}
}

namespace ProceduralTests
{
TEST_F(ProceduralQueueTest, AQualityChangeGeneratesTheOutputsAgainSkippingTopLevels)
{
    MakeQueue(true);
    ProceduralMaterial* material = MakeTileMaterial(1, 0.5f, 0, 1);
    ProceduralTexture* texture = material->GetResolvedTextures()[0];
    ASSERT_TRUE(UpdateUntil([&] { return texture->GetUploadState() == kProceduralGeneratedUploaded; }));
    // The quality is global to the process. It is kept here and put back at the end so that later
    // tests see the former value.
    const int previousQuality = Texture::GetGlobalTextureQuality();
    m_Device->textureUploads.clear();
    m_Device->deletedTextures.clear();

    Texture::SetGlobalTextureQuality(previousQuality + 1, true);
    // The reload resets the device size, asks for a rebuild and waits until it is uploaded.
    EXPECT_TRUE(m_Queue->IsIdle());
    ASSERT_FALSE(m_Device->textureUploads.empty());
    const RecordingGfxDevice::TextureUpload& upload = m_Device->textureUploads.back();
    EXPECT_EQ(upload.skippedLevels, previousQuality + 1);
    // The image has the same size as before, but the reload has reset the device size. The texture
    // is therefore made anew, with one deletion of the old one.
    EXPECT_EQ(upload.flags, kUploadTextureCreate);
    EXPECT_EQ(m_Device->deletedTextures.size(), 1u);
    // The generated data keeps its full width of 4, from an exponent of 2. The quality affects the
    // levels sent to the device, not the size generated.
    EXPECT_EQ(texture->GetDataWidth(), 4);
    Texture::SetGlobalTextureQuality(previousQuality, false);
}
}
