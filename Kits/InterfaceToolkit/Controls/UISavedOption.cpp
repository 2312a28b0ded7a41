/*
 * Keeps a control's state in the player preferences: enabling the component hooks its save methods
 * to the change lists, then reads the stored value back. A popup list is restored ahead of a
 * toggle, and with neither on the object the child toggles count as one choice, stored by object
 * name. A list or toggle is saved at each reported change, the child set only on disable.
 */
#include "Kits/InterfaceToolkit/Controls/UISavedOption.h"

#include <string>
#include <string_view>

#include "ScriptEngine/PlayerPrefs.h"

using RevazErevav::Object;
using RevazErevav::PlayerPrefs;

namespace
{
EventDelegate* SavedOptionEntry(UISavedOption* self, const char* method)
{
    return ScriptNew<EventDelegate>(self, ScriptRuntime::StringNewUTF8(method));
}

// Compares code unit by code unit, with a null string counted as empty.
bool SavedOptionSameText(const ScriptString* a, const ScriptString* b)
{
    const auto view = [](const ScriptString* s) {
        return s == nullptr ? std::u16string_view()
                            : std::u16string_view(s->GetChars(), static_cast<std::size_t>(s->GetLength()));
    };
    return view(a) == view(b);
}
}

// Worked out on every call, so without keyName the slot follows the object's current name: an
// object called Music uses "RIRI State: Music", and a second object of that name shares the slot.
ScriptString* UISavedOption::get_key()
{
    if (keyName != nullptr && keyName->GetLength() > 0)
        return keyName;
    std::u16string key(u"RIRI State: ");
    ScriptString* name = get_name();
    key.append(name->GetChars(), static_cast<std::size_t>(name->GetLength()));
    return ScriptRuntime::StringNewUTF16(key.data(), static_cast<int32_t>(key.size()));
}

void UISavedOption::Awake()
{
    mList = GetComponent<UIPopupList>();
    mCheck = GetComponent<UIToggle>();
}

void UISavedOption::OnEnable()
{
    if (mList)
        EventDelegate::Add(mList->onChange, SavedOptionEntry(this, "SaveSelection"));
    if (mCheck)
        EventDelegate::Add(mCheck->onChange, SavedOptionEntry(this, "SaveState"));
    // A toggle that has not started yet only takes the restored value as its start state, which
    // its own Start then applies and reports.
    if (mList)
    {
        ScriptString* s = PlayerPrefs::GetString(get_key());
        if (s != nullptr && s->GetLength() > 0)
            mList->set_value(s);
    }
    else if (mCheck)
        mCheck->set_value(PlayerPrefs::GetInt(get_key(), mCheck->startsActive ? 1 : 0) != 0);
    else
    {
        ScriptString* s = PlayerPrefs::GetString(get_key());
        ScriptArrayOf<UIToggle*>* toggles = GetComponentsInChildren<UIToggle>(true);
        for (int32_t i = 0; i < toggles->GetLength(); ++i)
            (*toggles)[i]->set_value(SavedOptionSameText((*toggles)[i]->get_name(), s));
    }
}

void UISavedOption::OnDisable()
{
    // No pointer to the entries added in OnEnable is kept, so each is built anew from the same
    // target and method name.
    if (mCheck)
        EventDelegate::Remove(mCheck->onChange, SavedOptionEntry(this, "SaveState"));
    if (mList)
        EventDelegate::Remove(mList->onChange, SavedOptionEntry(this, "SaveSelection"));
    if (mCheck || mList)
        return;
    ScriptArrayOf<UIToggle*>* toggles = GetComponentsInChildren<UIToggle>(true);
    for (int32_t i = 0; i < toggles->GetLength(); ++i)
    {
        UIToggle* toggle = (*toggles)[i];
        // The first toggle found on gives its name; with none on, the stored name stays as it was.
        if (toggle->get_value())
        {
            PlayerPrefs::SetString(get_key(), toggle->get_name());
            return;
        }
    }
}

void UISavedOption::SaveSelection()
{
    if (UIPopupList::current && UIPopupList::current->get_value() != nullptr)
        PlayerPrefs::SetString(get_key(), UIPopupList::current->get_value());
}

// UIToggle sets `current` only around a report, so a call at another time writes nothing.
void UISavedOption::SaveState()
{
    if (UIToggle::current)
        PlayerPrefs::SetInt(get_key(), UIToggle::current->get_value() ? 1 : 0);
}

SCRIPT_MEMBERS(UISavedOption)
{
    SCRIPT_FIELD(keyName);
    SCRIPT_FIELD(mList).Private().NotSerialized();
    SCRIPT_FIELD(mCheck).Private().NotSerialized();
    SCRIPT_METHOD(get_key);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(SaveSelection);
    SCRIPT_METHOD(SaveState);
}
