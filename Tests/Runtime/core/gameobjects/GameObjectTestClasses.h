// Components and helpers for the game-object tests: a component that records what happens to
// it, and stand-ins for physics, audio and rendering classes under their real ids (registered
// only where the real class is absent).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Runtime/camera/renderers/MeshFilter.h"
#include "Runtime/camera/renderers/MeshRenderer.h"
#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/camera/renderers/SpriteRenderer.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/particles/effects/TextMesh.h"
#include "Runtime/dynamics/Joint.h"
#include "Tests/Runtime/core/objects/ObjectTestClasses.h"

namespace GameObjectTestClasses
{
// What recording components saw, as "event:gameobject" lines, in order.
std::vector<std::string>& Events();

// Records awakes, deactivations and destroy notices; each can run an extra action.
class RecordingComponent : public ::Component
{
    DECLARE_OBJECT_CLASS(RecordingComponent, ::Component, 171, false)
public:
    using ::Component::Component;
    ~RecordingComponent() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    void WillDestroyComponent() override;
    uint32_t GetSupportedMessages() override { return supportedMessages; }
    void SupportedMessagesDidChange(uint32_t mask) override { notifiedMask = mask; }

    std::function<void(RecordingComponent&)> onDeactivate;
    std::function<void(RecordingComponent&)> onWillDestroy;
    uint32_t supportedMessages = 0;
    uint32_t notifiedMask = 0;
};

// Takes "OnLayersChanged" and "OnDidAddComponent" and records them.
class ListeningComponent : public ::Component
{
    DECLARE_OBJECT_CLASS(ListeningComponent, ::Component, 172, false)
public:
    using ::Component::Component;
};

#define GAMEOBJECT_TEST_COMPONENT(Name, Base, ID, Abstract)                                                      \
    class Name : public Base                                                                                   \
    {                                                                                                          \
        DECLARE_OBJECT_CLASS(Name, Base, ID, Abstract)                                                         \
    public:                                                                                                    \
        using Super::Super;                                                                                    \
    };

// Renderers under their real ids for engine classes still to come: the engine's Renderer with
// nothing to draw.
#define GAMEOBJECT_TEST_RENDERER(Name, ID, Type)                                                                 \
    class Name : public ::Renderer                                                                             \
    {                                                                                                          \
        DECLARE_OBJECT_CLASS(Name, ::Renderer, ID, false)                                                      \
    public:                                                                                                    \
        Name(MemLabel label, ObjectCreationMode mode) : ::Renderer(Type, label, mode) {}                       \
        void Render(int, const ChannelBindings&) override {}                                                   \
    };

// The engine's own mesh filter and renderers.
using MeshFilter = ::MeshFilter;
using MeshRenderer = ::MeshRenderer;
using SpriteRenderer = ::SpriteRenderer;
using TextMesh = ::TextMesh;

// Moves child under parent (both game objects with a transform), last among its children.
void SetParent(GameObject& child, GameObject* parent);
Transform& TransformOf(GameObject& gameObject);

// A game object named as given with a Transform, active unless asked otherwise.
GameObject& MakeGameObject(const char* name, bool active = true);
// Attaches a new component of the class without any rule check.
template <class T>
T& AttachComponent(GameObject& gameObject)
{
    T* component = CreateObjectOfType<T>();
    gameObject.AddComponentInternal(component);
    return *component;
}
}
