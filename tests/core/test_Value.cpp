#include <gtest/gtest.h>

#include "core/CGUIValue.h"

TEST(ValueTest, ToIntFollowsTheStoredType)
{
    struct Case
    {
        CGUIValue kValue;
        int iExpected;
    };
    const Case akCases[] = {
        {CGUIValue(), 0},
        {CGUIValue(-42), -42},
        {CGUIValue(0xFF00FF00u), static_cast<int>(0xFF00FF00u)},
        {CGUIValue(-2.75), -2},
        {CGUIValue("123"), 123},
        {CGUIValue("42x"), 0},
        {CGUIValue(true), 1},
        {CGUIValue(static_cast<signed char>(-1)), -1},
        {CGUIValue(static_cast<unsigned char>(200)), 200},
        {CGUIValue('7'), 7},
        {CGUIValue('x'), 0},
        {CGUIValue(static_cast<unsigned short>('A')), 0},
        {CGUIValue(static_cast<short>(-300)), -300},
        {CGUIValue(static_cast<void*>(nullptr)), 0},
    };
    for (unsigned int i = 0; i < sizeof(akCases) / sizeof(akCases[0]); ++i)
    {
        EXPECT_EQ(akCases[i].iExpected, akCases[i].kValue.ToInt()) << "case " << i;
    }
    EXPECT_EQ(0xFF00FF00u, CGUIValue(0xFF00FF00u).ToUInt());
    EXPECT_EQ(CGUIValue::TYPE_WCHAR, CGUIValue(static_cast<unsigned short>(65)).GetType());
}

TEST(ValueTest, AssignmentTakesTheTypeAndTheMatchingPart)
{
    CGUIValue kValue("99");
    kValue = CGUIValue(5);
    EXPECT_EQ(CGUIValue::TYPE_INT, kValue.GetType());
    EXPECT_EQ(5, kValue.ToInt());

    kValue = CGUIValue("17");
    EXPECT_EQ(CGUIValue::TYPE_STRING, kValue.GetType());
    EXPECT_EQ(17, kValue.ToInt());

    CGUIValue kCopy(kValue);
    EXPECT_EQ(17, kCopy.ToInt());
}
