/*
 * Tells the script runtime which fields the test actions and their settings classes have, so that
 * stored action data can be matched to them. Each SCRIPT_MEMBERS body names the class's own fields
 * in the order the header declares them. The plain classes also call builder.Serializable(), which
 * the action classes do without.
 */
#include "Tests/Kits/StateKit/ParameterTestActions.h"

namespace StateKitTests
{
// The three defaults all differ from zero and null, so a test can tell a constructed object from
// one that was only cleared.
ParameterSettings::ParameterSettings() : count(3)
{
    speed = ScriptNew<StateWorks::StateKit::FsmFloat>();
    speed->value = 1.5f;
    label = ScriptRuntime::StringNewUTF8("default");
}

SCRIPT_MEMBERS(ParameterSettings)
{
    builder.Serializable();
    SCRIPT_FIELD(count);
    SCRIPT_FIELD(speed);
    SCRIPT_FIELD(label);
}

// The inherited count, speed and label are not repeated here; ParameterSettings already names
// them.
SCRIPT_MEMBERS(DerivedParameterSettings)
{
    builder.Serializable();
    SCRIPT_FIELD(extra);
}

SCRIPT_MEMBERS(LayoutExampleAction)
{
    SCRIPT_FIELD(a);
    SCRIPT_FIELD(b);
    SCRIPT_FIELD(c);
    SCRIPT_FIELD(d);
}

SCRIPT_MEMBERS(EveryKindAction)
{
    SCRIPT_FIELD(integer);
    SCRIPT_FIELD(flag);
    SCRIPT_FIELD(number);
    SCRIPT_FIELD(text);
    SCRIPT_FIELD(color);
    SCRIPT_FIELD(option);
    SCRIPT_FIELD(vector2);
    SCRIPT_FIELD(vector3);
    SCRIPT_FIELD(vector4);
    SCRIPT_FIELD(rect);
    SCRIPT_FIELD(transform);
    SCRIPT_FIELD(fsmInt);
    SCRIPT_FIELD(fsmBool);
    SCRIPT_FIELD(fsmString);
    SCRIPT_FIELD(fsmGameObject);
    SCRIPT_FIELD(owner);
    SCRIPT_FIELD(fsmObject);
    SCRIPT_FIELD(fsmMaterial);
    SCRIPT_FIELD(fsmTexture);
    SCRIPT_FIELD(fsmColor);
    SCRIPT_FIELD(fsmVector2);
    SCRIPT_FIELD(fsmVector3);
    SCRIPT_FIELD(fsmRect);
    SCRIPT_FIELD(fsmQuaternion);
    SCRIPT_FIELD(eventTarget);
    SCRIPT_FIELD(settings);
    SCRIPT_FIELD(settingsList);
    SCRIPT_FIELD(floats);
    SCRIPT_FIELD(namedValue);
    SCRIPT_FIELD(literalValue);
    SCRIPT_FIELD(call);
    SCRIPT_FIELD(layout);
    SCRIPT_FIELD(curve);
    SCRIPT_FIELD(absentCurve);
}

SCRIPT_MEMBERS(QuaternionAction)
{
    SCRIPT_FIELD(before);
    SCRIPT_FIELD(rotation);
    SCRIPT_FIELD(after);
}

SCRIPT_MEMBERS(PlainObjectAction)
{
    SCRIPT_FIELD(anything);
    SCRIPT_FIELD(settings);
    SCRIPT_FIELD(last);
}

SCRIPT_MEMBERS(HealthAction)
{
    SCRIPT_FIELD(health);
}

SCRIPT_MEMBERS(OldHealthAction)
{
    SCRIPT_FIELD(health);
    SCRIPT_FIELD(target);
    SCRIPT_FIELD(counts);
    SCRIPT_FIELD(labels);
    SCRIPT_FIELD(kept);
    SCRIPT_FIELD(twice);
}

// Six of these names also stand in OldHealthAction in another order, and speed has no match there,
// so old data fits by name and not by position.
SCRIPT_MEMBERS(UpgradedHealthAction)
{
    SCRIPT_FIELD(kept);
    SCRIPT_FIELD(speed);
    SCRIPT_FIELD(health);
    SCRIPT_FIELD(target);
    SCRIPT_FIELD(counts);
    SCRIPT_FIELD(labels);
    SCRIPT_FIELD(twice);
}

SCRIPT_MEMBERS(OldCountAction)
{
    SCRIPT_FIELD(count);
    SCRIPT_FIELD(others);
    SCRIPT_FIELD(kept);
}

SCRIPT_MEMBERS(ArrayCountAction)
{
    SCRIPT_FIELD(count);
    SCRIPT_FIELD(others);
    SCRIPT_FIELD(kept);
}

SCRIPT_MEMBERS(PropertyAction)
{
    SCRIPT_FIELD(property);
}

// The field next has the class's own type, so following field types alone would never end.
SCRIPT_MEMBERS(ParameterChain)
{
    builder.Serializable();
    SCRIPT_FIELD(value);
    SCRIPT_FIELD(next);
}

SCRIPT_MEMBERS(ChainAction)
{
    SCRIPT_FIELD(chain);
    SCRIPT_FIELD(after);
}
}
