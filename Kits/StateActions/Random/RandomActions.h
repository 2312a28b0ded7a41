// Actions that draw from the engine's shared random generator: bools, floats and integers, a
// weighted choice from a list (one template for colours, game objects, texts and vectors), a value
// scaled by the frame time, and switching an object or its renderer in a blink or a flicker.
#pragma once

#include "Kits/StateActions/ActionLibrary.h"

namespace StateWorks::StateKit::Actions
{
// Item i is chosen with weight i over the sum of the weights; nothing is stored when no item is.
template <class Kind>
class SelectRandomValue : public FsmStateAction
{
    STATE_ACTION_TEMPLATE_CLASS(SelectRandomValue, Kind)
public:
    using Variable = typename Kind::Variable;

    ScriptArrayOf<Variable*>* items;
    ScriptArrayOf<FsmFloat*>* weights;
    Variable* store;

    void Reset() override
    {
        items = ScriptNewArray<Variable*>(3);
        weights = ScriptNewArray<FsmFloat*>(3);
        for (FsmFloat*& weight : *weights)
            weight = FsmFloat::op_Implicit(1.0f);
        store = nullptr;
    }
    void OnEnter() override
    {
        DoSelectRandom();
        Finish();
    }

private:
    void DoSelectRandom();
};

// The weighted index over the weights, or -1; an index past the items (more weights than items)
// counts as none.
int32_t RandomItemIndex(ScriptArrayOf<FsmFloat*>* weights, int32_t itemCount);

template <class Kind>
void SelectRandomValue<Kind>::DoSelectRandom()
{
    if (KitArrayLength(items) == 0 || store == nullptr)
        return;
    const int32_t index = RandomItemIndex(weights, items->GetLength());
    if (index >= 0)
        WriteValue(store, ReadValue((*items)[index]));
}

template <class Kind>
void SelectRandomValue<Kind>::DeclareScriptMembers(ScriptClassBuilder<SelectRandomValue<Kind>>& builder)
{
    ACTION_FIELD_NAMED(items, Kind::kItemsName);
    ACTION_FIELD_NAMED(weights, "weights");
    ACTION_FIELD_NAMED(store, Kind::kStoreName);
}

#define STATE_ACTIONS_SELECT_KIND(Name, VariableClass, ItemsName, StoreName)                                       \
    struct Name##Kind                                                                                             \
    {                                                                                                             \
        static constexpr const char* kClassName = #Name;                                                          \
        static constexpr const char* kItemsName = ItemsName;                                                      \
        static constexpr const char* kStoreName = StoreName;                                                      \
        using Variable = VariableClass;                                                                           \
    };                                                                                                            \
    using Name = SelectRandomValue<Name##Kind>

STATE_ACTIONS_SELECT_KIND(SelectRandomColor, FsmColor, "colors", "storeColor");
STATE_ACTIONS_SELECT_KIND(SelectRandomGameObject, FsmGameObject, "gameObjects", "storeGameObject");
STATE_ACTIONS_SELECT_KIND(SelectRandomString, FsmString, "strings", "storeString");
STATE_ACTIONS_SELECT_KIND(SelectRandomVector3, FsmVector3, "vector3Array", "storeVector3");
#undef STATE_ACTIONS_SELECT_KIND

// True for a draw below 50 of 0..99.
class RandomBool : public FsmStateAction
{
    STATE_ACTION_CLASS(RandomBool)
public:
    FsmBool* storeResult;

    void Reset() override { storeResult = nullptr; }
    void OnEnter() override;
};

class RandomFloat : public FsmStateAction
{
    STATE_ACTION_CLASS(RandomFloat)
public:
    FsmFloat* min;
    FsmFloat* max;
    FsmFloat* storeResult;

    void Reset() override;
    void OnEnter() override;
};

class RandomInt : public FsmStateAction
{
    STATE_ACTION_CLASS(RandomInt)
public:
    FsmInt* min;
    FsmInt* max;
    FsmInt* storeResult;
    bool inclusiveMax;

    void Reset() override;
    void OnEnter() override;
};

class PerSecond : public FsmStateAction
{
    STATE_ACTION_CLASS(PerSecond)
public:
    FsmFloat* floatValue;
    FsmFloat* storeResult;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoPerSecond(); }

private:
    void DoPerSecond();
};

// Off for timeOff, on for timeOn, and so on while the state is active; the target keeps its last
// phase when the state is left.
class Blink : public FsmStateAction
{
    STATE_ACTION_CLASS(Blink)
public:
    FsmOwnerDefault* gameObject;
    FsmFloat* timeOff;
    FsmFloat* timeOn;
    FsmBool* startOn;
    bool rendererOnly;
    bool realTime;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;

private:
    void UpdateBlinkState(bool state);

    float m_StartTime;
    float m_Timer;
    bool m_BlinkOn;
};

// Every `frequency` seconds on with the chance amountOn, else off.
class Flicker : public FsmStateAction
{
    STATE_ACTION_CLASS(Flicker)
public:
    FsmOwnerDefault* gameObject;
    FsmFloat* frequency;
    FsmFloat* amountOn;
    bool rendererOnly;
    bool realTime;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;

private:
    float m_StartTime;
    float m_Timer;
};
}
