/*
 * Moves procedural materials through generation: callers fill the to-load, pending and scheduled
 * lists, one worker thread links and renders a material at a time, and Update uploads the finished
 * pixels. QueueInput collects values in a pending record and QueueRebuild makes it a scheduled
 * one; materials without a kit handle go through QueueLoading instead. A record is owned by the
 * list that holds it, then by the worker as m_Current, then by the finished list until Update
 * deletes it. Each list has its own mutex. Update has to be called regularly, since it also wakes
 * the worker.
 */
#include "Runtime/procedural/ProceduralQueue.h"

#include <algorithm>
#include <set>

#include "Platform/ProceduralKit/ProceduralKit.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/sync/CurrentThread.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/persistence/GlobalManagerLoading.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/procedural/ProceduralLinking.h"
#include "Runtime/procedural/ProceduralMaterial.h"
#include "Runtime/procedural/ProceduralTexture.h"

namespace
{
// Owned here: CreateProceduralQueue makes it and DestroyProceduralQueue deletes it, so it is null
// before the first and after the second.
ProceduralQueue* gProceduralQueue = nullptr;

constexpr double kWaitStep = 0.001;
// Bounds the uploads of one Update call: with 100 finished records, three calls integrate 41, 41
// and 18 of them.
constexpr size_t kMaxIntegratedPerUpdate = 41;
// Exponents above this would ask the kit for more than 4096 pixels a side.
constexpr int kMaxSizeExponent = 12;
// An input whose internalIndex has this value has no counterpart in the kit, and SendInputs
// doesn't send it.
constexpr uint32_t kNoKitInput = 0xFFFFFFFFu;

template <class Container>
void EraseValue(Container& container, ProceduralMaterial* material)
{
    container.erase(std::remove(container.begin(), container.end(), material), container.end());
}

// Deletes every record of the material in the list.
void DeleteRecordsOf(std::list<ProceduralQueueRecord*>& list, ProceduralMaterial* material)
{
    for (auto it = list.begin(); it != list.end();)
    {
        if ((*it)->material == material)
        {
            DeleteProceduralQueueRecord(*it);
            it = list.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

bool IsStampedWith(const ProceduralMaterial* material, int level)
{
    return material != nullptr && material->GetLevelStamp() == level;
}

// Passes input values to the kit, either all of them (first generation) or those flagged as
// changed or to be resent. Images and other types without numeric components are not sent here.
// The caller holds the input mutex, because the flags are read and cleared in one pass.
void SendInputs(ProceduralMaterial& material, ProceduralKitHandle* handle, bool everyInput)
{
    for (ProceduralInput& input : material.GetInputs())
    {
        const bool send = everyInput || (input.flags & (kProceduralInputChanged | kProceduralInputResend)) != 0;
        if (send && input.internalIndex != kNoKitInput && ProceduralComponentCount(input.internalType) > 0)
            ProceduralKitSetInput(handle, input.internalIndex, input.value.scalar);
        // Cleared even for inputs that were not sent, so anything that needs the changed flags has
        // to read them before this call.
        input.flags &= ~(kProceduralInputChanged | kProceduralInputResend);
    }
}

// The output's whole mip chain, each level rendered at its own size; null when the kit fails.
uint8_t* RenderChain(ProceduralKitHandle* handle, uint32_t output, int width, int height, int mipCount)
{
    const int bytes = CalculateMipChainSize(width, height, kTexFormatRGBA32, mipCount);
    auto* pixels = static_cast<uint8_t*>(AllocateWithLabel(bytes, 16, kMemProcedural, 0, __FILE__, __LINE__));
    if (pixels == nullptr)
        return nullptr;
    for (int level = 0; level < mipCount; ++level)
    {
        // The size of the first 'level' mips is the byte offset of this one. For 8x4 at four bytes
        // a pixel, level 0 starts at 0, level 1 at 128 and level 2 at 160.
        uint8_t* levelPixels = pixels + CalculateMipChainSize(width, height, kTexFormatRGBA32, level);
        // Halving reaches zero on the shorter side first, hence the floor of 1: an 8x4 chain goes
        // 8x4, 4x2, 2x1, 1x1.
        if (ProceduralKitRenderOutput(handle, output, std::max(width >> level, 1), std::max(height >> level, 1),
                                      levelPixels) != 0)
        {
            FreeWithLabel(pixels, kMemProcedural);
            return nullptr;
        }
    }
    return pixels;
}
}

// The record owns the pixel buffers of its images, so dropping a record with a plain delete would
// leak them.
void DeleteProceduralQueueRecord(ProceduralQueueRecord* record)
{
    if (record == nullptr)
        return;
    for (auto& [texture, image] : record->images)
        FreeWithLabel(image.pixels, kMemProcedural);
    delete record;
}

ProceduralQueue::ProceduralQueue()
{
    ProceduralKitCreateContext(&m_KitContext);
    m_Wake.Create();
}

ProceduralQueue::~ProceduralQueue()
{
    // The worker uses the lists, the wake signal and the kit context, so it has to be gone before
    // any of them is torn down.
    StopWorker();
    for (std::list<ProceduralQueueRecord*>* list : {&m_Pending, &m_Scheduled, &m_Finished})
    {
        for (ProceduralQueueRecord* record : *list)
            DeleteProceduralQueueRecord(record);
        list->clear();
    }
    m_Wake.Destroy();
    ProceduralKitReleaseContext(m_KitContext);
}

ProceduralQueueRecord* ProceduralQueue::FindRecord(std::list<ProceduralQueueRecord*>& list,
                                                   ProceduralMaterial* material)
{
    for (ProceduralQueueRecord* record : list)
    {
        if (record->material == material)
            return record;
    }
    return nullptr;
}

// Stores a value for a later rebuild without starting one. A later value for the same name
// replaces the earlier one in the record. Pending values last until the next Update, which drops
// those that no QueueRebuild has scheduled by then.
void ProceduralQueue::QueueInput(ProceduralMaterial* material, const std::string& name,
                                 const ProceduralInputValue& value)
{
    if (material->HasFlag(kProceduralBroken))
        return;
    // Without a kit handle there is nothing to regenerate yet; the value goes straight into the
    // material, and its first generation sends every input anyway.
    if (material->GetKitHandle() == nullptr)
    {
        material->ApplyInputValue(name, value);
        return;
    }
    {
        ScopedLock<Mutex> lock(m_ScheduledMutex);
        // A regeneration that is already scheduled but not started takes the value along, so it
        // needs no second record.
        if (ProceduralQueueRecord* record = FindRecord(m_Scheduled, material))
        {
            record->inputs[name] = value;
            return;
        }
    }
    {
        ScopedLock<Mutex> lock(m_PendingMutex);
        if (ProceduralQueueRecord* record = FindRecord(m_Pending, material))
        {
            record->inputs[name] = value;
            return;
        }
    }
    {
        ScopedLock<Mutex> lock(m_ToLoadMutex);
        if (std::find(m_ToLoad.begin(), m_ToLoad.end(), material) != m_ToLoad.end())
        {
            material->ApplyInputValue(name, value);
            return;
        }
    }
    auto* record = new ProceduralQueueRecord();
    record->material = material;
    record->inputs[name] = value;
    ScopedLock<Mutex> lock(m_PendingMutex);
    m_Pending.push_back(record);
}

// Asks for new textures. Two QueueInput calls for "a" and "b" followed by this give one scheduled
// record with both inputs; with no pending record, an empty one is scheduled, which
// GenerateMaterial takes as a rebuild of every output.
void ProceduralQueue::QueueRebuild(ProceduralMaterial* material)
{
    if (material->HasFlag(kProceduralBroken))
        return;
    if (material->GetKitHandle() == nullptr)
    {
        const int behavior = material->GetLoadingBehavior();
        if (IsPlayModeActive() && (behavior == 0 || behavior == 5))
            material->SetFlag(kProceduralQueuedWhileDeferred, true);
        QueueLoading(material);
        return;
    }
    // Both mutexes are held together so that no other thread sees the record missing from both
    // lists while it moves. Code that nests these two has to keep this order, pending before
    // scheduled.
    ScopedLock<Mutex> pendingLock(m_PendingMutex);
    ScopedLock<Mutex> scheduledLock(m_ScheduledMutex);
    // The scheduled record has not been taken by the worker yet, so it will already use the values
    // merged into it.
    if (FindRecord(m_Scheduled, material) != nullptr)
        return;
    if (ProceduralQueueRecord* record = FindRecord(m_Pending, material))
    {
        m_Pending.remove(record);
        m_Scheduled.push_back(record);
        return;
    }
    auto* record = new ProceduralQueueRecord();
    record->material = material;
    m_Scheduled.push_back(record);
}

// The pending record is detached under its mutex and applied after it is released, under the
// input mutex: every path takes the input mutex before any list mutex.
void ProceduralQueue::QueueLoading(ProceduralMaterial* material)
{
    if (material->HasFlag(kProceduralBroken) || material->GetKitHandle() != nullptr)
        return;
    // Values set before loading have to reach the material before the worker can pick it up,
    // because a record made from the to-load list carries no inputs of its own.
    ProceduralQueueRecord* pending = nullptr;
    {
        ScopedLock<Mutex> lock(m_PendingMutex);
        pending = FindRecord(m_Pending, material);
        if (pending != nullptr)
            m_Pending.remove(pending);
    }
    if (pending != nullptr)
    {
        {
            ScopedLock<Mutex> inputLock(ProceduralMaterial::GetInputMutex());
            for (const auto& [name, value] : pending->inputs)
                material->ApplyInputValue(name, value);
        }
        DeleteProceduralQueueRecord(pending);
    }
    ScopedLock<Mutex> lock(m_ToLoadMutex);
    if (std::find(m_ToLoad.begin(), m_ToLoad.end(), material) == m_ToLoad.end())
        m_ToLoad.push_back(material);
}

// Materials without the animated flag are ignored, and registering twice has no effect, so
// UpdateAnimation runs once per material in an Update.
void ProceduralQueue::RegisterAnimated(ProceduralMaterial* material)
{
    if (!material->HasFlag(kProceduralAnimated))
        return;
    ScopedLock<Mutex> lock(m_AnimatedMutex);
    if (std::find(m_Animated.begin(), m_Animated.end(), material) == m_Animated.end())
        m_Animated.push_back(material);
}

// Removes every reference the queue holds to a material, blocking while the worker uses it. It
// must not run on the worker during that material's job, nor with the input mutex held:
// GenerateMaterial needs that mutex, so the wait would never end. The flag set at the end makes
// further calls return at once.
void ProceduralQueue::NotifyDestruction(ProceduralMaterial* material)
{
    if (material->HasFlag(kProceduralRemovedFromQueue))
        return;
    if (material->HasFlag(kProceduralAnimated))
    {
        ScopedLock<Mutex> lock(m_AnimatedMutex);
        EraseValue(m_Animated, material);
    }
    {
        ScopedLock<Mutex> animatedLock(m_AnimatedMutex);
        ScopedLock<Mutex> destructionLock(m_DestructionMutex);
        ScopedLock<Mutex> toLoadLock(m_ToLoadMutex);
        EraseValue(m_ToLoad, material);
    }
    {
        ScopedLock<Mutex> lock(m_ScheduledMutex);
        DeleteRecordsOf(m_Scheduled, material);
    }
    // A pending record would keep the material's pointer past its life.
    {
        ScopedLock<Mutex> lock(m_PendingMutex);
        DeleteRecordsOf(m_Pending, material);
    }
    m_CurrentMutex.Lock();
    // The lists are emptied first, so the worker can't pick the material up again after this wait.
    // It also waits for another material with the same linked data, since that job may be
    // rendering through the shared kit handle. Two materials that are both unlinked compare equal
    // as null and wait too.
    while (m_Current != nullptr && (m_Current->material == material ||
                                    m_Current->material->GetLinkedData() == material->GetLinkedData()))
    {
        m_CurrentMutex.Unlock();
        Thread::Sleep(kWaitStep);
        m_CurrentMutex.Lock();
    }
    m_CurrentMutex.Unlock();
    // Every finished record goes, not only the first: a later one would upload into textures
    // through a material that is gone.
    {
        // This has to follow the wait: the worker appends its record to the finished list before
        // it clears m_Current, so an earlier sweep could miss that record.
        ScopedLock<Mutex> lock(m_FinishedMutex);
        DeleteRecordsOf(m_Finished, material);
    }
    {
        ScopedLock<Mutex> lock(m_WorkerMaterialMutex);
        if (m_WorkerMaterial == material)
            m_WorkerMaterial = nullptr;
    }
    material->SetFlag(kProceduralRemovedFromQueue, true);
}

// A texture's end takes its whole owner out of the queue, because finished records and the owner's
// generation refer to the texture by raw pointer.
void ProceduralQueue::NotifyTextureDestruction(ProceduralTexture* texture)
{
    if (ProceduralMaterial* owner = texture->GetOwnerMaterial())
        NotifyDestruction(owner);
}

// Pending inputs count as work here, although the worker doesn't take them until a rebuild
// schedules them.
bool ProceduralQueue::IsIdle()
{
    {
        ScopedLock<Mutex> lock(m_ToLoadMutex);
        if (!m_ToLoad.empty())
            return false;
    }
    for (auto [mutex, list] : {std::pair{&m_PendingMutex, &m_Pending}, std::pair{&m_ScheduledMutex, &m_Scheduled},
                               std::pair{&m_FinishedMutex, &m_Finished}})
    {
        ScopedLock<Mutex> lock(*mutex);
        if (!list->empty())
            return false;
    }
    ScopedLock<Mutex> lock(m_CurrentMutex);
    return m_Current == nullptr;
}

// Like IsIdle, but looks just at materials stamped with the current level counter, so work
// belonging to other levels doesn't hold up WaitForLevel.
bool ProceduralQueue::IsLevelDone()
{
    const int level = m_LevelCounter.load();
    {
        ScopedLock<Mutex> lock(m_ToLoadMutex);
        for (ProceduralMaterial* material : m_ToLoad)
        {
            if (IsStampedWith(material, level))
                return false;
        }
    }
    for (auto [mutex, list] : {std::pair{&m_PendingMutex, &m_Pending}, std::pair{&m_ScheduledMutex, &m_Scheduled},
                               std::pair{&m_FinishedMutex, &m_Finished}})
    {
        ScopedLock<Mutex> lock(*mutex);
        for (ProceduralQueueRecord* record : *list)
        {
            if (IsStampedWith(record->material, level))
                return false;
        }
    }
    ScopedLock<Mutex> lock(m_CurrentMutex);
    return m_Current == nullptr || !IsStampedWith(m_Current->material, level);
}

// Blocks until the current level's materials are through. On the main thread it runs Update
// itself; on another thread it just polls and depends on Update being called elsewhere to wake the
// worker and empty the finished list. m_Waiting makes Update skip animation meanwhile.
void ProceduralQueue::WaitForLevel(LoadProgress* progress)
{
    m_Waiting.store(true);
    float remembered = static_cast<float>(CountToLoad());
    if (progress != nullptr)
        progress->total += remembered;
    while (!IsLevelDone())
    {
        if (IsMainThread())
            Update(false);
        const float current = static_cast<float>(CountToLoad());
        if (progress != nullptr)
        {
            // Progress follows the length of the whole to-load list. Starting from zero with 10
            // materials and a scale of 1, a drop to 7 gives done = 3 and a target of 0.3. If
            // materials are added during the wait, the difference is negative and progress goes
            // back.
            progress->done = std::min(progress->done + (remembered - current), progress->total);
            if (progress->target != nullptr)
                *progress->target = progress->total == 0.0f ? 1.0f : progress->done * progress->scale / progress->total;
        }
        remembered = current;
        Thread::Sleep(kWaitStep);
    }
    m_Waiting.store(false);
}

// Wakes the worker, drops unscheduled inputs, advances animated materials and uploads finished
// images. With flush it skips animation and discards scheduled regenerations, but materials still
// to load stay queued and the upload limit still applies.
void ProceduralQueue::Update(bool flush)
{
    if (!IsIdle())
    {
        int32_t expected = 0;
        // The flag goes from 0 to 1 once per wake, so repeated updates during a long job don't
        // pile up signals.
        if (m_WakeFlag.compare_exchange_strong(expected, 1))
            m_Wake.Signal();
    }
    {
        ScopedLock<Mutex> lock(m_PendingMutex);
        for (ProceduralQueueRecord* record : m_Pending)
            DeleteProceduralQueueRecord(record);
        m_Pending.clear();
    }
    if (!m_Waiting.load() && !flush)
    {
        TimeManager* time = GetTimeManagerPointer();
        const float now = time != nullptr ? static_cast<float>(time->GetCurTime()) : 0.0f;
        // UpdateAnimation runs with this mutex held, which keeps the list from changing under the
        // loop.
        ScopedLock<Mutex> lock(m_AnimatedMutex);
        for (ProceduralMaterial* material : m_Animated)
            material->UpdateAnimation(now);
    }
    for (size_t integrated = 0; integrated < kMaxIntegratedPerUpdate; ++integrated)
    {
        // The record is detached under the mutex and uploaded after it is released, so the worker
        // can append results during an upload. It is deleted last because that frees the pixels
        // being uploaded.
        ProceduralQueueRecord* record = nullptr;
        {
            ScopedLock<Mutex> lock(m_FinishedMutex);
            if (m_Finished.empty())
                break;
            record = m_Finished.front();
            m_Finished.pop_front();
        }
        for (auto& [texture, image] : record->images)
            texture->UploadSubstanceTexture(image);
        DeleteProceduralQueueRecord(record);
    }
    if (flush)
    {
        ScopedLock<Mutex> lock(m_ScheduledMutex);
        for (ProceduralQueueRecord* record : m_Scheduled)
            DeleteProceduralQueueRecord(record);
        m_Scheduled.clear();
    }
}

void ProceduralQueue::StartWorker()
{
    if (m_Worker.IsRunning())
        return;
    // Reset before the thread starts; after an earlier StopWorker the flag is still true and the
    // new worker would leave its loop at once.
    m_StopRequested.store(false);
    m_Worker.SetName("ProceduralWorker");
    m_Worker.Run(&WorkerMain, this);
}

void ProceduralQueue::StopWorker()
{
    if (!m_Worker.IsRunning())
        return;
    // The request is stored before the signal so that a sleeping worker sees it on waking. A job
    // in progress is completed first, and work left in the lists stays there.
    m_StopRequested.store(true);
    m_Wake.Signal();
    m_Worker.WaitForExit();
}

void* ProceduralQueue::WorkerMain(void* userData)
{
    static_cast<ProceduralQueue*>(userData)->RunWorker();
    return nullptr;
}

void ProceduralQueue::RunWorker()
{
    while (!m_StopRequested.load())
    {
        m_Wake.WaitForSignal();
        // Cleared before the jobs are drained: work that arrives during the drain can then raise a
        // new signal, instead of being left until some later wake.
        m_WakeFlag.store(0);
        while (!m_StopRequested.load() && RunOneJob())
        {
        }
    }
}

// Takes one material to link and generate, else one scheduled regeneration; the record is made
// current under the list's mutex so that a destruction always finds it in one place.
bool ProceduralQueue::RunOneJob()
{
    ProceduralQueueRecord* record = nullptr;
    bool fromScratch = false;
    {
        ScopedLock<Mutex> lock(m_ToLoadMutex);
        // Loading goes before regeneration: no scheduled record is taken while a material waits to
        // be loaded.
        if (!m_ToLoad.empty())
        {
            record = new ProceduralQueueRecord();
            record->material = m_ToLoad.front();
            {
                ScopedLock<Mutex> currentLock(m_CurrentMutex);
                m_Current = record;
            }
            m_ToLoad.erase(m_ToLoad.begin());
            fromScratch = true;
        }
    }
    if (record == nullptr)
    {
        ScopedLock<Mutex> lock(m_ScheduledMutex);
        if (m_Scheduled.empty())
            return false;
        record = m_Scheduled.front();
        {
            ScopedLock<Mutex> currentLock(m_CurrentMutex);
            m_Current = record;
        }
        m_Scheduled.pop_front();
    }
    {
        ScopedLock<Mutex> lock(m_WorkerMaterialMutex);
        m_WorkerMaterial = record->material;
    }
    // An optional hook, called on the worker after the job has become current and before anything
    // is generated.
    if (m_WorkerLatch != nullptr)
        m_WorkerLatch(record->material);
    GenerateMaterial(record, fromScratch);
    {
        // The record is handed over even when generation failed; it then has no images, and Update
        // simply deletes it.
        ScopedLock<Mutex> lock(m_FinishedMutex);
        m_Finished.push_back(record);
    }
    {
        ScopedLock<Mutex> lock(m_CurrentMutex);
        m_Current = nullptr;
    }
    ScopedLock<Mutex> lock(m_WorkerMaterialMutex);
    m_WorkerMaterial = nullptr;
    return true;
}

// Runs on the worker. It links the material if needed or applies the record's inputs, sends values
// to the kit and renders the affected outputs into the record. Uploading is left to Update. Each
// early return leaves the record without images.
void ProceduralQueue::GenerateMaterial(ProceduralQueueRecord* record, bool fromScratch)
{
    ProceduralMaterial& material = *record->material;
    if (material.HasFlag(kProceduralBroken))
        return;
    if (fromScratch)
    {
        if (material.GetKitHandle() == nullptr)
            PackProceduralMaterials({&material});
    }
    else
    {
        for (const auto& [name, value] : record->inputs)
            material.ApplyInputValue(name, value);
    }
    ProceduralKitHandle* handle = material.GetKitHandle();
    if (handle == nullptr || material.HasFlag(kProceduralBroken))
        return;

    // A plain rebuild (no input named) regenerates every output.
    const bool everyOutput = fromScratch || record->inputs.empty();
    // Holds the package identifiers of textures that depend on a changed input. If the changed
    // inputs list 7 and 9, textures 7 and 9 are rendered and 8 is skipped. It must be filled
    // before SendInputs clears the flags.
    std::set<uint32_t> altered;
    {
        ScopedLock<Mutex> lock(ProceduralMaterial::GetInputMutex());
        for (const ProceduralInput& input : material.GetInputs())
        {
            if ((input.flags & kProceduralInputChanged) != 0)
                altered.insert(input.alteredTexturesUID.begin(), input.alteredTexturesUID.end());
        }
        SendInputs(material, handle, fromScratch);
    }

    // The material stores sizes as powers of two: 9 gives 512 pixels, a negative exponent is
    // raised to 0 and gives 1, and 13 is lowered to 12 and gives 4096, which also fits the image's
    // 16-bit fields.
    const int width = 1 << std::clamp(material.GetWidthExponent(), 0, kMaxSizeExponent);
    const int height = 1 << std::clamp(material.GetHeightExponent(), 0, kMaxSizeExponent);
    const int mipCount = material.GetGenerateMipmaps() ? CountMipLevels(width, height, 1) : 1;
    for (ProceduralTexture* texture : material.GetResolvedTextures())
    {
        if (texture == nullptr || (!everyOutput && altered.count(texture->GetPackageIdentifier()) == 0))
            continue;
        // The kit makes 32-bit outputs; the compressed ones fail when linked.
        if (texture->GetTextureFormat() != kTexFormatRGBA32)
            continue;
        // Rendering uses the current identifier, while the choice above uses the package
        // identifier, since alteredTexturesUID is matched against the latter. A failed render
        // skips this texture and the others go on.
        uint8_t* pixels = RenderChain(handle, texture->GetCurrentIdentifier(), width, height, mipCount);
        if (pixels == nullptr)
            continue;
        ProceduralGeneratedImage image;
        image.pixels = pixels;
        image.width = static_cast<uint16_t>(width);
        image.height = static_cast<uint16_t>(height);
        // Not the number of levels rendered: 0 stands for the full chain and 1 for a single level.
        image.mipCount = static_cast<uint8_t>(material.GetGenerateMipmaps() ? 0 : 1);
        record->images[texture] = image;
    }
}

// Hands the record over to the queue; a later Update uploads its images and deletes it, so the
// caller must not free it.
void ProceduralQueue::AppendFinished(ProceduralQueueRecord* record)
{
    ScopedLock<Mutex> lock(m_FinishedMutex);
    m_Finished.push_back(record);
}

size_t ProceduralQueue::CountFinished()
{
    ScopedLock<Mutex> lock(m_FinishedMutex);
    return m_Finished.size();
}

size_t ProceduralQueue::CountPending()
{
    ScopedLock<Mutex> lock(m_PendingMutex);
    return m_Pending.size();
}

size_t ProceduralQueue::CountScheduled()
{
    ScopedLock<Mutex> lock(m_ScheduledMutex);
    return m_Scheduled.size();
}

size_t ProceduralQueue::CountToLoad()
{
    ScopedLock<Mutex> lock(m_ToLoadMutex);
    return m_ToLoad.size();
}

bool ProceduralQueue::FindPendingInput(ProceduralMaterial* material, const std::string& name,
                                       ProceduralInputValue& value)
{
    ScopedLock<Mutex> lock(m_PendingMutex);
    ProceduralQueueRecord* record = FindRecord(m_Pending, material);
    // The name is checked first because operator[] would insert a default value for a missing one.
    // On failure the caller's value is left untouched.
    if (record == nullptr || record->inputs.count(name) == 0)
        return false;
    value = record->inputs[name];
    return true;
}

bool ProceduralQueue::FindScheduledInput(ProceduralMaterial* material, const std::string& name,
                                         ProceduralInputValue& value)
{
    ScopedLock<Mutex> lock(m_ScheduledMutex);
    ProceduralQueueRecord* record = FindRecord(m_Scheduled, material);
    // An insertion here would do more harm than in the pending list: a plain rebuild is recognised
    // by its empty inputs, and an added entry would turn it into a selective one.
    if (record == nullptr || record->inputs.count(name) == 0)
        return false;
    value = record->inputs[name];
    return true;
}

ProceduralQueue* GetProceduralQueue()
{
    return gProceduralQueue;
}

// Can be called again: an existing queue is kept, and a later call with startWorker set starts the
// worker of a queue created without one.
ProceduralQueue& CreateProceduralQueue(bool startWorker)
{
    if (gProceduralQueue == nullptr)
        gProceduralQueue = new ProceduralQueue();
    if (startWorker)
        gProceduralQueue->StartWorker();
    return *gProceduralQueue;
}

// The destructor waits for the worker before the pointer is reset, so GetProceduralQueue still
// returns the queue while the last job ends. Without a queue this does nothing.
void DestroyProceduralQueue()
{
    delete gProceduralQueue;
    gProceduralQueue = nullptr;
}
