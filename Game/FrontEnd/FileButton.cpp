/*
 * Shows one save slot and reports clicks on it. Awake finds the button, panel and keys on the same
 * object, and OnEnable and OnDisable tie the button's click to HandleClick, which passes it on
 * through Clicked. DisplayInfo, DisplayEmpty and DisplayDamaged each set both state flags and the
 * texts, so a button can change from one state to another at any time after Awake.
 */
#include "Game/FrontEnd/FileButton.h"

#include <string>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/UI/CvUIBtn.h"
#include "Game/Framework/UI/CvUITxt.h"
#include "Game/FrontEnd/FileButtonLifeModel.h"
#include "Game/Input/CvUIButtonKeys.h"
#include "Kits/InterfaceToolkit/Internal/Localization.h"
#include "Kits/InterfaceToolkit/Internal/UIPanel.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
ScriptString* Decimal(int32_t value)
{
    return Framework::Text(std::to_string(value));
}

void SetText(CvUITxt* label, ScriptString* text)
{
    // A button may lack any of its labels; the text is then dropped.
    if (label != nullptr)
        label->set_text(text);
}

void SetActiveAll(ScriptArrayOf<SE::GameObject*>* objects, bool active)
{
    if (objects == nullptr)
        return;
    for (int32_t i = 0; i < objects->GetLength(); ++i)
        if (SE::GameObject* object = (*objects)[i]; object != nullptr)
            object->SetActive(active);
}

void CallFileButtonClick(const CvCallback& callback, ScriptObject*, ScriptObject*)
{
    // The target is the FileButton that OnEnable and OnDisable put into the callback.
    static_cast<FileButton*>(callback.target)->HandleClick();
}
}

void FileButton::Awake()
{
    buttonKeys = GetComponent<CvUIButtonKeys>();
    m_button = GetComponent<CvUIBtn>();
    m_panel = GetComponent<UIPanel>();
}

void FileButton::OnEnable()
{
    if (m_button != nullptr)
        m_button->add_GotClicked(CvCallback::Make(&CallFileButtonClick, this));
}

void FileButton::OnDisable()
{
    // Must name the same function and target as OnEnable, so that each enable is undone and a
    // click is reported once.
    if (m_button != nullptr)
        m_button->remove_GotClicked(CvCallback::Make(&CallFileButtonClick, this));
}

void FileButton::HandleClick()
{
    // Passes the button itself, so that one listener can tell several slots apart.
    RaiseEvent(Clicked, this);
}

int32_t FileButton::get_sortingOrder()
{
    // Unlike the labels, the panel is required, so this and the setter work only after Awake has
    // found one.
    return Framework::Required(m_panel)->get_sortingOrder();
}

void FileButton::set_sortingOrder(int32_t value)
{
    Framework::Required(m_panel)->set_sortingOrder(value);
}

void FileButton::ShowWhenEmpty(bool empty)
{
    // The two lists are switched in opposition; an object in both ends up as the second call
    // leaves it.
    SetActiveAll(m_enableIfEmpty, empty);
    SetActiveAll(m_disableIfEmpty, !empty);
}

void FileButton::DisplayInfo(int32_t fileNumber, ScriptString* zoneName, int32_t totalVillagersSaved,
                             int32_t maxHearts, int32_t vaderCoins, int32_t zone, int32_t level)
{
    isEmpty = false;
    isDamaged = false;
    SetText(m_fileNumberLabel, Decimal(fileNumber));
    SetText(m_zoneNameLabel, zoneName);
    // Zone 2, level 3 reads "2-3".
    SetText(m_levelLabel, Framework::Text(std::to_string(zone) + "-" + std::to_string(level)));
    SetText(m_savedVillagersLabel, Decimal(totalVillagersSaved));
    // N0 groups the digits by thousands, so 12345 reads 12,345 where a comma is the separator; the
    // other counts stay ungrouped.
    SetText(m_pixelsLabel, Framework::Text(ScriptRuntime::FormatInt64(vaderCoins, "N0")));
    ShowWhenEmpty(false);
    // Started after the used slot's objects have been switched on. The hearts presenter is
    // required here, while an empty slot never touches it.
    Framework::Required(m_heartsPresenter)->GoWithLife(ScriptNew<FileButtonLifeModel>(static_cast<float>(maxHearts)));
}

void FileButton::DisplayEmpty(int32_t fileNumber)
{
    isEmpty = true;
    isDamaged = false;
    SetText(m_fileNumberLabel, Decimal(fileNumber));
    SetText(m_zoneNameLabel, Localization::Get(Framework::Text(_newGameLocal)));
    // The level and the counts are blanked because the button may have shown a used slot before.
    SetText(m_levelLabel, Framework::Text(""));
    SetText(m_savedVillagersLabel, Framework::Text(""));
    SetText(m_pixelsLabel, Framework::Text(""));
    ShowWhenEmpty(true);
}

void FileButton::HideLevel()
{
    // Call it after DisplayInfo, which writes the level label again.
    SetText(m_levelLabel, Framework::Text(""));
}

void FileButton::DisplayDamaged(int32_t fileNumber, ScriptString* fileName)
{
    // Must come first, as it clears isDamaged and writes the new-game text. The slot ends up both
    // empty and damaged, so code that treats the two differently has to test isDamaged too.
    DisplayEmpty(fileNumber);
    isDamaged = true;
    SetText(m_zoneNameLabel, fileName);
    SetText(m_levelLabel, Localization::Get(Framework::Text(_damagedFileLocal)));
}
}

SCRIPT_MEMBERS(Corvane::Speck::FileButton)
{
    SCRIPT_FIELD(m_fileNumberLabel);
    SCRIPT_FIELD(m_zoneNameLabel);
    SCRIPT_FIELD(m_levelLabel);
    SCRIPT_FIELD(m_savedVillagersLabel);
    SCRIPT_FIELD(m_pixelsLabel);
    SCRIPT_FIELD(m_heartsPresenter);
    SCRIPT_FIELD(m_disableIfEmpty);
    SCRIPT_FIELD(m_enableIfEmpty);
    SCRIPT_FIELD(m_button).NotSerialized();
    SCRIPT_FIELD(m_panel).NotSerialized();
    SCRIPT_FIELD(buttonKeys).NotSerialized();
    SCRIPT_FIELD(isEmpty).NotSerialized();
    SCRIPT_FIELD(isDamaged).NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
}
