// The roles of automatic layout: elements report minimum, preferred and flexible sizes (a
// negative size is "not set"), controllers set rect transforms from them (groups their
// children, self controllers their own), and an ignorer takes a child out of its group.
#pragma once

#include <cstdint>

#include "ScriptEngine/EngineAssembly.h"

namespace RevazErevav::UI
{
struct ILayoutElement
{
    SCRIPT_VIRTUAL_INTERFACE(ILayoutElement, kEngineAssemblyName, "RevazErevav.UI", "ILayoutElement")
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    virtual float get_minWidth() = 0;
    virtual float get_preferredWidth() = 0;
    virtual float get_flexibleWidth() = 0;
    virtual float get_minHeight() = 0;
    virtual float get_preferredHeight() = 0;
    virtual float get_flexibleHeight() = 0;
    virtual int32_t get_layoutPriority() = 0;
};

struct ILayoutController
{
    SCRIPT_VIRTUAL_INTERFACE(ILayoutController, kEngineAssemblyName, "RevazErevav.UI", "ILayoutController")
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

struct ILayoutGroup : virtual ILayoutController
{
    SCRIPT_VIRTUAL_INTERFACE(ILayoutGroup, kEngineAssemblyName, "RevazErevav.UI", "ILayoutGroup")
};

struct ILayoutSelfController : virtual ILayoutController
{
    SCRIPT_VIRTUAL_INTERFACE(ILayoutSelfController, kEngineAssemblyName, "RevazErevav.UI", "ILayoutSelfController")
};

struct ILayoutIgnorer
{
    SCRIPT_VIRTUAL_INTERFACE(ILayoutIgnorer, kEngineAssemblyName, "RevazErevav.UI", "ILayoutIgnorer")
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool get_ignoreLayout() = 0;
};
}
