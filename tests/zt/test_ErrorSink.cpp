/*
 * Checks where error reports go: to standard output behind a prefix, or to an installed function
 * that gets the bare message.
 */
#include "zt/Zt_Output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> s_kReceived;

void Collect(const char* pcMessage)
{
    s_kReceived.push_back(pcMessage);
}
} // namespace

// The base library alone: no sink is installed, so reports go to standard output.
TEST(ZtErrorSink, WithoutSinkTheReportGoesToStandardOutputAfterThePrefix)
{
    testing::internal::CaptureStdout();
    Zt_ReportError("X::Y: Out of memory.\n");
    // A null message prints nothing, not even the prefix.
    Zt_ReportError(nullptr);
    EXPECT_EQ("ERROR: X::Y: Out of memory.\n", testing::internal::GetCapturedStdout());
}

TEST(ZtErrorSink, InstalledSinkTakesTheMessageAloneAndCanBeRemoved)
{
    // The list outlives a single test, so it is emptied first.
    s_kReceived.clear();
    Zt_SetErrorSink(&Collect);
    testing::internal::CaptureStdout();
    Zt_ReportError("first\n");
    Zt_ReportError(nullptr);
    // Restores standard output and keeps Collect from receiving later tests' reports.
    Zt_SetErrorSink(nullptr);
    Zt_ReportError("second\n");
    EXPECT_EQ("ERROR: second\n", testing::internal::GetCapturedStdout());
    EXPECT_EQ(std::vector<std::string>{"first\n"}, s_kReceived);
}
