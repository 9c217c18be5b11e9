/*
 * Answers an API call with a trace line and nothing else: one fixed name is known, and any other
 * is logged as unknown together with its parameter.
 */
#include "runtime/CMyGUI.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUITrace.h"
#include "core/CGUIValue.h"

CMyGUI::CMyGUI(const float& fX, const float& fY, const float& fWidth, const float& fHeight,
               const ObjectHandle_t& eID)
    : CTamselGUI(fX, fY, fWidth, fHeight, eID)
{
}

CMyGUI::~CMyGUI() {}

void CMyGUI::DoCallAPI(const Zt_String& kAPI, const Zt_String& kParameter)
{
    CGUITrace& rkTrace = CGUIComponentManager::GetInstance().GetTrace();
    if (CGUIValue(kAPI, CGUIValue::TYPE_STRING) == CGUIValue("Example"))
    {
        // The parameter is left out here; only the unknown case logs it.
        rkTrace.LogSingleBlank(Zt_String("INFO: "),
                               Zt_String(" CallApplicationAPI called with API: Example \n"));
        // Without this return the known name would be logged as unknown too.
        return;
    }
    rkTrace.LogSingleBlank(Zt_String("INFO: "), Zt_String(" CallApplicationAPI called with unknown API: ") +
                                                    kAPI + Zt_String(" and Param: ") + kParameter +
                                                    Zt_String("\n"));
}
