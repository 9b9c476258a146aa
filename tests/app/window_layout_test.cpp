// The main window as built: the order its components are created in (the
// language file walks them in that order), the separators of the channel menus
// as the user sees them, and the window filling the screen when it opens.

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScreen>
#include <set>
#include <utility>
#include <vector>

#include "app/Radio_Config_Tool.h"
#include "tests/support/WindowFixture.h"

namespace {

class WindowLayoutTest : public WindowFixture {};

TEST_F(WindowLayoutTest, ComponentsInCreationOrder)
{
    using Entry = std::pair<QString, QString>;
    // Pairs of object name and class as controlClass reports them, compared in order with
    // Components. So an entry that is missing, added or moved fails, and not just a wrong name.
    // The menu separators N1 to N5 are entries of their own, of the menu item class. The A menu
    // has N3 before ACH_ClearAll, while the B menu goes straight from BCH_Delete to BCL_ClearAll.
    const std::vector<Entry> expected = {
        // Main menu and pages.
        {"TntMainMenu", "TTntMainMenu"}, {"MainMenuConnection", "TTntMenuItem"}, {"MainMenuSetting", "TTntMenuItem"},
        {"MainMenuComNum", "TTntMenuItem"}, {"MainMenuOpen", "TTntMenuItem"}, {"MainMenuClose", "TTntMenuItem"},
        {"TntPageControl", "TTntPageControl"}, {"TntTabSheetPava82", "TTntTabSheet"},
        {"TntTabSheetAType", "TTntTabSheet"}, {"TntTabSheetBType", "TTntTabSheet"},
        {"TntTabSheetFactory", "TTntTabSheet"}, {"TntTabSheetScreen", "TTntTabSheet"},
        // Device page.
        {"LabelWIndecator", "TLabel"}, {"AdvStringGridInfo", "TAdvStringGrid"},
        {"TntRadioGroupPava82Type", "TTntRadioGroup"}, {"TntGroupBoxRadioID", "TTntGroupBox"},
        {"EditRadioIDACH", "TEdit"}, {"TntButtonWriteRADIOID", "TTntButton"},
        {"TntGroupBoxSelectCountry", "TTntGroupBox"}, {"TntButtonCountryRead", "TTntButton"},
        {"ComboBoxSelectCountryACH", "TComboBox"}, {"TntButtonCountryWrite", "TTntButton"},
        {"TntGroupBoxFSKSend", "TTntGroupBox"}, {"EditFSKDataACH", "TEdit"}, {"TntButtonSendFSK", "TTntButton"},
        {"TntGroupBoxCustomerCode", "TTntGroupBox"}, {"TntButtonReadCustomerCode", "TTntButton"},
        {"EditCustomerCode", "TEdit"}, {"TntButtonWriteCustomerCode", "TTntButton"},
        {"TntGroupBoxAreaCode", "TTntGroupBox"}, {"TntButtonReadAreaCode", "TTntButton"}, {"EditAreaCode", "TEdit"},
        {"TntButtonWriteAreaCode", "TTntButton"}, {"TntMemoVersion", "TTntMemo"},
        // A Type page.
        {"AdvColumnGridACH", "TAdvColumnGrid"}, {"TntButtonLoadACH", "TTntButton"},
        {"TntButtonReadACH", "TTntButton"}, {"TntButtonSaveACH", "TTntButton"}, {"TntButtonWriteACH", "TTntButton"},
        {"AdvWiiProgressBarRACH", "TAdvWiiProgressBar"}, {"AdvCircularProgressWACH", "TAdvCircularProgress"},
        {"TntRadioGroupModulation", "TTntRadioGroup"}, {"TntPopupMenuACH", "TTntPopupMenu"},
        {"ACH_CreatChannels", "TTntMenuItem"}, {"N1", "TTntMenuItem"}, {"ACH_Copy", "TTntMenuItem"},
        {"ACH_Past", "TTntMenuItem"}, {"N2", "TTntMenuItem"}, {"ACH_Delete", "TTntMenuItem"}, {"N3", "TTntMenuItem"},
        {"ACH_ClearAll", "TTntMenuItem"},
        // B Type page.
        {"TntPanel2", "TTntPanel"}, {"PanelToneDescription", "TPanel"}, {"LabelToneDiscription", "TLabel"},
        {"PanelKeyB", "TPanel"}, {"TntButtonLoadBCH", "TTntButton"}, {"TntButtonSaveBCH", "TTntButton"},
        {"TntButtonReadBCH", "TTntButton"}, {"TntButtonWriteBCH", "TTntButton"},
        {"AdvWiiProgressBarRBCH", "TAdvWiiProgressBar"}, {"AdvCircularProgressWBCH", "TAdvCircularProgress"},
        {"TntGroupBoxTxPriCH", "TTntGroupBox"}, {"AdvComboBoxTxPriCH", "TAdvComboBox"},
        {"TntGroupBoxRxPriCH", "TTntGroupBox"}, {"AdvComboBoxRxPriCH", "TAdvComboBox"},
        {"TntGroupBoxP1Func", "TTntGroupBox"}, {"AdvComboBoxP1Func", "TAdvComboBox"},
        {"TntGroupBoxP2Func", "TTntGroupBox"}, {"AdvComboBoxP2Func", "TAdvComboBox"},
        {"TntGroupBoxShowFFSKCount", "TTntGroupBox"}, {"AdvComboBoxShowFFSKCount", "TAdvComboBox"},
        {"TntGroupBoxSQL", "TTntGroupBox"}, {"AdvComboBoxSQL", "TAdvComboBox"}, {"TntGroupBoxVox", "TTntGroupBox"},
        {"AdvComboBoxVox", "TAdvComboBox"}, {"TntGroupBoxTOT", "TTntGroupBox"}, {"AdvComboBoxTOT", "TAdvComboBox"},
        {"TntGroupBoxAPO", "TTntGroupBox"}, {"AdvComboBoxAPO", "TAdvComboBox"},
        {"TntGroupBoxSaveMode", "TTntGroupBox"}, {"AdvComboBoxSaveMode", "TAdvComboBox"},
        {"TntGroupBoxTxLowPower", "TTntGroupBox"}, {"AdvComboBoxTxLowPower", "TAdvComboBox"},
        {"TntGroupBoxTxHighPower", "TTntGroupBox"}, {"AdvComboBoxTxHighPower", "TAdvComboBox"},
        {"TntRadioGroupPttBeep", "TTntRadioGroup"}, {"TntRadioGroupKeyBeep", "TTntRadioGroup"},
        {"TntRadioGroupRogerTone", "TTntRadioGroup"}, {"TntRadioGroupMicGain", "TTntRadioGroup"},
        {"TntButtonReadBSYS", "TTntButton"}, {"TntButtonWriteBSYS", "TTntButton"},
        {"AdvColumnGridBCH", "TAdvColumnGrid"}, {"TntPopupMenuBCH", "TTntPopupMenu"},
        {"BCH_CreatChannels", "TTntMenuItem"}, {"N4", "TTntMenuItem"}, {"BCH_Copy", "TTntMenuItem"},
        {"BCH_Past", "TTntMenuItem"}, {"N5", "TTntMenuItem"}, {"BCH_Delete", "TTntMenuItem"},
        {"BCL_ClearAll", "TTntMenuItem"},
        // Factory page.
        {"TntPanelFactoryLeft", "TTntPanel"}, {"TntButtonRfactory", "TTntButton"},
        {"TntButtonLoadDefaultSetting", "TTntButton"}, {"TntButtonWfactory", "TTntButton"},
        {"TntButtonTxOn", "TTntButton"}, {"TntButtonTxOff", "TTntButton"}, {"TntGroupBoxPCODE", "TTntGroupBox"},
        {"EditPCODE", "TEdit"}, {"TntButtonWirtePCODE", "TTntButton"}, {"TntPanelFacoryRight", "TTntPanel"},
        {"AdvTrackBarLocalOSC", "TAdvTrackBar"}, {"AdvTrackBarTxPower10mW", "TAdvTrackBar"},
        {"AdvTrackBarTxPower500mW", "TAdvTrackBar"}, {"AdvTrackBarTxPower1000mW", "TAdvTrackBar"},
        {"AdvTrackBarLNAShift", "TAdvTrackBar"}, {"AdvTrackBarSQLShift", "TAdvTrackBar"},
        {"AdvTrackBarModulationAudio", "TAdvTrackBar"}, {"AdvTrackBarModulationTone", "TAdvTrackBar"},
        // Screen page.
        {"Panel1", "TPanel"}, {"ButtonGetScreen", "TButton"}, {"ImageLCD", "TImage"}, {"ImageLCDx2", "TImage"},
        {"ImageLCDx3", "TImage"}, {"ImageLCDx4", "TImage"}, {"TntButtonSaveLCD", "TTntButton"},
        {"Memo", "TcxMemo"},
        // Status bar and the components without a place on a page.
        {"TntStatusBar", "TTntStatusBar"}, {"TimerSys", "TTimer"}, {"TntOpenDialog", "TTntOpenDialog"},
        {"TntSaveDialog", "TTntSaveDialog"}, {"AdvInputTaskDialogConnection", "TAdvInputTaskDialog"},
        {"AdvInputTaskDialogForItem", "TAdvInputTaskDialog"},
    };
    // The window is never shown, so this list holds every component once the window has been
    // constructed.
    TFormMain w;
    std::vector<Entry> built;
    for (const QObject* c : w.Components)
        built.emplace_back(c->objectName(), controlClass(c));
    EXPECT_EQ(built, expected);
    // Beyond matching names, each entry must be a distinct object. A component pushed twice would
    // show up as a set smaller than the list.
    std::set<QObject*> distinct(w.Components.begin(), w.Components.end());
    EXPECT_EQ(distinct.size(), w.Components.size());
}

// A menu item named by the caption "-" is a line, as tall as Qt's own separator
// and without text: the menu shows no item reading "-".
TEST_F(WindowLayoutTest, ChannelMenusDrawSeparatorsAsLines)
{
    auto& w = start();
    // The A Type tab starts hidden. It is made visible and active so the A grid and its viewport
    // are on screen for the right click below.
    w.TntTabSheetAType->setTabVisible(true);
    w.TntPageControl->setActivePage(w.TntTabSheetAType);
    QApplication::processEvents();

    // This plain QMenu with Qt's own separator gives the height a line takes under the current
    // style. It is popped up and events are processed, as with the channel menus below, so both
    // heights come from shown menus.
    QMenu reference(w.AdvColumnGridACH);
    reference.addAction(QStringLiteral("Copy"));
    QAction* line = reference.addSeparator();
    reference.addAction(QStringLiteral("Past"));
    reference.popup(QPoint(10, 10));
    QApplication::processEvents();
    const int lineHeight = reference.actionGeometry(line).height();
    // Hidden so that the reference is no longer the active popup when each channel menu is
    // checked.
    reference.hide();

    struct MenuCase {
        PopupMenu* menu;
        std::set<QString> separators;
    };
    // The separator names expected in each menu: three in the A menu, two in the B menu.
    const MenuCase cases[] = {{w.TntPopupMenuACH, {"N1", "N2", "N3"}}, {w.TntPopupMenuBCH, {"N4", "N5"}}};
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.menu->objectName().toStdString());
        // The A menu is opened the way the user opens it, by a context-menu event on the grid's
        // viewport. The B menu is opened by calling its Popup directly.
        if (c.menu == w.TntPopupMenuACH) {
            // The user's right click on the A grid.
            QWidget* viewport = w.AdvColumnGridACH->viewport();
            const QPoint at(20, 20);
            // The event position is in viewport coordinates, and the global position is derived
            // from it with mapToGlobal.
            QContextMenuEvent click(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
            QApplication::sendEvent(viewport, &click);
        } else {
            c.menu->Popup(QPoint(40, 40));
        }
        QApplication::processEvents();
        // If the menu did not open, the checks below would inspect a closed menu, so the test
        // stops here.
        ASSERT_EQ(QApplication::activePopupWidget(), c.menu);

        std::set<QString> separators;
        for (QAction* a : c.menu->actions()) {
            // No action at all, separator or not, may show the text "-".
            EXPECT_NE(a->text(), QStringLiteral("-")) << a->objectName().toStdString();
            if (!a->isSeparator())
                continue;
            separators.insert(a->objectName());
            // The caption stays "-" while the shown text is empty. For example, N1 has captionOf
            // "-" and text "".
            EXPECT_EQ(captionOf(a), QStringLiteral("-"));
            EXPECT_TRUE(a->text().isEmpty());
            // A separator drawn as a line has the reference line's height, not the height of a
            // text item.
            EXPECT_EQ(c.menu->actionGeometry(a).height(), lineHeight) << a->objectName().toStdString();
        }
        EXPECT_EQ(separators, c.separators);
        // Hidden before the next case, so the active popup found there is that case's menu.
        c.menu->hide();
    }
}

// The window opens maximized on its screen. The offscreen screen may be smaller
// than the window's minimum size; then the window keeps its minimum there.
TEST_F(WindowLayoutTest, WindowFillsTheAvailableAreaOfItsScreen)
{
    auto& w = start();
    QApplication::processEvents();
    EXPECT_TRUE(w.isMaximized());
    const QRect area = w.screen()->availableGeometry();
    const QRect frame = w.frameGeometry();
    // The top-left corner must match in every case, even when the screen is too small for the
    // window.
    EXPECT_EQ(frame.topLeft(), area.topLeft());
    // Either the frame spans the available width, or the window sits at its minimum width. For
    // example, with an 800-pixel area and a minimum of 980, the frame is 980 wide and passes only
    // through the second condition. The height check follows the same rule.
    EXPECT_TRUE(frame.width() == area.width() || w.width() == w.minimumWidth()) << frame.width() << " " << area.width();
    EXPECT_TRUE(frame.height() == area.height() || w.height() == w.minimumHeight())
        << frame.height() << " " << area.height();
    // The minimum size that the small-screen case above falls back to.
    EXPECT_EQ(w.minimumSize(), QSize(980, 640));

    // Restored, it has its design size.
    w.showNormal();
    // The switch back to normal state takes effect only after the events are processed, so the
    // size is read afterwards.
    QApplication::processEvents();
    // The normal size differs from the minimum: 1022 by 670 against 980 by 640.
    EXPECT_EQ(w.size(), QSize(1022, 670));
}

} // namespace
