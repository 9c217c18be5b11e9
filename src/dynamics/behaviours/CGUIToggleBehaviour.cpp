/*
 * Flips a stored state on each click and queues the command that belongs to the new state. The
 * initial state is a setting that is streamed, while the current state changes at run time and is
 * set back to the initial one by SetInitialState, which reading also uses. Either command may be
 * left empty.
 */
#include "dynamics/behaviours/CGUIToggleBehaviour.h"

#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include <new>

namespace
{
const unsigned int cuiClassVersion = 1;
const char* const XMLTAG_INITIALSTATE = "InitialState";
const char* const XMLTAG_TRUE = "True";
const char* const XMLTAG_TRUE_END = "/True";
const char* const XMLTAG_FALSE = "False";
const char* const XMLTAG_FALSE_END = "/False";
} // namespace

CGUIToggleBehaviour::CGUIToggleBehaviour() : m_bInitialState(false), m_bCurrentState(false)
{
    SetStreamName(Zt_String("GUIToggleBehaviour"));
}

void CGUIToggleBehaviour::SetInitialState(const bool& bState)
{
    m_bInitialState = bState;
    m_bCurrentState = bState;
}

CGUIBehaviourDecorator* CGUIToggleBehaviour::Clone() const
{
    CGUIToggleBehaviour* pkClone = new (std::nothrow) CGUIToggleBehaviour();
    if (pkClone != nullptr)
    {
        pkClone->m_bInitialState = m_bInitialState;
        // The current state is copied as well, so the clone goes on from where the original stands
        // instead of from the initial state.
        pkClone->m_bCurrentState = m_bCurrentState;
        pkClone->m_spTrueCommand = m_spTrueCommand;
        pkClone->m_spFalseCommand = m_spFalseCommand;
    }
    return pkClone;
}

void CGUIToggleBehaviour::ExecuteCommand(const BehaviourType_t& eType)
{
    // Other event codes must leave the state alone, or the two commands would no longer alternate
    // from click to click.
    if (eType != BEHAVIOUR_CLICK)
    {
        return;
    }
    // The state flips whether or not a command follows.
    m_bCurrentState = !m_bCurrentState;
    // Chosen by the state after the flip: starting from false, the first click queues the True
    // command and the second the False command.
    QueueCommand(m_bCurrentState ? m_spTrueCommand : m_spFalseCommand);
}

void CGUIToggleBehaviour::ReadFromStream()
{
    ReadStreamingHeader(cuiClassVersion, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    SetInitialState(rkReader.ReadBool(XMLTAG_INITIALSTATE));
    // Both commands are read by the same ReadCommand call, so the order decides which is which;
    // the tags around them have to be consumed to reach them.
    rkReader.DeleteCommentTag(XMLTAG_TRUE);
    m_spTrueCommand = ReadCommand();
    rkReader.DeleteCommentTag(XMLTAG_TRUE_END);
    rkReader.DeleteCommentTag(XMLTAG_FALSE);
    m_spFalseCommand = ReadCommand();
    rkReader.DeleteCommentTag(XMLTAG_FALSE_END);
}

void CGUIToggleBehaviour::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_CLASS_ID, cuiClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Writes the initial state and not the current one, so clicks made before saving do not change
    // the state the behaviour starts with after loading.
    rkWriter.WriteBool(m_bInitialState, XMLTAG_INITIALSTATE);
    rkWriter.WriteCommentTag(XMLTAG_TRUE);
    WriteCommand(m_spTrueCommand);
    rkWriter.WriteCommentTag(XMLTAG_TRUE_END);
    rkWriter.WriteCommentTag(XMLTAG_FALSE);
    WriteCommand(m_spFalseCommand);
    rkWriter.WriteCommentTag(XMLTAG_FALSE_END);
    WriteStreamingFooter(bWriteClassID);
}
