/*
 * Builds and runs one DOS-layer call, expecting GetDriveType(25) to return 0.
 */
#include <gtest/gtest.h>
#include "win16/dos.h"
TEST(Smoke, Builds) { EXPECT_EQ(GetDriveType(25), 0u); }
