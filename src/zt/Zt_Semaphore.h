#pragma once

// Counting semaphore, used throughout as the lock of shared structures. It
// starts at 1 after Create and is not recursive.
class Zt_Semaphore
{
public:
    Zt_Semaphore();
    ~Zt_Semaphore();

    Zt_Semaphore(Zt_Semaphore const&) = delete;
    Zt_Semaphore& operator=(Zt_Semaphore const&) = delete;

    // The name is accepted for the callers' sake and not used.
    bool Create(char const* name);

    // ms: 0 only tries, 0xFFFFFFFF waits without limit. False on time-out, on
    // error and before Create.
    bool Enter(unsigned int ms);

    bool Leave();

private:
    struct NativeBlock;
    NativeBlock* m_pNative;
};
