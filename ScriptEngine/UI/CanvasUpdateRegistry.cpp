/*
 * Rebuilds queued UI elements through one shared instance, which the public static calls forward
 * to. Creating that instance hooks PerformUpdate to the canvas event, so the first such call
 * starts the machinery. Each run drops dead elements, orders the layout queue by depth and takes
 * it through its three stages, then takes the graphic queue through its two. Two flags tell which
 * half is running, and the queue guards read them to refuse changes that would disturb the walk by
 * index.
 */
#include "ScriptEngine/UI/CanvasUpdateRegistry.h"

#include <cstring>
#include <string>

#include "Platform/ScriptRuntime/ScriptDelegate.h"
#include "ScriptEngine/Canvas.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/UI/UIText.h"

namespace RevazErevav::UI
{
ScriptString* ICanvasElement::ElementText()
{
    if (Object* object = ElementObject())
        return object->ToString();
    return ScriptRuntime::StringNewUTF8("");
}

Object* ICanvasElement::ElementObject()
{
    // A cast across to the engine base class: the interface does not derive from Object, so an
    // element that is no engine object gives null here.
    return dynamic_cast<Object*>(this);
}

namespace
{
// The element's text form for the refusals; none formats as empty.
ScriptString* TextOf(ICanvasElement* element)
{
    return element != nullptr ? element->ElementText() : ScriptRuntime::StringNewUTF8("");
}
}

CanvasUpdateRegistry::CanvasUpdateRegistry()
{
    // The method is found by its string name, so renaming PerformUpdate means changing this string
    // too.
    Canvas::add_willRenderCanvases(
        ScriptDelegateCreate<Canvas::WillRenderCanvases>(this, FindScriptMethod<CanvasUpdateRegistry>("PerformUpdate")));
}

CanvasUpdateRegistry* CanvasUpdateRegistry::get_instance()
{
    // Even a plain query such as IsRebuildingLayout creates the instance here, and with it the
    // subscription.
    if (s_Instance == nullptr)
        s_Instance = ScriptNew<CanvasUpdateRegistry>();
    return s_Instance;
}

bool CanvasUpdateRegistry::ObjectValidForUpdate(ICanvasElement* element)
{
    if (element == nullptr)
        return false;
    // An element that is no engine object counts as valid; an engine object must also pass the
    // engine's own alive test.
    if (Object* object = element->ElementObject())
        return Object::op_Implicit(object);
    return true;
}

int32_t CanvasUpdateRegistry::ParentCount(Transform* child)
{
    if (!Object::op_Implicit(child))
        return 0;
    int32_t count = 0;
    // The child itself is not counted: a root gives 0, and a transform with a parent and a
    // grandparent gives 2.
    for (Transform* parent = child->get_parent(); parent != nullptr; parent = parent->get_parent())
        ++count;
    return count;
}

int32_t CanvasUpdateRegistry::SortLayoutList(ICanvasElement* x, ICanvasElement* y)
{
    // Negative puts x first: depth 1 against depth 3 gives -2, so the shallower element is rebuilt
    // earlier. Both elements must be non-null.
    return ParentCount(x->get_transform()) - ParentCount(y->get_transform());
}

void CanvasUpdateRegistry::RunStages(Collections::IndexedSet<ICanvasElement*>& queue, CanvasUpdate first,
                                     CanvasUpdate last)
{
    // The whole queue finishes one stage before any element starts the next, so a later stage can
    // rely on the earlier one for all elements.
    for (int32_t stage = static_cast<int32_t>(first); stage <= static_cast<int32_t>(last); ++stage)
    {
        // Count is read again on each step, so an element added to this queue by a Rebuild is
        // reached in the same stage, at the end and outside the depth order.
        for (int32_t j = 0; j < queue.Count(); ++j)
        {
            ICanvasElement* element = queue[j];
            // Tested again in every stage, because a Rebuild may have destroyed an element that
            // was alive when the run began.
            if (!ObjectValidForUpdate(element))
                continue;
            try
            {
                element->Rebuild(static_cast<CanvasUpdate>(stage));
            }
            catch (const ScriptThrownException& thrown)
            {
                Debug::LogException(static_cast<System::Exception*>(thrown.GetException()), element->get_transform());
            }
        }
    }
}

void CanvasUpdateRegistry::PerformUpdate()
{
    auto invalid = [](ICanvasElement* element) { return element == nullptr || element->IsDestroyed(); };
    // Must come before the sort, whose comparison calls get_transform on each element without a
    // null test.
    m_LayoutRebuildQueue.RemoveAll(invalid);
    m_GraphicRebuildQueue.RemoveAll(invalid);

    m_PerformingLayoutUpdate = true;
    m_LayoutRebuildQueue.Sort(&SortLayoutList);
    RunStages(m_LayoutRebuildQueue, CanvasUpdate::Prelayout, CanvasUpdate::PostLayout);
    m_LayoutRebuildQueue.Clear();
    m_PerformingLayoutUpdate = false;

    m_PerformingGraphicUpdate = true;
    // Graphics run after layout has finished, so geometry is built from settled sizes, and
    // elements queued for graphics during layout are still served in this run.
    RunStages(m_GraphicRebuildQueue, CanvasUpdate::PreRender, CanvasUpdate::LatePreRender);
    m_GraphicRebuildQueue.Clear();
    m_PerformingGraphicUpdate = false;
}

void CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(ICanvasElement* element)
{
    get_instance()->InternalRegisterCanvasElementForLayoutRebuild(element);
}

void CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(ICanvasElement* element)
{
    get_instance()->InternalRegisterCanvasElementForGraphicRebuild(element);
}

void CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(ICanvasElement* element)
{
    // The two removals are guarded separately: during a layout run the first is refused with an
    // error while the second still takes effect.
    get_instance()->InternalUnRegisterCanvasElementForLayoutRebuild(element);
    get_instance()->InternalUnRegisterCanvasElementForGraphicRebuild(element);
}

bool CanvasUpdateRegistry::IsRebuildingLayout()
{
    return get_instance()->m_PerformingLayoutUpdate;
}

bool CanvasUpdateRegistry::IsRebuildingGraphics()
{
    return get_instance()->m_PerformingGraphicUpdate;
}

void CanvasUpdateRegistry::InternalRegisterCanvasElementForLayoutRebuild(ICanvasElement* element)
{
    // No guard here, unlike the graphic queue: adding during a layout run is allowed, and an
    // element already queued is not added twice.
    m_LayoutRebuildQueue.Add(element);
}

void CanvasUpdateRegistry::InternalRegisterCanvasElementForGraphicRebuild(ICanvasElement* element)
{
    if (m_PerformingGraphicUpdate)
    {
        Debug::LogError(FormatText("Trying to add {0} for graphic rebuild while we are already inside a graphic "
                                   "rebuild loop. This is not supported.",
                                   TextOf(element)));
        return;
    }
    m_GraphicRebuildQueue.Add(element);
}

void CanvasUpdateRegistry::InternalUnRegisterCanvasElementForLayoutRebuild(ICanvasElement* element)
{
    // A removal moves the last element into the freed slot, so during the walk it could put an
    // unvisited element behind the index and have it skipped.
    if (m_PerformingLayoutUpdate)
    {
        Debug::LogError(FormatText("Trying to remove {0} from rebuild list while we are already inside a rebuild "
                                   "loop. This is not supported.",
                                   TextOf(element)));
        return;
    }
    m_LayoutRebuildQueue.Remove(element);
}

void CanvasUpdateRegistry::InternalUnRegisterCanvasElementForGraphicRebuild(ICanvasElement* element)
{
    if (m_PerformingGraphicUpdate)
    {
        Debug::LogError(FormatText("Trying to remove {0} from rebuild list while we are already inside a rebuild "
                                   "loop. This is not supported.",
                                   TextOf(element)));
        return;
    }
    m_GraphicRebuildQueue.Remove(element);
}
}

SCRIPT_MEMBERS(RevazErevav::UI::ICanvasElement)
{
    builder.AbstractMethod<void(RevazErevav::UI::CanvasUpdate)>("Rebuild");
    builder.AbstractMethod<RevazErevav::Transform*()>("get_transform");
    builder.AbstractMethod<bool()>("IsDestroyed");
}

SCRIPT_ENUM_MEMBERS(RevazErevav::UI::CanvasUpdate)
{
    SCRIPT_ENUM_MEMBER(Prelayout);
    SCRIPT_ENUM_MEMBER(Layout);
    SCRIPT_ENUM_MEMBER(PostLayout);
    SCRIPT_ENUM_MEMBER(PreRender);
    SCRIPT_ENUM_MEMBER(LatePreRender);
    // An end marker; neither stage range in PerformUpdate reaches it.
    SCRIPT_ENUM_MEMBER(MaxUpdateValue);
}

SCRIPT_MEMBERS(RevazErevav::UI::CanvasUpdateRegistry)
{
    SCRIPT_FIELD(m_PerformingLayoutUpdate).Private();
    SCRIPT_FIELD(m_PerformingGraphicUpdate).Private();
    SCRIPT_STATIC_FIELD(s_Instance).Private();
    SCRIPT_METHOD(get_instance);
    SCRIPT_METHOD(RegisterCanvasElementForLayoutRebuild);
    SCRIPT_METHOD(RegisterCanvasElementForGraphicRebuild);
    SCRIPT_METHOD(UnRegisterCanvasElementForRebuild);
    SCRIPT_METHOD(IsRebuildingLayout);
    SCRIPT_METHOD(IsRebuildingGraphics);
    SCRIPT_METHOD(PerformUpdate).Private();
}
