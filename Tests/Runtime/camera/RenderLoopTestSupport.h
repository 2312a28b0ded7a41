// Shared by the render loop tests: stand-in materials for the loop's material table (ids that
// name no object, each with its queue, passes and light modes), coloured quad meshes, and
// mesh renderers made the way scenes make them (filter, then renderer, then the scene).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Runtime/camera/RenderLoopMaterials.h"
#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/camera/renderers/MeshFilter.h"
#include "Runtime/camera/renderers/MeshRenderer.h"
#include "Runtime/core/math/Color.h"
#include "Runtime/gfxdevice/RendererBatch.h"
#include "Runtime/shaders/runtime/Pass.h"

namespace RenderLoopTestSupport
{
// What the loop sees of one stand-in material; its shader is the material itself.
struct StandInMaterial
{
    int queue = 2000;
    int passCount = 1;
    int lightModes[4] = {0, 0, 0, 0};
    bool blend = false; // source alpha, one minus source alpha
};

// Installs a table answering for materials of ids 1000 and up (and the default for others),
// and puts the previous table back when it goes. Passes are made for the device in use.
class ScopedStandInMaterials
{
public:
    ScopedStandInMaterials();
    ~ScopedStandInMaterials();
    ScopedStandInMaterials(const ScopedStandInMaterials&) = delete;
    ScopedStandInMaterials& operator=(const ScopedStandInMaterials&) = delete;

    // The id a renderer slot names the material by.
    InstanceID Add(const StandInMaterial& material);
    int PassSetups() const { return m_PassSetups; }

private:
    static ScopedStandInMaterials* sCurrent;
    RenderLoopMaterialFunctions m_Saved;
    std::map<InstanceID, StandInMaterial> m_Materials;
    ShaderLab::Pass* m_OpaquePass = nullptr;
    ShaderLab::Pass* m_BlendPass = nullptr;
    int m_PassSetups = 0;
};

// Counts what the renderer batch hands out: single draws and batch draws (with their
// instance counts); both still draw through the installed functions.
class ScopedBatchRecorder
{
public:
    ScopedBatchRecorder();
    ~ScopedBatchRecorder();
    int singles = 0;
    std::vector<int> batches;
    // "draw <game object>" per single draw, "batch <count>" per batch draw; the camera
    // renderables of a test add their own lines.
    std::vector<std::string> order;

private:
    static ScopedBatchRecorder* sCurrent;
    RendererBatchFunctions m_Saved;
};

// A quad of side 1 in the xy plane facing a camera that looks along +z, one colour.
Mesh* NewColouredQuad(const ColorRGBA32& colour);
}
