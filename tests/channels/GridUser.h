#pragma once
// The user at the channel grids of the real window: mouse clicks on cells, row
// numbers and header cells, typing into the editor a click opens, Enter and
// Escape, the open drop-down list and the open context menu. Every step is a
// Qt Test event on the offscreen window, delivered to the widget under the pointer.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <ostream>
#include <string>

#include "app/Radio_Config_Tool.h"
#include "tests/support/GridFill.h"
#include "tests/support/QStringPrint.h"
#include "tests/support/WindowFixture.h"

/** The real window with one channel page shown, as the type selector shows it without a radio. */
class GridUserFixture : public WindowFixture
{
public:
    /** Starts the window and brings up the A page (@p bPage false) or the B page. */
    TFormMain& startOnPage(bool bPage)
    {
        TFormMain& w = start();
        QApplication::setActiveWindow(&w);
        showPage(w, bPage);
        return w;
    }

    /** Chooses the A (@p bPage false) or the B page with the type selector and opens it. */
    static void showPage(TFormMain& w, bool bPage)
    {
        chooseType(w, bPage ? 1 : 0);
        w.TntPageControl->setActivePage(bPage ? w.TntTabSheetBType : w.TntTabSheetAType);
        settle();
    }

    static void settle() { QCoreApplication::processEvents(); }

    /** Clicks item @p index of the device page's type selector (on its round box). */
    static void chooseType(TFormMain& w, int index)
    {
        QRadioButton* button = w.TntRadioGroupPava82Type->button(index);
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, button->height() / 2));
        settle();
    }

    /** The centre of data cell (@p col, @p row) in the viewport, scrolled into view first. */
    static QPoint cellCentre(Grid* g, int col, int row)
    {
        settle(); // a new row count is laid out late
        const QModelIndex i = g->model()->index(row - g->FixedRows(), col);
        g->scrollTo(i);
        settle();
        return g->visualRect(i).center();
    }

    /** The screen position of the centre of cell (@p col, @p row); row 0 is the header cell. */
    static QPoint screenPos(Grid* g, int col, int row)
    {
        if (row == 0) {
            settle();
            if (g->rowCount() > 0)
                g->scrollTo(g->model()->index(g->TopRow() - g->FixedRows(), col));
            settle();
            QHeaderView* h = g->horizontalHeader();
            const QPoint p(h->sectionViewportPosition(col) + h->sectionSize(col) / 2, h->viewport()->height() / 2);
            return h->viewport()->mapToGlobal(p);
        }
        return g->viewport()->mapToGlobal(cellCentre(g, col, row));
    }

    /** A click with @p button on cell (@p col, @p row); row 0 clicks the header cell. */
    static void click(Grid* g, int col, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        if (row == 0) {
            QHeaderView* h = g->horizontalHeader();
            const QPoint at = h->viewport()->mapFromGlobal(screenPos(g, col, 0));
            QTest::mouseClick(h->viewport(), button, Qt::NoModifier, at);
        } else {
            QTest::mouseClick(g->viewport(), button, Qt::NoModifier, cellCentre(g, col, row));
        }
        settle();
    }

    /** The line editor open in @p g, nullptr when none is. */
    static QLineEdit* lineEditor(Grid* g) { return qobject_cast<QLineEdit*>(g->activeEditor()); }
    /** The drop-down editor open in @p g, nullptr when none is. */
    static QComboBox* comboEditor(Grid* g) { return qobject_cast<QComboBox*>(g->activeEditor()); }

    /** Clicks cell (@p col, @p row), types @p text over its selected text and presses @p key
     *  (Enter commits, Escape cancels). False when no line editor opened. */
    static bool typeInto(Grid* g, int col, int row, const QString& text, Qt::Key key = Qt::Key_Return)
    {
        click(g, col, row);
        QLineEdit* e = lineEditor(g);
        if (!e) {
            ADD_FAILURE() << "no editor opened on (" << col << ", " << row << ")";
            return false;
        }
        if (text.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete); // the text is selected on opening
        else
            QTest::keyClicks(e, text);
        QTest::keyClick(e, key);
        settle();
        return true;
    }

    /** Types @p text on the grid's current cell without clicking first: the first key opens
     *  the editor, the others go into it; then Enter. */
    static bool typeOnCurrent(Grid* g, const QString& text)
    {
        g->setFocus();
        QTest::keyClick(g, text.at(0).toLatin1());
        QLineEdit* e = lineEditor(g);
        if (!e) {
            ADD_FAILURE() << "typing on the current cell opened no editor";
            return false;
        }
        QTest::keyClicks(e, text.mid(1));
        QTest::keyClick(e, Qt::Key_Return);
        settle();
        return true;
    }

    /** Runs @p answer on the next modal dialog as soon as it shows (polled from the event loop). */
    static void whenModal(std::function<void(QDialog*)> answer, int tries = 200)
    {
        QTimer::singleShot(0, [answer = std::move(answer), tries]() mutable {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                answer(dialog);
            else if (tries > 0)
                whenModal(std::move(answer), tries - 1);
        });
    }

    /** The context menu that is open, nullptr when none is. */
    static QMenu* openMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

    /** Chooses @p item in the open menu @p menu with a click. */
    static void choose(QMenu* menu, QAction* item)
    {
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
        settle();
    }

    /** Closes the open menu without a choice (Escape). */
    static void dismiss(QMenu* menu)
    {
        QTest::keyClick(menu, Qt::Key_Escape);
        settle();
    }
};
