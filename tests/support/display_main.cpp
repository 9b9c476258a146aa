// Test entry for the tests on a real display: each test process brings up its own X
// server with a window manager, then one QApplication on it (the xcb platform, whatever
// the environment asks for). Listing the tests needs neither.
#include <QApplication>
#include <cstdio>
#include <gtest/gtest.h>

#include "tests/support/XSession.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    std::string error;
    const std::unique_ptr<XSession> session = XSession::start(error);
    if (!session) {
        std::fprintf(stderr, "No X display for the tests: %s\n", error.c_str());
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    int result = 0;
    {
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Corvane"));
        result = RUN_ALL_TESTS();
    }
    return result;
}
