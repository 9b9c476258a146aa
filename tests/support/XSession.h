#pragma once
// A real X display for one test process: an Xvfb server on a display number that
// no one else uses, with the openbox window manager on it, so windows are placed,
// framed, focused and maximised as on a desktop. Both end with the session, and
// with this process should it die first.

#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

/**
 * The items of the 32-bit property @p name, of type @p type (an Atom), of the X window
 * @p window, read on the connection @p display (a Display*); empty when it has none.
 */
std::vector<long> windowProperty(void* display, unsigned long window, const char* name, unsigned long type);

/** Xvfb and openbox started for this process; DISPLAY names them while the session lives. */
class XSession
{
public:
    /**
     * Starts Xvfb on a free display (its -displayfd tells the number) with one screen of
     * @p width x @p height, then openbox on it, and waits until the window manager has
     * taken the screen. Sets DISPLAY. On failure returns nullptr and sets @p error to the
     * cause and what the two programs printed.
     */
    static std::unique_ptr<XSession> start(std::string& error, int width = 1280, int height = 1024);
    /** Stops openbox and Xvfb. Every connection to the display must be closed before. */
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    /** The display's name, such as ":5". */
    const std::string& display() const { return m_display; }

private:
    XSession() = default;
    std::string m_display;
    pid_t m_server = -1;
    pid_t m_windowManager = -1;
};
