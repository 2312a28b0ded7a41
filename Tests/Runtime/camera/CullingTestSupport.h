// Shared by the renderer, scene and culling tests: a renderer with settable local bounds, a
// component that records the visibility messages its game object gets, and a fixture that
// makes renderer game objects, leaves the renderer scene empty and restores what it changed.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Runtime/camera/culling/CullingParameters.h"
#include "Runtime/camera/culling/RendererScene.h"
#include "Runtime/camera/renderers/Renderer.h"
#include "Tests/Runtime/core/gameobjects/GameObjectTestFixture.h"

namespace CullingTestClasses
{
class BoxRenderer : public ::Renderer
{
    DECLARE_OBJECT_CLASS(BoxRenderer, ::Renderer, 105, false)
public:
    BoxRenderer(MemLabel label, ObjectCreationMode mode) : ::Renderer(kRendererMesh, label, mode) {}
    void Render(int, const ChannelBindings&) override {}
    void UpdateLocalAABB() override { m_TransformInfo.localAABB = localBounds; }
    void SyncSceneNode() override
    {
        ++syncs;
        ::Renderer::SyncSceneNode();
        if (onSync)
            onSync();
    }

    AABB localBounds{Vector3f(0, 0, 0), Vector3f(0.5f, 0.5f, 0.5f)};
    int syncs = 0;
    std::function<void()> onSync;
};

// Records "OnBecameVisible", "OnBecameInvisible" and "OnWillRenderObject" as
// "visible:name", "invisible:name", "will-render:name"; asks for "OnWillRenderObject" when
// wantsWillRenderObject is set before it is attached.
class VisibilityRecorder : public ::Component
{
    DECLARE_OBJECT_CLASS(VisibilityRecorder, ::Component, 192, false)
public:
    using ::Component::Component;
    uint32_t GetSupportedMessages() override { return wantsWillRenderObject ? kSupportsOnWillRenderObjectMask : 0; }

    bool wantsWillRenderObject = false;
    std::function<void()> onWillRenderObject;
};

std::vector<std::string>& Messages();
}

class CullingTest : public GameObjectTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // An active game object at the position with a BoxRenderer (and a recorder), entered into
    // the scene.
    CullingTestClasses::BoxRenderer& MakeRenderer(const char* name, const Vector3f& position, int layer = 0,
                                                   bool wantsWillRenderObject = false);
    static RendererScene& Scene() { return GetRendererScene(); }
    std::vector<std::string>& Messages() { return CullingTestClasses::Messages(); }
};

// A view along +z from the origin: x and y within [-10, 10], z within [0.3, 100]; planes in
// the camera order left, right, bottom, top, near, far; far layer constants 100 (planar).
void SetBoxView(SceneCullingParameters& parameters);
