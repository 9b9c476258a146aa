// The real open and save dialogs (Qt's own QFileDialog on the offscreen platform),
// found while modal and driven with key events: no question before an existing file
// is replaced, no extension added, a typed name without a file accepted, masks
// matched in any case, and 8-bit folder and file names carried through.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/TextFile.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "tests/support/TypeText.h"

namespace {

const QString kFilterA = QStringLiteral("Pava82 A type (*.ach)|*.ACH");

// The names the dialog lists for its folder, sorted.
QStringList listedNames(QFileDialog* dialog)
{
    QStringList names;
    auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
    if (!view || !view->model())
        return names;
    const QModelIndex root = view->rootIndex();
    for (int r = 0; r < view->model()->rowCount(root); ++r)
        names << view->model()->index(r, 0, root).data().toString();
    names.sort();
    return names;
}

/** Drives the next real file dialog: once its folder listing has settled (it is read in
 *  the background, and a finished read selects the proposed file again), @p step runs on
 *  every poll until it returns true. Message boxes that come up meanwhile are recorded
 *  and closed. */
class DialogDriver
{
public:
    explicit DialogDriver(std::function<bool(QFileDialog*)> step)
        : m_step(std::move(step))
    {
        m_clock.start();
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start(10);
    }

    QStringList boxes;     ///< texts of the message boxes that came up
    QFileDialog* seen = nullptr; ///< the dialog, while it was open
    QString title;
    bool confirmOverwrite = true;
    QString defaultSuffix = QStringLiteral("?");
    QFileDialog::FileMode fileMode = QFileDialog::ExistingFiles;
    QString directory;

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxes << box->text();
            box->reject();
            return;
        }
        if (m_clock.elapsed() > 10000) { // never hang the test run
            if (modal)
                QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
            ADD_FAILURE() << "the dialog was not driven to its end";
            m_timer.stop();
            return;
        }
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog || m_done)
            return;
        if (!seen) {
            seen = dialog;
            title = dialog->windowTitle();
            confirmOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
            defaultSuffix = dialog->defaultSuffix();
            fileMode = dialog->fileMode();
            directory = dialog->directory().absolutePath();
        }
        const QStringList names = listedNames(dialog);
        const bool folderHasEntries = !QDir(dialog->directory()).isEmpty();
        if (names != m_listed || !m_settled.isValid() || (names.isEmpty() && folderHasEntries)) {
            m_listed = names;
            m_settled.start();
            return;
        }
        if (m_settled.elapsed() < 200 || m_busy)
            return;
        // Run the step as an event of its own: a question box it brings up runs a nested
        // event loop, in which this poll must run again to see it.
        m_busy = true;
        QTimer::singleShot(0, dialog, [this, dialog] {
            m_done = m_step(dialog);
            m_busy = false;
        });
    }

    std::function<bool(QFileDialog*)> m_step;
    QTimer m_timer;
    QElapsedTimer m_clock;
    QElapsedTimer m_settled;
    QStringList m_listed;
    bool m_done = false;
    bool m_busy = false;
};

// Types @p name into the dialog's file-name box and presses Return.
bool typeAndConfirm(QFileDialog* dialog, const QString& name)
{
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!edit)
        return false;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    typeText(edit, name);
    QTest::keyClick(edit, Qt::Key_Return);
    return true;
}

std::string encoded(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

class RealFileDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(dialogResponder(), nullptr) << "these tests need the real dialogs";
    }

    void touch(const QString& name, const QByteArray& bytes = "x")
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QTemporaryDir dir;
};

TEST_F(RealFileDialogTest, SaveReplacesWithoutAskingAndAddsNoExtension)
{
    touch(QStringLiteral("old.ach"));
    FileDialog save(FileDialog::Mode::Save);
    save.Title = QStringLiteral("Save A type Channels.");
    save.Filter = kFilterA;
    save.FileName = encoded(dir.filePath(QStringLiteral("old.ach")));

    {
        // The proposed name is in the box: Return alone chooses the existing file.
        DialogDriver driver([](QFileDialog* d) {
            QTest::keyClick(d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), Qt::Key_Return);
            return true;
        });
        EXPECT_TRUE(save.Execute());
        EXPECT_TRUE(driver.boxes.isEmpty()) << driver.boxes.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(driver.title, save.Title);
        EXPECT_FALSE(driver.confirmOverwrite);
        EXPECT_EQ(driver.defaultSuffix, QString());
        EXPECT_EQ(driver.directory, QDir(dir.path()).absolutePath());
        EXPECT_EQ(save.FileName, encoded(dir.filePath(QStringLiteral("old.ach"))));
    }
    {
        DialogDriver driver([](QFileDialog* d) { return typeAndConfirm(d, QStringLiteral("foo")); });
        EXPECT_TRUE(save.Execute());
        EXPECT_TRUE(driver.boxes.isEmpty());
        EXPECT_EQ(save.FileName, encoded(dir.filePath(QStringLiteral("foo")))) << "no extension is added";
    }
}

TEST_F(RealFileDialogTest, OpenAcceptsATypedNameWithoutAFile)
{
    FileDialog open(FileDialog::Mode::Open);
    open.Title = QStringLiteral("Open A type Channel file.");
    open.Filter = kFilterA;
    open.FileName = encoded(dir.path() + QLatin1Char('/'));
    DialogDriver driver([](QFileDialog* d) { return typeAndConfirm(d, QStringLiteral("missing.ach")); });
    EXPECT_TRUE(open.Execute());
    EXPECT_TRUE(driver.boxes.isEmpty()) << driver.boxes.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(driver.fileMode, QFileDialog::AnyFile);
    EXPECT_EQ(open.FileName, encoded(dir.filePath(QStringLiteral("missing.ach"))));
    EXPECT_FALSE(FileExists(open.FileName));
}

// The masks are upper case; files named in any case are listed all the same.
TEST_F(RealFileDialogTest, OpenListsChannelFilesWhateverTheirCase)
{
    for (const char* name : {"foo.ach", "FOO.ACH", "Foo.Ach", "bar.txt", "foo.achx", "ach"})
        touch(QString::fromLatin1(name));
    QDir(dir.path()).mkdir(QStringLiteral("sub"));

    FileDialog open(FileDialog::Mode::Open);
    open.Filter = kFilterA;
    open.FileName = encoded(dir.filePath(QStringLiteral("foo.ach")));
    QStringList listed;
    DialogDriver driver([&](QFileDialog* d) {
        listed = listedNames(d);
        QTest::keyClick(d, Qt::Key_Escape);
        return true;
    });
    EXPECT_FALSE(open.Execute()) << "cancelled";
    EXPECT_EQ(listed.join(QLatin1Char(' ')).toStdString(), "FOO.ACH Foo.Ach foo.ach sub");
    EXPECT_EQ(open.FileName, encoded(dir.filePath(QStringLiteral("foo.ach")))) << "a cancel keeps the name";
}

TEST_F(RealFileDialogTest, EightBitFolderAndFileNamesReachTheFile)
{
    const QString folder = dir.filePath(QStringLiteral("Kan\u00e4le \u00fc"));
    ASSERT_TRUE(QDir().mkpath(folder));
    auto grid = std::make_unique<Grid>(1);
    grid->setColumns({GridColumn{QStringLiteral("CH"), {}, EditorType::Numeric, 0, true, 64, {}},
                      GridColumn{QStringLiteral("Tx Freq. "), {}, EditorType::Float, 9, false, 112, {}}});
    grid->SetRowCount(2);
    grid->setCells(1, 1, "446.00625");

    FileDialog save(FileDialog::Mode::Save);
    save.Filter = kFilterA;
    save.FileName = encoded(folder + QLatin1Char('/'));
    {
        DialogDriver driver([](QFileDialog* d) { return typeAndConfirm(d, QStringLiteral("Gr\u00fc\u00dfe.ach")); });
        ASSERT_TRUE(save.Execute());
    }
    const QString expected = folder + QStringLiteral("/Gr\u00fc\u00dfe.ach");
    EXPECT_EQ(save.FileName, encoded(expected));
    grid->SaveToCSV(save.FileName);
    EXPECT_TRUE(QFile::exists(expected));

    FileDialog open(FileDialog::Mode::Open);
    open.Filter = kFilterA;
    open.FileName = save.FileName;
    {
        DialogDriver driver([](QFileDialog* d) {
            QTest::keyClick(d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), Qt::Key_Return);
            return true;
        });
        ASSERT_TRUE(open.Execute());
    }
    ASSERT_TRUE(FileExists(open.FileName));
    grid->setCells(1, 1, "changed");
    grid->LoadFromCSV(open.FileName, -1);
    EXPECT_EQ(grid->Cells(1, 1), "446.00625");
}

} // namespace
