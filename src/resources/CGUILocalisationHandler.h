#pragma once

#include "core/CGUISubject.h"

// Texts by ID in the loaded language; its observers are told when the language changes.
class CGUILocalisationHandler : public CGUISubject
{
public:
    CGUILocalisationHandler();
    ~CGUILocalisationHandler() override;

    static void CreateInstance();
    static void DeleteInstance();

private:
    CGUILocalisationHandler(const CGUILocalisationHandler&) = delete;
    CGUILocalisationHandler& operator=(const CGUILocalisationHandler&) = delete;
};
