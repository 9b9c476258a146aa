#pragma once
// A desktop of the test's own: the screenshots a capture saves go into a throw-away
// home folder, never into the user's.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

/** Points the desktop at a throw-away home folder while it lives. */
class TempDesktop
{
public:
    TempDesktop()
        : m_oldHome(qgetenv("HOME")), m_hadHome(qEnvironmentVariableIsSet("HOME")),
          m_oldConfig(qgetenv("XDG_CONFIG_HOME")), m_hadConfig(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
    {
        // No user-dirs.dirs in the empty config folder: the desktop is HOME/Desktop.
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config()));
    }
    ~TempDesktop()
    {
        restore("HOME", m_hadHome, m_oldHome);
        restore("XDG_CONFIG_HOME", m_hadConfig, m_oldConfig);
    }
    QString home() const { return m_home.path(); }
    /** The config folder, where a user-dirs.dirs may name another desktop. */
    QString config() const { return m_home.path() + "/.config"; }
    QString desktop() const { return m_home.path() + "/Desktop"; }
    QString folder() const { return desktop() + "/Pava82_screenshot"; }

private:
    static void restore(const char* name, bool had, const QByteArray& value)
    {
        if (had)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    QTemporaryDir m_home;
    QByteArray m_oldHome;
    bool m_hadHome;
    QByteArray m_oldConfig;
    bool m_hadConfig;
};
