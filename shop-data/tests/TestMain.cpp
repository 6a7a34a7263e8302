// Test main of the shop data: the embedded engine's lock files in a folder of the user's own.

#include "TestShop.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    shoptest::UsePrivateLockFolder();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
