// The once-a-frame rebuild queues of the script-side UI. Components that need layout or
// geometry work register here; when the canvases are about to render (Canvas.willRenderCanvases)
// the registry runs the layout stages over the layout queue, parents first, then the graphic
// stages over the graphic queue, and empties both. A throwing element is logged and skipped.
#pragma once

#include <cstdint>
#include <functional>

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/UI/Collections/IndexedSet.h"

namespace RevazErevav::UI
{
enum class CanvasUpdate : int32_t
{
    Prelayout = 0,
    Layout = 1,
    PostLayout = 2,
    PreRender = 3,
    LatePreRender = 4,
    MaxUpdateValue = 5,
};
}
SCRIPT_ENUM(RevazErevav::UI::CanvasUpdate, kEngineAssemblyName, "RevazErevav.UI", "CanvasUpdate");

namespace RevazErevav::UI
{
// Anything the registry can queue.
struct ICanvasElement
{
    SCRIPT_VIRTUAL_INTERFACE(ICanvasElement, kEngineAssemblyName, "RevazErevav.UI", "ICanvasElement")
public:
    virtual ~ICanvasElement() = default;
    virtual void Rebuild(CanvasUpdate executing) = 0;
    virtual Transform* get_transform() = 0;
    virtual bool IsDestroyed() = 0;

    // The element's own equality and hash; identity unless a value-like element says otherwise.
    virtual bool SameElement(ICanvasElement* other) { return this == other; }
    virtual std::size_t ElementHash() { return std::hash<ICanvasElement*>()(this); }
    // The element's text form, for messages.
    virtual ScriptString* ElementText();
    // The element as an engine object (valid for update only while alive), none when it is not one.
    virtual Object* ElementObject();
};
}

namespace RevazErevav::UI::Collections
{
template <>
struct IndexedSetTraits<ICanvasElement*>
{
    static std::size_t Hash(ICanvasElement* item) { return item != nullptr ? item->ElementHash() : 0; }
    static bool Equal(ICanvasElement* a, ICanvasElement* b)
    {
        if (a == nullptr || b == nullptr)
            return a == b;
        return a->SameElement(b);
    }
};
}

namespace RevazErevav::UI
{
class CanvasUpdateRegistry : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(CanvasUpdateRegistry, ScriptObject, kEngineAssemblyName, "RevazErevav.UI",
                                   "CanvasUpdateRegistry")
public:
    // Subscribes PerformUpdate to Canvas.willRenderCanvases, for good.
    CanvasUpdateRegistry();

    static CanvasUpdateRegistry* get_instance();

    static void RegisterCanvasElementForLayoutRebuild(ICanvasElement* element);
    static void RegisterCanvasElementForGraphicRebuild(ICanvasElement* element);
    static void UnRegisterCanvasElementForRebuild(ICanvasElement* element);
    static bool IsRebuildingLayout();
    static bool IsRebuildingGraphics();

    void PerformUpdate();

    // How many elements wait in each queue.
    int32_t LayoutQueueCount() const { return m_LayoutRebuildQueue.Count(); }
    int32_t GraphicQueueCount() const { return m_GraphicRebuildQueue.Count(); }

    static inline CanvasUpdateRegistry* s_Instance = nullptr;

private:
    void InternalRegisterCanvasElementForLayoutRebuild(ICanvasElement* element);
    void InternalRegisterCanvasElementForGraphicRebuild(ICanvasElement* element);
    void InternalUnRegisterCanvasElementForLayoutRebuild(ICanvasElement* element);
    void InternalUnRegisterCanvasElementForGraphicRebuild(ICanvasElement* element);
    void RunStages(Collections::IndexedSet<ICanvasElement*>& queue, CanvasUpdate first, CanvasUpdate last);

    static int32_t ParentCount(Transform* child);
    static int32_t SortLayoutList(ICanvasElement* x, ICanvasElement* y);
    static bool ObjectValidForUpdate(ICanvasElement* element);

    bool m_PerformingLayoutUpdate = false;
    bool m_PerformingGraphicUpdate = false;
    Collections::IndexedSet<ICanvasElement*> m_LayoutRebuildQueue;
    Collections::IndexedSet<ICanvasElement*> m_GraphicRebuildQueue;
};
}
