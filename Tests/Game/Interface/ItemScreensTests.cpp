// The item screens over the progress services: the item shop's and the blacksmith's purchase
// rules, the inventory's use and refusal, the confirm panel and the way back, the displays'
// slots, prices and sold-out icons, and the icons looked up by catalogue key only.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Game/Characters/TobbinMovementController.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/RIRI/CvRIRITxt.h"
#include "Game/Input/ButtonCode.h"
#include "Game/Input/CvUIButtonKeys.h"
#include "Game/Interface/ConsumableModel.h"
#include "Game/Interface/ConsumableUsedPresenter.h"
#include "Game/Interface/ConsumableUsedView.h"
#include "Game/Interface/DisplayConsumables.h"
#include "Game/Interface/DisplayUpgrades.h"
#include "Game/Interface/InventoryItemButton.h"
#include "Game/Interface/InventoryMenuView.h"
#include "Game/Interface/ItemDescription.h"
#include "Game/Interface/ItemListItem.h"
#include "Game/Interface/ItemListModel.h"
#include "Game/Interface/ItemListPresenter.h"
#include "Game/Interface/ItemListView.h"
#include "Game/Interface/ItemMenuModel.h"
#include "Game/Interface/ItemMenuPresenter.h"
#include "Game/Interface/ItemMenuRightDisplay.h"
#include "Game/Interface/ItemMenuScriptBehaviourModel.h"
#include "Game/Items/Icon.h"
#include "Game/Items/IconDatabase.h"
#include "Game/Items/ItemData.h"
#include "Game/Items/ItemDatabase.h"
#include "Game/Items/ItemFactory.h"
#include "Game/Items/LoaderPlacement.h"
#include "Game/Level/GameplayManager.h"
#include "Kits/InterfaceToolkit/UI/UILabel.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/Framework/UITestControls.h"
#include "Tests/Game/Input/HeldButtons.h"
#include "Tests/Game/Interface/HudAnimators.h"
#include "Tests/Game/Interface/HudFrames.h"
#include "Tests/Game/Interface/HudSounds.h"
#include "Tests/Game/Progress/ProgressFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace item_screens_tests
{
// A list model offering the items the test puts in it, counting its uses.
class OfferedItems : public Corvane::Speck::ItemListModel
{
    // The macro registers the class with the script runtime under its base, assembly, namespace
    // and name; the SCRIPT_MEMBERS block below belongs to it and lists nothing, so `offered` and
    // `uses` are plain C++ fields.
    SCRIPT_CLASS(OfferedItems, Corvane::Speck::ItemListModel, kGameAssemblyName, "ItemScreensTests", "OfferedItems")
public:
    // Hands out the very array the test assigned. A test changes the offer by assigning another
    // array, and the presenter shows the change once UpdateItemList asks again.
    ScriptArrayOf<Corvane::Speck::Item*>* get_availableItems() override { return offered; }
    // The title the description shows while nothing is selected, so a test can tell "no selection"
    // from an item's name.
    ScriptString* get_startTitle() override { return Framework::Text("ListStartTitle"); }
    // Replaces the real use: it counts the call and leaves the inventory alone.
    void UseItem() override { ++uses; }

    // Null until a test assigns it, which has to happen before MakeList, because that passes the
    // model straight to the presenter.
    ScriptArrayOf<Corvane::Speck::Item*>* offered = nullptr;
    int uses = 0;
};
}

SCRIPT_MEMBERS(item_screens_tests::OfferedItems)
{
}

namespace item_screens_tests
{
namespace SE = RevazErevav;
using namespace Corvane::Speck;
using FrameworkTests::StoredButton;
using progress_tests::T;

// What the listeners saw, as text and in order of arrival. It is global because the listeners are
// plain functions without a target. SetUp and TearDown empty it, and tests clear it just before
// the step they measure.
std::vector<std::string> g_Events;

void NoteGui(ScriptObject*, ScriptObject* record)
{
    // The cast is unchecked: it holds because SetUp registers this function for GuiEvent alone.
    // The other listeners below rely on the same pairing.
    auto* gui = static_cast<GuiEvent*>(record);
    // Indexed by the command's number, so the names must stand in the order of the enumeration,
    // and a command added there needs a name here.
    static const char* kCommands[] = {"OPEN", "CLOSE", "GOBACK"};
    g_Events.push_back("gui " + Framework::Utf8(gui->get_name()) + " " + kCommands[static_cast<int>(gui->get_command())]);
}

void NoteId(ScriptObject*, ScriptObject* record)
{
    g_Events.push_back("id " + Framework::Utf8(static_cast<IdEvent*>(record)->get_eventId()));
}

// For the displays that report the button chosen. DisplayUpgrades reports only the id, so
// NoteUpgradeChosen takes that signature and writes the same "chosen <id>" line.
void NoteChosen(const CvCallback&, InventoryItemButton* button)
{
    g_Events.push_back("chosen " + Framework::Utf8(button->itemId));
}

void NoteUpgradeChosen(const CvCallback&, ScriptString* id)
{
    g_Events.push_back("chosen " + Framework::Utf8(id));
}

void NotePause(ScriptObject*, ScriptObject* record)
{
    g_Events.push_back(static_cast<PauseEvent*>(record)->get_paused() ? "pause" : "unpause");
}

// The common ground of the screen tests: it builds the progress services, one item button prefab
// and whole menus out of loose components, and records the events they raise. A test opens a
// screen with OpenShop or OpenInventory, acts through the presenter, a button click or Frame, then
// checks the inventory, the key selection, the description line and g_Events. Gtest makes a new
// fixture object for each test, so the members start afresh, while g_Events and the key selection
// are static and are put back by hand.
class ItemScreensTest : public progress_tests::ProgressTest
{
protected:
    void SetUp() override
    {
        ProgressTest::SetUp();
        g_Events.clear();
        // The key selection is a static that outlives the test, so its value is kept here and
        // written back in TearDown.
        m_SavedSelection = CvUIButtonKeys::m_selectedObject;
        // Has to come before the lines below, which use m_Inventory and m_Items.
        MakeServices();
        m_Inventory->m_iconDatabase = Object("Icons")->AddComponent<IconDatabase>();
        // Every item the screens describe has a name.
        for (const char* id : {"Midas", "Bat", "gem", "FirstHeartContainer", "SecondHeartContainer", "ThirdHeartContainer"})
            m_Items->GetItemData(T(id))->name = T((std::string(id) + "Name").c_str());
        m_Prefabs = Object("Prefabs");
        // Inactive, so that what is built beneath it stays asleep and serves only to be copied.
        m_Prefabs->SetActive(false);
        EventBus* bus = EventBus::get_instance();
        // Each listener is made from a function and a null target. TearDown makes the same pairs
        // again to remove them, so a listener added here needs its matching line there.
        bus->AddListener<GuiEvent>(EventBusHandler::Make(&NoteGui, nullptr));
        bus->AddListener<IdEvent>(EventBusHandler::Make(&NoteId, nullptr));
        bus->AddListener<PauseEvent>(EventBusHandler::Make(&NotePause, nullptr));
    }

    void TearDown() override
    {
        EventBus* bus = EventBus::get_instance();
        bus->RemoveListener<GuiEvent>(EventBusHandler::Make(&NoteGui, nullptr));
        bus->RemoveListener<IdEvent>(EventBusHandler::Make(&NoteId, nullptr));
        bus->RemoveListener<PauseEvent>(EventBusHandler::Make(&NotePause, nullptr));
        // The listeners go before the base class takes its world down, so nothing raised during
        // that is recorded.
        ProgressTest::TearDown();
        // Written after the base TearDown, so a selection changed while the objects go away does
        // not stick.
        CvUIButtonKeys::m_selectedObject = m_SavedSelection;
        g_Events.clear();
    }

    SE::GameObject* Child(SE::GameObject* parent, const char* name)
    {
        SE::GameObject* object = Object(name);
        object->get_transform()->SetParent(parent->get_transform(), false);
        return object;
    }

    CvUITxt* Label(SE::GameObject* parent, const char* name)
    {
        SE::GameObject* object = Child(parent, name);
        // The UILabel is there for the text component to find and is disabled; the tests read the
        // text through the CvRIRITxt returned as a CvUITxt.
        object->AddComponent<UILabel>()->set_enabled(false);
        return object->AddComponent<CvRIRITxt>();
    }

    StoredButton* Button(const char* name)
    {
        SE::GameObject* object = Object(name);
        // The key component sits on the same object as the button, so tests can click the
        // StoredButton and find the matching selection with GetComponent<CvUIButtonKeys>.
        object->AddComponent<CvUIButtonKeys>();
        return object->AddComponent<StoredButton>();
    }

    // The item button prefab, kept under an inactive holder so that its copies wake up.
    InventoryItemButton* ButtonPrefab()
    {
        // Built once per test and shared by both displays of a menu, and by a second menu if the
        // test opens one.
        if (m_ButtonPrefab != nullptr)
            return m_ButtonPrefab;
        SE::GameObject* object = Child(m_Prefabs, "ItemButton");
        object->AddComponent<CvUIButtonKeys>();
        auto* clickable = object->AddComponent<StoredButton>();
        SE::Animator* animator = m_Animators.Add(object, {"empty", "selected", "locked", "equiped"});
        SE::GameObject* price = Child(object, "Price");
        CvUITxt* priceLabel = Label(price, "PriceLabel");
        auto* icon = Child(object, "Icon")->AddComponent<LoaderPlacement>();
        auto* shopIcon = Child(object, "ShopIcon")->AddComponent<LoaderPlacement>();
        // Its fields are filled in below while the holder is inactive, so a copy already has them
        // all when it wakes.
        m_ButtonPrefab = object->AddComponent<InventoryItemButton>();
        m_ButtonPrefab->m_clickableButton = clickable;
        m_ButtonPrefab->m_animator = animator;
        m_ButtonPrefab->m_priceParent = price;
        m_ButtonPrefab->m_priceLabel = priceLabel;
        m_ButtonPrefab->m_iconLoader = icon;
        m_ButtonPrefab->m_shopIconLoader = shopIcon;
        return m_ButtonPrefab;
    }

    // Makes `count` children of the display, Anchor0 upward, and returns their transforms. A
    // display places one button per distinct anchor, so the count sets its number of slots: 4
    // gives Anchor0 to Anchor3.
    ScriptArrayOf<SE::Transform*>* Anchors(SE::GameObject* display, int count)
    {
        auto* anchors = ScriptNewArray<SE::Transform*>(count);
        for (int i = 0; i < count; ++i)
            (*anchors)[i] = Child(display, ("Anchor" + std::to_string(i)).c_str())->get_transform();
        return anchors;
    }

    // The item screen: four consumable slots on the left; five right-side buttons, seven in the
    // item shop.
    ItemMenuPresenter* MakeMenu(bool shop, bool itemShop = false)
    {
        // A blacksmith built here also carries the name ItemShopMenu, yet its closing events say
        // BlacksmithMenu. The name in those events therefore does not come from this object.
        SE::GameObject* root = Object(shop ? "ItemShopMenu" : "InventoryMenuPrefab");
        // Kept inactive until every reference is set, so the components do not wake with null
        // fields. The matching SetActive(true) must stay the last step.
        root->SetActive(false);
        auto* view = root->AddComponent<InventoryMenuView>();
        view->bottomPanelAnimator = m_Animators.Add(root, {"confirm"});
        view->confirmButton = Button("Yes");
        view->cancelButton = Button("No");
        view->m_menuSelectedSfx = m_Audio.Clip();
        view->m_menuBackSfx = m_Audio.Clip();
        SE::GameObject* left = Child(root, "Left");
        m_Left = left->AddComponent<DisplayConsumables>();
        m_Left->m_itemIconParents = Anchors(left, 4);
        m_Left->m_itemButtonPrefab = ButtonPrefab();
        SE::GameObject* right = Child(root, "Right");
        m_Right = right->AddComponent<ItemMenuRightDisplay>();
        // The count decides the shape of the grid the presenter links: five places make rows of
        // three and two, seven make rows of four and three.
        m_Right->m_itemIconParents = Anchors(right, itemShop ? 7 : 5);
        m_Right->m_itemButtonPrefab = ButtonPrefab();
        // The display's flag and the presenter's m_shopNotInventory say the same thing in opposite
        // senses, so both are derived from `shop` and must agree.
        m_Right->m_inventoryNotStore = !shop;
        auto* menu = root->AddComponent<ItemMenuPresenter>();
        menu->m_consumables = m_Left;
        menu->m_upgrades = m_Right;
        // Only the presenter gets this label. The displays' own m_descriptionText stays unset, and
        // a test about the shared line points m_Right at the label itself.
        menu->m_itemDescription = Label(root, "Description");
        menu->m_exitButton = Button("Exit");
        menu->m_shopNotInventory = shop;
        menu->m_useItemSfx = m_Audio.Clip();
        menu->m_purchaseSfx = m_Audio.Clip();
        root->SetActive(true);
        return menu;
    }

    // The GUI presenter's open of a shop with its scene model.
    ItemMenuPresenter* OpenShop(bool blacksmith)
    {
        // The second argument is the item shop's seven places, so it is the opposite of
        // `blacksmith`.
        ItemMenuPresenter* menu = MakeMenu(true, !blacksmith);
        auto* model = Object("ShopModel")->AddComponent<ItemMenuScriptBehaviourModel>();
        // This flag alone tells the blacksmith from the item shop for the presenter, and it must
        // be set before GoWithModel takes the model.
        model->m_permaUpgrades = blacksmith;
        menu->GoWithModel(model);
        return menu;
    }

    ItemMenuPresenter* OpenInventory()
    {
        ItemMenuPresenter* menu = MakeMenu(false);
        // A plain model, not the scene component the shops use: the inventory needs no flag from
        // it.
        menu->GoWithModel(ScriptNew<ItemMenuModel>());
        return menu;
    }

    // Returns the first match, so of two slots holding potions it gives the left one, and null if
    // no button shows the id.
    static InventoryItemButton* ButtonShowing(const ItemButtonList& buttons, const char* id)
    {
        for (InventoryItemButton* button : buttons)
            if (Framework::Utf8(button->itemId) == id)
                return button;
        return nullptr;
    }

    static std::string Description(ItemMenuPresenter* menu) { return Framework::Utf8(menu->m_itemDescription->get_text()); }
    // The slots in order, joined by commas, with "-" for an empty one: one potion in four slots
    // reads "healthPotion,-,-,-".
    static std::string Ids(const ItemButtonList& buttons)
    {
        std::string ids;
        for (InventoryItemButton* button : buttons)
            ids += (ids.empty() ? "" : ",") + (button->get_empty() ? std::string("-") : Framework::Utf8(button->itemId));
        return ids;
    }
    // Runs one frame with `held` as the whole state of the pad. The button stays down until the
    // next call says otherwise, so a new press takes two calls: Frame() to let go, then
    // Frame(button).
    void Frame(ButtonCode held = ButtonCode::None)
    {
        m_Buttons.pad.held = held;
        RunFrame();
    }
    // Coins are an ordinary inventory item, so tests hand them out with AddItem and take them with
    // RemoveItem.
    int Coins() { return m_Inventory->GetQuantity(T("coin")); }

    // The icon table: each id with a prefab of the given name.
    void Icons(std::initializer_list<std::pair<const char*, const char*>> rows)
    {
        // The whole table is replaced, so an id not in `rows` has no icon for the rest of the
        // test.
        IconDatabase* icons = m_Inventory->m_iconDatabase;
        icons->m_iconPrefabs = ScriptNewArray<Icon*>(static_cast<int32_t>(rows.size()));
        int32_t i = 0;
        for (const auto& [id, prefab] : rows)
        {
            auto* icon = ScriptNew<Icon>();
            icon->id = T(id);
            // The prefab lives under the inactive holder; what a button shows is a copy of it,
            // named with "(Clone)" at the end.
            icon->icon = Child(m_Prefabs, prefab)->get_transform();
            (*icons->m_iconPrefabs)[i++] = icon;
        }
    }
    // The name of the placement's first child, or "" if it has none. An icon being cleared stays a
    // child until the frame ends, so run a Frame before expecting "".
    static std::string IconShown(LoaderPlacement* placement)
    {
        SE::Transform* transform = placement->get_transform();
        return transform->get_childCount() > 0 ? Framework::Utf8(transform->GetChild(0)->get_gameObject()->get_name()) : "";
    }

    // As members, these scoped helpers are in place before SetUp runs and are released only after
    // TearDown, so the whole life of the screens falls between.
    hud_frames::ScopedScreen m_Screen;
    hud_animators::BoolAnimators m_Animators;
    hud_sounds::ScopedGameAudio m_Audio;
    input_tests::ScopedHeldButtons m_Buttons;
    SE::GameObject* m_Prefabs = nullptr;
    InventoryItemButton* m_ButtonPrefab = nullptr;
    // The displays of the menu made last. A second MakeMenu in the same test overwrites both
    // pointers.
    DisplayConsumables* m_Left = nullptr;
    ItemMenuRightDisplay* m_Right = nullptr;

private:
    static inline CvUIButtonKeys* m_SavedSelection = nullptr;
};

TEST_F(ItemScreensTest, ShopCoinsEqualToThePriceBuyAndSaveAtOnce)
{
    // Exactly the potion's price of 25, so the purchase must go through at equality and leave 0
    // coins.
    m_Inventory->AddItem(T("coin"), 25, false);
    ItemMenuPresenter* menu = OpenShop(false);
    // Opening a shop raises one pause event and nothing else; later tests count on that single
    // entry.
    EXPECT_EQ(g_Events, (std::vector<std::string>{"pause"}));
    EXPECT_EQ(CvUIButtonKeys::get_selectedObject(), m_Right->get_topLeftButtonKey())
        << "the right display's first button holds the selection in a shop";
    InventoryItemButton* potion = ButtonShowing(m_Right->get_itemButtons(), "healthPotion");
    ASSERT_NE(potion, nullptr);
    menu->HandleRightSideSelection(potion);
    EXPECT_TRUE(menu->get_confirmPanelVisible());
    EXPECT_EQ(CvUIButtonKeys::get_selectedObject(), menu->TypedView()->cancelButton->GetComponent<CvUIButtonKeys>())
        << "\"no\" is preselected";
    // The slot file must not exist yet, or finding it after the purchase would prove nothing.
    ASSERT_FALSE(std::filesystem::exists(Slot(0)));
    // Sounds are checked by the number of leased sources: a count above this one after the click
    // means something was played.
    const int leased = hud_sounds::ScopedGameAudio::Leased();
    // Clicks the real button instead of calling HandleConfirm, so the presenter's hookup to the
    // view is covered as well. The view holds the base button type, hence the cast.
    static_cast<StoredButton*>(menu->TypedView()->confirmButton)->ClickInner();
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(m_Inventory->GetQuantity(T("healthPotion")), 1);
    EXPECT_EQ(Description(menu), "UILabelShopThankYouText");
    // The flag covers thanks as well as refusals: it tells that a message holds the line, not that
    // something failed.
    EXPECT_TRUE(menu->get_showingError());
    EXPECT_FALSE(menu->get_confirmPanelVisible());
    EXPECT_TRUE(std::filesystem::exists(Slot(0))) << "the purchase is saved at once";
    EXPECT_GT(hud_sounds::ScopedGameAudio::Leased(), leased) << "the purchase sound";
    EXPECT_EQ(CvUIButtonKeys::get_selectedObject(), potion->buttonKeys) << "the item bought is lit again";
    EXPECT_EQ(Ids(m_Left->get_itemButtons()), "healthPotion,-,-,-") << "and shows among the items held";

    Frame();
    Frame(ButtonCode::Ok);
    // What the Ok press raised is dropped unchecked; only the Cancel that follows is measured.
    g_Events.clear();
    Frame();
    Frame(ButtonCode::Cancel);
    EXPECT_EQ(g_Events, (std::vector<std::string>{"gui ItemShopMenu GOBACK", "id ItemShopMenuClose"}))
        << "the shop closes under its own name, not the blacksmith's";
}

// The shop sells only at the price it shows, and an item without a price (none in the table, or
// one set below 0) is not sold: taking a negative price would pay the player.
TEST_F(ItemScreensTest, TheShopTakesThePriceItShowsAndSellsNothingWithoutAPrice)
{
    m_Inventory->AddItem(T("coin"), 100, false);
    ItemMenuPresenter* menu = OpenShop(false);
    InventoryItemButton* sponge = ButtonShowing(m_Right->get_itemButtons(), "Sponge");
    ASSERT_NE(sponge, nullptr);
    ItemData* record = m_Items->GetItemData(T("Sponge"));
    // Both values mean "no price", so the test is for below 0 and not for -1 alone. Were -40 taken
    // as a price, the 100 coins would become 100 - (-40) = 140.
    for (int32_t price : {-1, -40})
    {
        // Changes the database record itself, after the shop has opened, so the presenter has to
        // look at the record when it sells and not at what the button shows.
        record->coinCost = price;
        // A new capture for each price, so the console line has to appear both times.
        ConsoleCapture console;
        menu->HandleRightSideSelection(sponge);
        // Called whether or not the selection asked, so the refusal also holds for a confirm that
        // arrives without a question.
        menu->HandleConfirm();
        EXPECT_EQ(Coins(), 100) << price;
        EXPECT_EQ(m_Inventory->GetQuantity(T("Sponge")), 0) << price;
        EXPECT_EQ(Description(menu), "ItemShopNotForSale") << price;
        EXPECT_NE(console.Text().find("ItemMenuPresenter cannot sell Sponge: it has no price."), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(Slot(0))) << "nothing to save";
        // Takes the message down, so the text checked in the next round belongs to that round.
        menu->StopShowingError();
    }

    record->coinCost = 40;
    // The label keeps the price of the last refresh, so the new 40 shows only after this call.
    menu->Refresh();
    EXPECT_EQ(Framework::Utf8(sponge->m_priceLabel->get_text()), "40");
    menu->HandleRightSideSelection(sponge);
    menu->HandleConfirm();
    EXPECT_EQ(Coins(), 60) << "the price shown is the price taken";
    EXPECT_EQ(m_Inventory->GetQuantity(T("Sponge")), 1);
}

// No to "Buy this?" puts the key selection back on the item asked about, and the line the displays
// share describes that item in the same frame, not the right display's first button, which the
// refresh under the answer describes.
TEST_F(ItemScreensTest, NoToBuyingKeepsTheLitItemDescribedInTheSameFrame)
{
    ItemMenuPresenter* menu = OpenShop(false);
    // Makes the right display write to the presenter's label, as in the real screens; without it
    // the two could not compete for the line.
    m_Right->m_descriptionText = menu->m_itemDescription;
    // Not the first button on purpose: the refresh describes the first one, so only another item
    // shows whether the line is put right afterwards.
    InventoryItemButton* second = m_Right->get_itemButtons()[1];
    CvUIButtonKeys::set_selectedObject(second->buttonKeys);
    // One frame lets the display see the moved selection and describe the second item.
    Frame();
    const std::string described = Description(menu);
    // If both items had the same description, the last check would pass without showing anything.
    ASSERT_NE(described, Framework::Utf8(m_Right->GetDescription(m_Right->get_itemButtons()[0]->itemId)));
    menu->HandleRightSideSelection(second);
    ASSERT_TRUE(menu->get_confirmPanelVisible());
    // No frame runs between this click and the checks, so the answer itself has to restore both
    // the selection and the line.
    static_cast<StoredButton*>(menu->TypedView()->cancelButton)->ClickInner();
    EXPECT_FALSE(menu->get_confirmPanelVisible());
    EXPECT_EQ(CvUIButtonKeys::get_selectedObject(), second->buttonKeys);
    EXPECT_EQ(Description(menu), described);
}

TEST_F(ItemScreensTest, ShopSlotsLimitConsumablesButNotHeartContainers)
{
    MakeHero(3.0f, 3.0f);
    m_Inventory->AddItem(T("coin"), 1000, false);
    m_Inventory->AddItem(T("healthPotion"), 2, false);
    m_Inventory->AddItem(T("Sponge"), 1, false);
    // Two potions and a Sponge take three units, which uses up the room although the screen has
    // four anchors. Room is decided by the inventory, not by the number of slots drawn, so the
    // fourth slot shows "-".
    ASSERT_EQ(m_Inventory->get_availableConsumableSlots(), 0);
    ItemMenuPresenter* menu = OpenShop(false);
    EXPECT_EQ(Ids(m_Left->get_itemButtons()), "healthPotion,healthPotion,Sponge,-");

    // A heart container is sold with no slot free because it takes none: it arrives as a
    // heartPiece and costs 1000 - 900 = 100 coins.
    menu->HandleRightSideSelection(ButtonShowing(m_Right->get_itemButtons(), "FirstHeartContainer"));
    menu->HandleConfirm();
    EXPECT_EQ(Description(menu), "UILabelShopThankYouText");
    EXPECT_EQ(m_Inventory->GetQuantity(T("heartPiece")), 1);
    EXPECT_EQ(Coins(), 900);

    InventoryItemButton* sponge = ButtonShowing(m_Right->get_itemButtons(), "Sponge");
    menu->HandleRightSideSelection(sponge);
    EXPECT_EQ(Description(menu), "ItemShopNotEnoughSpace") << "no room, said before \"Buy this?\"";
    EXPECT_FALSE(menu->get_confirmPanelVisible());
    EXPECT_EQ(CvUIButtonKeys::get_selectedObject(), sponge->buttonKeys) << "the item stays lit";
    // Goes past the panel that was never shown, so the room check has to be made again on confirm
    // and not only on selection.
    menu->HandleConfirm();
    EXPECT_EQ(Description(menu), "ItemShopNotEnoughSpace") << "a yes that comes anyway is refused too";
    EXPECT_EQ(Coins(), 900) << "nothing bought";

    // Frees a slot and takes the last coins together, so the room check passes and the price check
    // is the one reached.
    m_Inventory->RemoveItem(T("coin"), 900);
    m_Inventory->RemoveItem(T("Sponge"), 1);
    menu->HandleRightSideSelection(sponge);
    ASSERT_TRUE(menu->get_confirmPanelVisible()) << "a slot free: asked";
    // Missing coins are noticed only here: the question was asked with 0 coins in hand, while
    // missing room is refused before it.
    menu->HandleConfirm();
    EXPECT_EQ(Description(menu), "ItemShopNotEnoughPixels");
    EXPECT_EQ(CvUIButtonKeys::get_selectedObject(), sponge->buttonKeys);
}

// A message (thanks, a refusal) holds the line for a moment over a screen that browses on: the
// light moved to another item describes that one at once, the moment passed describes the lit
// item again, and the keys act meanwhile (Cancel leaves).
TEST_F(ItemScreensTest, AMessageHoldsTheLineForAMomentWhileEveryKeyActs)
{
    // 30 coins pay for the potion at 25; the 5 left are too few for the Sponge, which gives the
    // refusal further down.
    m_Inventory->AddItem(T("coin"), 30, false);
    ItemMenuPresenter* menu = OpenShop(false);
    m_Right->m_descriptionText = menu->m_itemDescription;
    InventoryItemButton* potion = ButtonShowing(m_Right->get_itemButtons(), "healthPotion");
    InventoryItemButton* sponge = ButtonShowing(m_Right->get_itemButtons(), "Sponge");
    // Read through the display after the shop is open, because the descriptions come through the
    // model it is given on opening.
    const std::string potionLine = Framework::Utf8(m_Right->GetDescription(potion->itemId));
    const std::string spongeLine = Framework::Utf8(m_Right->GetDescription(sponge->itemId));

    menu->HandleRightSideSelection(potion);
    menu->HandleConfirm();
    // The message time in whole frames, cut off by the cast. The checks stand two frames before
    // that point and one after it, so rounding cannot tip them over.
    const int held = static_cast<int>(ItemMenuPresenter::kMessageSeconds / level_frames::kFrame);
    RunFrames(held - 2);
    EXPECT_EQ(Description(menu), "UILabelShopThankYouText") << "held while the light stays";
    RunFrames(3);
    EXPECT_FALSE(menu->get_showingError());
    EXPECT_EQ(Description(menu), potionLine) << "the moment passed: the lit item described again";

    menu->HandleRightSideSelection(sponge);
    menu->HandleConfirm();
    ASSERT_EQ(Description(menu), "ItemShopNotEnoughPixels");
    // Moves the selection directly, with no button pressed: the line has to follow the light
    // itself and not a key.
    CvUIButtonKeys::set_selectedObject(potion->buttonKeys);
    RunFrames(2);
    EXPECT_EQ(Description(menu), potionLine) << "the light moved: the line follows it";

    menu->HandleRightSideSelection(sponge);
    menu->HandleConfirm();
    ASSERT_TRUE(menu->get_showingError());
    g_Events.clear();
    Frame();
    Frame(ButtonCode::Cancel);
    EXPECT_EQ(g_Events, (std::vector<std::string>{"gui ItemShopMenu GOBACK", "id ItemShopMenuClose"}))
        << "Cancel leaves at once, message or not";
}

TEST_F(ItemScreensTest, BlacksmithRefusesAnOwnedUpgradeAndClosesAfterTheLastOne)
{
    // Exactly the Bat's price, so buying it leaves 0 coins and also empties the blacksmith's
    // offer, since Midas is already owned.
    m_Inventory->AddItem(T("coin"), 50, false);
    m_Inventory->AddItem(T("Midas"), 1, false);
    ItemMenuPresenter* menu = OpenShop(true);
    // An owned upgrade keeps its place in the grid instead of closing the gap; only its price is
    // hidden.
    EXPECT_EQ(Ids(m_Right->get_itemButtons()), "Midas,Bat,-,-,-");
    InventoryItemButton* midas = ButtonShowing(m_Right->get_itemButtons(), "Midas");
    EXPECT_FALSE(midas->m_priceParent->get_activeSelf()) << "sold: no price";
    EXPECT_TRUE(ButtonShowing(m_Right->get_itemButtons(), "Bat")->m_priceParent->get_activeSelf());

    menu->HandleRightSideSelection(midas);
    EXPECT_EQ(Description(menu), "ItemShopAlreadyPurchased");
    EXPECT_FALSE(menu->get_confirmPanelVisible());
    EXPECT_EQ(CvUIButtonKeys::get_selectedObject(), midas->buttonKeys) << "the upgrade stays lit";
    RunFrames(static_cast<int>(ItemMenuPresenter::kMessageSeconds / level_frames::kFrame) + 2);
    EXPECT_FALSE(menu->get_showingError()) << "the message lapses; upgrades are still for sale";
    // The one entry is the pause from opening, so no close event was raised while the message
    // lapsed.
    EXPECT_TRUE(g_Events.size() == 1) << "still open";

    menu->HandleRightSideSelection(ButtonShowing(m_Right->get_itemButtons(), "Bat"));
    ASSERT_TRUE(menu->get_confirmPanelVisible());
    menu->HandleConfirm();
    EXPECT_EQ(Coins(), 0);
    g_Events.clear();
    Frame();
    // Ok closes here only because nothing is left to buy. The two close ids are part of what is
    // expected, so a listener for that id hears it twice.
    Frame(ButtonCode::Ok);
    EXPECT_EQ(g_Events, (std::vector<std::string>{"gui BlacksmithMenu GOBACK", "id BlacksmithMenuClose",
                                                  "id BlacksmithMenuClose"}))
        << "the last upgrade bought: the next Ok closes under the blacksmith's name, the close event twice";
}

TEST_F(ItemScreensTest, InventoryUsesTheFirstSlotAndShowsARefusal)
{
    // The hero starts short of full health: the first potion is used and fills it, and the second
    // is then refused.
    MakeHero(3.0f, 1.0f);
    m_Inventory->AddItem(T("healthPotion"), 2, false);
    ItemMenuPresenter* menu = OpenInventory();
    InventoryItemButton* first = m_Left->get_itemButtons()[0];
    EXPECT_EQ(CvUIButtonKeys::get_selectedObject(), first->buttonKeys) << "the first slot holds the selection";
    EXPECT_EQ(m_Left->get_currentlySelectedItemButton(), first);

    // The first slot is already the current one since opening, so a single click on it asks. On
    // any other slot the first click would only move the selection.
    static_cast<StoredButton*>(first->m_clickableButton)->ClickInner();
    EXPECT_TRUE(menu->get_confirmPanelVisible()) << "a click on the current slot asks";
    const int leased = hud_sounds::ScopedGameAudio::Leased();
    menu->HandleConfirm();
    EXPECT_EQ(m_Inventory->GetQuantity(T("healthPotion")), 1);
    EXPECT_GT(hud_sounds::ScopedGameAudio::Leased(), leased) << "the use sound";
    EXPECT_FALSE(menu->get_showingError());
    EXPECT_EQ(CvUIButtonKeys::get_selectedObject(), first->buttonKeys) << "the first slot selected again";

    // Same click and same confirm as before, but the hero is now at full health: the message shows
    // and the count stays at 1.
    static_cast<StoredButton*>(first->m_clickableButton)->ClickInner();
    menu->HandleConfirm();
    EXPECT_EQ(Description(menu), "ItemShopFullHealth") << "the inventory's own text, as returned";
    EXPECT_TRUE(menu->get_showingError());
    EXPECT_EQ(m_Inventory->GetQuantity(T("healthPotion")), 1);
}

TEST_F(ItemScreensTest, CancelHidesTheConfirmPanelAndThenGoesBack)
{
    m_Inventory->AddItem(T("healthPotion"), 1, false);
    ItemMenuPresenter* menu = OpenInventory();
    InventoryItemButton* first = m_Left->get_itemButtons()[0];
    static_cast<StoredButton*>(first->m_clickableButton)->ClickInner();
    ASSERT_TRUE(menu->get_confirmPanelVisible());
    g_Events.clear();
    Frame();
    // With the question up, Cancel only answers "no": no event is raised and the screen stays
    // open.
    Frame(ButtonCode::Cancel);
    EXPECT_FALSE(menu->get_confirmPanelVisible());
    EXPECT_TRUE(g_Events.empty());
    EXPECT_EQ(CvUIButtonKeys::get_selectedObject(), first->buttonKeys) << "back on the chosen slot";
    // A frame with nothing held lets the button go, so the next Cancel counts as a new press and
    // reaches the screen itself.
    Frame();
    Frame(ButtonCode::Cancel);
    EXPECT_EQ(g_Events, (std::vector<std::string>{"gui InventoryMenuPrefab GOBACK", "id InventoryMenuPrefabClose"}))
        << "each screen closes under its own name";
}

TEST_F(ItemScreensTest, OnTheTabletTheInventoryNeitherPausesNorLinksNorSelectsAndRightChoicesNeverAsk)
{
    m_Inventory->AddItem(T("Midas"), 1, false);
    // Emptied first, so the null found after opening shows that the screen selected nothing.
    CvUIButtonKeys::m_selectedObject = nullptr;
    // Uses MakeMenu and not OpenInventory, because m_doNotAutoSelect and the model's flag must be
    // set before GoWithModel.
    ItemMenuPresenter* menu = MakeMenu(false);
    m_Left->m_doNotAutoSelect = true; // the tablet screen's slots select nothing by themselves
    auto* model = Object("TabletModel")->AddComponent<ItemMenuScriptBehaviourModel>();
    model->m_isWiiGamepad = true;
    menu->GoWithModel(model);
    EXPECT_TRUE(g_Events.empty()) << "no pause";
    EXPECT_EQ(CvUIButtonKeys::get_selectedObject(), nullptr);
    const ButtonKeysList left = m_Left->get_allButtonKeys();
    const ButtonKeysList right = m_Right->get_allButtonKeys();
    // In the ordinary inventory the third slot leads right into the upgrade grid, to right[0].
    // Here it leads to the fourth slot, which shows that the two displays were not joined.
    EXPECT_EQ(left[2]->get_selectOnRight(), left[3]) << "only the slots' own neighbour links";
    EXPECT_EQ(right[0]->get_selectOnLeft(), nullptr);
    menu->HandleRightSideSelection(m_Right->get_itemButtons()[0]);
    EXPECT_FALSE(menu->get_confirmPanelVisible());
    EXPECT_TRUE(menu->get_showingError());
}

TEST_F(ItemScreensTest, TheInventoryLinksTheSlotsToTheUpgradeGrid)
{
    ItemMenuPresenter* menu = OpenInventory();
    const ButtonKeysList left = m_Left->get_allButtonKeys();
    const ButtonKeysList right = m_Right->get_allButtonKeys();
    ASSERT_EQ(left.size(), 4u);
    ASSERT_EQ(right.size(), 5u);
    EXPECT_EQ(left[1]->get_selectOnLeft(), left[0]) << "neighbouring slots link";
    EXPECT_EQ(left[0]->get_selectOnRight(), left[1]);
    // The crossing to the grid is at the third slot, not at the last of the four, and this link
    // replaces the one to left[3].
    EXPECT_EQ(left[2]->get_selectOnRight(), right[0]);
    EXPECT_EQ(left[2]->get_selectOnDown(), nullptr);
    EXPECT_EQ(right[0]->get_selectOnLeft(), left[2]);
    // Both rows of the right grid start with a way back to the third slot: right[0] for the upper
    // row and right[3] for the lower.
    EXPECT_EQ(right[3]->get_selectOnLeft(), left[2]);
    EXPECT_EQ(right[4]->get_selectOnLeft(), right[3]) << "the later write wins";
    // The lower row has two buttons for the upper row's three, so the third column has nothing
    // below it and leads down to the last button.
    EXPECT_EQ(right[2]->get_selectOnDown(), right[4]);
    EXPECT_EQ(right[2]->get_selectOnRight(), nullptr);
    EXPECT_EQ(menu->m_exitButton->GetComponent<CvUIButtonKeys>()->get_selectOnUp(), nullptr);
}

// The shops' grids: each right-side button's up, down, left and right links ("-" none), and the
// exit button's up and right cleared.
TEST_F(ItemScreensTest, TheShopsLinkTheirGridsRowByRow)
{
    struct Case
    {
        bool blacksmith;
        // One entry per button in grid order, each written "up,down,left,right".
        std::vector<std::string> links;
    };
    // Five places form rows R0-R2 and R3-R4, seven form R0-R3 and R4-R6. The last button of the
    // upper row has none beneath it and leads to the last of the lower: R2 to R4 for the
    // blacksmith, R3 to R6 in the item shop. R2 of the blacksmith thus reads "-,R4,R1,-". The way
    // back up is by column, so R4 there leads to R1 and not to R2.
    const Case cases[] = {
        {true, {"-,R3,-,R1", "-,R4,R0,R2", "-,R4,R1,-", "R0,-,-,R4", "R1,-,R3,-"}},
        {false, {"-,R4,-,R1", "-,R5,R0,R2", "-,R6,R1,R3", "-,R6,R2,-", "R0,-,-,R5", "R1,-,R4,R6", "R2,-,R5,R3"}},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.blacksmith ? "blacksmith" : "item shop");
        ItemMenuPresenter* menu = OpenShop(entry.blacksmith);
        const ButtonKeysList right = m_Right->get_allButtonKeys();
        // Asserted before the loop, which uses one index for both lists.
        ASSERT_EQ(right.size(), entry.links.size());
        auto name = [&](CvUIButtonKeys* keys) {
            for (size_t i = 0; i < right.size(); ++i)
                if (right[i] == keys)
                    return "R" + std::to_string(i);
            // A link that leaves the grid reads "other", so a shop whose first column led to the
            // slots on the left would fail here, where "-" is expected.
            return std::string(keys == nullptr ? "-" : "other");
        };
        for (size_t i = 0; i < right.size(); ++i)
            EXPECT_EQ(name(right[i]->get_selectOnUp()) + "," + name(right[i]->get_selectOnDown()) + "," +
                          name(right[i]->get_selectOnLeft()) + "," + name(right[i]->get_selectOnRight()),
                      entry.links[i])
                << "R" << i;
        auto* exit = menu->m_exitButton->GetComponent<CvUIButtonKeys>();
        EXPECT_EQ(exit->get_selectOnUp(), nullptr);
        EXPECT_EQ(exit->get_selectOnRight(), nullptr);
    }
}
}

namespace item_screens_tests
{
// Adds nothing to the fixture; it gives the tests of single displays a suite name of their own.
class ItemDisplaysTest : public ItemScreensTest
{
};

TEST_F(ItemDisplaysTest, ConsumableSlotsHoldOneUnitEachThenEmptySlots)
{
    m_Inventory->AddItem(T("healthPotion"), 2, false);
    m_Inventory->AddItem(T("Sponge"), 1, false);
    // The display stands alone, without a menu or presenter, and is inactive until its anchors and
    // prefab are set.
    SE::GameObject* object = Object("Consumables");
    object->SetActive(false);
    auto* slots = object->AddComponent<DisplayConsumables>();
    slots->m_itemIconParents = Anchors(object, 4);
    slots->m_itemButtonPrefab = ButtonPrefab();
    object->SetActive(true);
    // Must begin before Init, which writes the line looked for below.
    ConsoleCapture console;
    slots->Init();
    EXPECT_EQ(Ids(slots->get_itemButtons()), "healthPotion,healthPotion,Sponge,-");
    EXPECT_NE(console.Text().find("Making first time selected healthPotion"), std::string::npos);
    EXPECT_EQ(slots->get_currentlySelectedItemButton(), slots->get_itemButtons()[0]);

    m_Inventory->RemoveItem(T("healthPotion"), 2);
    m_Inventory->RemoveItem(T("Sponge"), 1);
    // Drops the earlier choice, so the refresh has to choose again; with nothing held it falls to
    // the first empty slot.
    slots->ClearSelection();
    slots->Refresh(true);
    EXPECT_EQ(Ids(slots->get_itemButtons()), "-,-,-,-");
    EXPECT_EQ(slots->get_currentlySelectedItemButton(), slots->get_itemButtons()[0]) << "the first empty slot";
}

TEST_F(ItemDisplaysTest, TheFirstChoiceShowsTheUseButtonForAFilledSlotHidesTheTapPromptAndThenAClickOnTheCurrentSlotChoosesIt)
{
    // Each call makes its own use button, hidden, and its own tap prompt, visible. Both start
    // opposite to what a filled slot should bring about, so a change can be seen.
    auto display = [&](const char* name) {
        SE::GameObject* object = Object(name);
        object->SetActive(false);
        auto* slots = object->AddComponent<DisplayConsumables>();
        slots->m_itemIconParents = Anchors(object, 3);
        slots->m_itemButtonPrefab = ButtonPrefab();
        slots->m_useButton = Object("Use");
        slots->m_useButton->SetActive(false);
        slots->m_tapToContinue = Object("TapToContinue");
        object->SetActive(true);
        return slots;
    };
    DisplayConsumables* none = display("NoConsumables");
    none->Init();
    EXPECT_FALSE(none->m_useButton->get_activeSelf()) << "an empty slot offers nothing to use";
    EXPECT_FALSE(none->m_tapToContinue->get_activeSelf());

    // Added only after the first display was initialised, so that one met an empty inventory and
    // this one a potion.
    m_Inventory->AddItem(T("healthPotion"), 1, false);
    DisplayConsumables* slots = display("Consumables");
    slots->Init();
    EXPECT_TRUE(slots->m_useButton->get_activeSelf());
    EXPECT_FALSE(slots->m_tapToContinue->get_activeSelf());
    const ItemButtonList& buttons = slots->get_itemButtons();
    g_Events.clear();
    // Added after Init, so the automatic first choice cannot be among the recorded events.
    slots->add_ConsumableSelected(CvCallback::Make(&NoteChosen));
    auto click = [&](int slot) { static_cast<StoredButton*>(buttons[slot]->m_clickableButton)->ClickInner(); };
    click(1);
    EXPECT_EQ(slots->get_currentlySelectedItemButton(), buttons[1]);
    EXPECT_TRUE(g_Events.empty()) << "another slot only moves the selection";
    // The first click brings the selection back from slot 1, the second lands on the current slot
    // and chooses it; one event for two clicks shows the difference.
    click(0);
    click(0);
    EXPECT_EQ(g_Events, (std::vector<std::string>{"chosen healthPotion"})) << "the current slot clicked again";

    // While the keys rest on one of its slots, the display keeps the use button up and describes the slot.
    slots->m_useButton->SetActive(false);
    // Both objects are put in the wrong state by hand, so it is Update, called directly here, that
    // has to set them right.
    slots->m_tapToContinue->SetActive(true);
    CvUIButtonKeys::set_selectedObject(buttons[0]->buttonKeys);
    slots->Update();
    EXPECT_TRUE(slots->m_useButton->get_activeSelf());
    EXPECT_FALSE(slots->m_tapToContinue->get_activeSelf());
}

TEST_F(ItemDisplaysTest, TheTabletArrangementUsesASlotOnItsSecondTapOnlyWhileTheGameRuns)
{
    Tobbin* hero = MakeHero(3.0f, 1.0f);
    auto* movement = hero->get_gameObject()->AddComponent<TobbinMovementController>();
    movement->set_enabled(false);
    hero->m_tobbinMovementController = movement;
    GameplayManager* manager = MakeManager();
    m_Inventory->AddItem(T("healthPotion"), 2, false);
    CvUIButtonKeys::m_selectedObject = nullptr;
    SE::GameObject* object = Object("TabletSlots");
    object->SetActive(false);
    auto* slots = object->AddComponent<DisplayConsumables>();
    slots->m_itemIconParents = Anchors(object, 4);
    slots->m_itemButtonPrefab = ButtonPrefab();
    slots->m_doNotAutoSelect = true;
    object->SetActive(true);
    slots->Init();
    const ItemButtonList& buttons = slots->get_itemButtons();
    // Two potions fill slots 0 and 1, so the first empty slot is index 2. It becomes the current
    // slot without receiving the key selection.
    EXPECT_EQ(slots->get_currentlySelectedItemButton(), buttons[2]) << "the first empty slot, nothing selected";
    EXPECT_EQ(CvUIButtonKeys::get_selectedObject(), nullptr);

    // All taps go to slot 0: the first makes it current, the one while paused is ignored, and the
    // next uses a potion, taking the count from 2 to 1.
    auto tap = [&] { static_cast<StoredButton*>(buttons[0]->m_clickableButton)->ClickInner(); };
    tap();
    EXPECT_EQ(slots->get_currentlySelectedItemButton(), buttons[0]);
    // The highlight is set on the button alone; the shared key selection stays null, as the next
    // check shows.
    EXPECT_TRUE(buttons[0]->buttonKeys->get_highlighted());
    EXPECT_EQ(CvUIButtonKeys::get_selectedObject(), nullptr) << "no key selection on the tablet";
    EXPECT_EQ(m_Inventory->GetQuantity(T("healthPotion")), 2);
    manager->set_pauseData(ScriptNew<PauseEvent>(true, true));
    tap();
    EXPECT_EQ(m_Inventory->GetQuantity(T("healthPotion")), 2) << "taps while paused do nothing";
    // The paused tap did not undo the choice of the slot: one tap after the pause ends is enough
    // to use it.
    manager->set_pauseData(ScriptNew<PauseEvent>(false, false));
    tap();
    EXPECT_EQ(m_Inventory->GetQuantity(T("healthPotion")), 1) << "the second tap uses it";
}

TEST_F(ItemDisplaysTest, TheRightDisplayPricesItsIdsMarksSoldUpgradesAndDescribesBeforeChoosing)
{
    // Only the sold form has an icon. For an owned upgrade the display looks up its id with "Sold"
    // added, Bat giving BatSold, while the button's itemId stays "Bat".
    Icons({{"BatSold", "BatSoldIcon"}});
    m_Inventory->AddItem(T("Bat"), 1, false);
    SE::GameObject* object = Object("Right");
    object->SetActive(false);
    auto* display = object->AddComponent<ItemMenuRightDisplay>();
    display->m_itemIconParents = Anchors(object, 5);
    display->m_itemButtonPrefab = ButtonPrefab();
    display->m_touchBuyButton = Object("Buy");
    display->m_touchBuyButton->SetActive(false);
    object->SetActive(true);
    // The lambdas passed to the model capture nothing; the unary plus further down turns them into
    // the plain function pointers that CvCallback::Make is given.
    auto list = [](const CvCallback&) {
        auto* ids = ScriptNew<IdTexts>();
        for (const char* id : {"Midas", "Bat", "gem"})
            ids->Add(Framework::Text(id));
        return ids;
    };
    // 1500 is large enough to show the thousands separator in the label, "1,500".
    auto price = [](const CvCallback&, ScriptString* id) { return Framework::Utf8(id) == "Midas" ? 1500 : 7; };
    auto describe = [](const CvCallback&, ScriptString*) { return Framework::Text("described"); };
    display->add_ItemSelected(CvCallback::Make(&NoteChosen));
    display->Init(ScriptNew<ItemMenuRightDisplay::Model>(true, CvCallback::Make(+price), CvCallback::Make(+describe),
                                                        CvCallback::Make(+list)));
    const ItemButtonList& buttons = display->get_itemButtons();
    EXPECT_EQ(Ids(buttons), "Midas,Bat,gem,-,-");
    EXPECT_EQ(Framework::Utf8(buttons[0]->m_priceLabel->get_text()), "1,500");
    EXPECT_FALSE(buttons[1]->m_priceParent->get_activeSelf()) << "an owned upgrade shows no price";
    EXPECT_EQ(IconShown(buttons[1]->m_iconLoader), "BatSoldIcon(Clone)") << "but its sold icon";
    EXPECT_EQ(Framework::Utf8(buttons[1]->itemId), "Bat");

    g_Events.clear();
    display->ChangeSelectedConsumable(buttons[2]);
    EXPECT_TRUE(display->m_touchBuyButton->get_activeSelf()) << "a first tap describes and offers the buy button";
    EXPECT_TRUE(g_Events.empty());
    display->ChangeSelectedConsumable(buttons[3]);
    EXPECT_FALSE(display->m_touchBuyButton->get_activeSelf()) << "an empty slot offers nothing";
    // The empty slot tapped in between made this a first tap again, so it only describes; the same
    // button tapped twice in a row is what chooses.
    display->ChangeSelectedConsumable(buttons[2]);
    EXPECT_TRUE(g_Events.empty()) << "another button in between: described again first";
    display->ChangeSelectedConsumable(buttons[2]);
    EXPECT_EQ(g_Events, (std::vector<std::string>{"chosen gem"}));
}

// A model without its delegates is the null reference for the caller; a display without a model
// leaves its description line as it is.
TEST_F(ItemDisplaysTest, TheRightDisplayRaisesForAMissingDelegateAndKeepsItsLineWithoutAModel)
{
    auto list = [](const CvCallback&) {
        auto* ids = ScriptNew<IdTexts>();
        ids->Add(Framework::Text("gem"));
        return ids;
    };
    auto describe = [](const CvCallback&, ScriptString*) { return Framework::Text("described"); };
    using RightModel = ItemMenuRightDisplay::Model;
    struct Case
    {
        const char* name;
        RightModel* model;
    };
    // Each case lacks something different: the model itself, the id list, or the descriptions for
    // a list that has one item to describe.
    const Case cases[] = {
        {"no model", nullptr},
        {"no id list", ScriptNew<RightModel>(false, nullptr, CvCallback::Make(+describe), nullptr)},
        {"no descriptions", ScriptNew<RightModel>(false, nullptr, nullptr, CvCallback::Make(+list))},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        SE::GameObject* object = Object(entry.name);
        auto* display = object->AddComponent<ItemMenuRightDisplay>();
        display->m_itemIconParents = Anchors(object, 2);
        display->m_itemButtonPrefab = ButtonPrefab();
        display->m_descriptionText = Label(object, "Description");
        // A text no delegate supplies, so finding it unchanged shows that nothing wrote to the
        // line.
        display->m_descriptionText->set_text(Framework::Text("kept"));
        EXPECT_THROW(display->Init(entry.model), ScriptThrownException);
        if (entry.model != nullptr)
            continue;
        // The buttons are placed before the missing model raises, so the first one exists here
        // although Init did not finish.
        InventoryItemButton* button = display->get_itemButtons()[0];
        // Gives the button an item by hand, so that choosing it would call for a description if
        // there were a model.
        button->Display(Framework::Text("gem"));
        display->ChangeSelectedConsumable(button);
        EXPECT_EQ(display->get_currentlySelectedItemButton(), button);
        EXPECT_EQ(Framework::Utf8(display->m_descriptionText->get_text()), "kept");
    }
}

TEST_F(ItemDisplaysTest, IconsLoadByCatalogueKeyOnlyAndAPriceHidesThePlainIcon)
{
    Icons({{"healthPotion", "PotionIcon"}});
    // Copied without a parent, so the copy is active and awake, unlike the prefab under its
    // inactive holder.
    auto* button = FrameworkViewAs<InventoryItemButton>(SE::Object::Instantiate(ButtonPrefab()));
    button->Display(T("healthPotion"));
    EXPECT_EQ(IconShown(button->m_iconLoader), "PotionIcon(Clone)");
    EXPECT_FALSE(button->get_empty());
    // With a price the icon moves to the shop placement; the plain one is cleared and is empty
    // once the frame has ended.
    button->DisplayWithPrice(T("healthPotion"), 25);
    Frame();
    EXPECT_EQ(IconShown(button->m_iconLoader), "") << "a cleared icon goes at the end of the frame";
    EXPECT_EQ(IconShown(button->m_shopIconLoader), "PotionIcon(Clone)");
    EXPECT_TRUE(button->m_priceParent->get_activeSelf());
    // A null id empties the button: icon and price both go.
    button->Display(nullptr);
    Frame();
    EXPECT_EQ(IconShown(button->m_shopIconLoader), "");
    EXPECT_FALSE(button->m_priceParent->get_activeSelf());

    ConsoleCapture console;
    for (const char* id : {"../Resources/healthPotion", "health Potion"})
    {
        // Shows a good icon first, so the bad id has to clear it and not merely fail to add one.
        button->Display(T("healthPotion"));
        button->Display(T(id));
        Frame();
        EXPECT_EQ(IconShown(button->m_iconLoader), "") << id;
    }
    const std::string log = console.Text();
    // Two ids without an icon were shown, but only one line is expected over the whole capture,
    // and it names the first.
    const size_t first = log.find("shows no icon for the item id ../Resources/healthPotion");
    EXPECT_NE(first, std::string::npos);
    EXPECT_EQ(log.find("shows no icon", first + 1), std::string::npos) << "logged once";
    button->set_unavailable(true);
    EXPECT_FALSE(button->get_unavailable());
}
}

namespace item_screens_tests
{
// Adds builders for the list screen and the consumable notice, whose texts go through an
// ItemDescription rather than a single label.
class ItemListTest : public ItemScreensTest
{
protected:
    ItemDescription* MakeDescription(SE::GameObject* parent)
    {
        SE::GameObject* object = Child(parent, "Description");
        auto* description = object->AddComponent<ItemDescription>();
        description->m_itemName = Label(object, "Name");
        description->m_itemDescription = Label(object, "Text");
        return description;
    }

    ItemListPresenter* MakeList(OfferedItems* model)
    {
        // The list item is a prefab under the inactive holder; the view copies it for the items
        // offered.
        SE::GameObject* prefab = Child(m_Prefabs, "ListItem");
        auto* listItem = prefab->AddComponent<ItemListItem>();
        listItem->m_button = prefab->AddComponent<StoredButton>();
        listItem->m_label = Label(prefab, "Label");
        listItem->m_normalObject = Child(prefab, "Normal");
        listItem->m_highlightedObject = Child(prefab, "Highlighted");
        listItem->m_disabledObject = Child(prefab, "Disabled");
        SE::GameObject* root = Object("ItemList");
        root->SetActive(false);
        auto* view = root->AddComponent<ItemListView>();
        view->m_listItemPrefab = listItem;
        view->m_itemDescription = MakeDescription(root);
        auto* presenter = root->AddComponent<ItemListPresenter>();
        root->SetActive(true);
        // Comes after activation, and builds the list from the model at once, so the model must
        // already have its offer.
        presenter->GoWithModel(model);
        return presenter;
    }

    static ScriptArrayOf<Item*>* Offer(std::initializer_list<Item*> items)
    {
        auto* array = ScriptNewArray<Item*>(static_cast<int32_t>(items.size()));
        int32_t i = 0;
        for (Item* item : items)
            (*array)[i++] = item;
        return array;
    }
};

TEST_F(ItemListTest, TheListFollowsTheOfferedItemsAndFallsBackToTheStartTextsWithoutASelection)
{
    Item* potion = ItemFactory::Create(T("healthPotion"));
    Item* sponge = ItemFactory::Create(T("Sponge"));
    auto* model = ScriptNew<OfferedItems>();
    // The same two Item objects are offered throughout; the selection check compares pointers, not
    // ids.
    model->offered = Offer({potion, sponge});
    ItemListPresenter* list = MakeList(model);
    ItemDescription* description = list->TypedView()->get_itemDescription();
    ASSERT_EQ(list->get_dictionaryOfListItems().size(), 2u);
    EXPECT_EQ(Framework::Utf8(description->m_itemName->get_text()), "ListStartTitle");
    // Kept to show later that the same list item survives an update with unchanged items, and that
    // it is destroyed when its item goes.
    ItemListItem* potionItem = list->get_dictionaryOfListItems()[0].listItem;
    EXPECT_EQ(Framework::Utf8(potionItem->m_label->get_text()), "healthPotionName - 25 Coins");

    static_cast<StoredButton*>(potionItem->m_button)->ClickInner();
    EXPECT_EQ(model->get_selectedItem(), potion);
    EXPECT_TRUE(potionItem->m_highlightedObject->get_activeSelf());
    EXPECT_FALSE(potionItem->m_normalObject->get_activeSelf());
    EXPECT_EQ(Framework::Utf8(description->m_itemName->get_text()), "healthPotionName");
    list->HandleUseItemRequest(potion);
    EXPECT_EQ(model->uses, 1);
    // Asks the model again with the offer unchanged: the entries must be kept, since rebuilding
    // them would lose the selection.
    list->UpdateItemList();
    EXPECT_EQ(list->get_dictionaryOfListItems().size(), 2u) << "the same items make no new list items";
    EXPECT_EQ(list->get_dictionaryOfListItems()[0].listItem, potionItem);

    // Withdraws the potion, which is the selected item, so the update must drop the selection as
    // well as the entry.
    model->offered = Offer({sponge});
    list->UpdateItemList();
    ASSERT_EQ(list->get_dictionaryOfListItems().size(), 1u);
    // No frame has run since the update, so the destruction is immediate, unlike a cleared icon,
    // which waits for the end of the frame.
    EXPECT_FALSE(Framework::IsAlive(potionItem)) << "its list item is gone at once";
    // Has to be reset with the removal, or the presenter would keep pointing at a destroyed list
    // item.
    EXPECT_EQ(list->m_selectedListItem, nullptr);
    EXPECT_EQ(Framework::Utf8(description->m_itemName->get_text()), "ListStartTitle");
}

TEST_F(ItemListTest, TheConsumableNoticeDescribesItsItemAndItsOkayButtonPutsItAway)
{
    SE::GameObject* object = Object("ConsumableUsed");
    object->SetActive(false);
    auto* view = object->AddComponent<ConsumableUsedView>();
    view->m_itemDescription = MakeDescription(object);
    view->m_okayButton = Button("Okay");
    auto* notice = object->AddComponent<ConsumableUsedPresenter>();
    object->SetActive(true);
    notice->GoWithModel(ScriptNew<ConsumableModel>(ItemFactory::CreateConsumable(T("healthPotion"))));
    EXPECT_EQ(Framework::Utf8(view->m_itemDescription->m_itemDescription->get_text()), "healthPotionDescription");
    static_cast<StoredButton*>(view->m_okayButton)->ClickInner();
    // The notice is only deactivated, so the object remains and can be shown again.
    EXPECT_FALSE(object->get_activeSelf());
}
}

namespace item_screens_tests
{
TEST_F(ItemDisplaysTest, TheUpgradeGridShowsTheOwnedUpgradesByRowsOfFourOnceInitialised)
{
    m_Inventory->AddItem(T("Midas"), 1, false);
    m_Inventory->AddItem(T("Bat"), 1, false);
    SE::GameObject* object = Object("Upgrades");
    object->SetActive(false);
    auto* grid = object->AddComponent<DisplayUpgrades>();
    // Eight places give two full rows of four, so links up, down and at the row ends can all be
    // checked.
    grid->m_itemIconParents = Anchors(object, 8);
    grid->m_itemButtonPrefab = ButtonPrefab();
    grid->m_descriptionText = Label(object, "Description");
    object->SetActive(true);
    Frame();
    EXPECT_TRUE(grid->get_itemButtons().empty()) << "nothing in the game initialises the grid";

    // The text given is what the description line shows for an empty button.
    grid->Init(T("Empty slot"), true);
    const ItemButtonList& buttons = grid->get_itemButtons();
    EXPECT_EQ(Ids(buttons), "Midas,Bat,-,-,-,-,-,-");
    EXPECT_EQ(Framework::Utf8(buttons[0]->m_priceLabel->get_text()), "500");
    // The button above is four places back: 5 - 4 = 1.
    EXPECT_EQ(buttons[5]->buttonKeys->get_selectOnUp(), buttons[1]->buttonKeys);
    EXPECT_EQ(buttons[1]->buttonKeys->get_selectOnDown(), buttons[5]->buttonKeys);
    EXPECT_EQ(buttons[3]->buttonKeys->get_selectOnRight(), nullptr) << "no link across rows";
    EXPECT_EQ(buttons[4]->buttonKeys->get_selectOnLeft(), nullptr);
    // The exit button links to the bottom row, whose first button is index 4.
    EXPECT_EQ(grid->get_linkExitToDownButtonkeys()[0], buttons[4]->buttonKeys);

    g_Events.clear();
    grid->add_ConsumableSelected(CvCallback::Make(&NoteUpgradeChosen));
    // Index 6 is empty, since only two upgrades are owned: the click writes the empty text but
    // raises no event.
    static_cast<StoredButton*>(buttons[6]->m_clickableButton)->ClickInner();
    EXPECT_EQ(Framework::Utf8(grid->m_descriptionText->get_text()), "Empty slot");
    EXPECT_TRUE(g_Events.empty()) << "an empty button reports nothing";
    static_cast<StoredButton*>(buttons[1]->m_clickableButton)->ClickInner();
    EXPECT_EQ(g_Events, (std::vector<std::string>{"chosen Bat"}));
    EXPECT_EQ(CvUIButtonKeys::get_selectedObject(), buttons[1]->buttonKeys);

    // Disabling must take the click listener off and enabling must put it back just once. A
    // listener left on would add an event for the first click, and a double one would add two for
    // the second.
    buttons[1]->get_gameObject()->SetActive(false);
    static_cast<StoredButton*>(buttons[1]->m_clickableButton)->ClickInner();
    buttons[1]->get_gameObject()->SetActive(true);
    static_cast<StoredButton*>(buttons[1]->m_clickableButton)->ClickInner();
    EXPECT_EQ(g_Events, (std::vector<std::string>{"chosen Bat", "chosen Bat"}))
        << "a disabled button raises nothing; enabled again, once";
}
// An anchor named twice holds one slot: a list that repeats its anchors places one button on each.
TEST_F(ItemDisplaysTest, EachDisplayPlacesOneButtonPerAnchorHoweverOftenTheListNamesIt)
{
    // Seven entries over two anchors, by i % 2: 0, 1, 0, 1, 0, 1, 0. A display that counted
    // entries would place seven buttons; one per anchor gives two.
    const auto repeated = [this](SE::GameObject* display) {
        ScriptArrayOf<SE::Transform*>* two = Anchors(display, 2);
        auto* anchors = ScriptNewArray<SE::Transform*>(7);
        for (int i = 0; i < 7; ++i)
            (*anchors)[i] = (*two)[i % 2];
        return anchors;
    };
    SE::GameObject* left = Object("Consumables");
    left->SetActive(false);
    auto* slots = left->AddComponent<DisplayConsumables>();
    slots->m_itemIconParents = repeated(left);
    slots->m_itemButtonPrefab = ButtonPrefab();
    left->SetActive(true);
    slots->Init();
    EXPECT_EQ(slots->get_itemButtons().size(), 2u);

    SE::GameObject* right = Object("Right");
    auto* display = right->AddComponent<ItemMenuRightDisplay>();
    display->m_itemIconParents = repeated(right);
    display->m_itemButtonPrefab = ButtonPrefab();
    // Without a model it raises once its buttons are placed.
    EXPECT_THROW(display->Init(nullptr), ScriptThrownException);
    // The buttons can be counted after the exception because they are placed before the model is
    // needed.
    EXPECT_EQ(display->get_itemButtons().size(), 2u);

    SE::GameObject* upgrades = Object("Upgrades");
    auto* grid = upgrades->AddComponent<DisplayUpgrades>();
    grid->m_itemIconParents = repeated(upgrades);
    grid->m_itemButtonPrefab = ButtonPrefab();
    grid->m_descriptionText = Label(upgrades, "Description");
    grid->Init(T("Empty slot"), true);
    EXPECT_EQ(grid->get_itemButtons().size(), 2u);
}
}
