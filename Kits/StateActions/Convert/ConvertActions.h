// Actions that convert a variable's value into a variable of another kind: bool to colour,
// float, integer or text; float to integer (three roundings) or text; integer to float or text;
// material to object; text to integer (a text that is no decimal integer raises the platform's
// parse error out of the action, the variable left as it was).
#pragma once

#include "Kits/StateActions/ActionLibrary.h"

namespace StateWorks::StateKit::Actions
{
class ConvertBoolToColor : public FsmStateAction
{
    STATE_ACTION_CLASS(ConvertBoolToColor)
public:
    FsmBool* boolVariable;
    FsmColor* colorVariable;
    FsmColor* falseColor;
    FsmColor* trueColor;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoConvertBoolToColor(); }

private:
    void DoConvertBoolToColor();
};

class ConvertBoolToFloat : public FsmStateAction
{
    STATE_ACTION_CLASS(ConvertBoolToFloat)
public:
    FsmBool* boolVariable;
    FsmFloat* floatVariable;
    FsmFloat* falseValue;
    FsmFloat* trueValue;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoConvertBoolToFloat(); }

private:
    void DoConvertBoolToFloat();
};

class ConvertBoolToInt : public FsmStateAction
{
    STATE_ACTION_CLASS(ConvertBoolToInt)
public:
    FsmBool* boolVariable;
    FsmInt* intVariable;
    FsmInt* falseValue;
    FsmInt* trueValue;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoConvertBoolToInt(); }

private:
    void DoConvertBoolToInt();
};

class ConvertBoolToString : public FsmStateAction
{
    STATE_ACTION_CLASS(ConvertBoolToString)
public:
    FsmBool* boolVariable;
    FsmString* stringVariable;
    FsmString* falseString;
    FsmString* trueString;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoConvertBoolToString(); }

private:
    void DoConvertBoolToString();
};

class ConvertFloatToInt : public FsmStateAction
{
    STATE_ACTION_CLASS(ConvertFloatToInt)
public:
    // `rounding`, stored as its value; halves of Nearest go away from zero.
    enum FloatRounding : int32_t
    {
        RoundDown = 0,
        RoundUp = 1,
        Nearest = 2
    };

    FsmFloat* floatVariable;
    FsmInt* intVariable;
    int32_t rounding;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoConvertFloatToInt(); }

private:
    void DoConvertFloatToInt();
};

// A non-empty format is a numeric format pattern; else the shortest general form (seven digits).
class ConvertFloatToString : public FsmStateAction
{
    STATE_ACTION_CLASS(ConvertFloatToString)
public:
    FsmFloat* floatVariable;
    FsmString* stringVariable;
    FsmString* format;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoConvertFloatToString(); }

private:
    void DoConvertFloatToString();
};

class ConvertIntToFloat : public FsmStateAction
{
    STATE_ACTION_CLASS(ConvertIntToFloat)
public:
    FsmInt* intVariable;
    FsmFloat* floatVariable;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoConvertIntToFloat(); }

private:
    void DoConvertIntToFloat();
};

class ConvertIntToString : public FsmStateAction
{
    STATE_ACTION_CLASS(ConvertIntToString)
public:
    FsmInt* intVariable;
    FsmString* stringVariable;
    FsmString* format;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoConvertIntToString(); }

private:
    void DoConvertIntToString();
};

class ConvertMaterialToObject : public FsmStateAction
{
    STATE_ACTION_CLASS(ConvertMaterialToObject)
public:
    FsmMaterial* materialVariable;
    FsmObject* objectVariable;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoConvertMaterialToObject(); }

private:
    void DoConvertMaterialToObject();
};

class ConvertStringToInt : public FsmStateAction
{
    STATE_ACTION_CLASS(ConvertStringToInt)
public:
    FsmString* stringVariable;
    FsmInt* intVariable;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoConvertStringToInt(); }

private:
    void DoConvertStringToInt();
};
}
