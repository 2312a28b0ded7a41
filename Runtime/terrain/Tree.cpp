/*
 * Feeds wind into a mesh renderer when it is about to draw. The support mask and the handler
 * registered at class setup route the message to OnWillRenderObject, which samples the wind zones
 * over the renderer's world bounds and rewrites its property block. Nothing is kept between calls.
 */
#include "Runtime/terrain/Tree.h"

#include "Runtime/camera/renderers/MeshRenderer.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/modules/WindZoneList.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/RendererPropertyBlock.h"

void Tree::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, &InitializeClass, nullptr, nullptr);
}

void Tree::InitializeClass()
{
    RegisterMessageHandler(
        kClassID, kOnWillRenderObject, [](Object* receiver, int, MessageData&) {
            static_cast<Tree*>(receiver)->OnWillRenderObject();
        },
        kOnWillRenderObject.parameterType);
}

uint32_t Tree::GetSupportedMessages()
{
    return kSupportsOnWillRenderObjectMask;
}

void Tree::OnWillRenderObject()
{
    static const int kWind = InternPropertyName("_Wind");
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr)
        return;
    // The exact class is asked for, so an object whose renderer is of another class, even a
    // derived one, gets no wind.
    auto* renderer = static_cast<MeshRenderer*>(gameObject->QueryComponentExactClassID(MeshRenderer::kClassID));
    if (renderer == nullptr)
        return;
    AABB bounds;
    renderer->GetWorldAABB(bounds);
    const WindForce wind = ComputeWindForce(GetWindZoneList(), bounds.center, bounds.extents);
    Vector3f local = wind.force;
    if (auto* transform = static_cast<Transform*>(gameObject->GetTransformComponent()))
        local = transform->InverseTransformDirection(wind.force);
    RendererPropertyBlock& block = renderer->GetOrCreatePropertyBlock();
    // Clearing drops everything else the block held, so other properties set on this renderer do
    // not survive the call. The hash is updated last, once the new contents are in place.
    block.Clear();
    const float value[4] = {local.x, local.y, local.z, wind.turbulence};
    block.AddVector(kWind, value);
    renderer->UpdateCustomPropertiesHash();
}

template <class TransferFunction>
void Tree::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

IMPLEMENT_OBJECT_SERIALIZE(Tree)
