// The main window driven by the keyboard alone, on a real display with keys through the
// X server: the page keys, the wheel and the tabs' mnemonics reach only the pages whose
// tabs are shown, and Tab and Shift+Tab reach every control of a page, past its grid.

#include <gtest/gtest.h>

#include <QFile>
#include <QTabBar>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/LanguageFile.h"
#include "app/Radio_Config_Tool.h"
#include "link/Wire.h"
#include "tests/support/DisplayFixture.h"
#include "tools/sim/SimRadio.h"

namespace {

using Names = std::vector<std::string>;

class KeyboardOnScreenTest : public DisplayFixture
{
protected:
    std::unique_ptr<sim::SimRadio> radio;

    /** Plugs in a B radio on its own thread and starts the window on the screen, which opens its port. */
    TFormMain& startWithBRadio()
    {
        radio = std::make_unique<sim::SimRadio>(sim::RadioState::defaults("B", "1.4.2"));
        radio->start();
        tree.addUsbLink("usb-Pava82_Radio_0001-if00", radio->slavePath());
        return startOnScreen();
    }

    /** Waits until the radio is identified: its type's page has its tab. */
    static void waitForBRadio(ScreenUser& u, TFormMain& w)
    {
        ASSERT_TRUE(u.waitFor([&] { return w.IdentifyStep == 0 && w.TntTabSheetBType->TabVisible(); }))
            << "the radio was not identified";
    }

    /** Every command the radio has received so far, without framing. A marker sent from the
     *  GUI thread closes the batch, so "nothing more" is known without a time-out. */
    Names commandsReceived(ScreenUser& u)
    {
        static const std::string marker = "END-OF-BATCH";
        u.gui([] { SendCommand(marker); });
        Names all;
        bool closed = false;
        EXPECT_TRUE(u.waitFor([&] {
            for (auto& c : radio->takeCommands()) {
                if (c.text == marker)
                    closed = true;
                else if (!closed)
                    all.push_back(std::move(c.text));
            }
            return closed;
        })) << "the radio did not receive the marker";
        return all;
    }

    /** What has the keyboard focus: the name of the focus widget or of the nearest named
     *  widget around it (a radio group's button, a selector's edit), "" when none. */
    static std::string focusName()
    {
        for (QWidget* f = QApplication::focusWidget(); f; f = f->parentWidget())
            if (!f->objectName().isEmpty())
                return f->objectName().toStdString();
        return {};
    }

    void TearDown() override
    {
        if (radio)
            radio->stop();
        DisplayFixture::TearDown();
    }
};

/** Gives the tab bar the keyboard focus, as a user who tabbed to it. */
void focusTabBar(ScreenUser& u, TFormMain& w)
{
    u.gui([&] { w.TntPageControl->tabBar()->setFocus(Qt::TabFocusReason); });
    ASSERT_TRUE(u.waitFor([&] { return w.TntPageControl->tabBar()->hasFocus(); }));
}

// ---- Hidden pages ----------------------------------------------------------------------------------

/** One way of switching pages by the keyboard or the wheel, tried from a page @p times times. */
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
    Names visits;
    const QMetaObject::Connection watch = u.gui([&] {
        return QObject::connect(w.TntPageControl, &QTabWidget::currentChanged, w.TntPageControl, [&] {
            visits.push_back(w.TntPageControl->ActivePage()->objectName().toStdString());
        });
    });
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
    u.gui([&] { QObject::disconnect(watch); });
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
            // The tab bar gives these no meaning today; should it switch pages with them, not to A.
            {"Ctrl+Page Down", &F::TntTabSheetPava82, keyOf(Qt::Key_PageDown, ctrl), 1, {}},
            {"Ctrl+Page Up", &F::TntTabSheetBType, keyOf(Qt::Key_PageUp, ctrl), 1, {}},
            {"wheel down over the tabs", &F::TntTabSheetPava82, wheelOf(-1), 3, {b, factory, screen}},
            {"wheel up over the tabs", &F::TntTabSheetScreen, wheelOf(1), 3, {factory, b, device}},
            {"Alt+A on the device page", &F::TntTabSheetPava82, keyOf(Qt::Key_A, Qt::AltModifier), 1, {}},
            {"Alt+A on the B page", &F::TntTabSheetBType, keyOf(Qt::Key_A, Qt::AltModifier), 1, {}},
            {"Alt+B", &F::TntTabSheetPava82, keyOf(Qt::Key_B, Qt::AltModifier), 1, {b}},
        });
        for (const std::string& c : commandsReceived(u)) {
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

} // namespace
