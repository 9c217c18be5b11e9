#pragma once

#include <string>
#include <vector>

#include "Utf8Text.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIObserver.h"
#include "core/CGUITrace.h"
#include "zt/Zt_String.h"

// Collects every line the trace writes, as UTF-8, while it lives.
class TraceRecorder : public CGUIObserver
{
public:
    TraceRecorder() { CGUIComponentManager::GetInstance().GetTrace().AddObserver(this); }

    void OnNotification(const Zt_String& kMessage) override { m_kLines.push_back(Utf8Text(kMessage)); }
    using CGUIObserver::OnNotification;

    std::vector<std::string> m_kLines;
};
