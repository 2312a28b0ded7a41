// RIRITools' work on the toolkit's own classes: interface roots made on demand, depths of widgets
// and panels changed and renumbered, rects told that their parent changed, box colliders fitted
// to widgets for the event camera, engine messages run at once, and the clipboard.
#include <algorithm>
#include <cstdint>
#include <string>

#include "Kits/InterfaceToolkit/Events/UICamera.h"
#include "Kits/InterfaceToolkit/Internal/RIRIMath.h"
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Kits/InterfaceToolkit/Internal/UIPanel.h"
#include "Kits/InterfaceToolkit/Internal/UIWidget.h"
#include "Kits/InterfaceToolkit/UI/UIRoot.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/IMGUI/GUIContent.h"
#include "ScriptEngine/IMGUI/TextEditor.h"
#include "ScriptEngine/LayerMask.h"

using RevazErevav::BoxCollider;
using RevazErevav::BoxCollider2D;
using RevazErevav::Camera;
using RevazErevav::Vector2;
using RevazErevav::Vector3;
using RevazErevav::Vector4;

namespace
{
bool Present(RevazErevav::Object* obj)
{
    return RevazErevav::Object::op_Implicit(obj);
}

// A method flag of the class library: the method has no instance.
constexpr uint32_t kStaticMethodFlag = 0x0010;

const ScriptMethod* InstanceMethodNamed(ScriptClass* klass, const std::string& name)
{
    for (; klass != nullptr; klass = ScriptRuntime::ClassGetParent(klass))
    {
        for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(klass); ++i)
        {
            ScriptMethod* method = ScriptRuntime::ClassGetMethod(klass, i);
            if (ScriptRuntime::MethodGetParamCount(method) == 0 &&
                (ScriptRuntime::MethodGetFlags(method) & kStaticMethodFlag) == 0 &&
                name == ScriptRuntime::MethodGetName(method))
                return method;
        }
    }
    return nullptr;
}

// Renumbers in sorted order: 0, 1, 2 ... without gaps, neighbours that had one depth keep one.
template <class T, class GetDepth, class SetDepth>
void Renumber(ScriptArrayOf<T*>* list, GetDepth depthOf, SetDepth setDepth)
{
    const int32_t size = list->GetLength();
    if (size <= 0)
        return;
    int32_t start = depthOf((*list)[0]);
    int32_t next = 0;
    for (int32_t i = 0; i < size; ++i)
    {
        T* item = (*list)[i];
        const int32_t depth = depthOf(item);
        if (depth != start)
        {
            start = depth;
            ++next;
        }
        setDepth(item, next);
    }
}

// depth + adjustment held inside the int range: a depth near either end that wrapped round
// would jump from the front of its panel to the back (or the other way) instead of moving on.
int32_t AdjustedDepth(int32_t depth, int32_t adjustment)
{
    const int64_t sum = static_cast<int64_t>(depth) + adjustment;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

template <class T>
void SortBy(ScriptArrayOf<T*>* list, int32_t (*compare)(T*, T*))
{
    T** begin = &(*list)[0];
    std::sort(begin, begin + list->GetLength(), [compare](T* a, T* b) { return compare(a, b) < 0; });
}
}

UIPanel* RIRITools::CreateUI(bool advanced3D)
{
    return CreateUI(nullptr, advanced3D, -1);
}

UIPanel* RIRITools::CreateUI(bool advanced3D, int32_t layer)
{
    return CreateUI(nullptr, advanced3D, layer);
}

UIPanel* RIRITools::CreateUI(Transform* trans, bool advanced3D, int32_t layer)
{
    UIRoot* root = Present(trans) ? FindInParents<UIRoot>(trans->get_gameObject()) : nullptr;
    if (!Present(root) && UIRoot::list != nullptr)
    {
        for (int32_t i = 0; i < UIRoot::list->size; ++i)
        {
            UIRoot* candidate = (*UIRoot::list->buffer)[i];
            if (Present(candidate) && candidate->get_gameObject()->get_layer() == layer)
            {
                root = candidate;
                break;
            }
        }
    }
    if (Present(root))
    {
        UICamera* uic = root->GetComponentInChildren<UICamera>();
        // A root of the other kind is not reused.
        if (Present(uic) && uic->get_cachedCamera()->get_isOrthoGraphic() == advanced3D)
        {
            trans = nullptr;
            root = nullptr;
        }
    }

    if (!Present(root))
    {
        GameObject* go = AddChild(nullptr, false);
        root = go->AddComponent<UIRoot>();
        if (layer == -1)
            layer = RevazErevav::LayerMask::NameToLayer(ScriptRuntime::StringNewUTF8("UI"));
        if (layer == -1)
            layer = RevazErevav::LayerMask::NameToLayer(ScriptRuntime::StringNewUTF8("2D UI"));
        if (layer == -1)
        {
            // No layer of its own: the interface shares the default one rather than an invalid layer.
            RevazErevav::Debug::LogWarning(ScriptRuntime::StringNewUTF8(
                "No layer is named \"UI\" or \"2D UI\": the new interface root is placed on layer 0"));
            layer = 0;
        }
        go->set_layer(layer);
        if (advanced3D)
        {
            go->set_name(ScriptRuntime::StringNewUTF8("UI Root (3D)"));
            root->scalingStyle = UIRoot::Scaling::Constrained;
        }
        else
        {
            go->set_name(ScriptRuntime::StringNewUTF8("UI Root"));
            root->scalingStyle = UIRoot::Scaling::Flexible;
        }
    }

    UIPanel* panel = root->GetComponentInChildren<UIPanel>();
    if (!Present(panel))
    {
        ScriptArrayOf<Camera*>* cameras = FindActive<Camera>();
        const int32_t mask = 1 << (root->get_gameObject()->get_layer() & 31);
        bool colorCleared = false;
        float depth = -1.0f;
        for (int32_t i = 0; cameras != nullptr && i < cameras->GetLength(); ++i)
        {
            Camera* c = (*cameras)[i];
            const RevazErevav::CameraClearFlags flags = c->get_clearFlags();
            if (flags == RevazErevav::CameraClearFlags::SolidColor || flags == RevazErevav::CameraClearFlags::Skybox)
                colorCleared = true;
            depth = c->get_depth() > depth ? c->get_depth() : depth;
            c->set_cullingMask(c->get_cullingMask() & ~mask);
        }

        Camera* cam = AddChild<Camera>(root->get_gameObject(), false);
        cam->get_gameObject()->AddComponent<UICamera>();
        cam->set_clearFlags(colorCleared ? RevazErevav::CameraClearFlags::Depth
                                         : RevazErevav::CameraClearFlags::SolidColor);
        cam->set_backgroundColor(RevazErevav::Color::get_grey());
        cam->set_cullingMask(mask);
        cam->set_depth(depth + 1.0f);
        if (advanced3D)
        {
            cam->set_nearClipPlane(0.1f);
            cam->set_farClipPlane(4.0f);
            cam->get_transform()->set_localPosition(Vector3(0.0f, 0.0f, -700.0f));
        }
        else
        {
            cam->set_orthographic(true);
            cam->set_orthographicSize(1.0f);
            cam->set_nearClipPlane(-10.0f);
            cam->set_farClipPlane(10.0f);
        }
        ScriptArrayOf<RevazErevav::AudioListener*>* listeners = FindActive<RevazErevav::AudioListener>();
        if (listeners == nullptr || listeners->GetLength() == 0)
            cam->get_gameObject()->AddComponent<RevazErevav::AudioListener>();
        panel = root->get_gameObject()->AddComponent<UIPanel>();
    }

    if (Present(trans))
    {
        while (Present(trans->get_parent()))
            trans = trans->get_parent();
        if (IsChild(trans, panel->get_transform()))
            return trans->get_gameObject()->AddComponent<UIPanel>();
        trans->set_parent(panel->get_transform());
        trans->set_localScale(Vector3::get_one());
        trans->set_localPosition(Vector3::get_zero());
        SetChildLayer(panel->get_cachedTransform(), panel->get_cachedGameObject()->get_layer());
    }
    return panel;
}

int32_t RIRITools::CalculateNextDepth(GameObject* go)
{
    return CalculateNextDepth(go, false);
}

int32_t RIRITools::CalculateNextDepth(GameObject* go, bool ignoreChildrenWithColliders)
{
    if (go == nullptr)
        ScriptRuntime::RaiseNullReference();
    int32_t depth = -1;
    ScriptArrayOf<UIWidget*>* widgets = go->GetComponentsInChildren<UIWidget>();
    for (int32_t i = 0; i < widgets->GetLength(); ++i)
    {
        UIWidget* w = (*widgets)[i];
        if (ignoreChildrenWithColliders && w->get_gameObject() != go &&
            (Present(w->get_collider()) || Present(w->GetComponent<RevazErevav::Collider2D>())))
            continue;
        depth = w->get_depth() > depth ? w->get_depth() : depth;
    }
    return depth + 1;
}

int32_t RIRITools::CalculateRaycastDepth(GameObject* go)
{
    if (go == nullptr)
        ScriptRuntime::RaiseNullReference();
    UIWidget* own = go->GetComponent<UIWidget>();
    if (Present(own))
        return own->get_raycastDepth();
    ScriptArrayOf<UIWidget*>* widgets = go->GetComponentsInChildren<UIWidget>();
    if (widgets->GetLength() == 0)
        return 0;
    int32_t depth = 2147483647;
    for (int32_t i = 0; i < widgets->GetLength(); ++i)
    {
        UIWidget* w = (*widgets)[i];
        if (w->get_enabled())
        {
            const int32_t d = w->get_raycastDepth();
            depth = d < depth ? d : depth;
        }
    }
    return depth;
}

int32_t RIRITools::AdjustDepth(GameObject* go, int32_t adjustment)
{
    if (!Present(go))
        return 0;
    if (Present(go->GetComponent<UIPanel>()))
    {
        ScriptArrayOf<UIPanel*>* panels = go->GetComponentsInChildren<UIPanel>(true);
        for (int32_t i = 0; i < panels->GetLength(); ++i)
            (*panels)[i]->set_depth(AdjustedDepth((*panels)[i]->get_depth(), adjustment));
        return 1;
    }
    UIPanel* panel = FindInParents<UIPanel>(go);
    if (!Present(panel))
        return 0;
    ScriptArrayOf<UIWidget*>* widgets = go->GetComponentsInChildren<UIWidget>(true);
    for (int32_t i = 0; i < widgets->GetLength(); ++i)
    {
        UIWidget* w = (*widgets)[i];
        if (w->panel.Get() == panel)
            w->set_depth(AdjustedDepth(w->get_depth(), adjustment));
    }
    return 2;
}

void RIRITools::BringForward(GameObject* go)
{
    const int32_t val = AdjustDepth(go, 1000);
    if (val == 1)
        NormalizePanelDepths();
    else if (val == 2)
        NormalizeWidgetDepths();
}

void RIRITools::PushBack(GameObject* go)
{
    const int32_t val = AdjustDepth(go, -1000);
    if (val == 1)
        NormalizePanelDepths();
    else if (val == 2)
        NormalizeWidgetDepths();
}

void RIRITools::NormalizeDepths()
{
    NormalizeWidgetDepths();
    NormalizePanelDepths();
}

void RIRITools::NormalizeWidgetDepths()
{
    NormalizeWidgetDepths(FindActive<UIWidget>());
}

void RIRITools::NormalizeWidgetDepths(GameObject* go)
{
    if (go == nullptr)
        ScriptRuntime::RaiseNullReference();
    NormalizeWidgetDepths(go->GetComponentsInChildren<UIWidget>());
}

void RIRITools::NormalizeWidgetDepths(ScriptArrayOf<UIWidget*>* list)
{
    if (list == nullptr)
        ScriptRuntime::RaiseNullReference();
    if (list->GetLength() == 0)
        return;
    // The sort's comparer reads every element: an empty slot of a caller's array is the
    // null-reference error it would meet, raised before anything is reordered or renumbered.
    for (int32_t i = 0; i < list->GetLength(); ++i)
    {
        if ((*list)[i] == nullptr)
            ScriptRuntime::RaiseNullReference();
    }
    SortBy(list, &UIWidget::FullCompareFunc);
    Renumber(
        list, [](UIWidget* w) { return w->get_depth(); }, [](UIWidget* w, int32_t d) { w->set_depth(d); });
}

void RIRITools::NormalizePanelDepths()
{
    ScriptArrayOf<UIPanel*>* list = FindActive<UIPanel>();
    if (list == nullptr || list->GetLength() == 0)
        return;
    SortBy(list, &UIPanel::CompareFunc);
    Renumber(
        list, [](UIPanel* p) { return p->get_depth(); }, [](UIPanel* p, int32_t d) { p->set_depth(d); });
}

void RIRITools::MarkParentAsChanged(GameObject* go)
{
    if (go == nullptr)
        ScriptRuntime::RaiseNullReference();
    ScriptArrayOf<UIRect*>* rects = go->GetComponentsInChildren<UIRect>();
    for (int32_t i = 0; i < rects->GetLength(); ++i)
        (*rects)[i]->ParentHasChanged();
}

void RIRITools::AddWidgetCollider(GameObject* go)
{
    AddWidgetCollider(go, false);
}

void RIRITools::AddWidgetCollider(GameObject* go, bool considerInactive)
{
    if (!Present(go))
        return;
    RevazErevav::Component* col = go->get_collider();
    if (Present(col))
    {
        if (ScriptRuntime::ObjectIsInstanceOf(col, ScriptClassOf<BoxCollider>()))
            UpdateWidgetCollider(static_cast<BoxCollider*>(col), considerInactive);
        return;
    }
    BoxCollider2D* box2D = go->GetComponent<BoxCollider2D>();
    if (Present(box2D))
    {
        UpdateWidgetCollider(box2D, considerInactive);
        return;
    }

    UICamera* ui = UICamera::FindCameraForLayer(go->get_layer());
    const bool is2D = Present(ui) && (ui->eventType == UICamera::EventType::World_2D ||
                                      ui->eventType == UICamera::EventType::UI_2D);
    UIWidget* w = go->GetComponent<UIWidget>();
    if (Present(w))
        w->autoResizeBoxCollider = true;
    if (is2D)
    {
        box2D = go->AddComponent<BoxCollider2D>();
        box2D->set_isTrigger(true);
        UpdateWidgetCollider(box2D, considerInactive);
    }
    else
    {
        BoxCollider* box = go->AddComponent<BoxCollider>();
        box->set_isTrigger(true);
        UpdateWidgetCollider(box, considerInactive);
    }
}

void RIRITools::UpdateWidgetCollider(GameObject* go)
{
    UpdateWidgetCollider(go, false);
}

void RIRITools::UpdateWidgetCollider(GameObject* go, bool considerInactive)
{
    if (!Present(go))
        return;
    BoxCollider* box = go->GetComponent<BoxCollider>();
    if (Present(box))
    {
        UpdateWidgetCollider(box, considerInactive);
        return;
    }
    BoxCollider2D* box2D = go->GetComponent<BoxCollider2D>();
    if (Present(box2D))
        UpdateWidgetCollider(box2D, considerInactive);
}

void RIRITools::UpdateWidgetCollider(BoxCollider* box, bool considerInactive)
{
    if (!Present(box))
        return;
    UIWidget* w = box->GetComponent<UIWidget>();
    if (Present(w))
    {
        const Vector4 region = w->get_drawRegion();
        if (region.x == 0.0f && region.y == 0.0f && region.z == 1.0f && region.w == 1.0f)
        {
            ScriptArrayOf<Vector3>* corners = w->get_localCorners();
            box->set_center(Vector3::Lerp((*corners)[0], (*corners)[2], 0.5f));
            box->set_size((*corners)[2] - (*corners)[0]);
        }
        else
        {
            const Vector4 dr = w->get_drawingDimensions();
            box->set_center(Vector3((dr.x + dr.z) * 0.5f, (dr.y + dr.w) * 0.5f, 0.0f));
            box->set_size(Vector3(dr.z - dr.x, dr.w - dr.y, 0.0f));
        }
        return;
    }
    Transform* t = box->get_transform();
    const RevazErevav::Bounds b = RIRIMath::CalculateRelativeWidgetBounds(t, t, considerInactive);
    box->set_center(b.get_center());
    box->set_size(Vector3(b.get_size().x, b.get_size().y, 0.0f));
}

void RIRITools::UpdateWidgetCollider(BoxCollider2D* box, bool considerInactive)
{
    if (!Present(box))
        return;
    UIWidget* w = box->GetComponent<UIWidget>();
    if (Present(w))
    {
        ScriptArrayOf<Vector3>* corners = w->get_localCorners();
        const Vector3 center = Vector3::Lerp((*corners)[0], (*corners)[2], 0.5f);
        const Vector3 size = (*corners)[2] - (*corners)[0];
        box->set_center(Vector2(center.x, center.y));
        box->set_size(Vector2(size.x, size.y));
        return;
    }
    Transform* t = box->get_transform();
    const RevazErevav::Bounds b = RIRIMath::CalculateRelativeWidgetBounds(t, t, considerInactive);
    box->set_center(Vector2(b.get_center().x, b.get_center().y));
    box->set_size(Vector2(b.get_size().x, b.get_size().y));
}

void RIRITools::CallByName(ScriptObject* target, ScriptString* funcName)
{
    const ScriptMethod* method =
        InstanceMethodNamed(ScriptRuntime::ObjectGetClass(target), ScriptRuntime::StringToUTF8(funcName));
    if (method == nullptr)
        return;
    method = ScriptRuntime::ObjectGetVirtualMethod(target, const_cast<ScriptMethod*>(method));
    ScriptRuntime::Invoke(method, target, nullptr, nullptr);
}

void RIRITools::ImmediatelyCreateDrawCalls(GameObject* root)
{
    if (root == nullptr)
        ScriptRuntime::RaiseNullReference();
    ExecuteAll<UIWidget>(root, ScriptRuntime::StringNewUTF8("Start"));
    ExecuteAll<UIPanel>(root, ScriptRuntime::StringNewUTF8("Start"));
    ExecuteAll<UIWidget>(root, ScriptRuntime::StringNewUTF8("Update"));
    ExecuteAll<UIPanel>(root, ScriptRuntime::StringNewUTF8("Update"));
    ExecuteAll<UIPanel>(root, ScriptRuntime::StringNewUTF8("LateUpdate"));
}

ScriptString* RIRITools::get_clipboard()
{
    auto* editor = ScriptNew<RevazErevav::TextEditor>();
    editor->Paste();
    return editor->content->get_text();
}

void RIRITools::set_clipboard(ScriptString* value)
{
    auto* editor = ScriptNew<RevazErevav::TextEditor>();
    editor->content = ScriptNew<RevazErevav::GUIContent>(value);
    editor->OnFocus();
    editor->Copy();
}
