#pragma once

// The clipboard service: offers a text to other programs and fetches theirs.
class CGUIClipboard
{
public:
    CGUIClipboard();
    virtual ~CGUIClipboard();

    static void CreateInstance();
    static void DeleteInstance();

private:
    CGUIClipboard(const CGUIClipboard&) = delete;
    CGUIClipboard& operator=(const CGUIClipboard&) = delete;
};
