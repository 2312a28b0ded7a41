// ImageFilters: a camera's post-processing chain. Behaviours on the camera's game object (the
// scripts with "OnRenderImage") are called with a source texture holding what the camera drew
// and a destination to write into; each filter's destination is the next one's source and the
// last writes into the camera's target. Filters marked to run after opaque geometry form their
// own stage, run between the opaque and the transparent queues. The camera renders into
// intermediate textures from the temporary render-texture pool that Prepare takes and the
// final stage gives back. Also the surfaces a blit binds (GetTargetSurfaces): inside a filter,
// a destination of the source's size draws with the source's depth, so the transparent queue
// after an opaque-stage filter is still depth-tested against the opaque geometry.
// Uses render textures, the temporary pool and the device.
#pragma once

#include <vector>

#include "Runtime/gfxdevice/GfxDeviceTypes.h"

class Behaviour;
class Object;
class RenderTexture;

// Calls the behaviour's filter with both textures (null destination: the back buffer).
using ImageFilterCallback = void (*)(Behaviour* behaviour, Object* source, Object* destination);

struct ImageFilter
{
    Behaviour* behaviour = nullptr; // not owned
    ImageFilterCallback callback = nullptr;
    bool transformsToLDR = false; // turns an HDR chain into a low-dynamic-range one from here on
    bool afterOpaque = false;     // runs right after the opaque queue
};

class ImageFilters
{
public:
    ImageFilters() = default;
    ~ImageFilters();
    ImageFilters(const ImageFilters&) = delete;
    ImageFilters& operator=(const ImageFilters&) = delete;

    // Into the stage's list after the last filter whose behaviour sits at or before this one's
    // component position on the game object, or at the front.
    void Add(const ImageFilter& filter);
    // Every filter of this behaviour and callback, from both lists.
    void Remove(Behaviour* behaviour, ImageFilterCallback callback);

    // Takes the intermediate textures when there are filters or the camera needs an
    // intermediate target; logs once per run when render textures cannot be used.
    void Prepare(bool needsIntermediate, bool hdr, int antiAliasing);
    // Runs one stage into target (null: the back buffer). grabbed: the camera drew straight
    // into its target and the stage's source was copied from it.
    void DoRender(RenderTexture* target, bool needsIntermediate, bool afterOpaqueStage, bool grabbed, bool hdr);
    // Gives the intermediate textures back (the end of the final stage; a render cut short).
    void ReleaseIntermediateTextures();

    bool HasAfterOpaqueFilters() const { return !m_AfterOpaque.empty(); }
    bool HasFinalFilters() const { return !m_Final.empty(); }
    bool HasFilters() const { return HasAfterOpaqueFilters() || HasFinalFilters(); }
    const std::vector<ImageFilter>& GetAfterOpaqueFilters() const { return m_AfterOpaque; }
    const std::vector<ImageFilter>& GetFinalFilters() const { return m_Final; }
    // With depth; the camera draws into it.
    RenderTexture* GetFirstTarget() const { return m_FirstTarget; }
    // Without depth; the after-opaque stage writes into it.
    RenderTexture* GetSecondTarget() const { return m_SecondTarget; }
    // What the last stage wrote into (null: the back buffer).
    RenderTexture* GetFinalTarget() const { return m_FinalTarget; }

    // Whether the "can't use image filters" message was logged in this run (tests reset it).
    static bool& UnusableMessageLogged();

private:
    RenderTexture* GetTemporaryTexture(bool depth, bool hdr, int antiAliasing) const;
    // texture takes a new texture without HDR; the old one goes back to the pool, and when it
    // was an intermediate texture the new one takes its place.
    void ReplaceWithLDRTexture(RenderTexture*& texture);
    bool IsAdded(const ImageFilter& filter, bool afterOpaque) const;
    // Back to the pool, forgotten as an intermediate texture.
    void ReleaseTexture(RenderTexture* texture);
    bool IsIntermediate(const RenderTexture* texture) const
    {
        return texture != nullptr && (texture == m_FirstTarget || texture == m_SecondTarget);
    }

    std::vector<ImageFilter> m_AfterOpaque;
    std::vector<ImageFilter> m_Final;
    RenderTexture* m_FirstTarget = nullptr;
    RenderTexture* m_SecondTarget = nullptr;
    RenderTexture* m_FinalTarget = nullptr;
    bool m_Linear = false;
};

// The colour and depth surfaces drawing into texture binds (null: the back buffer's). A
// texture without device surfaces is created first. Inside a filter, the stage's destination
// of the same size as the stage's source draws with the source's depth surface.
void GetTargetSurfaces(RenderTexture* texture, RenderSurfaceHandle& color, RenderSurfaceHandle& depth);
