#include "Tests/ScriptEngine/UI/UIScriptTestSupport.h"

#include "ScriptEngine/UI/LayoutRebuilder.h"


namespace ScriptEngineTests
{
using namespace RevazErevav;

UIScriptSideTest::UIScriptSideTest()
{
    // Both subscribe for good on first use; made first, the events saved below keep them.
    UI::CanvasUpdateRegistry::get_instance();
    UI::LayoutRebuilder::EnsureSubscribed();
    m_SavedWillRender = Canvas::willRenderCanvases;
    m_SavedDriven = RectTransform::reapplyDrivenProperties;
}

void UIScriptSideTest::TearDown()
{
    for (auto it = m_Made.rbegin(); it != m_Made.rend(); ++it)
        RevazErevav::Object::DestroyImmediate(*it);
    m_Made.clear();
    // Whatever the test left queued is dropped: its elements are gone.
    UI::CanvasUpdateRegistry::get_instance()->PerformUpdate();
    Canvas::willRenderCanvases = m_SavedWillRender;
    RectTransform::reapplyDrivenProperties = m_SavedDriven;
}

GameObject* UIScriptSideTest::MakeObject(const char* name, Transform* parent)
{
    auto* gameObject = ScriptNew<GameObject>(Text(name));
    m_Made.push_back(gameObject);
    if (parent != nullptr)
        gameObject->get_transform()->SetParent(parent, false);
    return gameObject;
}

RectTransform* UIScriptSideTest::MakeRect(const char* name, Transform* parent, Vector2 size)
{
    GameObject* gameObject = MakeObject(name);
    gameObject->AddComponent<RectTransform>();
    auto* rect = ScriptViewAs<RectTransform>(gameObject->get_transform());
    if (parent != nullptr)
        rect->SetParent(parent, false);
    rect->set_sizeDelta(size);
    return rect;
}
}
