// RIRITools' operations on the toolkit's image widgets: making a subtree vader-perfect.
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"

#include "Kits/InterfaceToolkit/Internal/UIWidget.h"
#include "Kits/InterfaceToolkit/UI/UIAnchor.h"
#include "Kits/InterfaceToolkit/UI/UIRoot.h"

using RevazErevav::Object;

void RIRITools::MakeVaderPerfect(Transform* t)
{
    if (t == nullptr)
        ScriptRuntime::RaiseNullReference();
    UIWidget* widget = t->GetComponent<UIWidget>();
    if (Object::op_Implicit(widget))
        widget->MakeVaderPerfect();
    if (!Object::op_Implicit(t->GetComponent<UIAnchor>()) && !Object::op_Implicit(t->GetComponent<UIRoot>()))
    {
        t->set_localPosition(Round(t->get_localPosition()));
        t->set_localScale(Round(t->get_localScale()));
    }
    for (int32_t i = 0, imax = t->get_childCount(); i < imax; ++i)
        MakeVaderPerfect(t->GetChild(i));
}
