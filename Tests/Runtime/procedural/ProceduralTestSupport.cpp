/*
 * Sets up the surroundings of a procedural test, builds its objects and takes everything down
 * again. SetUp registers the classes and installs the engine functions after saving the former
 * ones, and TearDown restores them once the objects and the queue are gone. The factory helpers
 * note the instance ID of what they create, which is how TearDown finds it. MakeTileMaterial
 * combines the package, texture and input helpers and hands the result to MakeMaterial, which
 * wakes the material last. A test that wants its materials queued must therefore call MakeQueue
 * first, and UpdateUntil needs that queue too.
 */
#include "Tests/Runtime/procedural/ProceduralTestSupport.h"

#include <chrono>
#include <thread>

#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/procedural/ProceduralSetup.h"

namespace ProceduralTests
{
std::vector<ProceduralKitPrototype> TilePrototypes()
{
    ProceduralKitPrototype tile;
    tile.name = "Tile";
    ProceduralKitOutputDescription diffuse;
    diffuse.identifier = kDiffuseOutput;
    diffuse.generator = kProceduralKitColourGenerator;
    // The output names its input by identifier, not by position, so this must equal the identifier
    // given to the tint below.
    diffuse.input = kTintInput;
    tile.outputs.push_back(diffuse);
    ProceduralKitPackageInput tint;
    tint.identifier = kTintInput;
    tint.kitType = 3;
    tint.value[3] = 1.0f;
    tile.inputs.push_back(tint);
    return {tile};
}

ProceduralInput TintInput(float r, float g, float b, float a)
{
    ProceduralInput input;
    input.name = "tint";
    input.internalType = 3;
    // The tint is the first input of the tile prototype. Its type 3 likewise matches the kit type
    // given there.
    input.internalIndex = 0;
    input.value.scalar[0] = r;
    input.value.scalar[1] = g;
    input.value.scalar[2] = b;
    input.value.scalar[3] = a;
    // Lists the outputs that depend on this input, by the identifier 10 that MakeTexture puts into
    // the texture's UID.
    input.alteredTexturesUID = {kDiffuseOutput};
    return input;
}

ProceduralInputValue Value(float x, float y, float z, float w)
{
    ProceduralInputValue value;
    value.value[0] = x;
    value.value[1] = y;
    value.value[2] = z;
    value.value[3] = w;
    return value;
}

void ProceduralTest::SetUp()
{
    // A queue or class left by an earlier test stops this one before its body runs, instead of
    // letting it work on foreign state.
    ASSERT_EQ(GetProceduralQueue(), nullptr);
    ASSERT_EQ(GetRegisteredClass(kProceduralMaterialClassID), nullptr);
    RegisterProceduralClasses();
    // Both functions have to be saved before the install call below replaces them.
    m_PreviousCopy = Darev::GetProceduralMaterialCopy();
    m_PreviousReload = GetProceduralTextureReload();
    InstallProceduralFunctions();
}

void ProceduralTest::TearDown()
{
    // Textures first: a material goes with its queue records once its outputs have.
    for (ClassID classID : {kProceduralTextureClassID, kProceduralMaterialClassID, kProceduralPackageClassID})
    {
        // The objects were noted in order of creation, so the list is walked once per class to get
        // the order of destruction needed. IDs are kept instead of pointers because a test may
        // have destroyed an object itself: the lookup then gives null and the entry is skipped.
        for (InstanceID id : m_Objects)
        {
            Object* object = FindObjectInMap(id);
            if (object != nullptr && object->GetClassID() == classID)
                DestroySingleObject(object);
        }
    }
    m_Objects.clear();
    // Copies made by the engine (clones of textures and materials) go too.
    for (ClassID classID : {kProceduralTextureClassID, kProceduralMaterialClassID})
    {
        // The objects are gathered first and destroyed afterwards, so the search is finished
        // before destruction changes the set of live objects.
        std::vector<Object*> left;
        FindObjectPointersOfClassID(classID, &left, false);
        for (Object* object : left)
            DestroySingleObject(object);
    }
    // The queue goes after the materials, whose destruction still has to remove their records from
    // it.
    DestroyProceduralQueue();
    m_Queue = nullptr;
    Darev::SetProceduralMaterialCopy(m_PreviousCopy);
    SetProceduralTextureReload(m_PreviousReload);
    UnregisterProceduralClasses();
}

ProceduralQueue& ProceduralTest::MakeQueue(bool startWorker)
{
    m_Queue = &CreateProceduralQueue(startWorker);
    return *m_Queue;
}

ProceduralPackage* ProceduralTest::MakePackage(const std::vector<ProceduralKitPrototype>& prototypes)
{
    auto* package = CreateObjectOfType<ProceduralPackage>();
    package->SetPackageData(WriteProceduralKitPackage(prototypes));
    m_Objects.push_back(package->GetInstanceID());
    return package;
}

ProceduralTexture* ProceduralTest::MakeTexture(uint32_t packageIdentifier, int format, int lightmapFormat)
{
    ProceduralTexture* texture = ProceduralTexture::Create(kAwakeInstantiated);
    // The identifier fills both halves: 10 gives 10 * 2^32 + 10 = 42949672970. The cast comes
    // before the shift because shifting a 32-bit value by 32 is undefined.
    texture->SetTextureUID(static_cast<uint64_t>(packageIdentifier) << 32 | packageIdentifier);
    texture->SetFormat(format);
    texture->SetLightmapFormat(lightmapFormat);
    // Called after both format codes are set, since it works out the texture format from what is
    // stored.
    texture->ResolveTextureFormat();
    m_Objects.push_back(texture->GetInstanceID());
    return texture;
}

ProceduralMaterial* ProceduralTest::MakeMaterial(const MaterialSetup& setup)
{
    auto* material = CreateObjectOfType<ProceduralMaterial>();
    material->Reset();
    material->SetName(setup.prototype.c_str());
    material->SetPackage(setup.package);
    std::vector<PPtr<ProceduralTexture>> references;
    for (ProceduralTexture* texture : setup.textures)
    {
        references.emplace_back(texture);
        // The link goes both ways: the material lists the texture, and the texture holds the
        // material's ID, through which its owner can be found.
        texture->SetMaterialInstanceID(material->GetInstanceID());
    }
    material->SetTextureReferences(references);
    material->GetInputs() = setup.inputs;
    material->SetLoadingBehavior(setup.loadingBehavior);
    material->SetFlag(setup.flags, true);
    material->SetPrototypeName(setup.prototype);
    material->SetSizeExponents(setup.widthExponent, setup.heightExponent);
    m_Objects.push_back(material->GetInstanceID());
    // Waking comes last because it judges and queues the material by the fields set above. A
    // package or texture set later would come too late for that.
    material->AwakeFromLoad(kAwakeLoadedFromDisk);
    return material;
}

ProceduralMaterial* ProceduralTest::MakeTileMaterial(float r, float g, float b, float a, int loadingBehavior)
{
    MaterialSetup setup;
    setup.package = MakePackage(TilePrototypes());
    setup.textures = {MakeTexture(kDiffuseOutput)};
    setup.inputs = {TintInput(r, g, b, a)};
    setup.loadingBehavior = loadingBehavior;
    return MakeMaterial(setup);
}

bool ProceduralTest::UpdateUntil(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The condition is tested before each update, so one that already holds returns true without
    // touching the queue.
    while (!done())
    {
        // After five seconds the caller gets false and its assertion fails, where a stuck worker
        // would otherwise hang the whole run.
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        m_Queue->Update(false);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void ProceduralTest::Destroy(Object* object)
{
    DestroySingleObject(object);
}
}
