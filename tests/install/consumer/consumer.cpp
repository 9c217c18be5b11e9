// A program of its own built against an installed Tamsel: it starts the runtime
// on the container given on its command line, checks on the loop's first pass
// that the dialog's button is there, and quits.
#include "controls/buttons/CGUIBaseButton.h"
#include "core/CGUI.h"
#include "core/CGUICommand.h"
#include "core/CGUICommandHandler.h"
#include "core/CGUIComponentManager.h"
#include "runtime/CTamselStartup.h"

#include <cstdio>

namespace
{
bool g_bButtonFound = false;

class CCheckAndQuitCmd : public CGUICommand
{
public:
    CCheckAndQuitCmd() : CGUICommand(0, 0, true) {}

    void Do() override
    {
        CGUIObject* pkObject = CGUI::GetInstance().GetObjectByID(ObjectHandle_t(7), false);
        g_bButtonFound = dynamic_cast<CGUIBaseButton*>(pkObject) != nullptr;
        CGUI::Quit();
    }
};
} // namespace

int main(int iArgc, char** ppcArgv)
{
    CGUIComponentManager::GetInstance().GetCommandHandler().Execute(
        NSmartPtr::SharedPtr<CGUICommand>(new CCheckAndQuitCmd()));
    const int iCode = NTamsel::TamselMain(iArgc, ppcArgv);
    if (iCode != 0 || !g_bButtonFound)
    {
        std::fprintf(stderr, "consumer: exit code %d, button %s\n", iCode,
                     g_bButtonFound ? "found" : "missing");
        return 1;
    }
    std::printf("consumer: the button was loaded\n");
    return 0;
}
