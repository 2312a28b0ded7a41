#include "Kits/InterfaceToolkit/Tweens/WidgetSizeTween.h"

#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "ScriptEngine/Mathf.h"

namespace WidgetSizeTween
{
UIWidget* CachedWidget(UITweener& tween, RevazErevav::ObjectRef<UIWidget>& widget)
{
    if (!widget)
        widget = tween.GetComponent<UIWidget>();
    return widget.operator->();
}

int32_t SizeAt(int32_t from, int32_t to, float factor)
{
    return RevazErevav::Mathf::RoundToInt(static_cast<float>(from) * (1.0f - factor) + static_cast<float>(to) * factor);
}

void RepositionTable(UITweener& tween, bool& updateTable, RevazErevav::ObjectRef<UITable>& table)
{
    if (!updateTable)
        return;
    if (!table)
    {
        table = RIRITools::FindInParents<UITable>(tween.get_gameObject());
        if (!table)
        {
            updateTable = false;
            return;
        }
    }
    table->set_repositionNow(true);
}
}
