#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "zt/CGUIException.h"
#include "zt/Zt_String.h"

// Tamsel's own exception with a report of its own, ended by a line break as reports often are.
class CReportedException : public CGUIException
{
public:
    explicit CReportedException(const std::string& kText) : m_kReport(kText + "\n") {}
    Zt_String Report() const override { return Zt_String(m_kReport.c_str()); }

private:
    std::string m_kReport;
};

struct ThrowKind_t
{
    const char* m_pcKind;
    std::function<void()> m_kThrow;
    // How a line names what was thrown.
    std::string m_kWhat;
};

// Each kind of throw an application's code makes, of a text of two words or more: a standard
// exception, an int, Tamsel's own exception, and a text broken at its first space.
inline std::vector<ThrowKind_t> ThrowKinds(const std::string& kText)
{
    const std::string::size_type uiSpace = kText.find(' ');
    const std::string kBroken = std::string(kText).replace(uiSpace, 1, "\n");
    const std::string kBrokenNamed = std::string(kText).replace(uiSpace, 1, "\\n");
    return {
        {"standard", [kText] { throw std::runtime_error(kText); }, "'" + kText + "'"},
        {"int", [] { throw 5; }, "an exception of unknown type"},
        {"own type", [kText] { throw CReportedException(kText); }, "'" + kText + "'"},
        {"line break", [kBroken] { throw std::runtime_error(kBroken); }, "'" + kBrokenNamed + "'"},
    };
}
