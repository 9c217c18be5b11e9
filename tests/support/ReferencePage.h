#pragma once

// The reference page (docs/REFERENCE.md) as the tests that hold it against the code read it:
// its tables and its example files, each by the heading above it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace referencepage
{
typedef std::vector<std::string> Row_t;
typedef std::vector<Row_t> Table_t;

inline std::string Trim(const std::string& kText)
{
    const size_t uiFirst = kText.find_first_not_of(" \t");
    if (uiFirst == std::string::npos)
    {
        return std::string();
    }
    return kText.substr(uiFirst, kText.find_last_not_of(" \t") - uiFirst + 1);
}

// The cells of a table line, trimmed, without the backticks of code spans.
inline Row_t Cells(const std::string& kLine)
{
    Row_t kCells;
    std::string kCell;
    bool bInCode = false;
    for (size_t i = 1; i < kLine.size(); ++i)
    {
        const char c = kLine[i];
        if (c == '`')
        {
            bInCode = !bInCode;
        }
        else if (c == '|' && !bInCode)
        {
            kCells.push_back(Trim(kCell));
            kCell.clear();
        }
        else if (!(c == '\\' && i + 1 < kLine.size() && kLine[i + 1] == '|'))
        {
            kCell += c;
        }
    }
    return kCells;
}

inline bool IsRule(const Row_t& kCells)
{
    for (const std::string& rkCell : kCells)
    {
        if (rkCell.find_first_not_of("-: ") != std::string::npos)
        {
            return false;
        }
    }
    return !kCells.empty();
}

struct Page_t
{
    // Without their header rows and rules.
    std::map<std::string, Table_t> m_kTables;
    // The text between a heading's first fence and its closing one, each line ending in a line feed.
    std::map<std::string, std::string> m_kExamples;
};

inline Page_t ReadPage()
{
    std::ifstream kIn(TAMSEL_REFERENCE_PAGE);
    EXPECT_TRUE(kIn.good()) << TAMSEL_REFERENCE_PAGE;
    Page_t kPage;
    std::string kHeading;
    std::string kLine;
    bool bInTable = false;
    bool bInExample = false;
    while (std::getline(kIn, kLine))
    {
        if (kLine.compare(0, 3, "```") == 0)
        {
            bInExample = !bInExample;
            if (bInExample)
            {
                EXPECT_EQ(kPage.m_kExamples.count(kHeading), 0u)
                    << "two examples under \"" << kHeading << "\"";
                kPage.m_kExamples[kHeading];
            }
            continue;
        }
        if (bInExample)
        {
            kPage.m_kExamples[kHeading] += kLine + "\n";
            continue;
        }
        if (kLine.compare(0, 1, "#") == 0)
        {
            kHeading = Trim(kLine.substr(kLine.find_first_not_of('#')));
            bInTable = false;
            continue;
        }
        if (kLine.compare(0, 1, "|") != 0)
        {
            bInTable = false;
            continue;
        }
        const Row_t kCells = Cells(kLine);
        if (!bInTable)
        {
            // The header row.
            EXPECT_EQ(kPage.m_kTables.count(kHeading), 0u) << "two tables under \"" << kHeading << "\"";
            kPage.m_kTables[kHeading];
            bInTable = true;
        }
        else if (!IsRule(kCells))
        {
            kPage.m_kTables[kHeading].push_back(kCells);
        }
    }
    return kPage;
}

// The page's text with its line breaks as spaces, so that a sentence is found across them.
inline std::string Prose()
{
    std::ifstream kIn(TAMSEL_REFERENCE_PAGE);
    EXPECT_TRUE(kIn.good()) << TAMSEL_REFERENCE_PAGE;
    std::string kText;
    std::string kLine;
    while (std::getline(kIn, kLine))
    {
        kText += Trim(kLine) + " ";
    }
    return kText;
}

// A sentence of the page, which the test then holds against the program.
inline void ExpectSays(const std::string& kSentence)
{
    static const std::string kProse = Prose();
    EXPECT_NE(std::string::npos, kProse.find(kSentence)) << "the page does not say \"" << kSentence << "\"";
}

inline const Page_t& ThePage()
{
    static const Page_t kPage = ReadPage();
    return kPage;
}

inline const Table_t& Page(const std::string& kHeading)
{
    static const Table_t kNone;
    const auto kIt = ThePage().m_kTables.find(kHeading);
    if (kIt == ThePage().m_kTables.end())
    {
        ADD_FAILURE() << "the page has no table under \"" << kHeading << "\"";
        return kNone;
    }
    return kIt->second;
}

inline std::string Example(const std::string& kHeading)
{
    const auto kIt = ThePage().m_kExamples.find(kHeading);
    if (kIt == ThePage().m_kExamples.end())
    {
        ADD_FAILURE() << "the page has no example under \"" << kHeading << "\"";
        return std::string();
    }
    return kIt->second;
}

// A whole number written in a cell; anything else fails the test.
inline int Number(const std::string& kCell)
{
    char* pcEnd = nullptr;
    const long lValue = std::strtol(kCell.c_str(), &pcEnd, 10);
    EXPECT_TRUE(!kCell.empty() && *pcEnd == '\0') << "\"" << kCell << "\" is no number";
    return static_cast<int>(lValue);
}

inline std::string Cell(const Row_t& kRow, size_t uiColumn)
{
    EXPECT_LT(uiColumn, kRow.size()) << "a row with too few cells: " << (kRow.empty() ? "" : kRow[0]);
    return uiColumn < kRow.size() ? kRow[uiColumn] : std::string();
}

// What the page says and what the code has, one text per number; a difference is shown as
// the rows the page lacks (the code's) and the rows it has wrongly.
inline void ExpectSame(const std::string& kHeading, const std::map<int, std::string>& kCode,
                       const std::map<int, std::string>& kWritten)
{
    std::ostringstream kMissing;
    std::ostringstream kWrong;
    for (const auto& rkEntry : kCode)
    {
        const auto kIt = kWritten.find(rkEntry.first);
        if (kIt == kWritten.end() || kIt->second != rkEntry.second)
        {
            kMissing << "| " << rkEntry.first << " | " << rkEntry.second << " |\n";
        }
    }
    for (const auto& rkEntry : kWritten)
    {
        const auto kIt = kCode.find(rkEntry.first);
        if (kIt == kCode.end() || kIt->second != rkEntry.second)
        {
            kWrong << "| " << rkEntry.first << " | " << rkEntry.second << " |\n";
        }
    }
    EXPECT_TRUE(kMissing.str().empty() && kWrong.str().empty()) << "\"" << kHeading << "\": the code has\n"
                                                                << kMissing.str() << "where the page has\n"
                                                                << kWrong.str();
}
} // namespace referencepage
