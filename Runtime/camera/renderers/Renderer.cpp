/*
 * Keeps renderers in step with the renderer scene and works out their matrices and bounds. Joining
 * the scene is deferred: a renderer links itself into a global pending list, and
 * UpdatePendingRenderers later adds it or refreshes its node. Leaving takes effect at once.
 * Changes of transform, bounds or layer set dirty flags or update the scene node if there is one,
 * and UpdateTransformInfo later rebuilds matrix, local bounds and world bounds in a fixed order.
 * Two free functions give the bounds of a game object even when it has no drawing renderer.
 */
#include "Runtime/camera/renderers/Renderer.h"

#include "Runtime/camera/culling/RendererScene.h"
#include "Runtime/camera/renderers/MeshFilter.h"
#include "Runtime/camera/renderers/SpriteRenderer.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/primitives/Primitives.h"
#include "Runtime/core/tags/TagManager.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/serialize/SerializeVector4.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/shaders/RendererPropertyBlock.h"

namespace
{
// The pending list: a circular list through a sentinel, empty when it points at itself.
RendererListNode gPendingRenderers = [] {
    RendererListNode head;
    head.previous = &head;
    head.next = &head;
    return head;
}();

// Places renderers that draw part of a combined mesh without a root of their own: a hidden
// identity transform, made on first need so that engine start makes no objects, and found by
// id so that a destroyed one is made again.
InstanceID gStaticBatchFallbackTransform = 0;

Transform* GetStaticBatchFallbackTransform()
{
    if (Transform* transform = DereferencePPtr<Transform>(gStaticBatchFallbackTransform))
        return transform;
    GameObject* holder = CreateGameObjectWithHideFlags("", false, 13, "Transform", nullptr);
    Transform* transform = holder != nullptr ? static_cast<Transform*>(holder->GetTransformComponent()) : nullptr;
    // If creation failed, the ID stays 0 and the next call tries again.
    gStaticBatchFallbackTransform = transform != nullptr ? transform->GetInstanceID() : 0;
    return transform;
}

// Inserts right behind the head, so the renderer linked last is the first to be synced. The node
// must not be in a list already, or its old neighbours would keep pointing at it.
void LinkPendingRenderer(RendererListNode& node, RendererListNode& head)
{
    node.previous = &head;
    node.next = head.next;
    head.next->previous = &node;
    head.next = &node;
}

void UnlinkPendingRenderer(RendererListNode& node)
{
    // Unlinking twice does nothing, so callers need not know whether the node is linked.
    if (!node.IsInList())
        return;
    node.previous->next = node.next;
    node.next->previous = node.previous;
    node.previous = nullptr;
    node.next = nullptr;
}
}

Renderer::Renderer(RendererType type, MemLabel label, ObjectCreationMode mode)
    : Component(label, mode), BaseRenderer(type), m_Materials(label), m_SubsetIndices(label)
{
    // The pending walk sees only nodes and reaches the renderer through this pointer.
    m_PendingNode.owner = this;
}

Renderer::~Renderer()
{
    // A renderer destroyed without being deactivated first must not leave its node behind;
    // no notices from a destructor.
    if (m_SceneHandle != kInvalidSceneHandle && GetRendererScenePointer() != nullptr)
        GetRendererScene().RemoveRenderer(m_SceneHandle);
    UnlinkPendingRenderer(m_PendingNode);
    // Detached before the delete, so the base class never holds a pointer to a freed block.
    SetCustomProperties(nullptr);
    delete m_PropertyBlock;
}

RendererPropertyBlock& Renderer::GetOrCreatePropertyBlock()
{
    if (m_PropertyBlock == nullptr)
        m_PropertyBlock = new RendererPropertyBlock();
    // Done on each call and not just on creation, so the renderer's own block becomes the current
    // one again if another was set in between.
    SetCustomProperties(m_PropertyBlock);
    return *m_PropertyBlock;
}

void Renderer::ClearPropertyBlock()
{
    // Detach first, then delete; the hash is refreshed last, when the block is already gone.
    SetCustomProperties(nullptr);
    delete m_PropertyBlock;
    m_PropertyBlock = nullptr;
    UpdateCustomPropertiesHash();
}

void Renderer::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, &InitializeClass, nullptr, &CleanupClass);
}

void Renderer::InitializeClass()
{
    // Primitives made from code get their material through this; the list grows to the slot.
    PrimitiveFunctions primitives = GetPrimitiveFunctions();
    primitives.setMaterial = [](Component& component, Object* material, int index) {
        Renderer& renderer = static_cast<Renderer&>(component);
        if (index < 0)
            return;
        // Slots are made on demand: index 2 on a renderer with one material grows the list to
        // three. A null material is stored as ID 0.
        if (renderer.GetMaterialCount() <= index)
            renderer.SetMaterialCount(index + 1);
        renderer.SetMaterial(index, material != nullptr ? material->GetInstanceID() : 0);
    };
    SetPrimitiveFunctions(primitives);
    RegisterMessageHandler(
        kClassID, kOnTransformChanged,
        [](Object* receiver, int, MessageData&) { static_cast<Renderer*>(receiver)->TransformChanged(); },
        kMessageParameterInt);
    RegisterMessageHandler(
        kClassID, kOnLayersChanged,
        [](Object* receiver, int, MessageData&) { static_cast<Renderer*>(receiver)->LayerChanged(); }, 0);
}

void Renderer::CleanupClass()
{
    PrimitiveFunctions primitives = GetPrimitiveFunctions();
    // Takes the hook back, so primitives no longer call into this class after its clean-up.
    primitives.setMaterial = nullptr;
    SetPrimitiveFunctions(primitives);
    // The hidden holder of the fallback transform goes with the class.
    if (Transform* transform = DereferencePPtr<Transform>(gStaticBatchFallbackTransform))
    {
        if (GameObject* holder = transform->GetGameObject())
            DestroyObjectImmediate(holder, true);
    }
    gStaticBatchFallbackTransform = 0;
}

// ---- Life cycle ----

void Renderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Component::AwakeFromLoad(mode);
    // Objects loaded from disk skip this step and reach the scene only through the pending list
    // below.
    if ((mode & kAwakeLoadedFromDisk) == 0)
        SetRenderable(m_Renderable);
    // Active renderers are queued even if disabled, because SyncSceneNode decides on membership by
    // itself.
    SetPending(IsActive());
    RepackLayeringData();
}

void Renderer::CheckConsistency()
{
    Component::CheckConsistency();
    UpdateSubsetTable();
}

void Renderer::SmartReset()
{
    SetMaterialCount(1);
}

void Renderer::Deactivate(DeactivateOperation)
{
    // Leaving the scene can notify scripts, which might queue the renderer again. Unlinking
    // afterwards makes sure that no pending link remains.
    RemoveFromScene();
    SetPending(false);
}

void Renderer::SupportedMessagesDidChange(uint32_t mask)
{
    // The scene node holds its own copy of this flag, so it must follow each change of the message
    // mask. Outside the scene nothing is lost, since RefreshSceneNode reads the mask again.
    if (SceneNode* node = GetSceneNode())
        node->needsOnWillRenderObject = (mask & kSupportsOnWillRenderObjectMask) != 0;
}

int Renderer::GetLayer() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? static_cast<int>(gameObject->GetLayer()) : 0;
}

void Renderer::RendererBecameVisible()
{
    BaseRenderer::RendererBecameVisible();
    InvokeEvent(0);
    MessageData data;
    SendMessageAny(kOnBecameVisible, data);
}

// Mirrors the order of becoming visible: there the event precedes the message, here it follows it.
void Renderer::RendererBecameInvisible()
{
    BaseRenderer::RendererBecameInvisible();
    MessageData data;
    SendMessageAny(kOnBecameInvisible, data);
    InvokeEvent(1);
}

// ---- Scene membership ----

SceneNode* Renderer::GetSceneNode()
{
    RendererScene* scene = GetRendererScenePointer();
    // Null while the renderer is outside the scene or the scene is gone, so each caller tests it.
    return IsInScene() && scene != nullptr ? &scene->GetNode(m_SceneHandle) : nullptr;
}

bool Renderer::ShouldBeInScene() const
{
    if (!m_Enabled || !m_Renderable)
        return false;
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr && gameObject->IsActive();
}

void Renderer::SetEnabled(bool enabled)
{
    m_Enabled = enabled;
    // Passes the unchanged flag, simply to have membership worked out again with the new enabled
    // state.
    SetRenderable(m_Renderable);
}

void Renderer::SetRenderable(bool renderable)
{
    m_Renderable = renderable;
    const bool shouldBeInScene = ShouldBeInScene();
    // A renderer still waiting in the pending list and now disabled also returns here. Its link
    // stays, and the sync finds that it should not be added.
    if (shouldBeInScene == IsInScene())
        return;
    if (!shouldBeInScene)
    {
        RemoveFromScene();
        UnlinkPendingRenderer(m_PendingNode);
        InvokeEvent(1);
        return;
    }
    if (!m_PendingNode.IsInList())
        LinkPendingRenderer(m_PendingNode, gPendingRenderers);
}

void Renderer::SetPending(bool pending)
{
    // Guards the list as well as saving work: linking a node that is already linked would break
    // the chain.
    if (pending == m_PendingNode.IsInList())
        return;
    if (pending)
        LinkPendingRenderer(m_PendingNode, gPendingRenderers);
    else
        UnlinkPendingRenderer(m_PendingNode);
}

void Renderer::RemoveFromScene()
{
    if (m_SceneHandle == kInvalidSceneHandle)
        return;
    // Visibility is read before the scene lets go of the renderer, and the handle is cleared
    // before the notice. A script that reaches this method again from the notice thus finds
    // nothing to remove.
    const bool wasVisible = m_IsVisibleInScene;
    // After the scene's clean-up at shutdown there is nothing left to remove from.
    if (RendererScene* scene = GetRendererScenePointer())
        scene->RemoveRenderer(m_SceneHandle);
    m_SceneHandle = kInvalidSceneHandle;
    if (wasVisible)
        RendererBecameInvisible();
}

void Renderer::UpdatePendingRenderers()
{
    // The list is moved aside first: a sync can reach scripts (a renderer leaving the scene
    // sends "OnBecameInvisible"), which may destroy renderers still waiting; those unlink
    // themselves from the moved list. Renderers linking again during the walk join the
    // emptied global list and wait for the next call.
    if (gPendingRenderers.next == &gPendingRenderers)
        return;
    RendererListNode walk;
    walk.next = gPendingRenderers.next;
    walk.previous = gPendingRenderers.previous;
    // The first and last nodes still point at the global head; they must point at the local one
    // before the global list is emptied.
    walk.next->previous = &walk;
    walk.previous->next = &walk;
    gPendingRenderers.next = &gPendingRenderers;
    gPendingRenderers.previous = &gPendingRenderers;
    while (walk.next != &walk)
    {
        // The front is read anew in each round, since a sync may remove other waiting nodes. The
        // node is unlinked before its sync, so the renderer can queue itself again or be destroyed
        // during it.
        RendererListNode* node = walk.next;
        UnlinkPendingRenderer(*node);
        node->owner->SyncSceneNode();
    }
}

void Renderer::SyncSceneNode()
{
    // The state may have changed since the renderer was queued, so it is tested again here.
    if (!ShouldBeInScene())
    {
        RemoveFromScene();
        return;
    }
    RendererScene* scene = GetRendererScenePointer();
    if (scene == nullptr)
        return;
    // Added only without a handle; a renderer already in the scene just has its node refreshed.
    if (m_SceneHandle == kInvalidSceneHandle)
        m_SceneHandle = scene->AddRenderer(*this);
    RefreshSceneNode();
}

void Renderer::RefreshSceneNode()
{
    if (m_SceneHandle == kInvalidSceneHandle || GetRendererScenePointer() == nullptr)
        return;
    RendererScene& scene = GetRendererScene();
    // The world box is written straight into the scene's bounds array, which is why the node's
    // dirty mark can be cleared below.
    GetWorldAABB(scene.GetBounds()[m_SceneHandle]);
    SceneNode& node = scene.GetNode(m_SceneHandle);
    node.boundsDirty = 0;
    GameObject* gameObject = GetGameObject();
    const uint32_t messages = gameObject != nullptr ? gameObject->GetSupportedMessages() : 0;
    node.needsOnWillRenderObject = (messages & kSupportsOnWillRenderObjectMask) != 0;
    node.layer = GetLayer();
    UpdateLODInfo();
}

void Renderer::UpdateLODInfo()
{
    if (SceneNode* node = GetSceneNode())
    {
        node->lodGroup = 0;
        node->lodMask = 0;
    }
}

void Renderer::BoundsChanged()
{
    // The flag is set outside the scene too, so the bounds are rebuilt when next needed; the scene
    // is told only if it holds the renderer.
    m_BoundsDirty = true;
    if (IsInScene() && GetRendererScenePointer() != nullptr)
        GetRendererScene().SetDirtyBounds(m_SceneHandle);
}

void Renderer::TransformChanged()
{
    m_TransformDirty = true;
    BoundsChanged();
}

void Renderer::LayerChanged()
{
    if (SceneNode* node = GetSceneNode())
        node->layer = GetLayer();
}

// ---- Transform information ----

Transform* Renderer::GetRenderTransform()
{
    // Subset indices mean geometry in a combined mesh, placed by the batch root and not by the
    // renderer's own game object.
    if (!m_SubsetIndices.empty())
    {
        if (Transform* root = m_StaticBatchRoot.Get())
            return root;
        return GetStaticBatchFallbackTransform();
    }
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransformComponent()) : nullptr;
}

// The order matters: full matrix, raw local bounds, world bounds, and only then the split of the
// scale. At x = 10 with scale (2, 1, 1), a box of half width 1 gets a world half width of 2.
// Afterwards the matrix has lost the scale and the local box has half width 2, so their product is
// the same.
void Renderer::UpdateTransformInfo()
{
    TransformInfo& info = m_TransformInfo;
    Transform* transform = GetRenderTransform();
    if (m_TransformDirty)
    {
        info.invScale = 1.0f;
        if (transform != nullptr)
            info.transformType = transform->CalculateTransformMatrix(info.worldMatrix);
        else
        {
            info.worldMatrix.SetIdentity();
            info.transformType = 0;
        }
    }
    if (m_BoundsDirty)
        UpdateLocalAABB();
    info.worldAABB = TransformAABB(info.localAABB, info.worldMatrix);

    if (info.transformType != 0 && transform != nullptr)
    {
        Matrix4x4f scalePart;
        float uniformScale = 1.0f;
        const uint8_t type = transform->CalculateTransformMatrixWithScale(info.worldMatrix, scalePart, uniformScale);
        // A uniform scale of 2 gives 0.5.
        info.invScale = 1.0f / uniformScale;
        // Only a non-uniform scale leaves the world matrix without its scale; the local bounds
        // then take the scale so that they stay in the space of the matrix drawn with.
        if (type & kNonUniformScaleTransform)
        {
            // Starts again from the raw bounds. On a call with clean flags the stored box is
            // already scaled, and scaling it once more would turn a half width of 2 into 4.
            UpdateLocalAABB();
            info.localAABB = TransformAABB(info.localAABB, scalePart);
        }
    }
}

Vector3f Renderer::GetLightProbePosition(const Vector3f& boundsCenter)
{
    // An anchor, where set, replaces the centre of the bounds as the sampling point.
    if (Transform* anchor = m_LightProbeAnchor.Get())
        return anchor->GetPosition();
    return boundsCenter;
}

// ---- Serialized form ----

template <class TransferFunction>
void Renderer::Transfer(TransferFunction& transfer)
{
    // The order of these calls, with the alignment after the small fields, is the layout of the
    // serialized data; moving one changes how existing data is read.
    Super::Transfer(transfer);
    TRANSFER(m_Enabled);
    TRANSFER(m_CastShadows);
    TRANSFER(m_ReceiveShadows);
    transfer.Transfer(m_LightmapIndex, "m_LightmapIndex", 0x800001);
    transfer.Transfer(m_LightmapTilingOffset, "m_LightmapTilingOffset", 0x800001);
    TRANSFER(m_Materials);
    transfer.Transfer(m_SubsetIndices, "m_SubsetIndices", kHideInEditorMetaFlag);
    transfer.Transfer(m_StaticBatchRoot, "m_StaticBatchRoot", kHideInEditorMetaFlag);
    TRANSFER(m_UseLightProbes);
    transfer.Align();
    TRANSFER(m_LightProbeAnchor);
    transfer.Align();
    transfer.Transfer(m_SortingLayerID, "m_SortingLayerID", kHideInEditorMetaFlag);
    // Only the layer's ID is serialized. Its index is looked up again on reading, as it depends on
    // the current list of sorting layers.
    if constexpr (TransferFunction::IsReading())
        m_SortingLayerIndex = static_cast<int16_t>(SortingLayerIDToIndex(m_SortingLayerID));
    transfer.Transfer(m_SortingOrder, "m_SortingOrder", kHideInEditorMetaFlag);
    transfer.Align();
}

IMPLEMENT_OBJECT_SERIALIZE(Renderer)

// ---- Bounds of a game object ----

namespace
{
Renderer* RenderableRendererOf(GameObject& gameObject)
{
    Renderer* renderer = static_cast<Renderer*>(gameObject.QueryComponentDerivedFrom(Renderer::kClassID));
    if (renderer == nullptr || !renderer->GetRenderable() || !gameObject.IsActive())
        return nullptr;
    return renderer;
}
}

// Tries the renderer, then the mesh filter's mesh, then the sprite. The result is written in every
// case: false comes with a default box.
bool CalculateWorldAABB(GameObject& gameObject, AABB& result)
{
    if (Renderer* renderer = RenderableRendererOf(gameObject))
    {
        renderer->GetWorldAABB(result);
        return true;
    }
    // Without a drawing renderer: the bounds of the mesh or sprite the game object shows.
    if (auto* transform = static_cast<Transform*>(gameObject.GetTransformComponent()))
    {
        const auto* filter = static_cast<MeshFilter*>(gameObject.QueryComponentExactClassID(MeshFilter::kClassID));
        if (const Mesh* mesh = filter != nullptr ? filter->GetSharedMesh() : nullptr)
        {
            result = TransformAABB(mesh->GetBounds(), transform->GetLocalToWorldMatrix());
            return true;
        }
        const auto* sprites =
            static_cast<SpriteRenderer*>(gameObject.QueryComponentExactClassID(SpriteRenderer::kClassID));
        if (const Sprite* sprite = sprites != nullptr ? sprites->GetSprite() : nullptr)
        {
            result = TransformAABB(sprite->GetBounds(), transform->GetLocalToWorldMatrix());
            return true;
        }
    }
    result = AABB();
    return false;
}

bool CalculateLocalAABB(GameObject& gameObject, AABB& result)
{
    Renderer* renderer = RenderableRendererOf(gameObject);
    Transform* transform = static_cast<Transform*>(gameObject.GetTransformComponent());
    if (renderer != nullptr && transform != nullptr)
    {
        // GetTransformInfo hands out the stored values, so they are brought up to date first.
        if (renderer->IsTransformDirty() || renderer->IsBoundsDirty())
            renderer->RefreshTransformInfo();
        Matrix4x4f toLocal;
        // Goes from the space the renderer draws in to the game object's own, which also covers a
        // batch root in place of its transform. With scale (2, 1, 1) the stored box has half width
        // 2 and the matrix no scale; the world-to-local matrix halves it back to 1.
        MultiplyMatrices4x4(transform->GetWorldToLocalMatrix(), renderer->GetTransformInfo().worldMatrix, toLocal);
        result = TransformAABB(renderer->GetTransformInfo().localAABB, toLocal);
        return true;
    }
    // Without a drawing renderer: the mesh filter's mesh, whose bounds are already local.
    const auto* filter = static_cast<MeshFilter*>(gameObject.QueryComponentExactClassID(MeshFilter::kClassID));
    if (const Mesh* mesh = filter != nullptr ? filter->GetSharedMesh() : nullptr)
    {
        result = mesh->GetBounds();
        return true;
    }
    result = AABB();
    return false;
}
