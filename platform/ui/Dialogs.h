#pragma once
// Message boxes, the exception box, the open/save dialogs and the picker dialogs.
// In the program they are modal Qt dialogs; a test installs a responder that
// records what would have been shown and answers as the test scripts it, so no
// test ever waits on a modal dialog.

#include <QObject>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <string>
#include <vector>

/** The icon of a message box; the values are the flags the handlers pass (16 error, 48 warning, 0 none). */
enum MessageIcon : int {
    IconNone = 0,
    IconError = 16,
    IconQuestion = 32,
    IconWarning = 48,
    IconInformation = 64,
};

/** Shows a message box with an OK button and the icon @p flags (a MessageIcon). Returns 1 (OK). */
int MessageBox(const QString& text, const QString& caption, int flags);

/** Shows the exception box: @p message, the application's title as caption, a stop icon, OK. */
void ShowException(const QString& message);

/** The application's title, the caption of the exception box. */
QString ApplicationTitle();

/** An open or save file dialog. */
class FileDialog : public QObject
{
    Q_OBJECT
public:
    /** Whether the dialog picks a file to open or a name to save to. */
    enum class Mode { Open, Save };
    /** Creates a dialog of mode @p mode. */
    explicit FileDialog(Mode mode, QObject* parent = nullptr);
    /** The dialog's caption. */
    QString Title;
    /** The file types as "Description (*.ach)|*.ACH|Other|*.x" pairs. */
    QString Filter;
    /** The file chosen (also the name proposed on opening), in the file system's encoding
     *  (QFile::encodeName), so it opens as it is with the C and C++ file calls. */
    std::string FileName;
    /** Shows the dialog (Qt's own, never the desktop's native one); true when the user chose
     *  a file, which is then in FileName. It opens in the folder of FileName (the current
     *  folder when FileName is empty), adds no extension, does not ask before an existing file
     *  is chosen for saving, and accepts a typed name that has no file, in both modes. */
    bool Execute();
    /** Open or save. */
    Mode mode() const { return m_mode; }
    /** Filter in Qt's form: ";;"-separated "Description (patterns)" entries, each mask also
     *  in lower and upper case. Execute() has the dialog match masks without regard to case
     *  as well: channel files travel between systems whose names ignore case, so "*.ACH"
     *  lists "Foo.Ach" too. */
    static QString qtFilter(const QString& filter);

private:
    Mode m_mode;
};

/** A picker: a caption, a content line and a drop-down list to choose from, OK and Cancel. */
class InputTaskDialog : public QObject
{
    Q_OBJECT
public:
    /** Creates a picker with no items. */
    explicit InputTaskDialog(QObject* parent = nullptr);
    /** The dialog's caption. */
    QString Title;
    /** The line above the list. */
    QString Content;
    /** The choices. */
    QStringList InputItems;
    /** The choice preselected on opening; the choice made after OK. */
    QString InputText;
    /** Shows the picker; 1 when the user confirmed with OK, 0 otherwise. */
    int Execute();
};

/** What a dialog showed, as a responder records it. */
struct ShownDialog {
    /** Which dialog. */
    enum class Kind { Message, Exception, File, InputTask } kind;
    QString text;        ///< message, exception message, file filter or picker content
    QString caption;     ///< caption (title)
    int flags = 0;       ///< message box flags; 16 for the exception box; 1 for a save dialog
    QStringList items;   ///< picker choices
    QString preselected; ///< picker choice or file name proposed on opening
};

/** Answers the dialogs in place of the user. */
class DialogResponder
{
public:
    virtual ~DialogResponder() = default;
    /** A message box; returns what MessageBox() returns. */
    virtual int messageBox(const QString& text, const QString& caption, int flags) = 0;
    /** The exception box. */
    virtual void exception(const QString& message) = 0;
    /** A file dialog; true for a chosen file (set d.FileName). */
    virtual bool fileDialog(FileDialog& d) = 0;
    /** A picker; 1 for OK (set d.InputText). */
    virtual int inputTask(InputTaskDialog& d) = 0;
};

/** Installs @p r to answer every dialog; nullptr brings back the real modal dialogs. */
void setDialogResponder(DialogResponder* r);
/** The responder installed, nullptr when dialogs are real. */
DialogResponder* dialogResponder();

/** Records every dialog and answers files and pickers from queues of scripted answers;
 *  an empty queue answers Cancel. */
class RecordingResponder : public DialogResponder
{
public:
    /** The dialogs shown, in order. */
    std::vector<ShownDialog> shown;
    /** Answers for the next file dialogs, in order. */
    std::deque<std::function<bool(FileDialog&)>> fileAnswers;
    /** Answers for the next pickers, in order. */
    std::deque<std::function<int(InputTaskDialog&)>> inputAnswers;

    /** Records the box; answers OK (1). */
    int messageBox(const QString& text, const QString& caption, int flags) override;
    /** Records the exception box with the application's title and the stop icon (16). */
    void exception(const QString& message) override;
    /** Records the dialog; answers with the next of fileAnswers, or cancels. */
    bool fileDialog(FileDialog& d) override;
    /** Records the picker; answers with the next of inputAnswers, or cancels (0). */
    int inputTask(InputTaskDialog& d) override;

    /** The message-box texts shown, in order (exceptions included). */
    QStringList texts() const;
};

/** Installs a RecordingResponder for its lifetime and then restores the previous responder. */
class ScopedResponder
{
public:
    /** Installs a fresh RecordingResponder. */
    ScopedResponder();
    /** Restores the responder installed before. */
    ~ScopedResponder();
    ScopedResponder(const ScopedResponder&) = delete;
    ScopedResponder& operator=(const ScopedResponder&) = delete;
    /** The recording responder. */
    RecordingResponder& operator*() { return m_recorder; }
    /** The recording responder. */
    RecordingResponder* operator->() { return &m_recorder; }

private:
    RecordingResponder m_recorder;
    DialogResponder* m_previous;
};
