#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

DialogResponder* g_responder = nullptr;

QWidget* dialogParent()
{
    return QApplication::activeWindow();
}

QMessageBox::Icon iconFor(int flags)
{
    switch (flags & 0xF0) {
    case IconError:
        return QMessageBox::Critical;
    case IconQuestion:
        return QMessageBox::Question;
    case IconWarning:
        return QMessageBox::Warning;
    case IconInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

/** Shows a modal box with an OK button. Its text is outside text (file names, cell texts,
 *  error causes) and is shown as it stands, never read as markup. */
void execBox(QMessageBox::Icon icon, const QString& caption, const QString& text)
{
    QMessageBox box(icon, caption, text, QMessageBox::Ok, dialogParent());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace

void setDialogResponder(DialogResponder* r)
{
    g_responder = r;
}

DialogResponder* dialogResponder()
{
    return g_responder;
}

QString ApplicationTitle()
{
    const QString display = QGuiApplication::applicationDisplayName();
    return display.isEmpty() ? QCoreApplication::applicationName() : display;
}

int MessageBox(const QString& text, const QString& caption, int flags)
{
    if (g_responder)
        return g_responder->messageBox(text, caption, flags);
    execBox(iconFor(flags), caption, text);
    return 1;
}

void ShowException(const QString& message)
{
    if (g_responder) {
        g_responder->exception(message);
        return;
    }
    execBox(QMessageBox::Critical, ApplicationTitle(), message);
}

// ---- FileDialog -------------------------------------------------------------------------------

FileDialog::FileDialog(Mode mode, QObject* parent)
    : QObject(parent)
    , m_mode(mode)
{
}

QString FileDialog::qtFilter(const QString& filter)
{
    // "Desc (*.ach)|*.ACH" names a description and its masks; Qt reads the masks from
    // the last parentheses of "Desc (masks)". Linux names are case-sensitive, so each
    // mask is offered in lower and upper case as well.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    static const QRegularExpression trailingMasks(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList masks;
        for (QString mask : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            mask = mask.trimmed();
            for (const QString& m : {mask, mask.toLower(), mask.toUpper()})
                if (!m.isEmpty() && !masks.contains(m))
                    masks << m;
        }
        QString description = parts[i];
        description.remove(trailingMasks);
        entries << description + QStringLiteral(" (") + masks.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return entries.join(QStringLiteral(";;"));
}

bool FileDialog::Execute()
{
    if (g_responder)
        return g_responder->fileDialog(*this);
    QFileDialog dialog(dialogParent(), Title, QString(), qtFilter(Filter));
    dialog.setObjectName(m_mode == Mode::Open ? QStringLiteral("OpenFileDialog") : QStringLiteral("SaveFileDialog"));
    // Qt's own dialog on every desktop: a native one may ask before replacing a file,
    // insist that an opened file exists, or match the masks case-sensitively.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(m_mode == Mode::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // A typed name need not exist: the caller decides what a name without a file means.
    dialog.setFileMode(QFileDialog::AnyFile);
    // The caller replaces an existing file without asking, and adds no extension here.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(QString());
    // "*.ACH" must list "foo.ach" and "Foo.Ach" too: files come from systems that ignore case.
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);

    const QString proposed = QFile::decodeName(QByteArray::fromStdString(FileName));
    const QFileInfo info(proposed);
    if (proposed.isEmpty()) {
        dialog.setDirectory(QDir::currentPath());
    } else if (info.isDir()) {
        dialog.setDirectory(info.absoluteFilePath());
    } else {
        dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }

    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return false;
    FileName = QFile::encodeName(chosen.first()).toStdString();
    return true;
}

// ---- InputTaskDialog ----------------------------------------------------------------------------

InputTaskDialog::InputTaskDialog(QObject* parent)
    : QObject(parent)
{
}

int InputTaskDialog::Execute()
{
    if (g_responder)
        return g_responder->inputTask(*this);

    QDialog dialog(dialogParent());
    dialog.setWindowTitle(Title);
    auto* layout = new QVBoxLayout(&dialog);
    auto* content = new QLabel(Content, &dialog);
    content->setTextFormat(Qt::PlainText); // it may name a column header from a loaded file
    content->setWordWrap(true);
    layout->addWidget(content);
    auto* list = new QComboBox(&dialog);
    list->setMaxVisibleItems(16);
    list->addItems(InputItems);
    const int preselected = InputItems.indexOf(InputText);
    list->setCurrentIndex(preselected >= 0 ? preselected : (InputItems.isEmpty() ? -1 : 0));
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.setMinimumWidth(320);

    if (dialog.exec() != QDialog::Accepted)
        return 0;
    InputText = list->currentText();
    return 1;
}

// ---- Responders ------------------------------------------------------------------------------------

int RecordingResponder::messageBox(const QString& text, const QString& caption, int flags)
{
    shown.push_back({ShownDialog::Kind::Message, text, caption, flags, {}, {}});
    return 1;
}

void RecordingResponder::exception(const QString& message)
{
    shown.push_back({ShownDialog::Kind::Exception, message, ApplicationTitle(), IconError, {}, {}});
}

bool RecordingResponder::fileDialog(FileDialog& d)
{
    shown.push_back({ShownDialog::Kind::File, d.Filter, d.Title, d.mode() == FileDialog::Mode::Save ? 1 : 0, {},
                     QString::fromStdString(d.FileName)});
    if (fileAnswers.empty())
        return false;
    auto answer = std::move(fileAnswers.front());
    fileAnswers.pop_front();
    return answer(d);
}

int RecordingResponder::inputTask(InputTaskDialog& d)
{
    shown.push_back({ShownDialog::Kind::InputTask, d.Content, d.Title, 0, d.InputItems, d.InputText});
    if (inputAnswers.empty())
        return 0;
    auto answer = std::move(inputAnswers.front());
    inputAnswers.pop_front();
    return answer(d);
}

QStringList RecordingResponder::texts() const
{
    QStringList out;
    for (const ShownDialog& d : shown)
        if (d.kind == ShownDialog::Kind::Message || d.kind == ShownDialog::Kind::Exception)
            out << d.text;
    return out;
}

ScopedResponder::ScopedResponder()
    : m_previous(dialogResponder())
{
    setDialogResponder(&m_recorder);
}

ScopedResponder::~ScopedResponder()
{
    setDialogResponder(m_previous);
}
