// Test main of the cash station: a Qt application on the offscreen platform (bus connections,
// windows), and the embedded engine's lock files in a folder of the user's own.

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    if (!std::getenv("FIREBIRD_LOCK")) {
        auto folder = std::filesystem::temp_directory_path() /
                      ("tavren-fblock-" + std::to_string(::getuid()));
        std::filesystem::create_directories(folder);
        setenv("FIREBIRD_LOCK", folder.c_str(), 1);
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
