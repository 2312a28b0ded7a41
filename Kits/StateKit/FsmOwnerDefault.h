// FsmOwnerDefault: an action parameter that names either the machine's own game object or a
// game object held in a variable.
#pragma once

#include "Kits/StateKit/NamedVariable.h"

namespace StateWorks::StateKit
{
enum class OwnerDefaultOption : int32_t
{
    UseOwner = 0,
    SpecifyGameObject = 1
};
}
SCRIPT_ENUM(StateWorks::StateKit::OwnerDefaultOption, kStateKitAssemblyName, "StateWorks.StateKit",
            "OwnerDefaultOption");

namespace StateWorks::StateKit
{
class FsmOwnerDefault : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(FsmOwnerDefault, ScriptObject, kStateKitAssemblyName, "StateWorks.StateKit",
                                   "FsmOwnerDefault")
public:
    // UseOwner, with a new unnamed game-object variable.
    FsmOwnerDefault();
    // The source's option and a copy of its variable; UseOwner and no variable without a source.
    explicit FsmOwnerDefault(FsmOwnerDefault* source);

    OwnerDefaultOption ownerOption;
    FsmGameObject* gameObject;

    OwnerDefaultOption get_OwnerOption() const { return ownerOption; }
    void set_OwnerOption(OwnerDefaultOption value) { ownerOption = value; }
    FsmGameObject* get_GameObject() const { return gameObject; }
    void set_GameObject(FsmGameObject* value) { gameObject = value; }
};
}
