// The consumable notice: a consumable's description, closed by its okay button.
#pragma once

#include "Game/Framework/Model.h"

namespace Corvane::Speck
{
class Consumable;

// Hands one Consumable to the notice's presenter, which reads it back through get_item in Go. The
// item is null after the default constructor, until set_item gives one.
class ConsumableModel : public ScriptObject, public virtual Model
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(ConsumableModel, ScriptObject, kGameAssemblyName, "Corvane.Speck", "ConsumableModel")
public:
    ConsumableModel() = default;
    explicit ConsumableModel(Consumable* consumable) : m_item(consumable) {}
    Consumable* get_item() const { return m_item; }
    void set_item(Consumable* value) { m_item = value; }

    Consumable* m_item = nullptr;
};
}
