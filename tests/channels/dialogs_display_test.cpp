// The dialogs of the channel pages on a real display: the file dialogs answered by
// typing a name, the box that refuses a file whose name holds a tag, and the generation
// dialog, whose start edit shows a modal box while the focus leaves it for the button
// the user clicked.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/Radio_Config_Tool.h"
#include "channels/CreatChForm.h"
#include "tests/support/FifoGuard.h"
#include "tests/support/DisplayFixture.h"

namespace {

class DialogsOnScreenTest : public DisplayFixture
{
protected:
    /** Waits for the modal dialog of type @p D to be up with the keyboard; nullptr when none came. */
    template <typename D>
    static QPointer<D> waitForModal(ScreenUser& u)
    {
        QPointer<D> dialog;
        u.waitFor([&] {
            dialog = qobject_cast<D*>(QApplication::activeModalWidget());
            return dialog && dialog->isActiveWindow() && dialog->focusWidget();
        });
        return dialog;
    }

    /** Types @p name into the name field of the file dialog @p d and presses Enter; once more
     *  when the first Enter only closed the list of names the field offers as it completes. */
    static void answerByTyping(ScreenUser& u, const QPointer<QFileDialog>& d, const QString& name)
    {
        // The field may hand the keyboard to its list of names while that is open.
        const QPointer<QLineEdit> field = u.gui([&] { return d->findChild<QLineEdit*>("fileNameEdit"); });
        ASSERT_TRUE(u.gui([&] { return field && field->hasFocus(); })) << "the name field has not the keyboard";
        // The pointer rests away from the list of names the field may open below itself:
        // a name under the pointer would take the field's place.
        u.moveTo(u.gui([&] { return onScreen(d, QPoint(4, 4)); }));
        u.type(name);
        ASSERT_TRUE(u.waitFor([&] { return field && field->text() == name; }))
            << "the name field holds " << u.gui([&] { return field ? field->text() : QString(); }).toStdString();
        for (int tries = 0; tries < 2 && u.gui([&] { return d && d->isVisible(); }); ++tries) {
            const int keys = u.keysSeen();
            u.key(Qt::Key_Return);
            ASSERT_TRUE(u.waitFor([&] { return u.keysSeen() > keys; })); // handled when this returns
        }
    }
};

TEST_F(DialogsOnScreenTest, SaveAndOpenDialogsTakeATypedName)
{
    TFormMain& w = startOnScreen(0);
    Grid* a = w.AdvColumnGridACH;
    a->SetRowCount(3);
    for (int r = 1; r < 3; ++r)
        a->setCells(0, r, std::to_string(r));
    a->setCells(1, 1, "446.00625");
    a->setCells(2, 1, "446.00625");
    a->setCells(1, 2, "450.01250");
    a->setCells(2, 2, "455.02500");
    // Both dialogs open in the folder of the name they hold, as after an earlier use there.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    w.TntSaveDialog->FileName = QFile::encodeName(folder.path()).toStdString();
    w.TntOpenDialog->FileName = w.TntSaveDialog->FileName;
    const QString file = folder.filePath(QStringLiteral("Channels.ach"));

    ScreenUser::run([&](ScreenUser& u) {
        ASSERT_TRUE(u.click(u.gui([&] { return onScreen(w.TntButtonSaveACH); })));
        QPointer<QFileDialog> save = waitForModal<QFileDialog>(u);
        ASSERT_NE(save, nullptr) << "no save dialog";
        EXPECT_EQ(u.gui([&] { return save->objectName(); }), QStringLiteral("SaveFileDialog"));
        answerByTyping(u, save, QStringLiteral("Channels")); // Save adds the extension
        ASSERT_TRUE(u.waitFor([&] { return !save && QFile::exists(file); })) << "nothing saved as " << file.toStdString();

        u.gui([&] { w.ACH_ClearAll->Click(); });
        ASSERT_EQ(u.gui([&] { return a->Cells(1, 1); }), "");
        ASSERT_TRUE(u.click(u.gui([&] { return onScreen(w.TntButtonLoadACH); })));
        QPointer<QFileDialog> open = waitForModal<QFileDialog>(u);
        ASSERT_NE(open, nullptr) << "no open dialog";
        EXPECT_EQ(u.gui([&] { return open->objectName(); }), QStringLiteral("OpenFileDialog"));
        answerByTyping(u, open, QStringLiteral("Channels.ach"));
        EXPECT_TRUE(u.waitFor([&] { return !open && a->Cells(2, 2) == "455.02500"; }))
            << "the table did not come back from " << u.gui([&] { return w.TntOpenDialog->FileName; }) << ":\n"
            << u.gui([&] { return a->CsvText(); }) << (u.gui([&] { return bool(open); }) ? "(the dialog is open)" : "");
    });
}

// A file name is outside text: the box that refuses it shows the name as it is, tag and all.
TEST_F(DialogsOnScreenTest, BoxShowsAFileNameWithATagAsPlainText)
{
    TFormMain& w = startOnScreen(0);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString name = QStringLiteral("<b>pipe.ach");
    const std::string pipe = QFile::encodeName(folder.filePath(name)).toStdString();
    FifoGuard fifo(pipe);
    ASSERT_TRUE(fifo.made());
    w.TntOpenDialog->FileName = QFile::encodeName(folder.path()).toStdString();
    const std::string before = w.AdvColumnGridACH->CsvText();

    ScreenUser::run([&](ScreenUser& u) {
        ASSERT_TRUE(u.click(u.gui([&] { return onScreen(w.TntButtonLoadACH); })));
        QPointer<QFileDialog> open = waitForModal<QFileDialog>(u);
        ASSERT_NE(open, nullptr) << "no open dialog";
        answerByTyping(u, open, name);
        QPointer<QMessageBox> box = waitForModal<QMessageBox>(u);
        ASSERT_NE(box, nullptr) << "no box for the named pipe";
        const QString expected = QStringLiteral("Cannot read file \"") + folder.filePath(name) +
                                 QStringLiteral("\": Not a regular file");
        EXPECT_EQ(u.gui([&] { return box->text(); }), expected);
        const auto shown = u.gui([&] {
            const QLabel* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            return label ? std::make_pair(label->textFormat(), label->text()) : std::make_pair(Qt::RichText, QString());
        });
        EXPECT_EQ(shown.first, Qt::PlainText);
        EXPECT_EQ(shown.second, expected);
        ASSERT_TRUE(u.click(u.gui([&] { return onScreen(box->button(QMessageBox::Ok)); })));
        ASSERT_TRUE(u.waitFor([&] { return !box; })) << "OK closes the box";
        EXPECT_EQ(u.gui([&] { return w.AdvColumnGridACH->CsvText(); }), before);
    });
    EXPECT_FALSE(fifo.released()) << "the pipe was waited on";
}

TEST_F(DialogsOnScreenTest, GenerationDialogBoxForABadStartFrequencyThenCreate)
{
    TFormMain& w = startOnScreen(0);
    TFormCreateChannels* d = dialog.get();
    d->dxSpinEditChannelNumbers->setValue(3);
    Grid* a = w.AdvColumnGridACH;

    ScreenUser::run([&](ScreenUser& u) {
        // The dialog comes from the A menu and is not modal.
        ASSERT_TRUE(u.click(u.gui([&] { return cellOnScreen(a, 1, 1); }), Qt::RightButton));
        ASSERT_TRUE(u.waitFor([&] { return w.TntPopupMenuACH->isVisible(); }));
        ASSERT_TRUE(u.click(u.gui([&] {
            return onScreen(w.TntPopupMenuACH, w.TntPopupMenuACH->actionGeometry(w.ACH_CreatChannels).center());
        })));
        ASSERT_TRUE(u.waitFor([&] { return d->isVisible() && d->isActiveWindow(); })) << "no generation dialog";

        // A start frequency out of the band, then a click on Create: the focus leaves the
        // edit, and the box comes up during that press.
        ASSERT_TRUE(u.click(u.gui([&] { return onScreen(d->AdvEditStratTxFreq); })));
        ASSERT_TRUE(u.waitFor([&] { return d->AdvEditStratTxFreq->hasFocus(); }));
        u.key(Qt::Key_A, Qt::ControlModifier);
        u.type(QStringLiteral("500"));
        ASSERT_TRUE(u.waitFor([&] { return d->AdvEditStratTxFreq->Text() == "500"; }));
        ASSERT_TRUE(u.click(u.gui([&] { return onScreen(d->TntButtonCreate); })));
        QPointer<QMessageBox> box = waitForModal<QMessageBox>(u);
        ASSERT_NE(box, nullptr) << "no box for the bad start frequency";
        EXPECT_EQ(u.gui([&] { return box->text(); }), QStringLiteral("Freqency 500 Mhz Not Allow!"));
        ASSERT_TRUE(u.click(u.gui([&] { return onScreen(box->button(QMessageBox::Ok)); })));
        ASSERT_TRUE(u.waitFor([&] { return !box; })) << "OK closes the box";
        EXPECT_TRUE(u.waitFor([&] { return d->AdvEditStratTxFreq->Text() == "400.00000"; }));
        EXPECT_EQ(u.gui([&] { return a->Cells(1, 1); }), "") << "the click that raised the box created nothing";

        // Create again: the run starts from the reset frequency and the dialog goes.
        ASSERT_TRUE(u.waitFor([&] { return d->isVisible() && d->isActiveWindow(); }));
        ASSERT_TRUE(u.click(u.gui([&] { return onScreen(d->TntButtonCreate); })));
        EXPECT_TRUE(u.waitFor([&] { return !d->isVisible() && a->Cells(1, 3) == "400.02500"; }))
            << "row 3 holds " << u.gui([&] { return a->Cells(1, 3); });
        EXPECT_EQ(u.gui([&] { return a->Cells(1, 1); }), "400.00000");
        EXPECT_EQ(u.gui([] { return QApplication::activeModalWidget(); }), nullptr);
    });
}

} // namespace
