// Test main of the back office: a Qt application on the offscreen platform (bus connections,
// windows), and the embedded engine's lock files in a folder of the user's own.

#include "TestShop.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    shoptest::UsePrivateLockFolder();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
