#include "Tests/ScriptEngine/UI/UIScriptTestSupport.h"

#include "ScriptEngine/UI/LayoutRebuilder.h"
#include "ScriptEngine/UI/Text.h"


namespace ScriptEngineTests
{
namespace SE = RevazErevav;

UIScriptSideTest::UIScriptSideTest()
{
    // Both subscribe for good on first use; made first, the events saved below keep them.
    SE::UI::CanvasUpdateRegistry::get_instance();
    SE::UI::LayoutRebuilder::EnsureSubscribed();
    m_SavedWillRender = SE::Canvas::willRenderCanvases;
    m_SavedDriven = SE::RectTransform::reapplyDrivenProperties;
}

void UIScriptSideTest::TearDown()
{
    for (auto it = m_Made.rbegin(); it != m_Made.rend(); ++it)
        RevazErevav::Object::DestroyImmediate(*it);
    m_Made.clear();
    // Whatever the test left queued is dropped: its elements are gone.
    SE::UI::CanvasUpdateRegistry::get_instance()->PerformUpdate();
    // The material copies the masks let go of are destroyed the deferred way, as in the player.
    m_Calls->Update(kRunDynamicFrameRate);
    // The default UI materials the graphics fetched go with the test; the next use makes them again.
    for (SE::Material* fetched : {SE::UI::Graphic::s_DefaultUI, SE::UI::Text::s_DefaultText})
        if (SE::Object::op_Implicit(fetched))
            SE::Object::DestroyImmediate(fetched);
    SE::UI::Graphic::s_DefaultUI = nullptr;
    SE::UI::Text::s_DefaultText = nullptr;
    SE::Canvas::willRenderCanvases = m_SavedWillRender;
    SE::RectTransform::reapplyDrivenProperties = m_SavedDriven;
}

SE::GameObject* UIScriptSideTest::MakeObject(const char* name, SE::Transform* parent)
{
    auto* gameObject = ScriptNew<SE::GameObject>(Text(name));
    m_Made.push_back(gameObject);
    if (parent != nullptr)
        gameObject->get_transform()->SetParent(parent, false);
    return gameObject;
}

SE::RectTransform* UIScriptSideTest::MakeRect(const char* name, SE::Transform* parent, SE::Vector2 size)
{
    SE::GameObject* gameObject = MakeObject(name);
    gameObject->AddComponent<SE::RectTransform>();
    auto* rect = ScriptViewAs<SE::RectTransform>(gameObject->get_transform());
    if (parent != nullptr)
        rect->SetParent(parent, false);
    rect->set_sizeDelta(size);
    return rect;
}
}
