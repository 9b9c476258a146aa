// The channel grids on a real display, clicked and typed at through the X server:
// the drop-down lists of the B grid, whose popups grab the pointer and take the
// release of the click that opened them, and the menus of both grids.

#include <gtest/gtest.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QFile>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>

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

TEST_F(GridOnScreenTest, AClickOnAChoiceCellChangesNothingThatWasNotPicked)
{
    TFormMain& w = startOnScreen(1);
    Grid* g = w.AdvColumnGridBCH;
    // A table made elsewhere: tones and labels by their index alone, a tone in other letters.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("made_elsewhere.bch"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("CH,CH Name,Tx Freq. ,Rx Freq.,Tx Tone,Rx Tone,Show CH,Narrow Band,Tx Power,Scrambler,"
                  "Emphasis,Compandor,Scan Channel,Busy Not Allow Tx,Send Radio ID\r\n"
                  "1,CH1,446.00625,446.00625,12,171.cts79.7,0,1,1,3,0,0,1,0,0\r\n"
                  "2,CH2,446.00625,446.00625,1300,0.OFF,1,0,0,0. OFF,0,0,1,0,0\r\n");
    }
    g->LoadFromCSV(file.toStdString());
    ASSERT_EQ(g->Cells(BchColTxTone, 1), "12");

    enum class Ending { Enter, Escape, EscapeEnter, Tab, ClickElsewhere };
    struct Case {
        const char* what;
        int col;
        int row;
        Ending ending;
    };
    const Case cases[] = {
        {"a tone by its index", BchColTxTone, 1, Ending::Enter},
        {"a tone in other letters", BchColRxTone, 1, Ending::Enter},
        {"Tx Power by its index", BchColTxPower, 1, Ending::Enter},
        {"Show CH by its index", BchColShowCh, 1, Ending::Enter},
        {"Narrow Band by its index", BchColNarrowBand, 1, Ending::Escape},
        {"a tone by its index", BchColTxTone, 2, Ending::Escape},
        {"a tone in other letters", BchColRxTone, 1, Ending::EscapeEnter},
        {"Scrambler by its index", BchColScrambler, 1, Ending::EscapeEnter},
        {"Scrambler by its index", BchColScrambler, 1, Ending::Tab},
        {"a tone in other letters", BchColRxTone, 1, Ending::Tab},
        {"Tx Power by its index", BchColTxPower, 1, Ending::ClickElsewhere},
        {"a tone by its index", BchColTxTone, 1, Ending::ClickElsewhere},
        {"the tone's name", BchColRxTone, 2, Ending::Enter},
        {"the label's text", BchColScrambler, 2, Ending::Tab},
    };
    ScreenUser::run([&](ScreenUser& u) {
        // Opens the list of cell (col, row) with a click; nothing in it is current then
        // unless the cell holds one of its entries.
        const auto open = [&](int col, int row) {
            EXPECT_TRUE(u.click(u.gui([&] { return cellOnScreen(g, col, row); })));
            EXPECT_TRUE(u.waitFor([&] { return listOpen(comboEditor(g)); })) << "the click opened no list";
        };
        const auto ends = [&](Ending ending) {
            switch (ending) {
            case Ending::Enter:
                u.key(Qt::Key_Return);
                break;
            case Ending::Escape: // the first closes the list, the second ends the edit
            case Ending::EscapeEnter:
                u.key(Qt::Key_Escape);
                EXPECT_TRUE(u.waitFor([&] { return comboEditor(g) && !listOpen(comboEditor(g)); }));
                u.key(ending == Ending::Escape ? Qt::Key_Escape : Qt::Key_Return);
                break;
            case Ending::Tab:
                u.key(Qt::Key_Tab);
                break;
            case Ending::ClickElsewhere: // the first closes the list, the second ends the edit
                EXPECT_TRUE(u.click(u.gui([&] { return cellOnScreen(g, BchColName, 2); })));
                EXPECT_TRUE(u.waitFor([&] { return !listOpen(comboEditor(g)); }));
                EXPECT_TRUE(u.click(u.gui([&] { return cellOnScreen(g, BchColName, 2); })));
                break;
            }
            return u.waitFor([&] { return !comboEditor(g); });
        };
        static const char* const endings[] = {"Enter", "Escape", "Escape and Enter", "Tab", "a click elsewhere"};
        for (const Case& c : cases) {
            const std::string before = u.gui([&] { return g->Cells(c.col, c.row); });
            SCOPED_TRACE(std::string(c.what) + " '" + before + "', then " + endings[int(c.ending)]);
            open(c.col, c.row);
            const bool entry = u.gui([&] {
                const QComboBox* box = comboEditor(g);
                return box && box->findText(QString::fromLatin1(before.c_str()), Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0;
            });
            EXPECT_EQ(u.gui([&] { const QComboBox* box = comboEditor(g); return box && box->view()->currentIndex().isValid(); }),
                      entry)
                << "the list opens with a current row exactly when the text is one of its entries";
            EXPECT_TRUE(ends(c.ending));
            EXPECT_EQ(u.gui([&] { return g->Cells(c.col, c.row); }), before);
        }

        // A text taken as typed is kept when the cell is opened again.
        open(BchColTxTone, 2);
        u.type(QStringLiteral("12.f"));
        u.key(Qt::Key_Return);
        ASSERT_TRUE(u.waitFor([&] { return !g->activeEditor() && g->Cells(BchColTxTone, 2) == "12.f"; }))
            << u.gui([&] { return g->Cells(BchColTxTone, 2); });
        open(BchColTxTone, 2);
        EXPECT_TRUE(ends(Ending::Enter));
        EXPECT_EQ(u.gui([&] { return g->Cells(BchColTxTone, 2); }), "12.f");

        // From such a cell the list still picks: with the mouse, and with the arrow keys and Enter.
        open(BchColTxTone, 1);
        ASSERT_TRUE(u.click(u.gui([&] { return listRowOnScreen(comboEditor(g), 3); })));
        EXPECT_TRUE(u.waitFor([&] { return g->Cells(BchColTxTone, 1) == ToneNames[3] && !g->activeEditor(); }))
            << u.gui([&] { return g->Cells(BchColTxTone, 1); });
        open(BchColTxPower, 1);
        u.key(Qt::Key_Down);
        u.key(Qt::Key_Down);
        u.key(Qt::Key_Return);
        EXPECT_TRUE(u.waitFor([&] { return g->Cells(BchColTxPower, 1) == TxPowerItems[1] && !g->activeEditor(); }))
            << u.gui([&] { return g->Cells(BchColTxPower, 1); });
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
