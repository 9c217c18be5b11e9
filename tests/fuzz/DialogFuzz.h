#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "core/CGUIObject.h"
#include "controls/CGUIStandardFactory.h"
#include "support/FactoryTestSupport.h"
#include "zt/Zt_MemoryFile.h"

// Dialogs through the factory manager, as the runtime loads them: the standard factory,
// then an application factory with a control, behaviours (one nesting another), a layouter.
namespace fuzzsupport
{
inline void InstallFactories()
{
    static bool bInstalled = false;
    if (bInstalled)
    {
        return;
    }
    bInstalled = true;
    InstallNullWrappers();
    CGUIFactoryManager& rkManager = facttest::Manager();
    rkManager.AddUserFactory(new CGUIStandardFactory(), true);
    facttest::CTestAppFactory* pkApp = new facttest::CTestAppFactory();
    pkApp->RegisterTestClasses();
    rkManager.AddUserFactory(pkApp, true);
}

// Loads the dialog in the bytes with the reader, which is active while it lives.
template <class Reader_t> void LoadDialog(const uint8_t* pucData, size_t uiSize)
{
    InstallFactories();
    std::string kBytes(reinterpret_cast<const char*>(pucData), uiSize);
    kBytes.push_back('\0');
    Zt_MemoryFile kFile(&kBytes[0], static_cast<unsigned int>(uiSize), Zt_File::cuiModeRead);
    Reader_t kReader;
    // Skipping unknown objects is the riskier path: try it on every other input.
    facttest::Manager().SetSkipMode(uiSize % 2 == 1);
    try
    {
        std::unique_ptr<CGUIObject> pkDialog(facttest::Manager().LoadDialogFromFile(&kFile));
    }
    catch (...)
    {
        // Failures other than streaming ones are thrown on to the caller.
    }
}
} // namespace fuzzsupport
