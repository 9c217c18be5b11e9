#pragma once

class Vorb_Bitmap;
class Vorb_Renderer;
class Vorb_Screen;

// The graphics library's one process-wide instance: counted in by Init and out by Exit, it builds the
// start-up tables, creates screens and hands out pixel memory by bitmap type code.
class Vorb
{
public:
    typedef Vorb_Renderer* (*RendererFactory_t)(Vorb_Bitmap* bitmap);

    struct RendererRegistration
    {
        unsigned m_uiKey;
        RendererFactory_t m_pfnFactory;
        RendererRegistration* m_pkNext;
    };

    // Null when the start-up failed; the use count stays raised all the same.
    static Vorb* Init();
    static Vorb* InternalInit();
    static void Exit();
    static Vorb* GetInstance() { return ms_pkVORB; }
    static unsigned GetUseCount() { return m_uiRefCounter; }

    // Null for a buffer count outside 1..8, an unknown type code, or a buffer that could not be made.
    virtual Vorb_Screen* CreateScreen(unsigned mode, unsigned type, unsigned width, unsigned height,
                                      unsigned bufferCount, unsigned bitDepth);
    virtual Vorb_Screen* CreateScreen(unsigned type, unsigned width, unsigned height, unsigned bufferCount,
                                      void** buffers, bool external);
    virtual bool CheckAbortFlag();
    virtual Vorb_Renderer* CreateRenderer(unsigned key, Vorb_Bitmap* bitmap);
    virtual void* AllocBitmapBuffer(unsigned type, bool external, unsigned width, unsigned height);
    virtual void FreeBitmapBuffer(void* memory, bool external);
    virtual unsigned GetKey();
    virtual bool GetMouse(int& x, int& y);
    virtual void GetMousePos(int& x, int& y);
    virtual ~Vorb();
    virtual bool InternalRegisterRenderer(unsigned key, RendererFactory_t factory);
    virtual void InitInstance();
    virtual void ExitInstance();

    static bool RegisterRenderer(unsigned key, RendererFactory_t factory);
    RendererRegistration* FindRenderer(unsigned key);

    void RequestTermination() { m_bAbort = true; }
    unsigned GetErrorCode() const { return m_uiErrorCode; }
    void Lock(unsigned) {}
    void Unlock(unsigned) {}

    static unsigned GetBitDepth(unsigned type);
    // Bytes from one row to the next and bytes of pixel memory of a bitmap of this type; 0 for types
    // without memory of their own. Computed in 64 bits so that no size can wrap.
    static unsigned long long GetPitch(unsigned type, unsigned width);
    static unsigned long long GetBufferSize(unsigned type, unsigned width, unsigned height);

    // Largest pixel memory handed out; pitches and offsets then fit in signed 32-bit arithmetic.
    static const unsigned long long ms_ullMaxBufferSize = 0x7FFFFFFFull;

protected:
    Vorb();

    bool m_bAbort;
    bool m_bSetUp;
    unsigned m_uiErrorCode;
    RendererRegistration* m_pkRenderers;

    static unsigned m_uiRefCounter;
    static Vorb* ms_pkVORB;

private:
    Vorb(const Vorb&) = delete;
    Vorb& operator=(const Vorb&) = delete;

    void FreeRenderers();
};
