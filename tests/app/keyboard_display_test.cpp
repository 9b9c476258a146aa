// The main window driven by the keyboard alone, on a real display with keys through the
// X server: the page keys, the wheel and the tabs' mnemonics reach only the pages whose
// tabs are shown, and Tab and Shift+Tab reach every control of a page, past its grid.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTabBar>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/LanguageFile.h"
#include "app/Radio_Config_Tool.h"
#include "channels/ChannelRow.h"
#include "link/Wire.h"
#include "tests/support/RadioOnScreenFixture.h"

namespace {

using Names = std::vector<std::string>;

class KeyboardOnScreenTest : public RadioOnScreenFixture
{
protected:
    /** Waits until the radio is identified: its type's page has its tab. */
    static void waitForBRadio(ScreenUser& u, TFormMain& w)
    {
        ASSERT_TRUE(u.waitFor([&] { return w.IdentifyStep == 0 && w.TntTabSheetBType->TabVisible(); }))
            << "the radio was not identified";
    }
};

/** Gives the tab bar the keyboard focus, as a user who tabbed to it. */
void focusTabBar(ScreenUser& u, TFormMain& w)
{
    u.gui([&] { w.TntPageControl->tabBar()->setFocus(Qt::TabFocusReason); });
    ASSERT_TRUE(u.waitFor([&] { return w.TntPageControl->tabBar()->hasFocus(); }));
}

// ---- Hidden pages ----------------------------------------------------------------------------------

/** One way of switching pages by the keyboard or the wheel, done @c times times from the page
 *  @c from, and the pages it must make current on the way, in order. */
struct PageSwitch {
    const char* legend;
    TabSheet* TFormMain::*from;
    std::function<void(ScreenUser&, TFormMain&)> act;
    int times;
    Names visits; ///< the pages made current, in order
};

QPoint tabBarOnScreen(ScreenUser& u, TFormMain& w)
{
    return u.gui([&] {
        const QTabBar* bar = w.TntPageControl->tabBar();
        return bar->mapToGlobal(bar->rect().center());
    });
}

std::function<void(ScreenUser&, TFormMain&)> keyOf(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    return [=](ScreenUser& u, TFormMain&) { u.key(key, modifiers); };
}

std::function<void(ScreenUser&, TFormMain&)> wheelOf(int notches)
{
    return [=](ScreenUser& u, TFormMain& w) { u.wheel(tabBarOnScreen(u, w), notches); };
}

/** Tries each switch from its page with the focus on the tab bar, and expects the pages it makes current. */
void trySwitches(ScreenUser& u, TFormMain& w, const std::vector<PageSwitch>& switches)
{
    Names visits; // on the GUI thread
    struct Watch {
        ScreenUser& u;
        QMetaObject::Connection c;
        ~Watch() { u.gui([this] { QObject::disconnect(c); }); } // also when an assertion ends the test
    } watch{u, u.gui([&] {
        return QObject::connect(w.TntPageControl, &QTabWidget::currentChanged, w.TntPageControl, [&] {
            visits.push_back(w.TntPageControl->ActivePage()->objectName().toStdString());
        });
    })};
    for (const PageSwitch& s : switches) {
        u.gui([&] {
            w.TntPageControl->setActivePage(w.*s.from);
            visits.clear();
        });
        ASSERT_NO_FATAL_FAILURE(focusTabBar(u, w));
        for (int i = 0; i < s.times; ++i)
            s.act(u, w);
        ASSERT_TRUE(u.settle());
        EXPECT_EQ(u.gui([&] { return visits; }), s.visits) << s.legend;
    }
}

TEST_F(KeyboardOnScreenTest, KeysWheelAndMnemonicsNeverReachAHiddenChannelPage)
{
    // A translation that gives both channel tabs a mnemonic.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath(LanguageFileName()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Language><FormMain>"
               "<TntTabSheetAType>&amp;A-Typ</TntTabSheetAType><TntTabSheetBType>&amp;B-Typ</TntTabSheetBType>"
               "</FormMain></Language>\n");
    file.close();
    languageFolder = folder.path();

    TFormMain& w = startWithBRadio();
    ASSERT_EQ(w.TntTabSheetAType->Caption(), QStringLiteral("&A-Typ"));
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    using F = TFormMain;
    const std::string device = "TntTabSheetPava82", b = "TntTabSheetBType", factory = "TntTabSheetFactory",
                      screen = "TntTabSheetScreen";

    ScreenUser::run([&](ScreenUser& u) {
        ASSERT_NO_FATAL_FAILURE(waitForBRadio(u, w));
        ASSERT_FALSE(u.gui([&] { return w.TntTabSheetAType->TabVisible(); }));
        trySwitches(u, w, {
            {"Ctrl+Tab", &F::TntTabSheetPava82, keyOf(Qt::Key_Tab, ctrl), 4, {b, factory, screen, device}},
            {"Ctrl+Shift+Tab", &F::TntTabSheetFactory, keyOf(Qt::Key_Tab, ctrlShift), 4, {b, device, screen, factory}},
            // Qt's tab bar gives these no meaning; were it to switch pages with them, never to A.
            {"Ctrl+Page Down", &F::TntTabSheetPava82, keyOf(Qt::Key_PageDown, ctrl), 1, {}},
            {"Ctrl+Page Up", &F::TntTabSheetBType, keyOf(Qt::Key_PageUp, ctrl), 1, {}},
            {"wheel down over the tabs", &F::TntTabSheetPava82, wheelOf(-1), 3, {b, factory, screen}},
            {"wheel up over the tabs", &F::TntTabSheetScreen, wheelOf(1), 3, {factory, b, device}},
            {"Alt+A on the device page", &F::TntTabSheetPava82, keyOf(Qt::Key_A, Qt::AltModifier), 1, {}},
            {"Alt+A on the B page", &F::TntTabSheetBType, keyOf(Qt::Key_A, Qt::AltModifier), 1, {}},
            // The shown tab's mnemonic works: Alt reaches the window.
            {"Alt+B", &F::TntTabSheetPava82, keyOf(Qt::Key_B, Qt::AltModifier), 1, {b}},
        });
        for (const std::string& c : receivedBatch(u)) {
            const std::string_view kind = sim::commandKind(c);
            EXPECT_TRUE(kind != Kind::Rch && kind != Kind::Pch && kind != Kind::PchOk) << "the B radio got " << c;
        }
    });
}

TEST_F(KeyboardOnScreenTest, WithoutARadioThePageKeysPassBothChannelPages)
{
    TFormMain& w = startOnScreen();
    const std::string device = "TntTabSheetPava82", factory = "TntTabSheetFactory", screen = "TntTabSheetScreen";
    using F = TFormMain;
    ScreenUser::run([&](ScreenUser& u) {
        ASSERT_FALSE(u.gui([&] { return w.TntTabSheetAType->TabVisible() || w.TntTabSheetBType->TabVisible(); }));
        trySwitches(u, w, {
            {"Ctrl+Tab", &F::TntTabSheetPava82, keyOf(Qt::Key_Tab, Qt::ControlModifier), 3, {factory, screen, device}},
            {"Ctrl+Shift+Tab", &F::TntTabSheetPava82, keyOf(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier), 3,
             {screen, factory, device}},
            {"wheel down over the tabs", &F::TntTabSheetPava82, wheelOf(-1), 1, {factory}},
        });
    });
}

// Ctrl+Tab belongs to the page control wherever the focus is in a channel grid: on a cell, and in
// the editor a click opened, which keeps what was typed as on any focus change.
TEST_F(KeyboardOnScreenTest, CtrlTabFromAChannelGridShowsTheNextPage)
{
    struct Case {
        const char* legend;
        const char* typed; ///< typed into the cell's editor first; nullptr: nothing
        Qt::KeyboardModifiers modifiers;
        std::string page; ///< the page shown after the key
    };
    const Case cases[] = {
        {"Ctrl+Tab after a click", nullptr, Qt::ControlModifier, "TntTabSheetFactory"},
        {"Ctrl+Shift+Tab after a click", nullptr, Qt::ControlModifier | Qt::ShiftModifier, "TntTabSheetPava82"},
        {"Ctrl+Tab while typing", "446.5", Qt::ControlModifier, "TntTabSheetFactory"},
        {"Ctrl+Shift+Tab while typing", "447.5", Qt::ControlModifier | Qt::ShiftModifier, "TntTabSheetPava82"},
    };
    TFormMain& w = startOnScreen(0);
    Grid* g = w.AdvColumnGridACH;
    const auto focusInGrid = [g] { return g->hasFocus() || g->isAncestorOf(QApplication::focusWidget()); };
    ScreenUser::run([&](ScreenUser& u) {
        u.gui([&] { g->SetRowCount(3); });
        for (const Case& c : cases) {
            SCOPED_TRACE(c.legend);
            u.gui([&] {
                w.TntPageControl->setActivePage(w.TntTabSheetAType);
                g->setCells(AchColTxFreq, 1, "");
            });
            ASSERT_TRUE(u.click(u.gui([&] { return cellOnScreen(g, AchColTxFreq, 1); })));
            if (c.typed)
                u.type(QString::fromLatin1(c.typed));
            ASSERT_TRUE(u.settle());
            ASSERT_TRUE(u.gui(focusInGrid)) << "the focus is in the grid";
            if (c.typed) {
                ASSERT_NE(u.gui([&] { return g->activeEditor(); }), nullptr) << "the typing opened the editor";
            }
            u.key(Qt::Key_Tab, c.modifiers);
            ASSERT_TRUE(u.settle());
            EXPECT_EQ(u.gui([&] { return w.TntPageControl->ActivePage()->objectName().toStdString(); }), c.page);
            EXPECT_FALSE(u.gui(focusInGrid));
            EXPECT_EQ(u.gui([&] { return g->activeEditor(); }), nullptr) << "the editor is closed";
            if (c.typed) {
                EXPECT_EQ(u.gui([&] { return g->Cells(AchColTxFreq, 1); }).rfind(c.typed, 0), 0u)
                    << "the cell keeps what was typed";
            }
        }
    });
}

// ---- Tab and Shift+Tab ------------------------------------------------------------------------------

/** Where one Tab left the focus: a control, and for a grid its current cell. */
struct Stop {
    std::string name;
    int col = -1;
    int row = -1;
    bool operator==(const Stop&) const = default;
};

void PrintTo(const Stop& s, std::ostream* os)
{
    *os << s.name;
    if (s.col >= 0)
        *os << '(' << s.col << ',' << s.row << ')';
}

/** The focus as a stop (call on the GUI thread). */
Stop focusStop()
{
    Stop s;
    for (QWidget* f = QApplication::focusWidget(); f && s.name.empty(); f = f->parentWidget())
        s.name = f->objectName().toStdString();
    if (auto* g = qobject_cast<Grid*>(QApplication::focusWidget())) {
        s.col = g->Col();
        s.row = g->Row();
    }
    return s;
}

/** Presses Tab (Shift+Tab when @p back) until the focus is on @p until, at most @p limit
 *  times, and gives the stops on the way, @p until the last when it was reached. */
std::vector<Stop> walk(ScreenUser& u, bool back, const std::string& until, int limit)
{
    std::vector<Stop> stops;
    for (int i = 0; i < limit; ++i) {
        u.key(Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_TRUE(u.settle());
        stops.push_back(u.gui(focusStop));
        if (stops.back().name == until)
            break;
    }
    return stops;
}

const std::string kTabBar = "qt_tabwidget_tabbar";

/** From the tab bar, Tab stops at each of @p stops in turn and then at the tab bar again;
 *  Shift+Tab from there stops at them in the reverse order. */
void expectRoundTrip(ScreenUser& u, TFormMain& w, std::vector<Stop> stops)
{
    ASSERT_NO_FATAL_FAILURE(focusTabBar(u, w));
    stops.push_back({kTabBar});
    const int limit = int(stops.size()) + 3;
    EXPECT_EQ(walk(u, false, kTabBar, limit), stops) << "Tab from the tab bar";
    ASSERT_NO_FATAL_FAILURE(focusTabBar(u, w));
    stops.pop_back();
    std::reverse(stops.begin(), stops.end());
    stops.push_back({kTabBar});
    EXPECT_EQ(walk(u, true, kTabBar, limit), stops) << "Shift+Tab from the tab bar";
}

TEST_F(KeyboardOnScreenTest, OneTabPassesTheInformationGridToTheTypeSelector)
{
    TFormMain& w = startOnScreen();
    ScreenUser::run([&](ScreenUser& u) {
        // Without a radio only the area code row is enabled.
        expectRoundTrip(u, w,
                        {{"AdvStringGridInfo", 0, 0}, {"TntRadioGroupPava82Type"}, {"TntButtonReadAreaCode"},
                         {"EditAreaCode"}, {"TntButtonWriteAreaCode"}, {"TntMemoVersion"}});
    });
}

TEST_F(KeyboardOnScreenTest, WithARadioTabReachesEveryRowOfTheDevicePage)
{
    TFormMain& w = startWithBRadio();
    ScreenUser::run([&](ScreenUser& u) {
        ASSERT_NO_FATAL_FAILURE(waitForBRadio(u, w));
        // The type selector is hidden while a radio is connected: its type is the radio's.
        expectRoundTrip(u, w,
                        {{"AdvStringGridInfo", 0, 0}, {"EditRadioIDACH"}, {"TntButtonWriteRADIOID"},
                         {"TntButtonCountryRead"}, {"ComboBoxSelectCountryACH"}, {"TntButtonCountryWrite"},
                         {"EditFSKDataACH"}, {"TntButtonSendFSK"}, {"TntButtonReadCustomerCode"},
                         {"EditCustomerCode"}, {"TntButtonWriteCustomerCode"}, {"TntButtonReadAreaCode"},
                         {"EditAreaCode"}, {"TntButtonWriteAreaCode"}, {"TntMemoVersion"}});
    });
}

TEST_F(KeyboardOnScreenTest, TabGoesThroughTheChannelGridsCellsAndOnToItsKeys)
{
    TFormMain& w = startOnScreen(0);
    ScreenUser::run([&](ScreenUser& u) {
        u.gui([&] { w.AdvColumnGridACH->SetRowCount(4); });
        std::vector<Stop> stops;
        for (int row = 1; row <= 3; ++row)
            for (int col = 0; col < AchColumns; ++col)
                stops.push_back({"AdvColumnGridACH", col, row});
        // Read and Write wait for a radio.
        for (const char* key : {"TntButtonLoadACH", "TntButtonSaveACH", "TntRadioGroupModulation"})
            stops.push_back({key});
        expectRoundTrip(u, w, stops);
    });
}

} // namespace
