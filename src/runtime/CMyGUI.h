#pragma once

#include "runtime/CTamselGUI.h"

// The application's root: answers the call-API command.
class CMyGUI : public NTamsel::CTamselGUI
{
public:
    CMyGUI(const float& fX, const float& fY, const float& fWidth, const float& fHeight,
           const ObjectHandle_t& eID);
    ~CMyGUI() override;

    void DoCallAPI(const Zt_String& kAPI, const Zt_String& kParameter) override;
};
