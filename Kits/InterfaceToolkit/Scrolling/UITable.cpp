#include "Kits/InterfaceToolkit/Scrolling/UITable.h"

void UITable::set_repositionNow(bool value)
{
    if (value)
    {
        mReposition = true;
        set_enabled(true);
    }
}

SCRIPT_MEMBERS(UITable)
{
    SCRIPT_FIELD(mReposition).Protected().NotSerialized();
    SCRIPT_METHOD(set_repositionNow);
}
