/*
 * Checks that the target frame rate starts at -1, keeps a positive value, and goes back to -1 when
 * set to 0.
 */
#include "engine/core/Time.h"
#include "tests/support/TestEngine.h"

namespace zv {
namespace {

class TargetFrameRate : public test::EngineTest {};

TEST_F(TargetFrameRate, DefaultsToThePlatformsAndKeepsAPositiveRate) {
    EXPECT_EQ(Time::TargetFrameRate(), -1);
    Time::SetTargetFrameRate(60);
    EXPECT_EQ(Time::TargetFrameRate(), 60);
    Time::SetTargetFrameRate(0);
    EXPECT_EQ(Time::TargetFrameRate(), -1);
}

}  // namespace
}  // namespace zv
