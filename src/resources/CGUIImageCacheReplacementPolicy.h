#pragma once

#include "core/ResourceIDs.h"

class CGUIImageCacheReplacementManager;

enum ReplacementPolicyType_t : int
{
    REPLACEMENT_POLICY_DUMMY = 0,
    REPLACEMENT_POLICY_GREEDY = 1,
    REPLACEMENT_POLICY_FIFO = 2,
    REPLACEMENT_POLICY_LRU = 3
};

// Decides where a cached image goes in its list and which image leaves it first.
// Owns its list.
class CGUIImageCacheReplacementPolicy
{
public:
    explicit CGUIImageCacheReplacementPolicy(CGUIImageCacheReplacementManager* pkManager)
        : m_pkManager(pkManager)
    {
    }
    virtual ~CGUIImageCacheReplacementPolicy();

    virtual bool Add(const ImageResource_t& eID, unsigned int uiSize) = 0;
    // The image chosen for eviction and taken out of the list; 0 for none.
    virtual ImageResource_t Remove() = 0;
    // Tells the policy of an access to a listed image.
    virtual bool Bump(const ImageResource_t& /*eID*/) { return false; }
    virtual ReplacementPolicyType_t GetPolicyType() const = 0;

    CGUIImageCacheReplacementManager* GetImageCacheReplacementManager() const { return m_pkManager; }

    // Null for a type outside 0 to 3; the manager then stays the caller's.
    static CGUIImageCacheReplacementPolicy*
    CreateReplacementPolicyForType(const ReplacementPolicyType_t& eType,
                                   CGUIImageCacheReplacementManager* pkManager);

protected:
    CGUIImageCacheReplacementManager* m_pkManager;

private:
    CGUIImageCacheReplacementPolicy(const CGUIImageCacheReplacementPolicy&) = delete;
    CGUIImageCacheReplacementPolicy& operator=(const CGUIImageCacheReplacementPolicy&) = delete;
};

// Never evicts by itself.
class CGUIImageCacheReplacementDummy : public CGUIImageCacheReplacementPolicy
{
public:
    using CGUIImageCacheReplacementPolicy::CGUIImageCacheReplacementPolicy;
    bool Add(const ImageResource_t& eID, unsigned int uiSize) override;
    ImageResource_t Remove() override { return ImageResource_t(0); }
    ReplacementPolicyType_t GetPolicyType() const override { return REPLACEMENT_POLICY_DUMMY; }
};

// Evicts the largest image first.
class CGUIImageCacheReplacementGreedy : public CGUIImageCacheReplacementPolicy
{
public:
    using CGUIImageCacheReplacementPolicy::CGUIImageCacheReplacementPolicy;
    bool Add(const ImageResource_t& eID, unsigned int uiSize) override;
    ImageResource_t Remove() override;
    ReplacementPolicyType_t GetPolicyType() const override { return REPLACEMENT_POLICY_GREEDY; }
};

// Evicts the image added earliest.
class CGUIImageCacheReplacementFifo : public CGUIImageCacheReplacementPolicy
{
public:
    using CGUIImageCacheReplacementPolicy::CGUIImageCacheReplacementPolicy;
    bool Add(const ImageResource_t& eID, unsigned int uiSize) override;
    ImageResource_t Remove() override;
    ReplacementPolicyType_t GetPolicyType() const override { return REPLACEMENT_POLICY_FIFO; }
};

// Evicts the image accessed longest ago.
class CGUIImageCacheReplacementLru : public CGUIImageCacheReplacementPolicy
{
public:
    using CGUIImageCacheReplacementPolicy::CGUIImageCacheReplacementPolicy;
    bool Add(const ImageResource_t& eID, unsigned int uiSize) override;
    ImageResource_t Remove() override;
    bool Bump(const ImageResource_t& eID) override;
    ReplacementPolicyType_t GetPolicyType() const override { return REPLACEMENT_POLICY_LRU; }
};
