// The channel grids on a real display, clicked and typed at through the X server:
// the drop-down lists of the B grid, whose popups grab the pointer and take the
// release of the click that opened them, and the menus of both grids.

#include <gtest/gtest.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>

#include "app/Radio_Config_Tool.h"
#include "channels/ToneTables.h"
#include "tests/support/DisplayFixture.h"

namespace {

class GridOnScreenTest : public DisplayFixture
{
protected:
    /** Whether the strip above the B grid shows the tone legend in place of the keys. */
    bool legendUp() const { return window->PanelToneDescription->isVisible() && !window->PanelKeyB->isVisible(); }
    /** Whether the strip shows the keys. */
    bool keysUp() const { return window->PanelKeyB->isVisible() && !window->PanelToneDescription->isVisible(); }
    /** Whether @p box is open with its list shown. */
    static bool listOpen(const QPointer<QComboBox>& box) { return box && box->view()->isVisible(); }

    /** Chooses @p item in the menu that a right click on cell (@p col, @p row) of @p g opens. */
    static void chooseFromMenu(ScreenUser& u, Grid* g, int col, int row, QMenu* menu, QAction* item)
    {
        ASSERT_TRUE(u.click(u.gui([&] { return cellOnScreen(g, col, row); }), Qt::RightButton));
        ASSERT_TRUE(u.waitFor([&] { return menu->isVisible() && QApplication::activePopupWidget() == menu; }))
            << "no menu at the right click on (" << col << ", " << row << ")";
        ASSERT_TRUE(u.click(u.gui([&] { return onScreen(menu, menu->actionGeometry(item).center()); })));
        ASSERT_TRUE(u.waitFor([&] { return !menu->isVisible(); }));
    }
};

TEST_F(GridOnScreenTest, ToneListStaysOpenAfterTheClickAndATonePickedWithTheMouseIsWritten)
{
    TFormMain& w = startOnScreen(1);
    Grid* g = w.AdvColumnGridBCH;
    fillB(w, 4);
    for (const int col : {4, 5}) {
        const int row = col == 4 ? 2 : 3;
        ScreenUser::run([&](ScreenUser& u) {
            SCOPED_TRACE("column " + std::to_string(col)); // traces belong to the thread
            const int releases = u.releasesSeen();
            ASSERT_TRUE(u.click(u.gui([&] { return cellOnScreen(g, col, row); })));
            ASSERT_TRUE(u.waitFor([&] { return u.releasesSeen() > releases; }));
            // The release has been handled by now: the list and the legend are still up.
            const QPointer<QComboBox> box = u.gui([&] { return comboEditor(g); });
            ASSERT_NE(box, nullptr) << "the click left no editor open";
            EXPECT_TRUE(u.gui([&] { return listOpen(box); })) << "the release of the click closed the list";
            EXPECT_TRUE(u.gui([&] { return legendUp(); }));
            EXPECT_EQ(u.gui([&] { return box ? box->lineEdit()->selectedText() : QString(); }), QStringLiteral("0.OFF"))
                << "the editor opens with its text selected";

            // A tone picked with the mouse goes into the cell and the keys come back.
            const QPoint third = u.gui([&] { return box ? listRowOnScreen(box, 3) : QPoint(); });
            ASSERT_TRUE(u.gui([&] { return listOpen(box); }));
            ASSERT_TRUE(u.click(third));
            EXPECT_TRUE(u.waitFor([&] { return g->Cells(col, row) == ToneNames[3] && !g->activeEditor(); }))
                << "the cell holds " << u.gui([&] { return g->Cells(col, row); });
            EXPECT_TRUE(u.waitFor([&] { return keysUp(); }));
        });
    }
}

TEST_F(GridOnScreenTest, ToneListClosesOnEscapeAndOnAClickElsewhereAndTheKeysComeBack)
{
    TFormMain& w = startOnScreen(1);
    Grid* g = w.AdvColumnGridBCH;
    fillB(w, 4);
    g->setCells(5, 1, "167.CTS67");
    ScreenUser::run([&](ScreenUser& u) {
        // Escape closes the list; the edit goes on until a second Escape drops it.
        ASSERT_TRUE(u.click(u.gui([&] { return cellOnScreen(g, 5, 1); })));
        ASSERT_TRUE(u.waitFor([&] { return listOpen(comboEditor(g)) && legendUp(); }));
        QPointer<QComboBox> box = u.gui([&] { return comboEditor(g); });
        u.key(Qt::Key_Escape);
        ASSERT_TRUE(u.waitFor([&] { return box && !box->view()->isVisible(); })) << "Escape closes the list";
        EXPECT_TRUE(u.waitFor([&] { return keysUp(); }));
        EXPECT_EQ(u.gui([&] { return comboEditor(g); }), box) << "the edit goes on with the list closed";
        u.key(Qt::Key_Escape);
        EXPECT_TRUE(u.waitFor([&] { return !g->activeEditor(); }));
        EXPECT_EQ(u.gui([&] { return g->Cells(5, 1); }), "167.CTS67");

        // A click on another cell closes the list as well.
        ASSERT_TRUE(u.click(u.gui([&] { return cellOnScreen(g, 4, 3); })));
        ASSERT_TRUE(u.waitFor([&] { return listOpen(comboEditor(g)) && legendUp(); }));
        box = u.gui([&] { return comboEditor(g); });
        ASSERT_TRUE(u.click(u.gui([&] { return cellOnScreen(g, 1, 1); })));
        EXPECT_TRUE(u.waitFor([&] { return !listOpen(box) && keysUp(); }))
            << "a click elsewhere closes the list and brings the keys back";
        EXPECT_EQ(u.gui([&] { return g->Cells(4, 3); }), ToneNames[0]);
    });
}

TEST_F(GridOnScreenTest, TypingIntoTheOpenToneListReplacesTheTextAndTheListCompletes)
{
    TFormMain& w = startOnScreen(1);
    Grid* g = w.AdvColumnGridBCH;
    fillB(w, 4);
    ScreenUser::run([&](ScreenUser& u) {
        // A quick click, its release sent before the press is handled, as on a busy machine.
        const int releases = u.releasesSeen();
        u.moveTo(u.gui([&] { return cellOnScreen(g, 4, 1); }));
        u.press();
        u.release();
        ASSERT_TRUE(u.waitFor([&] { return u.releasesSeen() > releases; }));
        QPointer<QComboBox> box = u.gui([&] { return comboEditor(g); });
        ASSERT_TRUE(u.gui([&] { return listOpen(box) && legendUp(); }));
        u.type(QStringLiteral("85"));
        EXPECT_TRUE(u.waitFor([&] { return box && box->lineEdit()->text() == QString::fromStdString(ToneNames[85]); }))
            << u.gui([&] { return box ? box->lineEdit()->text() : QString(); }).toStdString();
        EXPECT_TRUE(u.gui([&] { return listOpen(box) && box->view()->currentIndex().row() == 85; }))
            << "the list follows to the tone the text completes to";
        u.key(Qt::Key_Return);
        EXPECT_TRUE(u.waitFor([&] { return g->Cells(4, 1) == ToneNames[85] && !g->activeEditor() && keysUp(); }));

        // A text that no tone begins is taken as typed.
        ASSERT_TRUE(u.click(u.gui([&] { return cellOnScreen(g, 4, 1); })));
        ASSERT_TRUE(u.waitFor([&] { return listOpen(comboEditor(g)); }));
        u.type(QStringLiteral("5x"));
        u.key(Qt::Key_Return);
        EXPECT_TRUE(u.waitFor([&] { return g->Cells(4, 1) == "5x" && !g->activeEditor() && keysUp(); }))
            << u.gui([&] { return g->Cells(4, 1); });
    });
}

TEST_F(GridOnScreenTest, ShowChIsPickedWithTheMouseFromTheListOverTheCell)
{
    TFormMain& w = startOnScreen(1);
    Grid* g = w.AdvColumnGridBCH;
    fillB(w, 3);
    ScreenUser::run([&](ScreenUser& u) {
        const int releases = u.releasesSeen();
        ASSERT_TRUE(u.click(u.gui([&] { return cellOnScreen(g, 6, 2); })));
        ASSERT_TRUE(u.waitFor([&] { return u.releasesSeen() > releases; }));
        const QPointer<QComboBox> box = u.gui([&] { return comboEditor(g); });
        ASSERT_TRUE(u.gui([&] { return listOpen(box) && box->count() == 2; }));
        EXPECT_TRUE(u.gui([&] { return keysUp(); })) << "only the tone columns show the legend";
        // The list lies over the cell with the cell's choice ("1.Name") under the pointer.
        EXPECT_EQ(u.gui([&] { return box->view()->currentIndex().row(); }), 1);
        ASSERT_TRUE(u.click(u.gui([&] { return box ? listRowOnScreen(box, 0) : QPoint(); })));
        EXPECT_TRUE(u.waitFor([&] { return g->Cells(6, 2) == ShowChItems[0] && !g->activeEditor(); }))
            << u.gui([&] { return g->Cells(6, 2); });
        EXPECT_EQ(u.gui([&] { return g->Cells(6, 1); }), ShowChItems[1]);
        EXPECT_TRUE(u.gui([&] { return keysUp(); }));
    });
}

TEST_F(GridOnScreenTest, MenusOfBothGridsOpenOnARightClickAndTheChosenItemActs)
{
    TFormMain& w = startOnScreen(0);
    Grid* a = w.AdvColumnGridACH;
    a->SetRowCount(4); // two channels and the entry row
    for (int r = 1; r < 4; ++r)
        a->setCells(0, r, std::to_string(r));
    a->setCells(1, 1, "446.00625");
    a->setCells(2, 1, "446.00625");
    a->setCells(1, 2, "450.01250");
    a->setCells(2, 2, "455.02500");
    Grid* b = w.AdvColumnGridBCH;
    fillB(w, 4);
    w.TntTabSheetBType->setTabVisible(true); // both channel pages have a tab here
    ScreenUser::run([&](ScreenUser& u) {
        // A: a right click acts on the current row; "Copy" row 2, "Past" onto the entry row.
        ASSERT_TRUE(u.click(u.gui([&] { return cellOnScreen(a, 0, 2); })));
        chooseFromMenu(u, a, 1, 1, w.TntPopupMenuACH, w.ACH_Copy);
        ASSERT_TRUE(u.click(u.gui([&] { return cellOnScreen(a, 0, 3); })));
        chooseFromMenu(u, a, 0, 3, w.TntPopupMenuACH, w.ACH_Past);
        EXPECT_TRUE(u.waitFor([&] { return a->Cells(1, 3) == "450.01250" && a->Cells(2, 3) == "455.02500"; }));
        EXPECT_EQ(u.gui([&] { return a->RowCount(); }), 5) << "the entry row was completed: a new one follows";

        // B: a right click on a row's number opens the B menu for that row; "Delete" it.
        ASSERT_TRUE(u.click(u.gui([&] {
            QTabBar* tabs = w.TntPageControl->tabBar();
            return onScreen(tabs, tabs->tabRect(w.TntPageControl->indexOf(w.TntTabSheetBType)).center());
        })));
        ASSERT_TRUE(u.waitFor([&] { return w.TntPageControl->ActivePage() == w.TntTabSheetBType && b->isVisible(); }));
        chooseFromMenu(u, b, 0, 2, w.TntPopupMenuBCH, w.BCH_Delete);
        EXPECT_TRUE(u.waitFor([&] { return b->RowCount() == 3 && b->Cells(1, 2) == "CH3"; }))
            << u.gui([&] { return b->RowCount(); }) << " rows, row 2 named " << u.gui([&] { return b->Cells(1, 2); });
    });
}

TEST_F(GridOnScreenTest, HeaderPickerSetsTheWholeColumnWhenAnsweredWithTheMouse)
{
    TFormMain& w = startOnScreen(1);
    Grid* g = w.AdvColumnGridBCH;
    fillB(w, 4);
    ScreenUser::run([&](ScreenUser& u) {
        // The picker runs in its own loop, inside the handler of the right press.
        ASSERT_TRUE(u.click(u.gui([&] { return cellOnScreen(g, 8, 0); }), Qt::RightButton));
        QPointer<QDialog> picker;
        ASSERT_TRUE(u.waitFor([&] {
            picker = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            return picker && picker->isActiveWindow();
        })) << "no picker after the right click on the Tx Power header";
        const QPointer<QComboBox> choices = u.gui([&] { return picker->findChild<QComboBox*>(); });
        ASSERT_NE(choices, nullptr);
        EXPECT_EQ(u.gui([&] { return choices->currentText(); }), QStringLiteral("0.Low"));
        ASSERT_TRUE(u.click(u.gui([&] { return onScreen(choices); })));
        ASSERT_TRUE(u.waitFor([&] { return choices && choices->view()->isVisible(); }));
        ASSERT_TRUE(u.click(u.gui([&] { return listRowOnScreen(choices, 1); })));
        ASSERT_TRUE(u.waitFor([&] { return choices && !choices->view()->isVisible(); }));
        EXPECT_EQ(u.gui([&] { return choices->currentText(); }), QStringLiteral("1.High"));
        ASSERT_TRUE(u.click(u.gui([&] {
            return onScreen(picker->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
        })));
        EXPECT_TRUE(u.waitFor([&] { return !picker; })) << "OK closes the picker";
        EXPECT_TRUE(u.waitFor([&] { return g->Cells(8, 1) == "1.High" && g->Cells(8, 2) == "1.High" && g->Cells(8, 3) == "1.High"; }));
    });
}

} // namespace
