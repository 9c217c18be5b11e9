/*
 * Changes the position, size and alpha of one object, which Do looks up by its ID on each run. The
 * three changes are independent blocks of the same shape: an active flag, one or two target
 * values, and an animate flag with duration and easing. For each active block Do either sets the
 * values at once through the static Apply functions or starts an animation from the object's
 * current values to the targets. Reading and writing loop over the blocks in the same fixed order,
 * with a tag table in place of three copies of the code, so both loops must change together.
 */
#include "dynamics/commands/CGUISetObjectVisualsCmd.h"

#include "core/CGUI.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "dynamics/animations/CGUIAnimationAttribute.h"
#include "dynamics/animations/CGUIAnimationMove.h"
#include "dynamics/animations/CGUIAnimationSize.h"
#include <new>

namespace
{
const unsigned int cuiClassVersion = 1;
const char* const XMLTAG_TARGETOBJECTID = "TargetObjectID";
// These four tags recur in each of the three blocks, so the name alone does not tell whose value
// it is; the order of the blocks does.
const char* const XMLTAG_ACTIVE = "Active";
const char* const XMLTAG_ANIMATE = "Animate";
const char* const XMLTAG_DURATION = "Duration";
const char* const XMLTAG_EASINGTYPE = "EasingType";

// Tags of one block: comment, the two values (the second null for alpha), closing comment.
struct BlockTags_t
{
    const char* m_pcBegin;
    const char* m_pcA;
    const char* m_pcB;
    const char* m_pcEnd;
};
const BlockTags_t ckPositionTags = {"Position", "TargetX", "TargetY", "/Position"};
const BlockTags_t ckSizeTags = {"Size", "TargetWidth", "TargetHeight", "/Size"};
const BlockTags_t ckAlphaTags = {"Alpha", "TargetAlpha", nullptr, "/Alpha"};

// The command keeps no pointer to the animation, so the delete-after-finish flag is what frees it,
// and it is set before the start to hold from the first step. Null comes from a failed nothrow
// allocation: nothing starts then, and the object keeps its current values.
void StartOwnedByHandler(CGUIAnimation* pkAnimation)
{
    if (pkAnimation != nullptr)
    {
        pkAnimation->SetDeleteAfterFinish(true);
        pkAnimation->StartAnimation();
    }
}
} // namespace

// Target 0 and three inactive blocks make Do a no-op until ReadFromStream fills the command.
CGUISetObjectVisualsCmd::CGUISetObjectVisualsCmd()
    : CGUISetObjectVisualsCmd(static_cast<ObjectHandle_t>(0), false, 0.0f, 0.0f, false, 0,
                              static_cast<CGUIEasing::EasingType_t>(0), false, 0.0f, 0.0f, false, 0,
                              static_cast<CGUIEasing::EasingType_t>(0), false, 0, false, 0,
                              static_cast<CGUIEasing::EasingType_t>(0))
{
}

// The alpha is widened to float so that it fits the block shape shared with position and size.
// Each value from 0 to 255 is exact in a float, so 128 is held as 128.0f and comes back as 128.
// Its second value stays 0.
CGUISetObjectVisualsCmd::CGUISetObjectVisualsCmd(
    ObjectHandle_t eTargetObjectID, bool bPosActive, float fTargetX, float fTargetY, bool bPosAnimate,
    unsigned int uiPosDuration, CGUIEasing::EasingType_t ePosEasing, bool bSizeActive, float fTargetWidth,
    float fTargetHeight, bool bSizeAnimate, unsigned int uiSizeDuration, CGUIEasing::EasingType_t eSizeEasing,
    bool bAlphaActive, unsigned char ucTargetAlpha, bool bAlphaAnimate, unsigned int uiAlphaDuration,
    CGUIEasing::EasingType_t eAlphaEasing)
    : CGUICommand(0, 0, true),
      m_eTargetObjectID(eTargetObjectID), m_kPosition{bPosActive,  fTargetX,      fTargetY,
                                                      bPosAnimate, uiPosDuration, ePosEasing},
      m_kSize{bSizeActive, fTargetWidth, fTargetHeight, bSizeAnimate, uiSizeDuration, eSizeEasing},
      m_kAlpha{bAlphaActive, static_cast<float>(ucTargetAlpha), 0.0f, bAlphaAnimate, uiAlphaDuration,
               eAlphaEasing}
{
    SetStreamName(Zt_String("GUISetObjectVisualsCmd"));
}

// Static, so that it works without a command. The redraw is asked for once, after both coordinates
// are in.
void CGUISetObjectVisualsCmd::ApplyPosition(CGUIObject& rkObject, float fX, float fY)
{
    rkObject.SetRelXPos(fX);
    rkObject.SetRelYPos(fY);
    rkObject.InvalidateArea();
}

void CGUISetObjectVisualsCmd::ApplySize(CGUIObject& rkObject, float fWidth, float fHeight)
{
    rkObject.SetWidth(fWidth);
    rkObject.SetHeight(fHeight);
    rkObject.InvalidateArea();
}

void CGUISetObjectVisualsCmd::ApplyAlpha(CGUIObject& rkObject, unsigned char ucAlpha)
{
    rkObject.SetAlpha(ucAlpha);
    rkObject.InvalidateArea();
}

void CGUISetObjectVisualsCmd::Do()
{
    // ID 0 stands for no target and ends quietly, while a non-zero ID that finds no object is
    // reported below.
    if (m_eTargetObjectID == static_cast<ObjectHandle_t>(0))
    {
        return;
    }
    // Looked up at each run instead of being kept, so the object may be created after the command
    // and may go between two runs.
    CGUIObject* pkObject = CGUI::GetInstance().GetObjectByID(m_eTargetObjectID, false);
    if (pkObject == nullptr)
    {
        NameMissingObject("CGUISetObjectVisualsCmd::Do", "target", m_eTargetObjectID,
                          "the command sets no place, size or alpha", m_kReadAt);
        return;
    }
    // Used by the immediate path alone; the animated path hands over the float as it is.
    const unsigned char ucAlpha = static_cast<unsigned char>(m_kAlpha.m_fA);
    if (m_kPosition.m_bActive)
    {
        if (m_kPosition.m_bAnimate)
        {
            // The start values are read from the object now, so a move begins wherever the object
            // stands when the command runs. One easing serves both axes.
            StartOwnedByHandler(new (std::nothrow) CGUIAnimationMove(
                pkObject, m_kPosition.m_eEasing, m_kPosition.m_eEasing, pkObject->GetRelXPos(),
                pkObject->GetRelYPos(), m_kPosition.m_fA, m_kPosition.m_fB, m_kPosition.m_uiDuration, false,
                ANIMATION_STEP_TIME));
        }
        else
        {
            ApplyPosition(*pkObject, m_kPosition.m_fA, m_kPosition.m_fB);
        }
    }
    if (m_kSize.m_bActive)
    {
        if (m_kSize.m_bAnimate)
        {
            // The flag comes before the duration here but after it in the move animation. Since
            // bool and unsigned int convert into each other silently, swapping the two would still
            // compile.
            StartOwnedByHandler(new (std::nothrow) CGUIAnimationSize(
                pkObject, m_kSize.m_eEasing, m_kSize.m_eEasing, pkObject->GetWidth(), pkObject->GetHeight(),
                m_kSize.m_fA, m_kSize.m_fB, false, m_kSize.m_uiDuration, ANIMATION_STEP_TIME));
        }
        else
        {
            ApplySize(*pkObject, m_kSize.m_fA, m_kSize.m_fB);
        }
    }
    if (m_kAlpha.m_bActive)
    {
        if (m_kAlpha.m_bAnimate)
        {
            // Starts from the object's current alpha, widened to float like the target. Unlike the
            // move and size animations it is given no step time.
            StartOwnedByHandler(new (std::nothrow) CGUIAnimationAttribute(
                pkObject, m_kAlpha.m_uiDuration, CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_ALPHA,
                m_kAlpha.m_eEasing, static_cast<float>(pkObject->GetAlpha()), m_kAlpha.m_fA));
        }
        else
        {
            ApplyAlpha(*pkObject, ucAlpha);
        }
    }
}

// The fields must be read in the order WriteToStream puts them out: header, target ID, the three
// blocks, then the base class part.
void CGUISetObjectVisualsCmd::ReadFromStream()
{
    ReadStreamingHeader(cuiClassVersion, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    m_eTargetObjectID = rkReader.ReadObjectID(XMLTAG_TARGETOBJECTID);
    m_kReadAt = ReadAt("a set-visuals command");
    const BlockTags_t* apkTags[] = {&ckPositionTags, &ckSizeTags, &ckAlphaTags};
    // Parallel to the tag array above: the same index must name the same block in both, here and
    // in WriteToStream.
    Block_t* apkBlocks[] = {&m_kPosition, &m_kSize, &m_kAlpha};
    for (unsigned int ui = 0; ui < 3; ++ui)
    {
        const BlockTags_t& rkTags = *apkTags[ui];
        Block_t& rkBlock = *apkBlocks[ui];
        rkReader.DeleteCommentTag(rkTags.m_pcBegin);
        rkBlock.m_bActive = rkReader.ReadBool(XMLTAG_ACTIVE);
        // A null second tag marks the alpha block, which has one unsigned byte in the stream where
        // the others have two floats. Its second value is left untouched.
        if (rkTags.m_pcB != nullptr)
        {
            rkBlock.m_fA = rkReader.ReadFloat(rkTags.m_pcA);
            rkBlock.m_fB = rkReader.ReadFloat(rkTags.m_pcB);
        }
        else
        {
            rkBlock.m_fA = static_cast<float>(rkReader.ReadUByte(rkTags.m_pcA));
        }
        rkBlock.m_bAnimate = rkReader.ReadBool(XMLTAG_ANIMATE);
        rkBlock.m_uiDuration = rkReader.ReadIntAs<unsigned int>(XMLTAG_DURATION);
        rkBlock.m_eEasing = CGUIEasing::ReadType(rkReader, XMLTAG_EASINGTYPE);
        rkReader.DeleteCommentTag(rkTags.m_pcEnd);
    }
    CGUICommand::ReadFromStream();
}

void CGUISetObjectVisualsCmd::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, COMMAND_CLASS_ID, cuiClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteObjectID(m_eTargetObjectID, XMLTAG_TARGETOBJECTID);
    const BlockTags_t* apkTags[] = {&ckPositionTags, &ckSizeTags, &ckAlphaTags};
    const Block_t* apkBlocks[] = {&m_kPosition, &m_kSize, &m_kAlpha};
    for (unsigned int ui = 0; ui < 3; ++ui)
    {
        const BlockTags_t& rkTags = *apkTags[ui];
        const Block_t& rkBlock = *apkBlocks[ui];
        rkWriter.WriteCommentTag(rkTags.m_pcBegin);
        rkWriter.WriteBool(rkBlock.m_bActive, XMLTAG_ACTIVE);
        if (rkTags.m_pcB != nullptr)
        {
            rkWriter.WriteFloat(rkBlock.m_fA, rkTags.m_pcA);
            rkWriter.WriteFloat(rkBlock.m_fB, rkTags.m_pcB);
        }
        else
        {
            // The value came from an unsigned char, by constructor or stream, so the cast back
            // loses nothing.
            rkWriter.WriteUByte(static_cast<unsigned char>(rkBlock.m_fA), rkTags.m_pcA);
        }
        rkWriter.WriteBool(rkBlock.m_bAnimate, XMLTAG_ANIMATE);
        rkWriter.WriteUInt(rkBlock.m_uiDuration, XMLTAG_DURATION);
        rkWriter.WriteInt(static_cast<int>(rkBlock.m_eEasing), XMLTAG_EASINGTYPE);
        rkWriter.WriteCommentTag(rkTags.m_pcEnd);
    }
    // The base part sits between this command's header and footer. It gets false because the
    // header above has already dealt with the class ID.
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
