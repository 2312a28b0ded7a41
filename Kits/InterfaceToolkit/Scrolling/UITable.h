// UITable: lays its children out in rows and columns sized by each child's widget bounds. This
// holds the layout request that tweens and other components raise: `repositionNow` marks a
// layout as pending and switches the table on for its next update.
#pragma once

#include "Kits/InterfaceToolkit/Internal/UIWidget.h"

class UITable : public UIWidgetContainer
{
    SCRIPT_CLASS(UITable, UIWidgetContainer, kInterfaceToolkitAssemblyName, "", "UITable")
public:
    // True asks for a layout and enables the table; false does nothing.
    void set_repositionNow(bool value);

protected:
    bool mReposition;
};
