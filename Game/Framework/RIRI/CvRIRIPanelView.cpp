/*
 * Registers the view's two lifecycle methods and makes CvRIRIPnl a required component on its
 * object.
 */
#include "Game/Framework/RIRI/CvRIRIPanelView.h"

#include "Game/Framework/RIRI/CvRIRIPnl.h"
#include "ScriptEngine/Attributes.h"

SCRIPT_MEMBERS(CvRIRIPanelView)
{
    builder.Attribute<RevazErevav::RequireComponent>(ScriptTypeArgument<CvRIRIPnl>());
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
