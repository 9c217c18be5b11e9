#pragma once

// Base of every input media: the source of input events, held in the registry. The
// base does not register itself; the concrete input media does.
class CGUIInputMedia
{
public:
    virtual ~CGUIInputMedia() {}

    static void DeleteInstance();
};
