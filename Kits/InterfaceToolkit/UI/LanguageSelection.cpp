#include "Kits/InterfaceToolkit/UI/LanguageSelection.h"

#include "Kits/InterfaceToolkit/Internal/Localization.h"

void LanguageSelection::Start()
{
    mList = GetComponent<UIPopupList>();
    // Only ever placed beside a popup list; without one there is nothing to fill or to hear.
    if (!mList)
        return;
    if (ScriptArrayOf<ScriptString*>* languages = Localization::get_knownLanguages(); languages != nullptr)
    {
        mList->items->Clear();
        for (int32_t i = 0; i < languages->GetLength(); ++i)
            mList->items->Add((*languages)[i]);
        // Runs the list's callbacks at once; OnChange is not among them yet.
        mList->set_value(Localization::get_language());
    }
    EventDelegate::Add(mList->onChange, ScriptNew<EventDelegate>(this, ScriptRuntime::StringNewUTF8("OnChange")));
}

void LanguageSelection::OnChange()
{
    if (UIPopupList* list = UIPopupList::current.Get(); RevazErevav::Object::op_Implicit(list))
        Localization::set_language(list->get_value());
}

SCRIPT_MEMBERS(LanguageSelection)
{
    SCRIPT_FIELD(mList).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnChange);
}
