/*
 * Runs a camera's image filters as a chain of texture-to-texture steps, in an after-opaque stage
 * and a final stage. Prepare comes first and borrows two intermediate textures from the temporary
 * pool. DoRender then runs once per stage, each step reading what the step before wrote, and the
 * final stage gives the intermediates back. While a filter runs, shared stage state lets
 * GetTargetSurfaces pair the destination's colour with the source's depth.
 */
#include "Runtime/camera/ImageFilters.h"

#include <algorithm>

#include "Runtime/camera/Blit.h"
#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/RenderSurfaceBase.h"
#include "Runtime/shaders/ColorSpaceConversion.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/TemporaryRenderTexturePool.h"

namespace image_filters
{
// What GetTargetSurfaces needs to know of the stage running now; saved and restored around
// every stage, so a stage run from inside a filter (another camera's render) leaves it intact.
struct StageGlobals
{
    // True from just before a step's surfaces are looked up until its callback has returned.
    bool insideFilter = false;
    // The stage's first input; it stays the same while the steps move on to other textures.
    RenderTexture* source = nullptr;
    RenderTexture* destination = nullptr;
};
StageGlobals gStage;

// One flag for all ImageFilters objects, so the message appears once and not at every render.
bool gUnusableMessageLogged = false;

bool IsBackBufferSurface(const RenderSurfaceHandle& surface)
{
    // An invalid handle counts as the back buffer, and testing it first keeps its object from
    // being read.
    return !surface.IsValid() || surface.object->backBuffer;
}

bool CanUseRenderTextures()
{
    return GetDeviceCapabilities().hasRenderToTexture && RenderTexture::IsEnabled();
}

int ComponentIndexOf(Behaviour* behaviour)
{
    GameObject* gameObject = behaviour != nullptr ? behaviour->GetGameObject() : nullptr;
    // Without a behaviour or game object the index is -1, which sorts ahead of real component
    // positions.
    return gameObject != nullptr ? gameObject->GetComponentIndex(behaviour) : -1;
}
}

ImageFilters::~ImageFilters()
{
    ReleaseIntermediateTextures();
}

bool& ImageFilters::UnusableMessageLogged()
{
    return image_filters::gUnusableMessageLogged;
}

void ImageFilters::Add(const ImageFilter& filter)
{
    std::vector<ImageFilter>& list = filter.afterOpaque ? m_AfterOpaque : m_Final;
    const int position = image_filters::ComponentIndexOf(filter.behaviour);
    auto insertAt = list.begin();
    // Searches from the back for the last filter whose component index is not greater and inserts
    // behind it, so filters run in component order and equals in order of arrival. Adding index 3
    // to 1, 3, 5 gives 1, 3, 3, 5 with the new one third. When none qualifies it goes to the
    // front.
    for (auto it = list.end(); it != list.begin();)
    {
        --it;
        if (image_filters::ComponentIndexOf(it->behaviour) <= position)
        {
            insertAt = it + 1;
            break;
        }
    }
    list.insert(insertAt, filter);
}

bool ImageFilters::IsAdded(const ImageFilter& filter, bool afterOpaque) const
{
    const std::vector<ImageFilter>& list = afterOpaque ? m_AfterOpaque : m_Final;
    return std::any_of(list.begin(), list.end(), [&](const ImageFilter& other) {
        // Behaviour and callback together identify a filter, the same pair Remove matches.
        return other.behaviour == filter.behaviour && other.callback == filter.callback;
    });
}

void ImageFilters::Remove(Behaviour* behaviour, ImageFilterCallback callback)
{
    const auto matches = [&](const ImageFilter& filter) {
        return filter.behaviour == behaviour && filter.callback == callback;
    };
    // The caller does not say which stage the filter was in, so both lists are searched.
    std::erase_if(m_AfterOpaque, matches);
    std::erase_if(m_Final, matches);
}

RenderTexture* ImageFilters::GetTemporaryTexture(bool depth, bool hdr, int antiAliasing) const
{
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    if (pool == nullptr)
        return nullptr;
    GfxDevice& device = GetGfxDevice();
    const int colorFormat = hdr ? device.GetDefaultHDRRTFormat() : device.GetDefaultRTFormat();
    // Only non-HDR textures in linear colour space convert to and from sRGB. m_Linear must
    // therefore be set before this is called, as Prepare does.
    const int readWrite = m_Linear && !hdr ? TemporaryRenderTexturePool::kReadWriteSRGB
                                           : TemporaryRenderTexturePool::kReadWriteLinear;
    // -1 x -1: the current camera's whole vader size.
    RenderTexture* texture = pool->GetTemporary(-1, -1, depth ? 2 : 0, colorFormat, 0, readWrite, antiAliasing);
    if (texture != nullptr)
        texture->SetTexelSizeYSign(true);
    return texture;
}

void ImageFilters::Prepare(bool needsIntermediate, bool hdr, int antiAliasing)
{
    // A render that ended before its final stage (the camera switched off while it rendered)
    // still holds its textures: they go back rather than stay lent to the pool for good.
    ReleaseIntermediateTextures();
    m_FinalTarget = nullptr;
    if (!HasFilters() && !needsIntermediate)
        return;
    if (!image_filters::CanUseRenderTextures())
    {
        if (!image_filters::gUnusableMessageLogged)
        {
            LogError("can't use image filters (npot-RT are not supported or RT are disabled completely)");
            image_filters::gUnusableMessageLogged = true;
        }
        return;
    }
    m_Linear = GetActiveColorSpace() == kLinearColorSpace;
    // The second texture takes the after-opaque stage's output, so it need not be HDR once a
    // filter of that stage converts to LDR.
    const bool secondHDR =
        hdr && std::none_of(m_AfterOpaque.begin(), m_AfterOpaque.end(),
                            [](const ImageFilter& filter) { return filter.transformsToLDR; });
    // Only the first texture is asked for with depth; a filter writing into the second can borrow
    // the first's through GetTargetSurfaces.
    m_FirstTarget = GetTemporaryTexture(true, hdr, antiAliasing);
    m_SecondTarget = GetTemporaryTexture(false, secondHDR, antiAliasing);
}

void ImageFilters::ReplaceWithLDRTexture(RenderTexture*& texture)
{
    // Taken before the old texture is released, so the pool cannot hand the same one straight
    // back.
    RenderTexture* replacement = GetTemporaryTexture(false, false, 1);
    RenderTexture* old = texture;
    // The member must follow the swap, or a later release would return the old texture a second
    // time.
    if (old == m_FirstTarget)
        m_FirstTarget = replacement;
    else if (old == m_SecondTarget)
        m_SecondTarget = replacement;
    if (old != nullptr)
        if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool())
            pool->Release(old);
    texture = replacement;
}

void ImageFilters::ReleaseTexture(RenderTexture* texture)
{
    if (texture == nullptr)
        return;
    // The members are cleared before the texture goes back, so calling ReleaseIntermediateTextures
    // again finds null and does nothing.
    if (texture == m_FirstTarget)
        m_FirstTarget = nullptr;
    if (texture == m_SecondTarget)
        m_SecondTarget = nullptr;
    if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool())
        pool->Release(texture);
}

void ImageFilters::ReleaseIntermediateTextures()
{
    // Must come before the releases, which clear m_SecondTarget; otherwise the final target would
    // keep pointing at a texture the pool has back.
    if (m_FinalTarget != nullptr && m_FinalTarget == m_SecondTarget)
        m_FinalTarget = nullptr;
    ReleaseTexture(m_FirstTarget);
    ReleaseTexture(m_SecondTarget);
}

void ImageFilters::DoRender(RenderTexture* target, bool needsIntermediate, bool afterOpaqueStage, bool grabbed,
                            bool hdr)
{
    if (!image_filters::CanUseRenderTextures())
        return;
    // Stands as the result when the stage turns out to have nothing to run.
    m_FinalTarget = RenderTexture::GetActive();
    // A filter may add or remove filters (a script switching itself or another off): the stage
    // runs the list it started with, less the filters removed meanwhile.
    const std::vector<ImageFilter> filters = afterOpaqueStage ? m_AfterOpaque : m_Final;

    RenderTexture* source = nullptr;
    RenderTexture* destination = target;
    bool intoSecond = false;
    if (afterOpaqueStage)
    {
        source = m_FirstTarget;
        // The second texture is used when a later stage still has to read this output: final
        // filters without a grab, or an intermediate asked for. Otherwise the last filter writes
        // straight into target.
        intoSecond = (!m_Final.empty() && !grabbed) || needsIntermediate;
        if (intoSecond)
            destination = m_SecondTarget;
    }
    else
    {
        // Reduces to the condition of intoSecond plus the presence of after-opaque filters, so
        // this stage reads where that one wrote. The two must change together, and both stages
        // need the same grabbed and needsIntermediate.
        const bool fromSecond = !m_AfterOpaque.empty() && (!m_Final.empty() || needsIntermediate) &&
                                (!grabbed || needsIntermediate);
        source = fromSecond ? m_SecondTarget : m_FirstTarget;
    }
    // With no final filter the picture still sits in an intermediate texture and has to be copied
    // to the target.
    const bool copies = filters.empty() && !afterOpaqueStage && needsIntermediate;
    // Without the textures Prepare could not take there is nothing to read from or write into.
    if ((filters.empty() && !copies) || source == nullptr || (intoSecond && destination == nullptr))
    {
        // The after-opaque stage keeps the textures, since the final stage still reads them.
        if (!afterOpaqueStage)
            ReleaseIntermediateTextures();
        return;
    }

    GfxDevice& device = GetGfxDevice();
    const image_filters::StageGlobals saved = image_filters::gStage;
    image_filters::gStage = {false, source, destination};

    bool hdrNow = hdr;
    // The texture the next step may overwrite. With three filters from S to T and no LDR change,
    // the steps are S to A, A to S, S to T: only one extra texture, A, is taken. At the end spare
    // is S and spareBeforeLastStep is A.
    RenderTexture* spare = nullptr;
    RenderTexture* spareBeforeLastStep = nullptr;
    for (size_t i = 0; i < filters.size(); ++i)
    {
        const ImageFilter& filter = filters[i];
        const bool last = i + 1 == filters.size();
        RenderTexture* stepDestination = destination;
        if (last)
            spareBeforeLastStep = spare;
        else
        {
            // From the first converting step before the last one, the chain's textures are LDR.
            // The last step writes the stage's destination whatever its format.
            if (filter.transformsToLDR && hdrNow)
            {
                ReplaceWithLDRTexture(spare);
                hdrNow = false;
            }
            if (spare == nullptr)
                spare = GetTemporaryTexture(false, hdrNow, 1);
            stepDestination = spare;
        }

        // Has to be set before GetTargetSurfaces, which shares the source's depth only while it is
        // true.
        image_filters::gStage.insideFilter = true;
        RenderSurfaceHandle color;
        RenderSurfaceHandle depth;
        GetTargetSurfaces(stepDestination, color, depth);
        // What the filter writes replaces the destination whole. A depth surface shared with the
        // source, or the back buffer's, is kept (the devices here have no keep operation: only a
        // recording threaded device would mark it).
        if (!image_filters::IsBackBufferSurface(color))
            device.DiscardContents(color);
        RenderTexture* stageSource = image_filters::gStage.source;
        const bool sharedDepth = depth.IsValid() && depth == stageSource->GetDepthSurfaceHandle();
        if (!sharedDepth && !image_filters::IsBackBufferSurface(depth))
            device.DiscardContents(depth);

        // A filter removed by an earlier one (its behaviour switched off or destroyed) is not called.
        if (filter.callback != nullptr && IsAdded(filter, afterOpaqueStage))
            filter.callback(filter.behaviour, source, stepDestination);
        image_filters::gStage.insideFilter = false;

        if (filter.transformsToLDR && hdr && !hdrNow)
        {
            ReleaseTexture(source);
            spare = nullptr;
        }
        else
        {
            spare = source;
            if (spare != nullptr)
                spare->SetTexelSizeYSign(true);
        }
        source = stepDestination;
    }

    if (!filters.empty())
        m_FinalTarget = destination;
    else
    {
        BlitCopy(source, destination);
        m_FinalTarget = destination;
    }

    // Intermediates are left to ReleaseIntermediateTextures and the destination holds the result.
    // The second test also compares the two spares, so no texture is released twice.
    if (!IsIntermediate(spare) && spare != destination)
        ReleaseTexture(spare);
    if (spareBeforeLastStep != spare && !IsIntermediate(spareBeforeLastStep) && spareBeforeLastStep != destination)
        ReleaseTexture(spareBeforeLastStep);
    if (!afterOpaqueStage)
        ReleaseIntermediateTextures();

    // A filter may have left sRGB writing on; drawing after the stage starts with it off.
    device.SetSRGBWrite(false);
    image_filters::gStage = saved;
}

void GetTargetSurfaces(RenderTexture* texture, RenderSurfaceHandle& color, RenderSurfaceHandle& depth)
{
    // Created first, so that the handles read below belong to existing surfaces.
    if (texture != nullptr && RenderTexture::IsEnabled() && !texture->IsCreated())
        texture->Create();
    const image_filters::StageGlobals& stage = image_filters::gStage;
    RenderTexture* source = stage.source;
    // Colour and depth are paired only at equal size: a 1280 x 720 destination takes the depth of
    // a 1280 x 720 source, while a 640 x 360 one keeps its own.
    if (texture != nullptr && texture == stage.destination && stage.insideFilter && source != nullptr &&
        texture->GetDataWidth() == source->GetDataWidth() && texture->GetDataHeight() == source->GetDataHeight())
    {
        if (RenderTexture::IsEnabled() && !source->IsCreated())
            source->Create();
        color = texture->GetColorSurfaceHandle();
        depth = source->GetDepthSurfaceHandle();
        return;
    }
    if (texture != nullptr)
    {
        color = texture->GetColorSurfaceHandle();
        depth = texture->GetDepthSurfaceHandle();
        return;
    }
    // A null texture stands for the back buffer.
    GfxDevice& device = GetGfxDevice();
    color = device.GetBackBufferColorSurface();
    depth = device.GetBackBufferDepthSurface();
}
