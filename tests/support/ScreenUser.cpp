/*
 * Acts as a person at the X server: run() starts the script on its own thread with its own Xlib
 * connection, while the GUI thread runs an event loop that serves it. Input is injected through
 * the XTest extension, and each call syncs so the server has taken it before the call returns. An
 * application-wide event filter counts presses, releases and keys as they reach a window, and
 * click() and settle() use those counts to know that their input arrived. When the script ends,
 * the loop closes the popups and modal dialogs still open before it quits.
 */
#include "tests/support/ScreenUser.h"
#include "tests/support/XSession.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>
#include <utility>

// Xlib last: its macros (KeyPress, None, Bool) would clash with Qt's names.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#undef KeyPress // an X event type; here the name is Qt's

namespace {

/** Counts the mouse presses and releases and the key presses as they reach a window of the application. */
class InputCounter : public QObject
{
public:
    InputSeen seen;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Only events addressed to window objects are counted, so one input is counted once and
        // not again at the widget Qt hands it on to.
        if (o->isWindowType()) {
            if (e->type() == QEvent::MouseButtonPress)
                ++seen.presses;
            else if (e->type() == QEvent::MouseButtonRelease)
                ++seen.releases;
            else if (e->type() == QEvent::KeyPress) {
                ++seen.keys;
                // The right Shift key is settle()'s mark, so its presses are counted apart as
                // well.
                if (static_cast<QKeyEvent*>(e)->nativeVirtualKey() == XK_Shift_R)
                    ++seen.marks;
            }
        }
        // Returning false lets every event go on as usual.
        return false;
    }
};

// Every Qt button other than right and middle, left included, becomes X button 1.
unsigned xButton(Qt::MouseButton b)
{
    switch (b) {
    case Qt::RightButton:
        return 3;
    case Qt::MiddleButton:
        return 2;
    default:
        return 1;
    }
}

KeySym keySymOf(Qt::Key key)
{
    switch (key) {
    case Qt::Key_Return:
        return XK_Return;
    case Qt::Key_Enter:
        return XK_KP_Enter;
    case Qt::Key_Escape:
        return XK_Escape;
    case Qt::Key_Tab:
        return XK_Tab;
    case Qt::Key_Backspace:
        return XK_BackSpace;
    case Qt::Key_Delete:
        return XK_Delete;
    case Qt::Key_Up:
        return XK_Up;
    case Qt::Key_Down:
        return XK_Down;
    case Qt::Key_Left:
        return XK_Left;
    case Qt::Key_Right:
        return XK_Right;
    case Qt::Key_PageUp:
        return XK_Page_Up;
    case Qt::Key_PageDown:
        return XK_Page_Down;
    default:
        // Letters map to the lowercase key syms, which are consecutive: Qt::Key_C gives XK_a + 2.
        // Shift must be asked for through the modifiers.
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return XK_a + (key - Qt::Key_A);
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return XK_0 + (key - Qt::Key_0);
        ADD_FAILURE() << "no key sym for Qt key " << key;
        return NoSymbol;
    }
}

} // namespace

void ScreenUser::run(const std::function<void(ScreenUser&)>& script)
{
    InputCounter counter;
    qApp->installEventFilter(&counter);
    std::atomic<bool> done{false};
    std::thread person([&] {
        {
            // The inner scope closes the user's display connection before done is set, so the loop
            // cannot quit while the connection is still open.
            ScreenUser user(counter.seen);
            if (user.m_display)
                script(user);
            else
                ADD_FAILURE() << "the person could not connect to the X display " << qgetenv("DISPLAY").constData();
        }
        done = true;
    });

    // The GUI thread serves the person until the script has ended, then closes what the
    // script left open: each closed dialog or menu lets its own loop return.
    QEventLoop loop;
    QTimer tick;
    // Each tick after done closes at most one popup or modal widget. A menu over a modal dialog
    // thus takes two ticks, and the loop quits on the third.
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (!done)
            return;
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        else if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
        else
            loop.quit();
    });
    tick.start(10);
    loop.exec();
    person.join();
    qApp->removeEventFilter(&counter);
}

ScreenUser::ScreenUser(const InputSeen& seen)
    : m_seen(seen)
    , m_display(XOpenDisplay(nullptr))
{
}

ScreenUser::~ScreenUser()
{
    if (m_display)
        XCloseDisplay(static_cast<Display*>(m_display));
}

// The condition runs on the GUI thread every 10 ms and is checked before the deadline, so it runs
// at least once even with a timeout of 0.
bool ScreenUser::waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (gui(condition))
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void ScreenUser::moveTo(const QPoint& global)
{
    auto* d = static_cast<Display*>(m_display);
    XTestFakeMotionEvent(d, DefaultScreen(d), global.x(), global.y(), CurrentTime);
    XSync(d, False);
}

void ScreenUser::press(Qt::MouseButton button)
{
    auto* d = static_cast<Display*>(m_display);
    XTestFakeButtonEvent(d, xButton(button), True, CurrentTime);
    XSync(d, False);
}

void ScreenUser::release(Qt::MouseButton button)
{
    auto* d = static_cast<Display*>(m_display);
    XTestFakeButtonEvent(d, xButton(button), False, CurrentTime);
    XSync(d, False);
}

bool ScreenUser::click(const QPoint& global, Qt::MouseButton button)
{
    moveTo(global);
    // The press count taken before the button goes down tells whether the press reached any window
    // of the application within DefaultTimeoutMs.
    const int before = pressesSeen();
    press(button);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(DefaultTimeoutMs);
    while (pressesSeen() == before && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const bool seen = pressesSeen() != before;
    // A person lets go after the press has shown its effect: this call is served once the
    // press has been handled (or from within the loop of a dialog the press opened).
    if (seen)
        gui([] {});
    // The release goes out even when no press was seen, so the server never keeps the button held
    // down.
    release(button);
    return seen;
}

void ScreenUser::keySym(unsigned long sym, bool press)
{
    auto* d = static_cast<Display*>(m_display);
    const KeyCode code = XKeysymToKeycode(d, sym);
    // XKeysymToKeycode gives 0 when no key of the current keymap makes this sym.
    if (code == 0) {
        ADD_FAILURE() << "the keyboard has no key for key sym " << sym;
        return;
    }
    XTestFakeKeyEvent(d, code, press ? True : False, CurrentTime);
    XSync(d, False);
}

void ScreenUser::key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    const KeySym sym = keySymOf(key);
    if (sym == NoSymbol)
        return;
    // Held down in this order and let go in the reverse one.
    const std::pair<Qt::KeyboardModifier, KeySym> held[] = {
        {Qt::ControlModifier, XK_Control_L}, {Qt::ShiftModifier, XK_Shift_L}, {Qt::AltModifier, XK_Alt_L}};
    for (const auto& [modifier, modifierSym] : held)
        if (modifiers & modifier)
            keySym(modifierSym, true);
    keySym(sym, true);
    keySym(sym, false);
    for (auto it = std::rbegin(held); it != std::rend(held); ++it)
        if (modifiers & it->first)
            keySym(it->second, false);
}

void ScreenUser::type(const QString& text)
{
    auto* d = static_cast<Display*>(m_display);
    for (QChar c : text) {
        const KeySym sym = c.unicode(); // printable ASCII: the key sym is the character code
        if (sym < 0x20 || sym > 0x7e) {
            ADD_FAILURE() << "cannot type the character " << int(sym);
            continue;
        }
        const KeyCode code = XKeysymToKeycode(d, sym);
        // The key's unshifted symbol differs from the character: Shift makes it.
        const bool shift = code != 0 && XkbKeycodeToKeysym(d, code, 0, 0) != sym;
        if (shift)
            keySym(XK_Shift_L, true);
        keySym(sym, true);
        keySym(sym, false);
        if (shift)
            keySym(XK_Shift_L, false);
    }
}

void ScreenUser::wheel(const QPoint& global, int notches)
{
    moveTo(global);
    // The X server reports a wheel step as a click of button 4 (up) or 5 (down).
    auto* d = static_cast<Display*>(m_display);
    // Positive notches scroll up: notches = 3 sends three clicks of button 4.
    const unsigned button = notches > 0 ? 4 : 5;
    for (int i = 0; i < std::abs(notches); ++i) {
        XTestFakeButtonEvent(d, button, True, CurrentTime);
        XTestFakeButtonEvent(d, button, False, CurrentTime);
    }
    // One sync after all the clicks hands them to the server together.
    XSync(d, False);
}

bool ScreenUser::settle()
{
    // The mark travels over the same connection behind all earlier input, so once the filter
    // counts it, the earlier input has reached the application.
    const int before = m_seen.marks;
    keySym(XK_Shift_R, true);
    keySym(XK_Shift_R, false);
    return waitFor([&] { return m_seen.marks > before; });
}

QStringList ScreenUser::windowStates(quintptr window)
{
    auto* d = static_cast<Display*>(m_display);
    QStringList states;
    // Each atom of the window's _NET_WM_STATE becomes its name, and the string Xlib returned is
    // freed.
    for (const long atom : windowProperty(d, window, "_NET_WM_STATE", XA_ATOM)) {
        char* name = XGetAtomName(d, Atom(atom));
        states << QString::fromLatin1(name);
        XFree(name);
    }
    return states;
}

QRect ScreenUser::workArea()
{
    auto* d = static_cast<Display*>(m_display);
    const std::vector<long> v = windowProperty(d, DefaultRootWindow(d), "_NET_WORKAREA", XA_CARDINAL);
    // _NET_WORKAREA holds x, y, width and height for each desktop. The first four values are used,
    // and fewer than four give an empty QRect.
    return v.size() >= 4 ? QRect(int(v[0]), int(v[1]), int(v[2]), int(v[3])) : QRect();
}
