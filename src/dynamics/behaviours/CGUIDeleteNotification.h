#pragma once

// Lets code that calls out of an object learn that the object died meanwhile: the
// caller points the flag pointer at a local flag, the dying object sets it.
class CGUIDeleteNotification
{
protected:
    CGUIDeleteNotification() : m_pbDeleted(nullptr) {}
    ~CGUIDeleteNotification()
    {
        if (m_pbDeleted != nullptr)
        {
            *m_pbDeleted = true;
        }
    }

    bool* m_pbDeleted;

private:
    CGUIDeleteNotification(const CGUIDeleteNotification&) = delete;
    CGUIDeleteNotification& operator=(const CGUIDeleteNotification&) = delete;
};
