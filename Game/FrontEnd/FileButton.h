// One slot button: its number, the furthest zone, level, villagers, coins and hearts of a used slot,
// the new-game text of an empty one, or the file's name and "DAMAGED" for a slot whose file cannot be
// read (which plays as empty once the player agrees). Clicked callbacks are void(const CvCallback&, FileButton*).
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/UI/CvUIBtn.h"
#include "Game/Framework/UI/CvUITxt.h"
#include "Game/Input/CvUIButtonKeys.h"
#include "Game/Interface/LifePresenter.h"
#include "Kits/InterfaceToolkit/Internal/UIPanel.h"

namespace Corvane::Speck
{
class FileButton : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(FileButton, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "FileButton")
public:
    static constexpr const char* _newGameLocal = "UILabelNewGameHeader";
    static constexpr const char* _damagedFileLocal = "UILabelDamagedFile";

    void Awake();
    void OnEnable();
    void OnDisable();
    void DisplayInfo(int32_t fileNumber, ScriptString* zoneName, int32_t totalVillagersSaved, int32_t maxHearts,
                     int32_t vaderCoins, int32_t zone, int32_t level);
    void DisplayEmpty(int32_t fileNumber);
    // An empty slot that names its unreadable file and says it is damaged.
    void DisplayDamaged(int32_t fileNumber, ScriptString* fileName);
    // A place without level numbers (the town): the level label stays empty.
    void HideLevel();
    void HandleClick();

    bool get_isEmpty() const { return isEmpty; }
    bool get_isDamaged() const { return isDamaged; }
    CvUIButtonKeys* get_buttonKeys() const { return buttonKeys; }
    int32_t get_sortingOrder();
    void set_sortingOrder(int32_t value);

    CvUITxt* m_fileNumberLabel = nullptr;
    CvUITxt* m_zoneNameLabel = nullptr;
    CvUITxt* m_levelLabel = nullptr;
    CvUITxt* m_savedVillagersLabel = nullptr;
    CvUITxt* m_pixelsLabel = nullptr;
    LifePresenter* m_heartsPresenter = nullptr;
    ScriptArrayOf<RevazErevav::GameObject*>* m_disableIfEmpty = nullptr;
    ScriptArrayOf<RevazErevav::GameObject*>* m_enableIfEmpty = nullptr;
    CvUIBtn* m_button = nullptr;
    UIPanel* m_panel = nullptr;
    CvCallbackList Clicked;
    CvUIButtonKeys* buttonKeys = nullptr;
    bool isEmpty = false;
    bool isDamaged = false;

private:
    void ShowWhenEmpty(bool empty);
};
}
