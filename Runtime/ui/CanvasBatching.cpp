// The canvas's side of batching and drawing: the element list rebuilt from the hierarchy, the
// absolute depths, the canvas alpha, the overlay draw, the camera and world queueing and the
// bounds.
#include <algorithm>

#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/camera/mesh/MeshDrawing.h"
#include "Runtime/camera/renderers/IntermediateRenderer.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/gameobjects/TransformHierarchy.h"
#include "Runtime/core/searches/GameObjectSearches.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/handheld/ScreenManager.h"
#include "Runtime/materials/Material.h"
#include "Runtime/materials/Shader.h"
#include "Runtime/shaders/ColorSpaceConversion.h"
#include "Runtime/shaders/RendererPropertyBlock.h"
#include "Runtime/ui/Canvas.h"
#include "Runtime/ui/CanvasGroup.h"
#include "Runtime/ui/CanvasManager.h"
#include "Runtime/ui/CanvasRenderer.h"
#include "Runtime/ui/RectTransform.h"

namespace UI
{
namespace
{
// Null when the canvas has no game object. GetCanvasAlpha passes that on as it is: a null start
// leaves just the inherited alpha, and a null stop lets the group walk run up to the root.
Transform* TransformOfCanvas(Canvas& canvas)
{
    GameObject* gameObject = canvas.GetGameObject();
    return gameObject != nullptr ? GetHierarchyTransform(*gameObject) : nullptr;
}

// The element standing for a nested canvas: its rectangle carried into the owner's space, so
// that the sort compares it with the owner's elements in one space.
CanvasElement NestedCanvasPlaceholder(Canvas& owner, Canvas& nested)
{
    CanvasElement element;
    element.nestedCanvas = true;
    // A nested canvas on a plain transform (damaged data) has no rectangle to stand for.
    RectTransform* rectTransform = nested.GetRectTransform();
    const Rectf local = rectTransform != nullptr ? rectTransform->GetRect() : Rectf{};
    Transform* transform = nested.GetCanvasTransform();
    // localBounds stays in the nested canvas's own space, flat at z 0; elementToCanvas is what
    // relates it to the owner.
    element.localBounds.min = Vector3f(local.x, local.y, 0.0f);
    element.localBounds.max = Vector3f(local.x + local.width, local.y + local.height, 0.0f);
    MultiplyMatrices3x4(owner.GetElementList().GetWorldToCanvasMatrix(),
                        transform != nullptr ? transform->GetLocalToWorldMatrix() : kIdentityMatrix4x4f,
                        element.elementToCanvas);
    // Transforming the corners keeps the box around the whole rectangle even when the nested
    // canvas is rotated against its owner. A rectangle at (-50, -25) of size 100 x 50, shifted by
    // 10 in x, gives a box with minimum (-40, -25) and extents (50, 25), so canvasRect becomes
    // (-40, -25, 100, 50).
    const AABB box = TransformAABBByCorners(
        AABB{(element.localBounds.min + element.localBounds.max) * 0.5f,
             (element.localBounds.max - element.localBounds.min) * 0.5f},
        element.elementToCanvas);
    const Vector3f min = box.GetMin();
    element.canvasRect = Rectf{min.x, min.y, box.extents.x * 2.0f, box.extents.y * 2.0f};
    return element;
}

// Strictly above: the transform itself does not count.
bool IsStrictAncestor(Transform* ancestor, Transform* transform)
{
    // A null on either side answers false, which makes RebuildElementList close the mask instead
    // of leaving it open.
    return ancestor != nullptr && transform != nullptr && transform != ancestor && transform->IsChildOf(*ancestor);
}

Transform* TransformOfRenderer(CanvasRenderer& renderer)
{
    GameObject* gameObject = renderer.GetGameObject();
    return gameObject != nullptr ? GetHierarchyTransform(*gameObject) : nullptr;
}

void GetScreenSize(float& width, float& height)
{
    width = height = 0.0f;
    if (const ScreenManager* screen = GetScreenManagerPtr())
    {
        width = static_cast<float>(screen->GetWidth());
        height = static_cast<float>(screen->GetHeight());
    }
}
} // namespace

// Placeholder records count like drawn batches. Zero therefore means that no place is kept for a
// nested canvas either, and DrawOverlay and QueueBatches then walk m_NestedCanvases directly.
int Canvas::GetBatchCount() const
{
    int count = 0;
    for (const auto& [index, record] : m_BatchedMeshes)
        count += static_cast<int>(record.batches.size());
    return count;
}

// Recursive up the parent canvases. The group walk stops short of the parent canvas's transform
// because the parent's own alpha already includes the groups from there upwards. With a group of
// 0.5 on the parent canvas and another 0.5 on this one the result is 0.5 * 0.5 = 0.25; walking on
// to the root would count the parent's group twice and give 0.125.
float Canvas::GetCanvasAlpha()
{
    const float inherited = m_ParentCanvas != nullptr ? m_ParentCanvas->GetCanvasAlpha() : 1.0f;
    Transform* stop = m_ParentCanvas != nullptr ? TransformOfCanvas(*m_ParentCanvas) : nullptr;
    return CanvasGroup::GetGroupAlpha(TransformOfCanvas(*this), stop, inherited);
}

// Brings the list and the batched meshes up to date and tells whether there are batches. Callers
// must not take false as nothing to draw: a nested canvas may still have something to show, for
// instance when its group ignores the parent groups.
bool Canvas::PrepareForRendering()
{
    // The alpha reaches the builder only in the rebatch branch below, so a change of a group's
    // alpha shows once the rebatch flag is raised.
    const float alpha = GetCanvasAlpha();
    // Rebuilding comes before syncing, since it clears the element records and anything synced
    // earlier would be lost with them. Batching comes last and reads the finished records.
    if (m_Elements.IsHierarchyDirty())
        RebuildElementList();
    if (CanvasManager* manager = GetCanvasManagerPtr())
        manager->SyncDirtyRenderers(this);
    if (m_Elements.NeedsRebatch())
    {
        // At zero alpha the builder is given an empty list, so no invisible geometry is built
        // while the element records themselves stay.
        if (alpha > 0.0f)
            CanvasBatchBuilder::BuildBatches(m_Elements.GetElements(), m_Elements.GetElementCount(), m_BatchedMeshes,
                                             alpha);
        else
            CanvasBatchBuilder::BuildBatches(nullptr, 0, m_BatchedMeshes, alpha);
        m_Elements.SetRebatch(false);
        // GetBounds of a parent takes in its nested canvases, so the cached bounds above this
        // canvas go stale together with its own.
        SetBoundsDirtyUpwards();
    }
    return GetBatchCount() > 0;
}

// Walks the renderers below the canvas once and refills the list from nothing: each renderer
// registers itself, a mask registers a second time after its subtree, and each nested canvas gets
// one placeholder where its first renderer turns up. The nested canvases are then sorted and the
// depths numbered.
void Canvas::RebuildElementList()
{
    std::vector<Component*> renderers;
    if (GameObject* gameObject = GetGameObject())
        GetComponentsOfExactClassInChildren(*gameObject, CanvasRenderer::kClassID, renderers);
    m_Elements.Clear();
    // -1 marks a nested canvas without a placeholder so far. The indices are small whole numbers,
    // which a float holds exactly, so comparing with == is reliable.
    for (Canvas* nested : m_NestedCanvases)
        nested->m_NestedOrderIndex = -1.0f;

    // A stack of the masks whose subtree is still being walked, innermost last. For a mask M with
    // children A and B followed by a sibling C, reaching C closes M first, so the order is M, A,
    // B, unmask of M, C.
    std::vector<CanvasRenderer*> openMasks;
    int nestedCounter = 0;
    for (Component* component : renderers)
    {
        CanvasRenderer& renderer = static_cast<CanvasRenderer&>(*component);
        Transform* transform = TransformOfRenderer(renderer);
        // A mask's unmask element follows the last element of its subtree.
        while (!openMasks.empty() && openMasks.back() != &renderer)
        {
            CanvasRenderer& mask = *openMasks.back();
            if (IsStrictAncestor(TransformOfRenderer(mask), transform))
                break;
            mask.RegisterWithCanvas(*this, kRegisterUnmask);
            openMasks.pop_back();
        }
        if (renderer.IsMask())
            openMasks.push_back(&renderer);
        renderer.RegisterWithCanvas(*this, 0);

        Canvas* nearest = renderer.GetCanvas();
        if (nearest == nullptr || nearest == this)
            continue;
        Canvas* nested = nearest;
        // Climbs to the canvas directly below this one: for a renderer in C2, where C2 lies in C1
        // and C1 in this canvas, the placeholder belongs to C1. C1 draws C2 in its own turn.
        while (nested->m_ParentCanvas != nullptr && nested->m_ParentCanvas != this)
            nested = nested->m_ParentCanvas;
        // Only the canvases drawn as part of this one stand in its list.
        if (std::find(m_NestedCanvases.begin(), m_NestedCanvases.end(), nested) == m_NestedCanvases.end())
            continue;
        if (nested->m_NestedOrderIndex == -1.0f)
        {
            CanvasElement placeholder = NestedCanvasPlaceholder(*this, *nested);
            // The count before appending is the index the placeholder is about to get, so it
            // carries its own index like any normal element.
            placeholder.orderIndex = m_Elements.GetElementCount();
            m_Elements.AppendElement(placeholder);
            nested->m_NestedOrderIndex = static_cast<float>(nestedCounter++);
        }
    }
    // Masks whose subtree reaches the end of the walk have met no later renderer to close them;
    // without this their unmask elements would be missing.
    while (!openMasks.empty())
    {
        openMasks.back()->RegisterWithCanvas(*this, kRegisterUnmask);
        openMasks.pop_back();
    }

    // Sorting layer first (not compared for overlay canvases), then sorting order, then the order
    // in which the placeholders were made.
    SortCanvasList(m_NestedCanvases, [](Canvas* a, Canvas* b) {
        if (a->GetRenderMode() != kScreenSpaceOverlay && a->m_CachedSortingLayerValue != b->m_CachedSortingLayerValue)
            return a->m_CachedSortingLayerValue < b->m_CachedSortingLayerValue;
        if (a->m_SortingOrder != b->m_SortingOrder)
            return a->m_SortingOrder < b->m_SortingOrder;
        // Canvases without a placeholder go behind the others: 2 against -1 answers true, -1
        // against 2 false, and two of -1 keep their order.
        if (a->m_NestedOrderIndex == -1.0f)
            return false;
        return a->m_NestedOrderIndex < b->m_NestedOrderIndex || b->m_NestedOrderIndex == -1.0f;
    });
    // Needs the sorted list, because the numbering visits the nested canvases in that order.
    AssignAbsoluteDepths();
    // Set explicitly because a list without any registration would not raise the flag, and the old
    // batches would stay.
    m_Elements.SetRebatch(true);
    // Has to follow the registrations, since each of them raises this flag again; left set, it
    // would cause a rebuild at every preparation.
    m_Elements.SetHierarchyDirty(false);
}

// Renumbers the whole sorting tree, not just this canvas: a changed element count here shifts the
// depths of everything drawn later. The climb ends at the first canvas that overrides sorting, or
// at the root.
void Canvas::AssignAbsoluteDepths()
{
    Canvas* start = this;
    while (start->m_ParentCanvas != nullptr && !start->m_OverrideSorting)
        start = start->m_ParentCanvas;
    int counter = 0;
    start->NumberDepths(counter);
}

// Each nested canvas takes the place of its placeholder (the k-th placeholder stands for the
// k-th canvas of the sorted list), so the whole sorting tree is numbered in drawing order.
void Canvas::NumberDepths(int& counter)
{
    // Position counts element records and h counts handles; they drift apart because placeholders
    // have a record but no handle. With the records A, placeholder, B, the handle of B is number 1
    // and its element index 2, so the gap at position 1 sends the numbering into the nested
    // canvas. If that holds three elements, A gets 0, they get 1 to 3 and B gets 4.
    int32_t position = 0;
    size_t child = 0;
    for (int32_t h = 0; h < m_Elements.GetHandleCount(); ++h)
    {
        CanvasElementRegistration* registration = m_Elements.GetHandle(h);
        if (registration != nullptr && registration->list == &m_Elements)
        {
            while (position < registration->elementIndex && child < m_NestedCanvases.size())
            {
                m_NestedCanvases[child++]->NumberDepths(counter);
                ++position;
            }
            registration->depth = counter++;
        }
        // An emptied handle still moves the position on, because its record stays in the list
        // until the next rebuild.
        ++position;
    }
    // Nested canvases left over, such as those without a placeholder, are numbered last.
    for (; child < m_NestedCanvases.size(); ++child)
        m_NestedCanvases[child]->NumberDepths(counter);
}

// ---------------------------------------------------------------------------------------------
// Drawing and queueing

void Canvas::DrawBatches(const Matrix4x4f& projection)
{
    GfxDevice& device = GetGfxDevice();
    size_t nextNested = 0;
    for (const auto& [index, record] : m_BatchedMeshes)
    {
        Mesh* mesh = record.GetMesh();
        if (mesh == nullptr || record.overLimit)
            continue;
        for (size_t b = 0; b < record.batches.size(); ++b)
        {
            const CanvasBatchRecord& batch = record.batches[b];
            if (batch.placeholder)
            {
                // Placeholders are used up in order, the k-th taking the k-th nested canvas; the
                // counter runs on across all the batched meshes.
                if (nextNested < m_NestedCanvases.size())
                    m_NestedCanvases[nextNested++]->DrawOverlay();
                continue;
            }
            Darev::Material* material = DereferencePPtr<Darev::Material>(batch.material);
            if (material == nullptr)
                continue;
            // A nested canvas drawn before changed the matrices.
            device.SetProjectionMatrix(projection.m_Data);
            device.SetViewMatrix(kIdentityMatrix4x4f.m_Data);
            device.SetWorldMatrix(kIdentityMatrix4x4f.m_Data);
            Shader* shader = material->GetShader();
            const int subShader = shader != nullptr ? shader->GetActiveSubShaderIndex() : 0;
            for (int pass = 0; pass < material->GetPassCount(); ++pass)
            {
                const ChannelBindings* channels = material->SetPass(pass, subShader);
                if (channels == nullptr)
                    continue;
                if (batch.textureBlock != nullptr)
                    device.SetMaterialProperties(batch.textureBlock->GetView());
                // The submesh index is the batch's index in its record, placeholders included:
                // with a placeholder at 1, submeshes 0 and 2 are drawn.
                DrawMeshSubMesh(*channels, *mesh, static_cast<int>(b));
            }
        }
    }
}

void Canvas::DrawOverlay()
{
    if (!PrepareForRendering() && m_NestedCanvases.empty())
        return;
    GfxDevice& device = GetGfxDevice();
    device.SetSRGBWrite(GetActiveColorSpace() == kLinearColorSpace);
    if (GetBatchCount() == 0)
    {
        for (size_t i = 0; i < m_NestedCanvases.size(); ++i)
            m_NestedCanvases[i]->DrawOverlay();
    }
    else
    {
        float width = 0.0f;
        float height = 0.0f;
        GetScreenSize(width, height);
        Matrix4x4f projection;
        // One unit is one screen pixel with the origin at the bottom left: at a width of 1920, x =
        // 960 lands in the middle. The canvas's own matrix is folded in next, which is why
        // DrawBatches can leave view and world at identity.
        projection.SetOrtho(0.0f, width, 0.0f, height, -1000.0f, 1000.0f);
        if (Transform* transform = GetCanvasTransform())
            projection.MultiplyAssign(transform->GetLocalToWorldMatrix());
        DrawBatches(projection);
    }
    device.SetSRGBWrite(false);
}

void Canvas::QueueBatches(Camera* camera, uint16_t& counter, bool updateRectTransform)
{
    // Comes first because the transform's matrix is read further down and would otherwise be the
    // one from before the update.
    if (updateRectTransform)
        UpdateCanvasRectTransform(true);
    if (!PrepareForRendering() && m_NestedCanvases.empty())
        return;
    if (GetBatchCount() == 0)
    {
        for (size_t i = 0; i < m_NestedCanvases.size(); ++i)
            m_NestedCanvases[i]->QueueBatches(camera, counter, updateRectTransform);
        return;
    }
    GameObject* gameObject = GetGameObject();
    const int layer = gameObject != nullptr ? static_cast<int>(gameObject->GetLayer()) : 0;
    Transform* transform = GetCanvasTransform();
    const Matrix4x4f localToWorld = transform != nullptr ? transform->GetLocalToWorldMatrix() : kIdentityMatrix4x4f;
    // Every batch is queued with the root canvas's box rather than its own.
    const AABB bounds = GetRootCanvas().GetBounds();
    // The sorting of the first canvas upwards that sorts on its own.
    Canvas* sorting = this;
    while (sorting->m_ParentCanvas != nullptr && !sorting->m_OverrideSorting)
        sorting = sorting->m_ParentCanvas;
    const uint32_t sortingKey = PackGlobalLayeringData(sorting->m_SortingOrder, sorting->m_CachedSortingLayerValue);

    size_t nextNested = 0;
    for (const auto& [index, record] : m_BatchedMeshes)
    {
        Mesh* mesh = record.GetMesh();
        if (mesh == nullptr || record.overLimit)
            continue;
        for (size_t b = 0; b < record.batches.size(); ++b)
        {
            const CanvasBatchRecord& batch = record.batches[b];
            if (batch.placeholder)
            {
                if (nextNested < m_NestedCanvases.size())
                    m_NestedCanvases[nextNested++]->QueueBatches(camera, counter, updateRectTransform);
                continue;
            }
            // The counter is shared by reference with the nested canvases and the canvases queued
            // after this one, so numbers rise in drawing order. Placeholders take none themselves:
            // a batch, a nested canvas of two and another batch get 1, 2, 3 and 4.
            ++counter;
            MeshIntermediateRenderer* renderer = AddMeshIntermediateRendererWithSortingOrder(
                localToWorld, mesh, counter, bounds, batch.material, layer, false, false, static_cast<int>(b), camera);
            if (batch.textureBlock != nullptr)
            {
                renderer->GetPropertyBlock() = *batch.textureBlock;
                // The hash has to follow the assignment, as it describes the block's contents.
                renderer->UpdateCustomPropertiesHash();
            }
            renderer->SetGlobalLayeringData(sortingKey);
        }
    }
}

// Cached until SetBoundsDirtyUpwards marks it stale. The box is gathered as minimum and maximum
// and returned as centre and half size: (0, 0, 0) to (100, 50, 0) becomes centre (50, 25, 0) and
// extents (50, 25, 0).
AABB Canvas::GetBounds()
{
    if (m_BoundsDirty)
    {
        MinMaxAABB bounds = MinMaxAABB::Empty();
        for (const auto& [index, record] : m_BatchedMeshes)
        {
            if (const Mesh* mesh = record.GetMesh())
            {
                const AABB& box = mesh->GetBounds();
                bounds.Encapsulate(box.GetMin());
                bounds.Encapsulate(box.GetMax());
            }
        }
        for (Canvas* nested : m_NestedCanvases)
        {
            const AABB box = nested->GetBounds();
            bounds.Encapsulate(box.GetMin());
            bounds.Encapsulate(box.GetMax());
        }
        m_Bounds = bounds;
        m_BoundsDirty = false;
    }
    if (m_Bounds.IsEmpty())
        return AABB{};
    return AABB{(m_Bounds.min + m_Bounds.max) * 0.5f, (m_Bounds.max - m_Bounds.min) * 0.5f};
}
} // namespace UI
