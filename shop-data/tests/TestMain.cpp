// The embedded engine keeps its lock files in /tmp/firebird unless told otherwise; a server
// installed on the machine owns that folder, and a plain user may not write there. The tests
// give the engine a folder of the user's own.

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
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
