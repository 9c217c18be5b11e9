#pragma once

#include "zt/StringOperations.h"
#include "zt/Zt_String.h"

class CGUIObject;

// The framework's exceptions, thrown by value and caught by reference.
class CGUIException
{
public:
    CGUIException() {}
    virtual ~CGUIException() {}

    virtual Zt_String Report() const { return Zt_String("A CGUIException is thrown: "); }
};

// Top or Pop on an empty Zt_TArrayStack.
class CGUIStackUnderflowException : public CGUIException
{
public:
    CGUIStackUnderflowException() {}
};

// A stream could not be read. Readers leave the file name empty; the factory
// manager fills it in before it reports the exception.
class CGUIStreamingException : public CGUIException
{
public:
    CGUIStreamingException(const Zt_String& kFileName, unsigned int uiLine, const Zt_String& kExpectedTag,
                           const Zt_String& kReadTag)
        : m_kFileName(kFileName), m_uiLine(uiLine), m_kExpectedTag(kExpectedTag), m_kReadTag(kReadTag)
    {
    }
    CGUIStreamingException(const CGUIStreamingException&) = default;
    CGUIStreamingException& operator=(const CGUIStreamingException&) = default;

    virtual Zt_String Report() const override { return ReportCommonMessage(); }

    // "Problem encountered while streaming file <name> (Line <n>) ", then the expected and the
    // read tag when they are known, in one line.
    Zt_String ReportCommonMessage() const
    {
        Zt_String kMessage = Zt_String("Problem encountered while streaming file ") +
                             StringOperations::Quoted(m_kFileName) + " (Line " + Zt_String(m_uiLine) + ") ";
        if (!m_kExpectedTag.IsEmpty())
        {
            kMessage += Zt_String("Expected tag: ") + StringOperations::Quoted(m_kExpectedTag) + ". ";
        }
        if (!m_kReadTag.IsEmpty())
        {
            kMessage += Zt_String("Read tag: ") + StringOperations::Quoted(m_kReadTag) + ". ";
        }
        return kMessage + "\n";
    }

    const Zt_String& GetFileName() const { return m_kFileName; }
    void SetFileName(const Zt_String& kFileName) { m_kFileName = kFileName; }
    unsigned int GetLine() const { return m_uiLine; }
    const Zt_String& GetExpectedTag() const { return m_kExpectedTag; }
    const Zt_String& GetReadTag() const { return m_kReadTag; }
    // Whether the fault was logged where it arose, with its file and line: those who pass the
    // exception on add no line of their own.
    bool IsReported() const { return m_bReported; }
    void SetReported() { m_bReported = true; }

protected:
    Zt_String m_kFileName;
    unsigned int m_uiLine;
    Zt_String m_kExpectedTag;
    Zt_String m_kReadTag;
    bool m_bReported = false;
};

// Reading stopped because the program is ending, no fault of the file: marked reported, as there
// is nothing to tell, so that those who pass it on add no line.
class CGUIStreamingStopException : public CGUIStreamingException
{
public:
    CGUIStreamingStopException(const Zt_String& kFileName, unsigned int uiLine)
        : CGUIStreamingException(kFileName, uiLine, Zt_String(), Zt_String())
    {
        SetReported();
    }

    // For those who tell it all the same.
    Zt_String Report() const override
    {
        return Zt_String(" Reading ") +
               (m_kFileName.IsEmpty() ? Zt_String("the file")
                                      : Zt_String("'") + StringOperations::Quoted(m_kFileName) + "'") +
               " stopped at line " + Zt_String(m_uiLine) + ": the program was interrupted.\n";
    }
};

// A streaming failure while building a control. It carries the partly built object,
// which it does not own: whoever catches the exception takes the object over.
class CGUIStreamingControlException : public CGUIStreamingException
{
public:
    CGUIStreamingControlException(const Zt_String& kFileName, unsigned int uiLine,
                                  const Zt_String& kExpectedTag, const Zt_String& kReadTag,
                                  CGUIObject* pkObject)
        : CGUIStreamingException(kFileName, uiLine, kExpectedTag, kReadTag), m_pkObject(pkObject)
    {
    }
    explicit CGUIStreamingControlException(const CGUIStreamingException& kOther)
        : CGUIStreamingException(kOther), m_pkObject(nullptr)
    {
    }
    CGUIStreamingControlException(const CGUIStreamingControlException&) = default;
    CGUIStreamingControlException& operator=(const CGUIStreamingControlException&) = default;
    virtual ~CGUIStreamingControlException() { m_pkObject = nullptr; }

    CGUIObject* GetObject() const { return m_pkObject; }
    void SetObject(CGUIObject* pkObject) { m_pkObject = pkObject; }

private:
    CGUIObject* m_pkObject;
};
