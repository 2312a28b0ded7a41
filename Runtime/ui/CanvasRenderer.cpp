/*
 * Feeds one UI element's vertices, colour, material and mask state into the element records of its
 * canvas. Setters store a value and set dirty bits through SetDirty, which files the renderer with
 * the canvas manager; SyncDirtyElement later copies just the marked parts into the registered
 * records and asks the element list for a rebatch when needed. A mask owns two material copies and
 * can hold two records, one that writes a stencil bit and one that clears it. The records point at
 * this renderer's vertex buffer, so freeing the buffer must also detach them. Transform messages
 * either refresh the placement or mark element lists for a rebuild, after which RegisterWithCanvas
 * marks all data dirty.
 */
#include "Runtime/ui/CanvasRenderer.h"

#include <cstring>

#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/gameobjects/TransformHierarchy.h"
#include "Runtime/core/math/SaturatingInt.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/searches/GameObjectSearches.h"
#include "Runtime/materials/Material.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/ui/Canvas.h"
#include "Runtime/ui/CanvasGroup.h"
#include "Runtime/ui/CanvasManager.h"

namespace UI
{
namespace
{
constexpr uint32_t kParentChangedBit = 0x20;
constexpr uint32_t kSiblingOrderBit = 0x80;
constexpr uint32_t kFromAncestorBit = 0x100;
// Covers bits 0x1, 0x2 and 0x8; 0x4 is not among them.
constexpr uint32_t kPositionRotationScaleBits = 0xB;
// The stencil operations the mask pair writes with.
constexpr float kStencilOpZero = 1.0f;
constexpr float kStencilOpReplace = 2.0f;

Darev::Material* MaterialByID(InstanceID instanceID)
{
    return DereferencePPtr<Darev::Material>(instanceID);
}

InstanceID InstanceIDOf(Object* object)
{
    return object != nullptr ? object->GetInstanceID() : 0;
}

// With a count of 0 the loop never reads the pointer, so null is accepted, and the bounds stay
// empty.
MinMaxAABB BoundsOfVertices(const UIVertex* vertices, int32_t count)
{
    MinMaxAABB bounds = MinMaxAABB::Empty();
    for (int32_t i = 0; i < count; ++i)
        bounds.Encapsulate(vertices[i].position);
    return bounds;
}

// The local bounds through the element matrix, projected on x and y.
Rectf CanvasRectOf(const CanvasElement& element)
{
    // Empty bounds have no usable centre or extents, so an element without vertices gets a default
    // rectangle instead of a transformed one.
    if (element.localBounds.IsEmpty())
        return Rectf{};
    const AABB local{(element.localBounds.min + element.localBounds.max) * 0.5f,
                     (element.localBounds.max - element.localBounds.min) * 0.5f};
    const AABB box = TransformAABBByCorners(local, element.elementToCanvas);
    const Vector3f min = box.GetMin();
    // With local bounds from (0, 0, 0) to (100, 50, 0) the centre is (50, 25, 0) and the extents
    // are (50, 25, 0). A matrix that only moves by (10, 20) gives a minimum of (10, 20) and a size
    // of 100 by 50.
    return Rectf{min.x, min.y, box.extents.x * 2.0f, box.extents.y * 2.0f};
}
} // namespace

CanvasRenderer::CanvasRenderer(MemLabel label, ObjectCreationMode mode) : Component(label, mode) {}

CanvasRenderer::~CanvasRenderer()
{
    // Both records leave their lists before the buffer and the stencil materials go, so no list
    // keeps a record for a renderer that is gone. The manager is told last; nothing after it can
    // file this renderer as dirty again.
    if (m_Primary.IsRegistered())
        m_Primary.list->Unregister(m_Primary);
    if (m_Unmask.IsRegistered())
        m_Unmask.list->Unregister(m_Unmask);
    FreeVertices();
    ReleaseStencilMaterials();
    if (CanvasManager* manager = GetCanvasManagerPtr())
        manager->ForgetRenderer(*this);
}

void CanvasRenderer::RegisterClassCallbacks()
{
    RegisterClassCallbacksOnce(
        kClassID, &RegisterClass,
        [] {
            // The handler receives its change mask as the integer payload of the message; those
            // bits are what the constants at the top of this file test.
            RegisterMessageHandler(
                kClassID, kOnTransformChanged,
                [](Object* receiver, int, MessageData& data) {
                    static_cast<CanvasRenderer*>(receiver)->OnTransformChanged(static_cast<uint32_t>(data.data));
                },
                kMessageParameterInt);
            RegisterMessageHandler(
                kClassID, kOnCanvasGroupChanged,
                [](Object* receiver, int, MessageData&) { static_cast<CanvasRenderer*>(receiver)->OnCanvasGroupChanged(); },
                kMessageParameterNone);
        },
        nullptr, nullptr);
}

template <class TransferFunction>
void CanvasRenderer::Transfer(TransferFunction& transfer)
{
    // The base class data is all that is stored. Colour, vertices, material, texture and mask flag
    // are not serialized, so a loaded renderer starts from the defaults until they are handed over
    // again.
    Super::Transfer(transfer);
}

IMPLEMENT_OBJECT_SERIALIZE(CanvasRenderer)

void CanvasRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Component::AwakeFromLoad(mode);
    GameObject* gameObject = GetGameObject();
    // A renderer that is already registered, is inactive, or comes from disk is left alone here.
    // The others look for their canvas at once and ask for a rebuild, since registration itself
    // happens in RegisterWithCanvas.
    if (gameObject == nullptr || !gameObject->IsActive() || m_Primary.IsRegistered() ||
        (mode & kAwakeLoadedFromDisk) != 0)
        return;
    if (Canvas* canvas = LookUpCanvas())
    {
        SetCanvas(canvas);
        MarkHierarchyDirtyUpwards(canvas);
    }
}

void CanvasRenderer::CheckConsistency()
{
    Component::CheckConsistency();
    if (m_Primary.IsRegistered())
        m_Primary.list->SetHierarchyDirty(true);
}

// ---------------------------------------------------------------------------------------------
// What the script side hands over

void CanvasRenderer::SetColor(const ColorRGBAf& color)
{
    if (color.r != m_Color.r || color.g != m_Color.g || color.b != m_Color.b || color.a != m_Color.a)
        m_Color = color;
    // Marked even when the colour is equal, so a call with the same colour still costs a sync and
    // a rebatch.
    SetDirty(kDirtyColor | kDirtyRebatchGeometry);
}

void CanvasRenderer::FreeVertices()
{
    // An element points at this buffer until its next sync, which an inactive object skips:
    // it lets go of the buffer here, so no rebatch reads freed memory through it.
    for (CanvasElementRegistration* registration : {&m_Primary, &m_Unmask})
    {
        if (!registration->IsRegistered())
            continue;
        CanvasElement& element = registration->list->GetElement(registration->elementIndex);
        // Pointer and count are cleared together, so a loop over the record never runs with a null
        // buffer. A record that holds some other pointer is left as it is.
        if (element.vertices == m_Vertices)
        {
            element.vertices = nullptr;
            element.vertexCount = 0;
        }
    }
    if (m_Vertices != nullptr)
        FreeWithLabel(m_Vertices, GetMemoryLabel());
    m_Vertices = nullptr;
    m_VertexCount = 0;
}

void CanvasRenderer::SetVertices(const UIVertex* vertices, int32_t count)
{
    if (count < 0 || vertices == nullptr)
        count = 0;
    // The buffer is replaced only when the count changes. Going from 4 to 4 vertices overwrites it
    // in place, and the pointer held by the records stays valid; going from 4 to 8 frees it, which
    // detaches the records, and allocates a new one.
    if (count != m_VertexCount)
    {
        FreeVertices();
        if (count > 0)
        {
            // The count is widened before the multiplication so the byte size cannot overflow 32
            // bits. If the allocation gives null, the count becomes 0 and the copy below is
            // skipped.
            m_Vertices = static_cast<UIVertex*>(AllocateWithLabel(static_cast<uint64_t>(count) * sizeof(UIVertex), 16,
                                                                  GetMemoryLabel(), 0, __FILE__, __LINE__));
            m_VertexCount = m_Vertices != nullptr ? count : 0;
        }
    }
    if (m_VertexCount > 0)
        std::memcpy(m_Vertices, vertices, static_cast<size_t>(m_VertexCount) * sizeof(UIVertex));
    SetDirty(kDirtyVertices | kDirtyBounds | kDirtyRectangle | kDirtyRebatchGeometry);
}

void CanvasRenderer::SetMaterial(Object* material, Object* texture)
{
    const InstanceID materialID = InstanceIDOf(material);
    const InstanceID textureID = InstanceIDOf(texture);
    const bool materialChanged = materialID != m_Material;
    const bool textureChanged = textureID != m_Texture;
    // Stored before the stencil pair is rebuilt, because BuildStencilMaterials copies from
    // whatever m_Material names.
    m_Material = materialID;
    if (materialChanged)
    {
        // The pair are copies of the previous material and would keep drawing with its properties,
        // so they are dropped even when the renderer is no mask or the new material is null.
        ReleaseStencilMaterials();
        if (m_IsMask)
            BuildStencilMaterials();
    }
    m_Texture = textureID;
    if (materialChanged || textureChanged)
        SetDirty(kDirtyMaterial | kDirtyRebatchGeometry);
}

void CanvasRenderer::SetIsMask(bool isMask)
{
    if (isMask == m_IsMask)
        return;
    m_IsMask = isMask;
    if (isMask)
        BuildStencilMaterials();
    else
        ReleaseStencilMaterials();
    // The sibling order bit marks a registered element's list for a rebuild, since a mask needs a
    // second record and a plain element does not. The ancestor bit is absent, so the shortcut for
    // moves with the canvas is not taken.
    OnTransformChanged(kSiblingOrderBit);
    SetDirty(kDirtyMaterial | kDirtyRebatchGeometry);
}

void CanvasRenderer::Clear()
{
    FreeVertices();
    m_Color = ColorRGBAf{1.0f, 1.0f, 1.0f, 1.0f};
    m_Material = 0;
    ReleaseStencilMaterials();
    m_Texture = 0;
    // kDirtyEvenIfInactive lets the next sync through on an inactive object; without it the
    // records would keep the old material and colour until the object became active.
    SetDirty(kDirtyRectangle | kDirtyBounds | kDirtyMaterial | kDirtyVertices | kDirtyColor | kDirtyEvenIfInactive |
             kDirtyRebatchGeometry);
}

// The mask draws its shape with a material that writes its bit into the stencil; the unmask
// element after its subtree clears the bit again without drawing colour.
void CanvasRenderer::BuildStencilMaterials()
{
    // Without a source material both stencil ids stay 0: each caller arrives here with the pair
    // released or never built.
    Darev::Material* source = MaterialByID(m_Material);
    if (source == nullptr)
        return;
    const int32_t stencil = InternPropertyName("_Stencil");
    const int32_t stencilOp = InternPropertyName("_StencilOp");
    const int32_t readMask = InternPropertyName("_StencilReadMask");
    const int32_t writeMask = InternPropertyName("_StencilWriteMask");
    const int32_t colorMask = InternPropertyName("_ColorMask");
    const bool hasStencil = source->HasProperty(stencil);
    // The material's value may be any float: truncated, held at the ends of the integers, NaN as
    // 0; the sums are taken wide, so the largest value has its next bit too.
    const int64_t s = SaturatingInt32(source->GetFloat(stencil));
    // For s of 0, 1, 3 or 7, s + 1 is the next free bit and this value is the old bits plus the
    // new one. With s = 1 it is 1 | 2 = 3, with s = 3 it is 3 | 4 = 7. Each use below requires
    // hasStencil, so the result does not matter for a material without the property.
    const float both = static_cast<float>(s | (s + 1));

    Darev::Material* mask = Darev::Material::CreateMaterialCopy(*source, kHiddenEngineObjectFlags);
    if (source->HasProperty(stencilOp))
        mask->SetFloat(stencilOp, kStencilOpReplace);
    // The read mask limits the stencil test to the bits of the enclosing masks, the write mask
    // limits the change to this mask's own bit. With s = 1 the test looks at bit 1, the write
    // touches only bit 2 and the reference is 3.
    if (source->HasProperty(readMask) && hasStencil)
        mask->SetFloat(readMask, static_cast<float>(s));
    if (source->HasProperty(writeMask) && hasStencil)
        mask->SetFloat(writeMask, static_cast<float>(s + 1));
    if (hasStencil)
        mask->SetFloat(stencil, both);
    m_MaskMaterial = mask->GetInstanceID();

    Darev::Material* unmask = Darev::Material::CreateMaterialCopy(*source, kHiddenEngineObjectFlags);
    // The zero operation clears only what the write mask lets through, so with s = 1 bit 2 is
    // cleared and the enclosing mask's bit 1 survives.
    unmask->SetFloat(stencilOp, kStencilOpZero);
    unmask->SetFloat(colorMask, 0.0f);
    if (source->HasProperty(readMask) && hasStencil)
        unmask->SetFloat(readMask, both);
    if (source->HasProperty(writeMask) && hasStencil)
        unmask->SetFloat(writeMask, static_cast<float>(s + 1));
    if (hasStencil)
        unmask->SetFloat(stencil, both);
    m_UnmaskMaterial = unmask->GetInstanceID();
}

void CanvasRenderer::ReleaseStencilMaterials()
{
    // The renderer owns both copies and destroys them here. Each id returns to 0 even if its
    // material is already gone, so repeated calls do no harm.
    for (InstanceID* id : {&m_MaskMaterial, &m_UnmaskMaterial})
    {
        if (Darev::Material* material = MaterialByID(*id))
            DestroyObjectImmediate(material, true);
        *id = 0;
    }
}

// ---------------------------------------------------------------------------------------------
// The canvas and the dirty set

Transform* CanvasRenderer::GetTransform() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? GetHierarchyTransform(*gameObject) : nullptr;
}

Canvas* CanvasRenderer::GetCanvas() const
{
    Object* object = FindObjectInMap(m_Canvas);
    // The id is looked up on each call, and the class is checked before the cast, so an id that no
    // longer names a canvas yields null.
    return object != nullptr && object->GetClassID() == Canvas::kClassID ? static_cast<Canvas*>(object) : nullptr;
}

Canvas* CanvasRenderer::LookUpCanvas()
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr)
        return nullptr;
    // Searches the hierarchy afresh and stores nothing; the caller passes the result to SetCanvas.
    return static_cast<Canvas*>(FindComponentInParents(*gameObject, Canvas::kClassID));
}

void CanvasRenderer::SetCanvas(Canvas* canvas)
{
    const InstanceID id = InstanceIDOf(canvas);
    if (id == m_Canvas)
        return;
    // Must run while m_Canvas still names the old canvas, since the dirty set to leave is found
    // through it. The dirty bits themselves stay, and the next SetDirty files the renderer under
    // the new canvas.
    if (CanvasManager* manager = GetCanvasManagerPtr())
        manager->UnmarkRendererDirty(GetCanvas(), *this);
    m_Canvas = id;
}

void CanvasRenderer::SetDirty(uint32_t bits)
{
    // Bits add up over several calls until SyncDirtyElement clears them, and they are kept even
    // when there is no manager to tell.
    m_DirtyBits |= bits;
    if (CanvasManager* manager = GetCanvasManagerPtr())
        manager->MarkRendererDirty(GetCanvas(), *this);
}

void CanvasRenderer::MarkHierarchyDirtyUpwards(Canvas* canvas)
{
    while (canvas != nullptr)
    {
        canvas->MarkHierarchyDirty();
        // If an empty canvas sits inside one with 3 records, which sits inside a third, the first
        // two are marked and the walk stops there.
        if (canvas->GetElementList().GetElementCount() != 0)
            break;
        canvas = canvas->GetParentCanvas();
    }
}

void CanvasRenderer::RegisterWithCanvas(Canvas& canvas, uint32_t flags)
{
    Canvas* nearest = LookUpCanvas();
    // The canvas is recorded even when it is not the one asking, and before SetDirty, which files
    // the renderer under the recorded canvas.
    SetCanvas(nearest);
    if (nearest != &canvas)
        return;
    canvas.GetElementList().Register((flags & kRegisterUnmask) != 0 ? m_Unmask : m_Primary);
    // A new record holds none of this renderer's data yet, so all parts are requested at once.
    SetDirty(kDirtyAllData | kDirtyRebatchGeometry);
}

void CanvasRenderer::OnTransformChanged(uint32_t mask)
{
    Canvas* canvas = GetCanvas();
    if (m_MovedWithCanvas)
    {
        // The flag lasts for one notification, whichever kind it is.
        m_MovedWithCanvas = false;
        const bool vaderPerfect =
            canvas != nullptr && canvas->GetRenderMode() != kWorldSpace && canvas->GetVaderPerfect();
        if ((mask & kFromAncestorBit) != 0 && !vaderPerfect)
        {
            // No kDirtyRebatchGeometry here: the element moved together with its canvas, so
            // placement is refreshed without the cost of a rebatch.
            SetDirty(kDirtyRectangle | kDirtyMatrix);
            return;
        }
    }
    if (mask & kParentChangedBit)
    {
        // Done explicitly because SetCanvas returns early when the canvas is unchanged. It has to
        // come before the lookup, while the old canvas is still at hand.
        if (CanvasManager* manager = GetCanvasManagerPtr())
            manager->UnmarkRendererDirty(canvas, *this);
        canvas = LookUpCanvas();
        SetCanvas(canvas);
        if (canvas != nullptr)
        {
            canvas->MarkHierarchyDirty();
            // The record still sits in the old canvas's list, so that list must be rebuilt as well
            // as the new one.
            if (m_Primary.IsRegistered() && m_Primary.list != &canvas->GetElementList())
                m_Primary.list->SetHierarchyDirty(true);
            MarkHierarchyDirtyUpwards(canvas);
        }
        else if (m_Primary.IsRegistered())
        {
            // No canvas is above any more, but the old list still holds a record and has to drop
            // it.
            m_Primary.list->SetHierarchyDirty(true);
        }
    }
    if ((mask & kSiblingOrderBit) && m_Primary.IsRegistered())
        m_Primary.list->SetHierarchyDirty(true);
    // After a parent change this tests the canvas just found, not the one the renderer had on
    // entry.
    if ((mask & kPositionRotationScaleBits) && canvas != nullptr && canvas->GetRenderMode() != kWorldSpace &&
        canvas->GetVaderPerfect())
    {
        MessageData data;
        SendMessageAny(kOnRectTransformDimensionsChange, data);
    }
    // A list awaiting a rebuild needs no separate refresh: registration marks all data dirty
    // anyway.
    if (m_Primary.IsRegistered() && m_Primary.list->IsHierarchyDirty())
        return;
    SetDirty(kDirtyRectangle | kDirtyMatrix | kDirtyRebatchGeometry);
}

void CanvasRenderer::OnCanvasGroupChanged()
{
    SetDirty(kDirtyGroupAlpha | kDirtyRebatchGeometry);
}

// ---------------------------------------------------------------------------------------------
// The sync

void CanvasRenderer::SyncElement(CanvasElement& element, uint32_t bits, int32_t maskKind, bool unmask)
{
    CanvasElementRegistration& registration = unmask ? m_Unmask : m_Primary;
    // Both records of a mask carry the primary's index. With the primary at 3 and the unmask at 9,
    // both get 3.
    if (bits & kDirtyOrder)
        element.orderIndex = unmask ? m_Primary.elementIndex : registration.elementIndex;
    if (bits & kDirtyMatrix)
    {
        // Without a transform the record keeps its previous matrix.
        if (Transform* transform = GetTransform())
            MultiplyMatrices3x4(registration.list->GetWorldToCanvasMatrix(), transform->GetLocalToWorldMatrix(),
                                element.elementToCanvas);
    }
    if (bits & kDirtyVertices)
    {
        element.vertices = m_Vertices;
        element.vertexCount = m_VertexCount;
    }
    if (bits & kDirtyBounds)
        element.localBounds = BoundsOfVertices(m_Vertices, m_VertexCount);
    // Comes after the matrix and the bounds because it is computed from both; earlier it would use
    // the values of the last sync.
    if (bits & kDirtyRectangle)
        element.canvasRect = CanvasRectOf(element);
    if (bits & kDirtyMaskKind)
        element.maskKind = maskKind;
    if (bits & kDirtyColor)
        element.color = m_Color;
    if (bits & kDirtyGroupAlpha)
    {
        Canvas* canvas = GetCanvas();
        Transform* stop = nullptr;
        if (canvas != nullptr)
            if (GameObject* canvasObject = canvas->GetGameObject())
                stop = GetHierarchyTransform(*canvasObject);
        // The canvas's own transform is handed over as the end of the alpha walk, and stays null
        // if the canvas or its object is gone.
        element.groupAlpha = CanvasGroup::GetGroupAlpha(GetTransform(), stop, 1.0f);
    }
    if (bits & kDirtyMaterial)
    {
        // Reads the kind stored in the record, not the argument, so the mask kind step must come
        // first. After SetIsMask alone the record keeps its old kind and matching material until
        // re-registration sets kDirtyMaskKind.
        element.material = element.maskKind == kCanvasElementMask     ? m_MaskMaterial
                           : element.maskKind == kCanvasElementUnmask ? m_UnmaskMaterial
                                                                      : m_Material;
        element.texture = m_Texture;
    }
}

void CanvasRenderer::SyncDirtyElement()
{
    const uint32_t bits = m_DirtyBits;
    if (bits == 0 || (!m_Primary.IsRegistered() && !m_Unmask.IsRegistered()))
        return;
    GameObject* gameObject = GetGameObject();
    // Returning here keeps the bits, so changes made while inactive are still pending for a later
    // sync.
    if ((gameObject == nullptr || !gameObject->IsActive()) && (bits & kDirtyEvenIfInactive) == 0)
        return;
    // Bits 0x3 alone (rectangle and matrix) give no rebatch, 0x403 does, and so does 0x40 (colour)
    // by itself. kDirtyEvenIfInactive alone does not.
    const bool rebatch = (bits & (kDirtyAllData & ~(kDirtyRectangle | kDirtyMatrix))) != 0 ||
                         ((bits & (kDirtyRectangle | kDirtyMatrix)) != 0 && (bits & kDirtyRebatchGeometry) != 0);
    if (m_Primary.IsRegistered())
    {
        SyncElement(m_Primary.list->GetElement(m_Primary.elementIndex), bits,
                    m_IsMask ? kCanvasElementMask : kCanvasElementNormal, false);
        if (rebatch)
            m_Primary.list->SetRebatch(true);
    }
    if (m_Unmask.IsRegistered())
    {
        SyncElement(m_Unmask.list->GetElement(m_Unmask.elementIndex), bits, kCanvasElementUnmask, true);
        if (rebatch)
            m_Unmask.list->SetRebatch(true);
    }
    // Cleared only after both records are written, since they share one set of bits.
    m_DirtyBits = 0;
}
} // namespace UI
