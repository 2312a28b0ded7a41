/*
 * Registers the model's item field, its accessors and the Model interface with the script runtime.
 */
#include "Game/Interface/ConsumableModel.h"

#include "Game/Framework/Model.h"
#include "Game/Items/Consumable.h"

SCRIPT_MEMBERS(Corvane::Speck::ConsumableModel)
{
    builder.Interface<Model>();
    SCRIPT_FIELD(m_item).Private().NotSerialized();
    SCRIPT_METHOD(get_item);
    SCRIPT_METHOD(set_item);
}
