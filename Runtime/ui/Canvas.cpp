/*
 * Keeps UI canvases in a tree, sizes and places the root ones to fit the screen or a camera, and
 * marks what has to be batched again. A canvas added to the manager is held in one of two places:
 * in the manager's list when it has no parent canvas or overrides sorting, otherwise in its
 * parent's m_NestedCanvases. UpdateParentCanvas, CheckConsistency and RemoveFromManager move it
 * between them and have to agree on that rule. Render mode, camera and scale factor are taken from
 * the root. Transform and hierarchy messages drive the updates, and code that changes a rect
 * transform collects its changes in a mask so that one notification covers them.
 */
#include "Runtime/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/camera/Camera.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/gameobjects/TransformHierarchy.h"
#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/searches/GameObjectSearches.h"
#include "Runtime/core/tags/TagManager.h"
#include "Runtime/handheld/ScreenManager.h"
#include "Runtime/materials/Material.h"
#include "Runtime/materials/ScriptMapper.h"
#include "Runtime/materials/Shader.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/ui/CanvasManager.h"
#include "Runtime/ui/CanvasRenderer.h"
#include "Runtime/ui/RectTransform.h"

namespace UI
{
namespace
{
constexpr uint32_t kCameraReferenceMetaFlags = 0x800;
constexpr uint32_t kSortingMetaFlags = 0x1;
// Modes of AwakeFromLoad that bring the sorting layer in from stored data.
constexpr int kSortingLayerAwakeModes = kAwakeLoadedFromDisk | kAwakeInstantiated | kAwakeActivation;

// Sends a message without a payload to the object and the hierarchy below it. A null object or one
// without a transform is skipped, so callers need no check.
void BroadcastFromGameObject(GameObject* gameObject, const MessageIdentifier& message)
{
    if (gameObject == nullptr)
        return;
    if (Transform* transform = GetHierarchyTransform(*gameObject))
    {
        MessageData data;
        transform->BroadcastMessageAny(message, data);
    }
}

Transform* TransformOfCamera(Camera& camera)
{
    GameObject* gameObject = camera.GetGameObject();
    return gameObject != nullptr ? GetHierarchyTransform(*gameObject) : nullptr;
}

// The material of a built-in UI shader, made once and kept by id.
Darev::Material* DefaultMaterial(InstanceID& kept, const char* shaderName, const char* materialName)
{
    // The id is looked up on each call instead of keeping a pointer, so a material destroyed in
    // the meantime is not found and a new one is made.
    if (Darev::Material* material = DereferencePPtr<Darev::Material>(kept))
        return material;
    Shader* shader = nullptr;
    // Without a mapper the shader stays null, which leads to the same fallback as a shader that is
    // not found.
    if (ScriptMapper* mapper = GetScriptMapperPtr())
        shader = mapper->FindShader(shaderName);
    Darev::Material* material = nullptr;
    if (shader != nullptr)
    {
        material = Darev::Material::CreateMaterial(*shader, kHiddenEngineObjectFlags);
    }
    else
    {
        // Without the shader the material draws with the internal error shader.
        material = Darev::CreateMaterialObject(kAwakeInstantiated);
        // CreateMaterial takes the hide flags as an argument; on this path they are set
        // separately, so both materials end up with the same flags.
        material->SetHideFlags(kHiddenEngineObjectFlags);
    }
    material->SetName(materialName);
    // Stored last, so the next call with the same id variable finds this material and returns
    // early.
    kept = material->GetInstanceID();
    return material;
}

// The renderers of the canvas's hierarchy moved with it; below a canvas of their own they are
// that canvas's business.
void MarkRenderersMovedWithCanvas(GameObject& gameObject, Canvas& canvas)
{
    // The first call gets the canvas's own object, so renderers beside the canvas are marked too.
    // The test for another canvas applies to children only.
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (gameObject.GetComponentClassIDAtIndex(i) != CanvasRenderer::kClassID)
            continue;
        if (auto* renderer = static_cast<CanvasRenderer*>(gameObject.GetComponentAtIndex(i)))
            renderer->MarkMovedWithCanvas();
    }
    ForEachChild(gameObject, [&](GameObject& child) {
        // Any canvas component on a child ends the descent there, whether or not that canvas is
        // added to the manager.
        Canvas* own = static_cast<Canvas*>(child.QueryComponentExactClassID(Canvas::kClassID));
        if (own == nullptr || own == &canvas)
            MarkRenderersMovedWithCanvas(child, canvas);
    });
}

// Shared by all canvases and filled by DefaultMaterial on the first request. There is one id per
// shader, so the two materials do not replace each other.
InstanceID gDefaultMaterial = 0;
InstanceID gDefaultTextMaterial = 0;
} // namespace

Canvas* CanvasOf(GameObject& gameObject)
{
    return static_cast<Canvas*>(gameObject.QueryComponentExactClassID(Canvas::kClassID));
}

Canvas::Canvas(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

// A canvas destroyed without leaving the managers first (destroyed directly, at shut-down)
// leaves no pointer to itself behind.
Canvas::~Canvas()
{
    CanvasBatchBuilder::ClearMeshes(m_BatchedMeshes);
    if (CanvasManager* manager = GetCanvasManagerPtr())
    {
        manager->RemoveCanvas(*this);
        manager->ForgetCanvas(*this);
    }
    // The parent holds a plain pointer to this canvas in its list. A canvas that overrides sorting
    // is not in that list, and the erase then removes nothing.
    if (m_ParentCanvas != nullptr)
    {
        std::vector<Canvas*>& nested = m_ParentCanvas->m_NestedCanvases;
        nested.erase(std::remove(nested.begin(), nested.end(), this), nested.end());
    }
    // Nested canvases outlive this one here, and their later walks to the root would otherwise go
    // through a destroyed object.
    for (Canvas* nested : m_NestedCanvases)
        nested->m_ParentCanvas = nullptr;
}

void Canvas::RegisterClassCallbacks()
{
    // The first callback registers the two message handlers and creates the canvas manager; the
    // last one destroys the manager again.
    RegisterClassCallbacksOnce(
        kClassID, &RegisterClass,
        [] {
            RegisterMessageHandler(
                kClassID, kOnTransformChanged,
                [](Object* receiver, int, MessageData& data) {
                    // The message's integer is the mask of transform changes that
                    // OnTransformChanged tests bit by bit.
                    static_cast<Canvas*>(receiver)->OnTransformChanged(static_cast<uint32_t>(data.data));
                },
                kMessageParameterInt);
            RegisterMessageHandler(
                kClassID, kOnCanvasHierarchyChanged,
                [](Object* receiver, int, MessageData&) { static_cast<Canvas*>(receiver)->OnCanvasHierarchyChanged(); },
                kMessageParameterNone);
            CreateCanvasManager();
        },
        nullptr, [] { DestroyCanvasManager(); });
}

// The names and the order of the fields are the stored format, so changing either affects data
// already written. The scale factor and the cached sorting layer value are not stored; the latter
// is worked out again in AwakeFromLoad.
template <class TransferFunction>
void Canvas::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_RenderMode, "m_RenderMode");
    transfer.Transfer(m_Camera, "m_Camera", kCameraReferenceMetaFlags);
    transfer.Transfer(m_PlaneDistance, "m_PlaneDistance");
    transfer.Transfer(m_VaderPerfect, "m_VaderPerfect");
    transfer.Transfer(m_ReceivesEvents, "m_ReceivesEvents");
    transfer.Transfer(m_OverrideSorting, "m_OverrideSorting");
    transfer.Transfer(m_OverrideVaderPerfect, "m_OverrideVaderPerfect");
    // Pads after the run of flags, so that the sorting fields start at an aligned offset. A flag
    // added to the run belongs before this line.
    transfer.Align();
    transfer.Transfer(m_SortingLayerID, "m_SortingLayerID", kSortingMetaFlags);
    transfer.Transfer(m_SortingOrder, "m_SortingOrder", kSortingMetaFlags);
}

IMPLEMENT_OBJECT_SERIALIZE(Canvas)

Transform* Canvas::GetCanvasTransform() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? GetHierarchyTransform(*gameObject) : nullptr;
}

// A canvas requires a rect transform, but that is kept only when components are added: stored
// data may hold a canvas on a plain transform.
RectTransform* Canvas::GetRectTransform() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? RectTransformOf(*gameObject) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void Canvas::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Behaviour::AwakeFromLoad(mode);
    m_Elements.SetRebatch(true);
    m_Elements.SetHierarchyDirty(true);
    // Compared as a whole and not as a bit: the rectangle is refreshed here only for a plain awake
    // of a canvas that is already added.
    if (IsAddedToManager() && mode == kAwakeDefault)
    {
        UpdateCanvasRectTransform(true);
        BroadcastFromGameObject(GetGameObject(), kOnRectTransformDimensionsChange);
    }
    if ((mode & kSortingLayerAwakeModes) != 0)
        RecomputeCachedSortingLayerValue();
}

void Canvas::RecomputeCachedSortingLayerValue()
{
    // Caches the layer's index, not its id, narrowed to 16 bits. It has to be computed again
    // whenever the id or the order of layers changes.
    m_CachedSortingLayerValue = static_cast<int16_t>(SortingLayerIDToIndex(m_SortingLayerID));
}

void Canvas::CheckConsistency()
{
    Behaviour::CheckConsistency();
    // UpdateCanvasRectTransform divides the screen size by this factor, so zero or a negative
    // value must not remain.
    m_ScaleFactor = std::max(m_ScaleFactor, 0.001f);
    CanvasManager* manager = GetCanvasManagerPtr();
    // Brings the canvas to the right place after m_OverrideSorting was changed directly. Switched
    // on, it leaves the parent's list and joins the manager; switched off, it goes the other way.
    // When place and flag already agree, neither branch runs.
    if (m_ParentCanvas != nullptr && manager != nullptr)
    {
        std::vector<Canvas*>& nested = m_ParentCanvas->m_NestedCanvases;
        const auto position = std::find(nested.begin(), nested.end(), this);
        if (position == nested.end() && !m_OverrideSorting)
        {
            nested.push_back(this);
            m_ParentCanvas->MarkHierarchyDirty();
            manager->RemoveCanvas(*this);
        }
        else if (position != nested.end() && m_OverrideSorting)
        {
            nested.erase(position);
            m_ParentCanvas->MarkHierarchyDirty();
            manager->AddCanvas(*this);
        }
    }
    // Sorting values may have changed along with the other fields, so the manager's order is
    // renewed for overlay canvases.
    if (GetRenderMode() == kScreenSpaceOverlay && manager != nullptr)
        manager->SortCanvases();
}

void Canvas::AddToManager()
{
    // Only reported: the canvas is added all the same, and UpdateCanvasRectTransform skips the
    // sizing when there is no rect transform.
    if (GetRectTransform() == nullptr)
        LogError(FormatString("The Canvas on \"%s\" stands on a plain Transform: it needs a RectTransform, and "
                              "without one its rectangle is left as it is",
                              GetGameObject()->GetName()),
                 GetInstanceID());
    // The canvas enters as if it were a root. The broadcast that follows reaches
    // UpdateParentCanvas, which takes it out of the manager again if it finds a parent and sorting
    // is not overridden.
    GetCanvasManager().AddCanvas(*this);
    // Makes this canvas and the nested ones below resolve their parents.
    BroadcastFromGameObject(GetGameObject(), kOnCanvasHierarchyChanged);
    UpdateWorldToCanvasMatrix();
    m_Elements.SetRebatch(true);
    m_Elements.SetHierarchyDirty(true);
    // Known only after the broadcast. The parent has to rebuild its element list because a nested
    // canvas has joined it.
    if (m_ParentCanvas != nullptr)
    {
        m_ParentCanvas->m_Elements.SetRebatch(true);
        m_ParentCanvas->MarkHierarchyDirty();
    }
}

void Canvas::RemoveFromManager()
{
    CanvasManager& manager = GetCanvasManager();
    // Has to match the place chosen in UpdateParentCanvas: the manager for a root or an overriding
    // canvas, the parent's list for the others.
    if (m_ParentCanvas == nullptr || m_OverrideSorting)
    {
        manager.RemoveCanvas(*this);
    }
    else
    {
        std::vector<Canvas*>& nested = m_ParentCanvas->m_NestedCanvases;
        nested.erase(std::remove(nested.begin(), nested.end(), this), nested.end());
        m_ParentCanvas->MarkHierarchyDirty();
    }
    // Canvases below look for a parent again and, as long as this one no longer counts as added,
    // attach to the next added canvas above or become roots. In doing so they take themselves out
    // of this canvas's nested list.
    BroadcastFromGameObject(GetGameObject(), kOnCanvasHierarchyChanged);
    m_ParentCanvas = nullptr;
    DestroyBatchedMeshes();
    m_Elements.Destroy();
    // Joining again rebuilds the element list, which marks every renderer anew.
    manager.ForgetCanvas(*this);
}

void Canvas::DestroyBatchedMeshes()
{
    CanvasBatchBuilder::ClearMeshes(m_BatchedMeshes);
    m_BatchedMeshes.clear();
    SetBoundsDirtyUpwards();
}

// ---------------------------------------------------------------------------------------------
// The hierarchy of canvases

Canvas& Canvas::GetRootCanvas()
{
    // Ends at the canvas itself when it has no parent, so the result always exists. A canvas that
    // overrides sorting still keeps its parent and still leads to the same root.
    Canvas* canvas = this;
    while (canvas->m_ParentCanvas != nullptr)
        canvas = canvas->m_ParentCanvas;
    return *canvas;
}

Camera* Canvas::GetRootCamera()
{
    return GetRootCanvas().m_Camera.Get();
}

int Canvas::GetRenderMode()
{
    // Nested canvases follow the root's mode, not their own. Camera mode without a camera counts
    // as overlay, so a result of kScreenSpaceCamera promises that GetRootCamera is not null; the
    // placement code dereferences it on that ground.
    Canvas& root = GetRootCanvas();
    if (root.m_RenderMode == kScreenSpaceCamera && root.m_Camera.Get() == nullptr)
        return kScreenSpaceOverlay;
    return root.m_RenderMode;
}

bool Canvas::GetVaderPerfect()
{
    // Climbs until a canvas overrides the setting or the root is reached. For a child without an
    // override below a parent with one, the parent's value counts and the root is not asked.
    Canvas* canvas = this;
    while (canvas->m_ParentCanvas != nullptr && !canvas->m_OverrideVaderPerfect)
        canvas = canvas->m_ParentCanvas;
    return canvas->m_VaderPerfect;
}

void Canvas::SetScaleFactor(float value)
{
    // Each nested canvas passes the value one step up until the root stores it; the factors of the
    // canvases in between stay as they were.
    if (m_ParentCanvas != nullptr)
    {
        m_ParentCanvas->SetScaleFactor(value);
        return;
    }
    // An infinite factor is ignored as NaN is: it would scale the rect transform to infinity
    // and every element's vertices to NaN.
    if (std::isnan(value) || value == std::numeric_limits<float>::infinity())
        return;
    // Zero and negative values, negative infinity included, end up at the lower limit, which keeps
    // the divisor in UpdateCanvasRectTransform above zero.
    value = std::max(value, 1e-4f);
    if (value == m_ScaleFactor)
        return;
    m_ScaleFactor = value;
    // The rectangle is changed before the broadcast, so receivers that ask for the size already
    // get the new one.
    UpdateCanvasRectTransform(true);
    BroadcastFromGameObject(GetGameObject(), kOnRectTransformDimensionsChange);
}

void Canvas::SetReferencePixelsPerUnit(float value)
{
    if (m_ParentCanvas != nullptr)
    {
        GetRootCanvas().SetReferencePixelsPerUnit(value);
        return;
    }
    // NaN is ignored as SetScaleFactor ignores it: stored, it would make every later value a
    // change and reach the layouts as a size.
    if (std::isnan(value))
        return;
    value = std::max(value, 1e-4f);
    if (value == m_ReferencePixelsPerUnit)
        return;
    m_ReferencePixelsPerUnit = value;
    // The canvas's own rectangle does not depend on this value, so a notification is enough and
    // nothing is resized here.
    BroadcastFromGameObject(GetGameObject(), kOnRectTransformDimensionsChange);
}

// Sets size, scale and position of a root canvas in one of the screen modes. World-space canvases,
// nested ones and those on a plain transform keep their values, though the call is still passed on
// to the nested canvases.
void Canvas::UpdateCanvasRectTransform(bool placeInFrontOfCamera)
{
    RectTransform* rectTransform = GetRectTransform();
    if (m_RenderMode != kWorldSpace && m_ParentCanvas == nullptr && rectTransform != nullptr)
    {
        RectTransform& rect = *rectTransform;
        // With both anchors in the same corner the size delta is the size itself, and with the
        // pivot in the middle the position is that of the centre. The steps below rely on both.
        rect.SetAnchorMin(Vector2f{0.0f, 0.0f});
        rect.SetAnchorMax(Vector2f{0.0f, 0.0f});
        rect.SetPivot(Vector2f{0.5f, 0.5f});

        const int mode = GetRenderMode();
        float width = 0.0f;
        float height = 0.0f;
        float scale = m_ScaleFactor;
        if (mode == kScreenSpaceCamera)
        {
            Camera& camera = *GetRootCamera();
            const Rectf vaderRect = camera.GetVaderRect(true);
            width = vaderRect.width;
            height = vaderRect.height;
            float unitsPerVader = 1.0f;
            // A zero or NaN height cannot be divided by; one unit per vader then stays in force.
            if (height != 0.0f && !std::isnan(height))
            {
                // Finds the height visible at the plane distance: twice the orthographic size, or
                // 2 * distance * tan(fov / 2) in perspective. The long factor turns half the angle
                // from degrees into radians. A field of view of 60 at distance 100 gives 2 * 100 *
                // tan(30 degrees), about 115.5 units; divided by a height of 1080 that is about
                // 0.107 per vader.
                if (camera.GetOrthographic())
                    unitsPerVader = 2.0f * camera.GetOrthographicSize();
                else
                    unitsPerVader = static_cast<float>(
                        (2.0 * m_PlaneDistance) *
                        std::tan(static_cast<double>(camera.GetFov() * 0.5f / 360.0f * 2.0f * 3.1415927f)));
                unitsPerVader = unitsPerVader / height;
            }
            scale = unitsPerVader * m_ScaleFactor;
        }
        else if (const ScreenManager* screen = GetScreenManagerPtr())
        {
            width = static_cast<float>(screen->GetWidth());
            height = static_cast<float>(screen->GetHeight());
        }

        // Size and scale cancel each other out, so the canvas always covers the whole area. On a
        // 1920 x 1080 screen a factor of 2 gives a size of 960 x 540 at scale 2, which makes every
        // element twice as large.
        const Vector2f size{width / m_ScaleFactor, height / m_ScaleFactor};
        if (rect.GetSizeDelta() != size)
            rect.SetSizeDelta(size);
        // Collects the changes made without notification, so listeners hear of them once, after
        // all values are in place.
        uint32_t mask = 0;
        const Vector3f& localScale = rect.GetLocalScale();
        if (localScale.x != scale || localScale.y != scale || localScale.z != scale)
        {
            rect.SetLocalScaleDeferred(Vector3f(scale, scale, scale));
            mask |= kScaleChanged;
        }
        if (mode == kScreenSpaceOverlay)
        {
            // The centre of the screen, because the pivot is in the middle and the anchors are at
            // zero: (960, 540) on a 1920 x 1080 screen. It uses the unscaled size, as the position
            // is not affected by the canvas's own scale.
            rect.SetAnchoredPosition(Vector2f{width * 0.5f, height * 0.5f});
            const Quaternionf rotation = rect.GetRotation();
            // An overlay canvas is kept without rotation. The comparison is exact, so an unrotated
            // canvas sends no notification.
            if (rotation.x != 0.0f || rotation.y != 0.0f || rotation.z != 0.0f || rotation.w != 1.0f)
            {
                rect.SetRotationWithoutNotification(Quaternionf::Identity());
                mask |= kRotationChanged;
            }
        }
        else if (mode == kScreenSpaceCamera && placeInFrontOfCamera)
        {
            PlaceInFrontOfCamera(mask);
        }
        if (mask != 0)
            rect.SendTransformChanged(mask);
    }
    // The size is read again on each pass and elements are reached by index, so a list that
    // changes during a nested update does not leave an iterator dangling.
    for (size_t i = 0; i < m_NestedCanvases.size(); ++i)
        m_NestedCanvases[i]->UpdateCanvasRectTransform(true);
}

// Adds its changes to the caller's mask and sends nothing itself, so a caller can merge them with
// changes of its own.
void Canvas::PlaceInFrontOfCamera(uint32_t& mask)
{
    // Repeated here because UpdateCameraPlacement calls without any check. Past this line the
    // canvas is its own root and the root camera is not null.
    if (m_ParentCanvas != nullptr || GetRenderMode() != kScreenSpaceCamera)
        return;
    Camera& camera = *GetRootCamera();
    Transform* cameraTransform = TransformOfCamera(camera);
    Transform* canvasTransform = GetCanvasTransform();
    // A camera below the canvas would move along with it, so each placement would shift its own
    // target; such a canvas is left where it is.
    if (cameraTransform == nullptr || canvasTransform == nullptr || cameraTransform->IsChildOf(*canvasTransform))
        return;
    Transform& rect = *canvasTransform;
    Vector3f cameraPosition;
    Quaternionf cameraRotation;
    cameraTransform->GetPositionAndRotation(cameraPosition, cameraRotation);
    // The plane distance is measured along the camera's own z axis. A camera at (0, 1, 0) without
    // rotation and a distance of 100 puts the canvas at (0, 1, 100).
    const Vector3f target = cameraPosition + RotateVectorByQuat(cameraRotation, Vector3f(0.0f, 0.0f, m_PlaneDistance));
    // Only a real difference is written and marked, so a camera at rest causes no transform
    // messages.
    if (rect.GetPosition() != target)
    {
        rect.SetPositionWithoutNotification(target);
        mask |= kPositionChanged;
    }
    const Quaternionf rotation = rect.GetRotation();
    if (rotation.x != cameraRotation.x || rotation.y != cameraRotation.y || rotation.z != cameraRotation.z ||
        rotation.w != cameraRotation.w)
    {
        rect.SetRotationWithoutNotification(cameraRotation);
        mask |= kRotationChanged;
    }
}

void Canvas::UpdateCameraPlacement()
{
    uint32_t mask = 0;
    PlaceInFrontOfCamera(mask);
    // A mask other than 0 means the placement got past its null checks, so the canvas transform
    // exists here.
    if (mask != 0)
        GetCanvasTransform()->SendTransformChanged(mask);
}

void Canvas::SetBoundsDirtyUpwards()
{
    // Bounds of the canvases above may include this one, so the mark goes all the way to the root.
    for (Canvas* canvas = this; canvas != nullptr; canvas = canvas->m_ParentCanvas)
        canvas->m_BoundsDirty = true;
}

// Finds the canvas this one now belongs to and moves it from its old place to the new one. It runs
// when a transform gets a new parent and when a canvas above is added or removed.
void Canvas::UpdateParentCanvas()
{
    // The nearest added canvas above: canvases not added are looked through.
    Canvas* found = nullptr;
    Transform* own = GetCanvasTransform();
    // The search begins one level up, as it would otherwise come upon this canvas itself.
    Transform* transform = own != nullptr ? own->GetParent() : nullptr;
    while (transform != nullptr && found == nullptr)
    {
        GameObject* gameObject = transform->GetGameObject();
        if (gameObject == nullptr)
            break;
        Canvas* candidate = static_cast<Canvas*>(FindComponentInParents(*gameObject, kClassID));
        if (candidate == nullptr)
            break;
        if (candidate->IsAddedToManager())
        {
            found = candidate;
            break;
        }
        GameObject* candidateObject = candidate->GetGameObject();
        Transform* candidateTransform = candidateObject != nullptr ? GetHierarchyTransform(*candidateObject) : nullptr;
        // Continues above the canvas that was passed over, so that it is not found a second time
        // and the loop moves towards the root.
        transform = candidateTransform != nullptr ? candidateTransform->GetParent() : nullptr;
    }
    if (found == m_ParentCanvas)
        return;

    // Marks the old chain while m_ParentCanvas still points at it; the new chain is marked next,
    // as both gain or lose this canvas's bounds.
    SetBoundsDirtyUpwards();
    if (found != nullptr)
        found->SetBoundsDirtyUpwards();

    CanvasManager& manager = GetCanvasManager();
    // Leaving goes by the old parent and joining, further down, by the new one. A root that moves
    // below an added canvas leaves the manager and enters that canvas's list; an overriding canvas
    // leaves the manager and joins it again.
    if (m_ParentCanvas == nullptr || m_OverrideSorting)
    {
        manager.RemoveCanvas(*this);
    }
    else
    {
        std::vector<Canvas*>& nested = m_ParentCanvas->m_NestedCanvases;
        nested.erase(std::remove(nested.begin(), nested.end(), this), nested.end());
        m_ParentCanvas->MarkHierarchyDirty();
    }
    if (found == nullptr || m_OverrideSorting)
    {
        manager.AddCanvas(*this);
    }
    else
    {
        found->m_NestedCanvases.push_back(this);
        found->MarkHierarchyDirty();
    }
    // Set last, because the steps above need the old parent. An overriding canvas gets its parent
    // here too, although it is not in the parent's list.
    m_ParentCanvas = found;
}

void Canvas::UpdateWorldToCanvasMatrix()
{
    // Uses the transform as it is at the moment of the call, so it has to run again after each
    // move of the canvas.
    if (Transform* transform = GetCanvasTransform())
        m_Elements.SetWorldToCanvasMatrix(transform->GetWorldToLocalMatrix());
}

void Canvas::OnTransformChanged(uint32_t mask)
{
    // A canvas that is not added has no place to update; AddToManager resolves the parent and the
    // matrix when it joins.
    if (!IsAddedToManager())
        return;
    // The parent is resolved before the sibling test, so a message carrying both bits marks the
    // new parent's hierarchy and not the old one's.
    if (mask & kParentChanged)
        UpdateParentCanvas();
    if ((mask & kSiblingOrderChanged) && m_ParentCanvas != nullptr)
        m_ParentCanvas->MarkHierarchyDirty();
    // Runs for every kind of change, since the mask is not examined any further.
    if (GameObject* gameObject = GetGameObject())
        MarkRenderersMovedWithCanvas(*gameObject, *this);
    UpdateWorldToCanvasMatrix();
}

void Canvas::OnCanvasHierarchyChanged()
{
    // The broadcast also reaches canvases that are not added; they must not enter a parent's list
    // or the manager.
    if (IsAddedToManager())
        UpdateParentCanvas();
}

// ---------------------------------------------------------------------------------------------
// Default materials

Darev::Material* Canvas::GetDefaultCanvasMaterial()
{
    // May be called repeatedly: the material is made on the first request and afterwards found by
    // its id.
    return DefaultMaterial(gDefaultMaterial, "UI/Default", "Default UI Material");
}

Darev::Material* Canvas::GetDefaultCanvasTextMaterial()
{
    return DefaultMaterial(gDefaultTextMaterial, "UI/Default Font", "Default Text Material");
}
} // namespace UI
