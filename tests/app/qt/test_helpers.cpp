// The small pure helpers of the Qt window.

#include <gtest/gtest.h>

#include "app/qt/AppFolder.h"
#include "app/qt/ButtonCode.h"

namespace ordelin {
namespace {

TEST(ButtonCode, LeftRightMiddleAndNothingElse) {
    EXPECT_EQ(ButtonCode(Qt::LeftButton), 1);
    EXPECT_EQ(ButtonCode(Qt::RightButton), 2);
    EXPECT_EQ(ButtonCode(Qt::MiddleButton), 4);
    EXPECT_EQ(ButtonCode(Qt::BackButton), 0);
    EXPECT_EQ(ButtonCode(Qt::NoButton), 0);
}

TEST(AppFolderOf, EndsInOneSlash) {
    EXPECT_EQ(AppFolderOf("/opt/ordelin"), "/opt/ordelin/");
    EXPECT_EQ(AppFolderOf("/opt/ordelin/"), "/opt/ordelin/");
    EXPECT_EQ(AppFolderOf("/"), "/");
}

}  // namespace
}  // namespace ordelin
