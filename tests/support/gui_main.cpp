// Test entry for everything that builds widgets: one headless QApplication for
// the whole run, so tests never need a display and never block on a window.
#include <QApplication>
#include <gtest/gtest.h>

#include "platform/TextFile.h"

int main(int argc, char** argv)
{
    // As the program does: a save beyond the file-size limit fails with an error.
    IgnoreFileSizeSignal();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
