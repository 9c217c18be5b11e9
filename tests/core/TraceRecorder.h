/*
 * Adds itself to the global trace's observers when constructed and stores each notified message in
 * order of arrival, so that a test can compare log output as a list of strings.
 */
#pragma once

#include <string>
#include <vector>

#include "core/CGUIComponentManager.h"
#include "core/CGUIObserver.h"
#include "core/CGUITrace.h"
#include "zt/Zt_String.h"

// Collects every line the trace writes, as UTF-8, while it lives.
class TraceRecorder : public CGUIObserver
{
public:
    TraceRecorder() { CGUIComponentManager::GetInstance().GetTrace().AddObserver(this); }

    void OnNotification(const Zt_String& kMessage) override
    {
        // The converted buffer is ours to free. A null result is stored as an empty string, so
        // every notification still counts as one line.
        unsigned char* pucText = kMessage.ToUTF8_Alloc();
        m_kLines.push_back(pucText != nullptr ? std::string(reinterpret_cast<char*>(pucText))
                                              : std::string());
        delete[] pucText;
    }
    using CGUIObserver::OnNotification;

    std::vector<std::string> m_kLines;
};
