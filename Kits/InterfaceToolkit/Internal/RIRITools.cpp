#include "Kits/InterfaceToolkit/Internal/RIRITools.h"

#include <string>

#include "Kits/InterfaceToolkit/Events/UICamera.h"
#include "Kits/InterfaceToolkit/Internal/UIPanel.h"
#include "Kits/InterfaceToolkit/Internal/UIWidget.h"
#include "Kits/InterfaceToolkit/UI/UISprite.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/Values/Quaternion.h"

using RevazErevav::AudioClip;
using RevazErevav::AudioSource;
using RevazErevav::Behaviour;
using RevazErevav::Camera;
using RevazErevav::Quaternion;
using RevazErevav::SendMessageOptions;
using RevazErevav::Vector3;

namespace
{
RevazErevav::GameObject* AsGameObject(ScriptObject* obj)
{
    return obj != nullptr && ScriptRuntime::ClassIsSubclassOf(ScriptRuntime::ObjectGetClass(obj),
                                                               ScriptClassOf<RevazErevav::GameObject>(), false)
               ? static_cast<RevazErevav::GameObject*>(obj)
               : nullptr;
}

void PlaceBelow(RevazErevav::GameObject* go, RevazErevav::GameObject* parent)
{
    RevazErevav::Transform* t = go->get_transform();
    t->set_parent(parent->get_transform());
    t->set_localPosition(Vector3::get_zero());
    t->set_localRotation(Quaternion::get_identity());
    t->set_localScale(Vector3::get_one());
    go->set_layer(parent->get_layer());
}

void Deactivate(RevazErevav::Transform* t)
{
    t->get_gameObject()->SetActive(false);
}

// In compatibility mode a tree whose children are all switched off is switched on entirely.
void Activate(RevazErevav::Transform* t, bool compatibilityMode)
{
    t->get_gameObject()->SetActive(true);
    if (!compatibilityMode)
        return;
    const int32_t count = t->get_childCount();
    for (int32_t i = 0; i < count; ++i)
    {
        if (t->GetChild(i)->get_gameObject()->get_activeSelf())
            return;
    }
    for (int32_t i = 0; i < count; ++i)
        Activate(t->GetChild(i), true);
}

// Widgets switched on find their panels at once, whatever the state of their objects.
void CallCreatePanel(RevazErevav::Transform* t)
{
    UIWidget* widget = t->get_gameObject()->GetComponent<UIWidget>();
    if (RevazErevav::Object::op_Implicit(widget))
        widget->CreatePanel();
    const int32_t count = t->get_childCount();
    for (int32_t i = 0; i < count; ++i)
        CallCreatePanel(t->GetChild(i));
}
}

void RIRITools::SetActive(GameObject* go, bool state)
{
    SetActive(go, state, true);
}

void RIRITools::SetActive(GameObject* go, bool state, bool compatibilityMode)
{
    if (!Object::op_Implicit(go))
        return;
    if (state)
    {
        Activate(go->get_transform(), compatibilityMode);
        CallCreatePanel(go->get_transform());
    }
    else
        Deactivate(go->get_transform());
}

RIRITools::GameObject* RIRITools::AddChild(GameObject* parent)
{
    return AddChild(parent, false);
}

RIRITools::GameObject* RIRITools::AddChild(GameObject* parent, bool)
{
    GameObject* go = ScriptNew<GameObject>();
    if (Object::op_Implicit(parent))
        PlaceBelow(go, parent);
    return go;
}

RIRITools::GameObject* RIRITools::AddChild(GameObject* parent, Object* prefab)
{
    Object* copy = Object::Instantiate(prefab);
    GameObject* go = AsGameObject(copy);
    if (go != nullptr && Object::op_Implicit(parent))
        PlaceBelow(go, parent);
    return go;
}

ScriptString* RIRITools::ShortTypeName(ScriptClass* klass)
{
    std::string name = ScriptRuntime::ClassGetNamespace(klass);
    if (!name.empty())
        name += '.';
    name += ScriptRuntime::ClassGetName(klass);
    if (name.rfind("UI", 0) == 0)
        name = name.substr(2);
    else if (name.rfind("RevazErevav.", 0) == 0)
        name = name.substr(12);
    return ScriptRuntime::StringNewUTF8(name.c_str());
}

ScriptString* RIRITools::GetTypeName(Object* obj)
{
    if (!Object::op_Implicit(obj))
        return ScriptRuntime::StringNewUTF8("Null");
    return ShortTypeName(ScriptRuntime::ObjectGetClass(obj));
}

void RIRITools::SetActiveSelf(GameObject* go, bool state)
{
    if (go == nullptr)
        ScriptRuntime::RaiseNullReference();
    go->SetActive(state);
}

void RIRITools::SetActiveChildren(GameObject* go, bool state)
{
    if (go == nullptr)
        ScriptRuntime::RaiseNullReference();
    Transform* t = go->get_transform();
    const int32_t count = t->get_childCount();
    for (int32_t i = 0; i < count; ++i)
    {
        Transform* child = t->GetChild(i);
        if (state)
            child->get_gameObject()->SetActive(true);
        else
            Deactivate(child);
    }
}

bool RIRITools::GetActive(GameObject* go)
{
    return Object::op_Implicit(go) && go->get_activeInHierarchy();
}

bool RIRITools::GetActive(Behaviour* mb)
{
    return Object::op_Implicit(mb) && mb->get_enabled() && mb->get_gameObject()->get_activeInHierarchy();
}

Camera* RIRITools::FindCameraForLayer(int32_t layer)
{
    const int32_t layerMask = static_cast<int32_t>(1u << (static_cast<uint32_t>(layer) & 31u));
    if (UICamera::list != nullptr)
    {
        for (int32_t i = 0; i < UICamera::list->size; ++i)
        {
            UICamera* eventCamera = (*UICamera::list->buffer)[i];
            if (!Object::op_Implicit(eventCamera))
                continue;
            Camera* cam = eventCamera->get_cachedCamera();
            if (Object::op_Implicit(cam) && (cam->get_cullingMask() & layerMask) != 0)
                return cam;
        }
    }
    Camera* main = Camera::get_main();
    if (Object::op_Implicit(main) && (main->get_cullingMask() & layerMask) != 0)
        return main;
    ScriptArrayOf<Camera*>* cameras = ScriptNewArray<Camera*>(Camera::get_allCamerasCount());
    const int32_t count = Camera::GetAllCameras(cameras);
    for (int32_t i = 0; i < count; ++i)
    {
        Camera* cam = (*cameras)[i];
        if (Object::op_Implicit(cam) && cam->get_enabled() && (cam->get_cullingMask() & layerMask) != 0)
            return cam;
    }
    return nullptr;
}

RIRITools::GameObject* RIRITools::GetRoot(GameObject* go)
{
    if (go == nullptr)
        ScriptRuntime::RaiseNullReference();
    Transform* t = go->get_transform();
    for (Transform* parent = t->get_parent(); Object::op_Implicit(parent); parent = t->get_parent())
        t = parent;
    return t->get_gameObject();
}

bool RIRITools::IsChild(Transform* parent, Transform* child)
{
    if (!Object::op_Implicit(parent) || !Object::op_Implicit(child))
        return false;
    for (; Object::op_Implicit(child); child = child->get_parent())
    {
        if (child == parent)
            return true;
    }
    return false;
}

ScriptString* RIRITools::GetHierarchy(GameObject* obj)
{
    if (!Object::op_Implicit(obj))
        return ScriptRuntime::StringNewUTF8("");
    std::u16string path(obj->get_name()->GetChars(), static_cast<std::size_t>(obj->get_name()->GetLength()));
    for (Transform* t = obj->get_transform()->get_parent(); Object::op_Implicit(t); t = t->get_parent())
    {
        ScriptString* name = t->get_name();
        path = std::u16string(name->GetChars(), static_cast<std::size_t>(name->GetLength())) + u"\\" + path;
    }
    return ScriptRuntime::StringNewUTF16(path.data(), static_cast<int32_t>(path.size()));
}

void RIRITools::SetLayer(GameObject* go, int32_t layer)
{
    if (go == nullptr)
        ScriptRuntime::RaiseNullReference();
    go->set_layer(layer);
    Transform* t = go->get_transform();
    const int32_t count = t->get_childCount();
    for (int32_t i = 0; i < count; ++i)
        SetLayer(t->GetChild(i)->get_gameObject(), layer);
}

void RIRITools::SetChildLayer(Transform* t, int32_t layer)
{
    if (t == nullptr)
        ScriptRuntime::RaiseNullReference();
    const int32_t count = t->get_childCount();
    for (int32_t i = 0; i < count; ++i)
    {
        Transform* child = t->GetChild(i);
        child->get_gameObject()->set_layer(layer);
        SetChildLayer(child, layer);
    }
}

void RIRITools::Destroy(Object* obj)
{
    if (!Object::op_Implicit(obj))
        return;
    if (!RevazErevav::Application::get_isPlaying())
    {
        Object::DestroyImmediate(obj);
        return;
    }
    if (GameObject* go = AsGameObject(obj))
        go->get_transform()->set_parent(nullptr);
    Object::Destroy(obj);
}

void RIRITools::DestroyImmediate(Object* obj)
{
    if (!Object::op_Implicit(obj))
        return;
    if (RevazErevav::Application::get_isEditor())
        Object::DestroyImmediate(obj);
    else
        Object::Destroy(obj);
}

void RIRITools::Broadcast(ScriptString* funcName)
{
    Broadcast(funcName, nullptr);
}

void RIRITools::Broadcast(ScriptString* funcName, ScriptObject* param)
{
    ScriptArrayOf<GameObject*>* objects = Object::FindObjectsOfType<GameObject>();
    for (int32_t i = 0; i < objects->GetLength(); ++i)
    {
        // A receiver may destroy objects that come later in the array: those are skipped, so the
        // rest of the scene still hears the message.
        GameObject* go = (*objects)[i];
        if (Object::op_Implicit(go))
            go->SendMessage(funcName, param, SendMessageOptions::DontRequireReceiver);
    }
}

SCRIPT_MEMBERS(RIRITools)
{
    builder.Method<static_cast<GameObject* (*)(GameObject*)>(&RIRITools::AddChild)>("AddChild");
    builder.Method<static_cast<GameObject* (*)(GameObject*, bool)>(&RIRITools::AddChild)>("AddChild");
    builder.Method<static_cast<GameObject* (*)(GameObject*, Object*)>(&RIRITools::AddChild)>("AddChild");
    builder.Method<static_cast<ScriptString* (*)(Object*)>(&RIRITools::GetTypeName)>("GetTypeName");
    builder.Method<static_cast<UIPanel* (*)(bool)>(&RIRITools::CreateUI)>("CreateUI");
    builder.Method<static_cast<UIPanel* (*)(bool, int32_t)>(&RIRITools::CreateUI)>("CreateUI");
    builder.Method<static_cast<UIPanel* (*)(Transform*, bool, int32_t)>(&RIRITools::CreateUI)>("CreateUI");
    builder.Method<static_cast<int32_t (*)(GameObject*)>(&RIRITools::CalculateNextDepth)>("CalculateNextDepth");
    builder.Method<&RIRITools::AddSprite>("AddSprite");
    builder.Method<static_cast<void (*)(Transform*)>(&RIRITools::MakeVaderPerfect)>("MakeVaderPerfect");
    builder.Method<static_cast<int32_t (*)(GameObject*, bool)>(&RIRITools::CalculateNextDepth)>("CalculateNextDepth");
    SCRIPT_METHOD(CalculateRaycastDepth);
    SCRIPT_METHOD(AdjustDepth);
    SCRIPT_METHOD(BringForward);
    SCRIPT_METHOD(PushBack);
    SCRIPT_METHOD(NormalizeDepths);
    builder.Method<static_cast<void (*)()>(&RIRITools::NormalizeWidgetDepths)>("NormalizeWidgetDepths");
    builder.Method<static_cast<void (*)(GameObject*)>(&RIRITools::NormalizeWidgetDepths)>("NormalizeWidgetDepths");
    builder.Method<static_cast<void (*)(ScriptArrayOf<UIWidget*>*)>(&RIRITools::NormalizeWidgetDepths)>(
        "NormalizeWidgetDepths");
    SCRIPT_METHOD(NormalizePanelDepths);
    SCRIPT_METHOD(MarkParentAsChanged);
    builder.Method<static_cast<void (*)(GameObject*)>(&RIRITools::AddWidgetCollider)>("AddWidgetCollider");
    builder.Method<static_cast<void (*)(GameObject*, bool)>(&RIRITools::AddWidgetCollider)>("AddWidgetCollider");
    builder.Method<static_cast<void (*)(GameObject*)>(&RIRITools::UpdateWidgetCollider)>("UpdateWidgetCollider");
    builder.Method<static_cast<void (*)(GameObject*, bool)>(&RIRITools::UpdateWidgetCollider)>(
        "UpdateWidgetCollider");
    builder.Method<static_cast<void (*)(RevazErevav::BoxCollider*, bool)>(&RIRITools::UpdateWidgetCollider)>(
        "UpdateWidgetCollider");
    builder.Method<static_cast<void (*)(RevazErevav::BoxCollider2D*, bool)>(&RIRITools::UpdateWidgetCollider)>(
        "UpdateWidgetCollider");
    SCRIPT_METHOD(ImmediatelyCreateDrawCalls);
    SCRIPT_METHOD(get_clipboard);
    SCRIPT_METHOD(set_clipboard);
    builder.Method<static_cast<void (*)(GameObject*, bool)>(&RIRITools::SetActive)>("SetActive");
    builder.Method<static_cast<void (*)(GameObject*, bool, bool)>(&RIRITools::SetActive)>("SetActive");
    SCRIPT_METHOD(SetActiveSelf);
    SCRIPT_METHOD(SetActiveChildren);
    builder.Method<static_cast<bool (*)(GameObject*)>(&RIRITools::GetActive)>("GetActive");
    builder.Method<static_cast<bool (*)(Behaviour*)>(&RIRITools::GetActive)>("GetActive");
    SCRIPT_METHOD(IsActive);
    SCRIPT_METHOD(FindCameraForLayer);
    SCRIPT_METHOD(GetRoot);
    SCRIPT_METHOD(IsChild);
    SCRIPT_METHOD(GetHierarchy);
    SCRIPT_METHOD(SetLayer);
    SCRIPT_METHOD(SetChildLayer);
    SCRIPT_METHOD(Destroy);
    SCRIPT_METHOD(DestroyImmediate);
    builder.Method<static_cast<void (*)(ScriptString*)>(&RIRITools::Broadcast)>("Broadcast");
    builder.Method<static_cast<void (*)(ScriptString*, ScriptObject*)>(&RIRITools::Broadcast)>("Broadcast");
    SCRIPT_STATIC_FIELD(mListener).Private();
    SCRIPT_STATIC_FIELD(mLoaded).Private();
    SCRIPT_STATIC_FIELD(mGlobalVolume).Private();
    SCRIPT_STATIC_FIELD(mSides).Private();
    SCRIPT_METHOD(get_soundVolume);
    SCRIPT_METHOD(set_soundVolume);
    builder.Method<static_cast<AudioSource* (*)(AudioClip*)>(&RIRITools::PlaySound)>("PlaySound");
    builder.Method<static_cast<AudioSource* (*)(AudioClip*, float)>(&RIRITools::PlaySound)>("PlaySound");
    builder.Method<static_cast<AudioSource* (*)(AudioClip*, float, float)>(&RIRITools::PlaySound)>("PlaySound");
    SCRIPT_METHOD(RandomRange);
    SCRIPT_METHOD(get_screenSize);
    using Sides = ScriptArrayOf<Vector3>*;
    builder.Method<static_cast<Sides (*)(Camera*)>(&RIRITools::GetSides)>("GetSides");
    builder.Method<static_cast<Sides (*)(Camera*, float)>(&RIRITools::GetSides)>("GetSides");
    builder.Method<static_cast<Sides (*)(Camera*, Transform*)>(&RIRITools::GetSides)>("GetSides");
    builder.Method<static_cast<Sides (*)(Camera*, float, Transform*)>(&RIRITools::GetSides)>("GetSides");
    builder.Method<static_cast<Sides (*)(Camera*)>(&RIRITools::GetWorldCorners)>("GetWorldCorners");
    builder.Method<static_cast<Sides (*)(Camera*, float)>(&RIRITools::GetWorldCorners)>("GetWorldCorners");
    builder.Method<static_cast<Sides (*)(Camera*, Transform*)>(&RIRITools::GetWorldCorners)>("GetWorldCorners");
    builder.Method<static_cast<Sides (*)(Camera*, float, Transform*)>(&RIRITools::GetWorldCorners)>(
        "GetWorldCorners");
    SCRIPT_METHOD(Round);
    SCRIPT_METHOD(ApplyPMA);
    SCRIPT_METHOD(EncodeColor);
    SCRIPT_METHOD(ParseColor);
    SCRIPT_METHOD(StripSymbols);
    SCRIPT_METHOD(get_fileAccess);
    SCRIPT_METHOD(Save);
    SCRIPT_METHOD(Load);
    SCRIPT_METHOD(GetFuncName);
    SCRIPT_METHOD(SetDirty);
    SCRIPT_METHOD(RegisterUndo);
}
