#include "Kits/InterfaceToolkit/Events/UICamera.h"

#include <string>

using RevazErevav::Camera;
using RevazErevav::Object;

namespace
{
const ScriptMethod* ClassMethod(ScriptClass* klass, const char* name)
{
    for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(klass); ++i)
        if (std::string(ScriptRuntime::MethodGetName(ScriptRuntime::ClassGetMethod(klass, i))) == name)
            return ScriptRuntime::ClassGetMethod(klass, i);
    return nullptr;
}
}

Camera* UICamera::get_cachedCamera()
{
    if (!mCam)
        mCam = GetComponent<Camera>();
    return mCam.Get();
}

UICamera* UICamera::FindCameraForLayer(int32_t layer)
{
    if (list == nullptr)
        return nullptr;
    const int32_t layerMask = static_cast<int32_t>(1u << (static_cast<uint32_t>(layer) & 31u));
    for (int32_t i = 0; i < list->size; ++i)
    {
        UICamera* cam = (*list->buffer)[i];
        if (!Object::op_Implicit(cam))
            continue;
        Camera* uc = cam->get_cachedCamera();
        if (Object::op_Implicit(uc) && (uc->get_cullingMask() & layerMask) != 0)
            return cam;
    }
    return nullptr;
}

int32_t UICamera::CompareFunc(UICamera* a, UICamera* b)
{
    const float depthA = a->get_cachedCamera()->get_depth();
    const float depthB = b->get_cachedCamera()->get_depth();
    if (depthA < depthB)
        return 1;
    if (depthA > depthB)
        return -1;
    return 0;
}

void UICamera::OnEnable()
{
    if (list == nullptr)
        list = ScriptNew<BetterList<UICamera*>>();
    list->Add(this);
    // Kept in static data, which the collector scans.
    static auto* const s_Compare = ScriptDelegateCreate<BetterList<UICamera*>::CompareFunc>(
        nullptr, ClassMethod(ScriptClassOf<UICamera>(), "CompareFunc"));
    list->Sort(s_Compare);
}

void UICamera::OnDisable()
{
    if (list != nullptr)
        list->Remove(this);
}

SCRIPT_ENUM_MEMBERS(UICamera::EventType)
{
    SCRIPT_ENUM_MEMBER(World_3D);
    SCRIPT_ENUM_MEMBER(UI_3D);
    SCRIPT_ENUM_MEMBER(World_2D);
    SCRIPT_ENUM_MEMBER(UI_2D);
}

SCRIPT_MEMBERS(UICamera)
{
    SCRIPT_STATIC_FIELD(list);
    SCRIPT_STATIC_FIELD(hoveredObject);
    SCRIPT_FIELD(eventType);
    SCRIPT_FIELD(mCam).Private().NotSerialized();
    SCRIPT_METHOD(get_cachedCamera);
    SCRIPT_METHOD(FindCameraForLayer);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(CompareFunc).Private();
}
