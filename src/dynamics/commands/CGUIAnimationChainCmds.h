/*
 * Declares two commands that act on animation chains, one to start and one to stop. Both can be
 * built empty and then filled from a stream, or built ready to run.
 */
#pragma once

#include "core/CGUICommand.h"
#include "core/ResourceIDs.h"

// Starts one animation chain of the animation handler.
class CGUIStartAnimationChainCmd : public CGUICommand
{
public:
    // Written into the stream header by WriteToStream(), so a new value would no longer match
    // streams already saved.
    static constexpr int COMMAND_CLASS_ID = -7;

    CGUIStartAnimationChainCmd();
    explicit CGUIStartAnimationChainCmd(const AnimationHandle_t& eAnimationChainID);

    AnimationHandle_t GetAnimationChainID() const { return m_eAnimationChainID; }

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    void Do() override;

private:
    AnimationHandle_t m_eAnimationChainID;
};

// Stops one animation chain, or all of them.
class CGUIStopAnimationChainCmd : public CGUICommand
{
public:
    static constexpr int COMMAND_CLASS_ID = -12;

    CGUIStopAnimationChainCmd();
    CGUIStopAnimationChainCmd(const AnimationHandle_t& eAnimationChainID, const bool& bStopAllChains);

    AnimationHandle_t GetAnimationChainID() const { return m_eAnimationChainID; }

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    void Do() override;

private:
    AnimationHandle_t m_eAnimationChainID;
    // When true, Do() ignores m_eAnimationChainID, though the ID is still read and written.
    bool m_bStopAllChains;
};
