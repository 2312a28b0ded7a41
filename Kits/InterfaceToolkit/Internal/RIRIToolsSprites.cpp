// RIRITools' operations on the toolkit's image widgets: adding a sprite, making a subtree vader-perfect.
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"

#include "Kits/InterfaceToolkit/Internal/UIWidget.h"
#include "Kits/InterfaceToolkit/UI/UIAnchor.h"
#include "Kits/InterfaceToolkit/UI/UIRoot.h"
#include "Kits/InterfaceToolkit/UI/UISprite.h"

using RevazErevav::Object;

UISprite* RIRITools::AddSprite(GameObject* go, UIAtlas* atlas, ScriptString* spriteName)
{
    UISpriteData* sp = Object::op_Implicit(atlas) ? atlas->GetSprite(spriteName) : nullptr;
    UISprite* sprite = AddWidget<UISprite>(go);
    sprite->set_type(sp != nullptr && sp->get_hasBorder() ? UIBasicSprite::Type::Sliced : UIBasicSprite::Type::Simple);
    sprite->set_atlas(atlas);
    sprite->set_spriteName(spriteName);
    return sprite;
}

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
