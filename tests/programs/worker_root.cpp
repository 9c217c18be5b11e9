// A program around an own root with a worker thread, run by the runtime's tests to send it
// signals. With --stuck the worker never returns from its loop, as one that misses its stop;
// with --quit the root asks for the end in the loop's first pass, as a Quit button does.
//
//   tamsel_worker_root [--stuck] [--quit] [Tamsel options...]
#include "core/CGUICommand.h"
#include "core/CGUICommandHandler.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUITrace.h"
#include "dynamics/commands/CGUIQuitCmd.h"
#include "runtime/CTamselGUI.h"
#include "runtime/CTamselStartup.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace
{
void Log(const char* pcText)
{
    CGUIComponentManager::GetInstance().GetTrace().Log(Zt_String("INFO: "), Zt_String(pcText));
}

class CWorkerRoot : public NTamsel::CTamselGUI
{
public:
    CWorkerRoot(float fWidth, float fHeight, bool bStuck, bool bQuit)
        : CTamselGUI(0.0f, 0.0f, fWidth, fHeight, ObjectHandle_t(0)),
          m_kWorker(
              [this, bStuck]
              {
                  while (bStuck || !m_bStop)
                  {
                      std::this_thread::sleep_for(std::chrono::milliseconds(10));
                  }
              })
    {
        if (bQuit)
        {
            CGUIComponentManager::GetInstance().GetCommandHandler().Execute(
                NSmartPtr::SharedPtr<CGUICommand>(new CGUIQuitCmd()));
        }
        Log("worker root: the worker runs\n");
    }
    ~CWorkerRoot() override
    {
        Log("worker root: the root waits for its worker\n");
        m_bStop = true;
        m_kWorker.join();
    }

private:
    std::atomic<bool> m_bStop{false};
    std::thread m_kWorker;
};
} // namespace

int main(int iArgc, char** ppcArgv)
{
    bool bStuck = false;
    bool bQuit = false;
    std::vector<char*> kArguments;
    for (int i = 0; i < iArgc; ++i)
    {
        if (i > 0 && std::strcmp(ppcArgv[i], "--stuck") == 0)
        {
            bStuck = true;
        }
        else if (i > 0 && std::strcmp(ppcArgv[i], "--quit") == 0)
        {
            bQuit = true;
        }
        else
        {
            kArguments.push_back(ppcArgv[i]);
        }
    }
    return NTamsel::TamselMain(
        static_cast<int>(kArguments.size()), kArguments.data(),
        [bStuck, bQuit](float fWidth, float fHeight)
        { return std::unique_ptr<NTamsel::CTamselGUI>(new CWorkerRoot(fWidth, fHeight, bStuck, bQuit)); });
}
