// Actions that copy a value into a variable (one template for the kinds that share the layout),
// set an integer from a float, take rectangles and colours apart or put them together, test a
// point against a rectangle and compare two object references.
#pragma once

#include "Kits/StateActions/ActionLibrary.h"

namespace StateWorks::StateKit::Actions
{
// target := source, every frame when asked.
template <class Kind>
class SetValueCopy : public FsmStateAction
{
    STATE_ACTION_TEMPLATE_CLASS(SetValueCopy, Kind)
public:
    using Variable = typename Kind::Variable;

    Variable* target;
    Variable* source;
    // False finishes the action after the copy on entry; true leaves it running, so later changes
    // of the source keep reaching the target.
    bool everyFrame;

    void Reset() override
    {
        // Null, not None: for a kind that skips missing parameters, a reset action writes nothing
        // until both are assigned.
        target = nullptr;
        source = nullptr;
        everyFrame = false;
    }
    void OnEnter() override
    {
        // The first copy is made on entry, so other actions need not wait for an update to see it.
        OnUpdate();
        if (!everyFrame)
            Finish();
    }
    void OnUpdate() override
    {
        // The kind decides at compile time. SetStringValue returns here when either parameter is
        // null; the other kinds go straight to the copy. Only null counts as missing, so a
        // parameter that is merely None passes this test.
        if (Kind::kSkipsMissingParameters && (target == nullptr || source == nullptr))
            return;
        WriteValue(target, ReadValue(source));
    }
};

// One registration serves all copy kinds. The members are called target and source in code but are
// registered under the kind's names, so SetFloatValue shows floatVariable and floatValue. Changing
// a string in the kind changes the registered name; renaming the member does not.
template <class Kind>
void SetValueCopy<Kind>::DeclareScriptMembers(ScriptClassBuilder<SetValueCopy<Kind>>& builder)
{
    ACTION_FIELD_NAMED(target, Kind::kTargetName);
    ACTION_FIELD_NAMED(source, Kind::kSourceName);
    ACTION_FIELD_NAMED(everyFrame, "everyFrame");
}

// Makes a traits struct and an alias from one name: SetBoolValue gives SetBoolValueKind and
// SetBoolValue as SetValueCopy of it. The class name is the same token turned into text, so alias
// and script name cannot drift apart. The alias ends without a semicolon, which each use must
// supply.
#define STATE_ACTIONS_COPY_KIND(Name, VariableClass, TargetName, SourceName, SkipsMissing)                        \
    struct Name##Kind                                                                                             \
    {                                                                                                             \
        static constexpr const char* kClassName = #Name;                                                          \
        static constexpr const char* kTargetName = TargetName;                                                    \
        static constexpr const char* kSourceName = SourceName;                                                    \
        static constexpr bool kSkipsMissingParameters = SkipsMissing;                                             \
        using Variable = VariableClass;                                                                           \
    };                                                                                                            \
    using Name = SetValueCopy<Name##Kind>

STATE_ACTIONS_COPY_KIND(SetBoolValue, FsmBool, "boolVariable", "boolValue", false);
STATE_ACTIONS_COPY_KIND(SetFloatValue, FsmFloat, "floatVariable", "floatValue", false);
STATE_ACTIONS_COPY_KIND(SetIntValue, FsmInt, "intVariable", "intValue", false);
STATE_ACTIONS_COPY_KIND(SetObjectValue, FsmObject, "objectVariable", "objectValue", false);
STATE_ACTIONS_COPY_KIND(SetRectValue, FsmRect, "rectVariable", "rectValue", false);
// A missing parameter writes nothing.
STATE_ACTIONS_COPY_KIND(SetStringValue, FsmString, "stringVariable", "stringValue", true);
#undef STATE_ACTIONS_COPY_KIND

// Copies a colour as the copy kinds do, but tests only the destination for null; their flag tests
// both parameters or neither.
class SetColorValue : public FsmStateAction
{
    STATE_ACTION_CLASS(SetColorValue)
public:
    FsmColor* colorVariable;
    FsmColor* color;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoSetColorValue(); }

private:
    void DoSetColorValue();
};

// Truncated toward zero; beyond the 32-bit range the nearest limit, NaN 0.
class SetIntFromFloat : public FsmStateAction
{
    STATE_ACTION_CLASS(SetIntFromFloat)
public:
    FsmInt* intVariable;
    FsmFloat* floatValue;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    // Also called by OnEnter as the first run of a visit, so it must not rely on an earlier
    // update.
    void OnUpdate() override;
};

// The minimum edges inside, the maximum edges outside.
class RectContains : public FsmStateAction
{
    STATE_ACTION_CLASS(RectContains)
public:
    FsmRect* rectangle;
    FsmVector3* point;
    // When not None, x and y replace the point's own coordinates one by one; z plays no part in
    // the test.
    FsmFloat* x;
    FsmFloat* y;
    FsmEvent* trueEvent;
    FsmEvent* falseEvent;
    // Optional: when null the store is skipped and the event is still sent.
    FsmBool* storeResult;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoRectContains(); }

private:
    void DoRectContains();
};

// Reads a rectangle into separate floats, with the size and not the far corner in the last two:
// one from (2, 3) to (6, 10) stores 2, 3, 4 and 7.
class GetRectFields : public FsmStateAction
{
    STATE_ACTION_CLASS(GetRectFields)
public:
    FsmRect* rectVariable;
    FsmFloat* storeX;
    FsmFloat* storeY;
    FsmFloat* storeWidth;
    FsmFloat* storeHeight;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoGetRectFields(); }

private:
    void DoGetRectFields();
};

// Changes chosen parts of a rectangle in place. With everyFrame the parts that are set are forced
// back on each update, while those at None follow whatever else writes the variable.
class SetRectFields : public FsmStateAction
{
    STATE_ACTION_CLASS(SetRectFields)
public:
    FsmRect* rectVariable;
    FsmFloat* x;
    FsmFloat* y;
    FsmFloat* width;
    FsmFloat* height;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoSetRectFields(); }

private:
    void DoSetRectFields();
};

// Splits a colour into its channels. After a run without a colour the stores may still hold an
// earlier one.
class GetColorRGBA : public FsmStateAction
{
    STATE_ACTION_CLASS(GetColorRGBA)
public:
    FsmColor* color;
    FsmFloat* storeRed;
    FsmFloat* storeGreen;
    FsmFloat* storeBlue;
    FsmFloat* storeAlpha;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoGetColorRGBA(); }

private:
    void DoGetColorRGBA();
};

// No channel is clamped.
class SetColorRGBA : public FsmStateAction
{
    STATE_ACTION_CLASS(SetColorRGBA)
public:
    // Both input and output: channels at None take their value from it before it is written.
    FsmColor* colorVariable;
    FsmFloat* red;
    FsmFloat* green;
    FsmFloat* blue;
    // Reset gives 1, so a colour built from the defaults is opaque; set it to None to keep the
    // variable's own alpha.
    FsmFloat* alpha;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoSetColorRGBA(); }

private:
    void DoSetColorRGBA();
};

// The engine's object equality: a destroyed object equals none.
class ObjectCompare : public FsmStateAction
{
    STATE_ACTION_CLASS(ObjectCompare)
public:
    FsmObject* objectVariable;
    FsmObject* compareTo;
    // Each run chooses one of the two events, so with everyFrame the same one is sent again while
    // the comparison holds and the state stays active.
    FsmEvent* equalEvent;
    FsmEvent* notEqualEvent;
    FsmBool* storeResult;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoObjectCompare(); }

private:
    void DoObjectCompare();
};
}
