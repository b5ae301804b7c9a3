/*
 * Runs all the tests inside one PrivateXServer environment, which GoogleTest owns.
 */
#include <gtest/gtest.h>

#include "private_x_server.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::AddGlobalTestEnvironment(new x11_test::PrivateXServer);
  return RUN_ALL_TESTS();
}
