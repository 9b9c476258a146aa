#pragma once
// A person at the screen of the test's X server. Mouse and keys go through the X
// server (XTest), so the window system routes them as it routes a user's: to the
// popup that grabbed the pointer, to the window that holds the focus, nowhere when a
// modal dialog blocks the window. The person acts on a thread of their own while the
// GUI thread runs the event loop, also the loop of a modal dialog, which a test on
// the GUI thread could not drive.

#include <QCoreApplication>
#include <QMetaObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <type_traits>

/** The input the application has received, counted as it reaches its windows (GUI thread). */
struct InputSeen {
    std::atomic<int> presses{0};  ///< mouse button presses
    std::atomic<int> releases{0}; ///< mouse button releases
    std::atomic<int> keys{0};     ///< key presses
    std::atomic<int> marks{0};    ///< presses of the marker key (see ScreenUser::settle())
};

/** Mouse and keyboard through the X server, and a look at the window from the person's thread. */
class ScreenUser
{
public:
    /** How long waitFor() waits by default: long, for a machine busy with other work. */
    static constexpr int DefaultTimeoutMs = 20000;

    /**
     * Runs @p script as the person on a thread of its own while this thread (the GUI
     * thread) runs the event loop. Returns once the script has ended; a dialog or menu
     * it left open is closed first, so every nested event loop has returned.
     */
    static void run(const std::function<void(ScreenUser&)>& script);

    /** Runs @p f on the GUI thread and returns its result. @p f must not open a modal dialog. */
    template <typename F>
    auto gui(F&& f) -> std::invoke_result_t<F&>
    {
        using R = std::invoke_result_t<F&>;
        if constexpr (std::is_void_v<R>) {
            QMetaObject::invokeMethod(qApp, [&f] { f(); }, Qt::BlockingQueuedConnection);
        } else {
            R result{};
            QMetaObject::invokeMethod(qApp, [&f, &result] { result = f(); }, Qt::BlockingQueuedConnection);
            return result;
        }
    }

    /** Polls @p condition on the GUI thread until it holds (true) or @p timeoutMs has passed (false). */
    bool waitFor(const std::function<bool()>& condition, int timeoutMs = DefaultTimeoutMs);

    /** Moves the pointer to the screen position @p global. */
    void moveTo(const QPoint& global);
    /** Presses @p button where the pointer is. */
    void press(Qt::MouseButton button = Qt::LeftButton);
    /** Releases @p button where the pointer is. */
    void release(Qt::MouseButton button = Qt::LeftButton);
    /** Moves to @p global, presses and, once the application has handled the press (or runs
     *  the loop of a dialog the press opened), releases, the pointer held still. False when
     *  the press never reached the application. */
    bool click(const QPoint& global, Qt::MouseButton button = Qt::LeftButton);
    /** Presses and releases @p key (Return, Escape, Tab, Backspace, Delete, the arrows,
     *  Page Up and Page Down, a letter or a digit), with Control, Shift or Alt held when
     *  @p modifiers say so. */
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    /** Types @p text (printable ASCII) key by key, with Shift where the keyboard needs it. */
    void type(const QString& text);
    /** Turns the mouse wheel over the screen position @p global by @p notches steps: away
     *  from the user (up) when positive, towards the user (down) when negative. */
    void wheel(const QPoint& global, int notches);
    /**
     * Returns once the application has handled everything this person sent before: a
     * tap of the right Shift key, which nothing else sends and no control acts on, goes
     * after it through the X server, and the application handles input in the order it
     * comes. For keys whose effect cannot be waited for, such as one that must change
     * nothing or one taken by a shortcut. False when the tap never arrived.
     */
    bool settle();

    /** The states the window manager gives the X window @p window (_NET_WM_STATE), such as
     *  "_NET_WM_STATE_MAXIMIZED_VERT". */
    QStringList windowStates(quintptr window);
    /** The screen's work area as the window manager announces it (_NET_WORKAREA); null when none. */
    QRect workArea();

    /** Mouse presses that have reached the application's windows so far. */
    int pressesSeen() const { return m_seen.presses; }
    /** Mouse releases that have reached the application's windows so far. */
    int releasesSeen() const { return m_seen.releases; }
    /** Key presses that have reached the application's windows so far. */
    int keysSeen() const { return m_seen.keys; }

private:
    explicit ScreenUser(const InputSeen& seen);
    ~ScreenUser();
    void keySym(unsigned long sym, bool press);

    const InputSeen& m_seen;
    void* m_display = nullptr; // the person's own connection to the X server
};
