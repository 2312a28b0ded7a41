/*
 * Builds the record in its default or copied form and registers its fields and accessors with the
 * script runtime, where the fields are serialized.
 */
#include "Kits/StateKit/FsmOwnerDefault.h"

namespace StateWorks::StateKit
{
FsmOwnerDefault::FsmOwnerDefault() : ownerOption(OwnerDefaultOption::UseOwner)
{
    gameObject = ScriptNew<FsmGameObject>(KitEmptyString());
}

FsmOwnerDefault::FsmOwnerDefault(FsmOwnerDefault* source) : ownerOption(OwnerDefaultOption::UseOwner), gameObject(nullptr)
{
    if (source == nullptr)
        return;
    // The variable is copied whatever the option says, so switching the copy to SpecifyGameObject
    // later finds a variable of its own.
    ownerOption = source->ownerOption;
    gameObject = ScriptNew<FsmGameObject>(source->gameObject);
}

SCRIPT_MEMBERS(FsmOwnerDefault)
{
    builder.Serializable();
    SCRIPT_FIELD(ownerOption);
    SCRIPT_FIELD(gameObject);
    SCRIPT_METHOD(get_OwnerOption);
    SCRIPT_METHOD(set_OwnerOption);
    SCRIPT_METHOD(get_GameObject);
    SCRIPT_METHOD(set_GameObject);
}
}

// Members by name, for enumeration parameters and property writes.
SCRIPT_ENUM_MEMBERS(StateWorks::StateKit::OwnerDefaultOption)
{
    SCRIPT_ENUM_MEMBER(UseOwner);
    SCRIPT_ENUM_MEMBER(SpecifyGameObject);
}
