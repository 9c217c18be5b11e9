#pragma once

#include "core/CGUIComponentManager.h"
#include "core/CGUITrace.h"
#include "core/GUIServices.h"
#include "zt/CGUIException.h"
#include "zt/Zt_String.h"
#include "zt/Zt_TArrayStack.h"
#include <new>

// Readers and writers keep their active instance the same way: a stack held by the
// registry, the newest on top. Only the registry slot differs.
template <typename T, Zt_TArrayStack<T*>* (CGUIComponentManager::*GetStack)() const,
          void (CGUIComponentManager::*SetStack)(Zt_TArrayStack<T*>*)>
class CGUIActiveStreamStack
{
public:
    typedef Zt_TArrayStack<T*> Stack_t;

    static void Create()
    {
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        if ((rkRegistry.*GetStack)() == nullptr)
        {
            (rkRegistry.*SetStack)(new (std::nothrow) Stack_t());
        }
    }

    static void Delete()
    {
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        delete (rkRegistry.*GetStack)();
        (rkRegistry.*SetStack)(nullptr);
    }

    static void Push(T* pkItem)
    {
        Create();
        Stack_t* pkStack = Get();
        if (pkStack != nullptr)
        {
            pkStack->Push(pkItem);
        }
    }

    // Logs pcNotOnTopMessage when pkItem is not the top, then still takes it out.
    static void Remove(T* pkItem, const char* pcNotOnTopMessage)
    {
        Stack_t* pkStack = Get();
        if (pkStack != nullptr && pkStack->GetQuantity() > 0 && pkStack->Top() == pkItem)
        {
            pkStack->Pop();
            return;
        }

        GUIServices::LogError(pcNotOnTopMessage);
        if (pkStack == nullptr)
        {
            return;
        }
        // Lift the items above this one off, drop this one, and put the others back
        // in their old order.
        Stack_t kLifted;
        while (pkStack->GetQuantity() > 0)
        {
            T* pkTop = pkStack->Top();
            pkStack->Pop();
            if (pkTop == pkItem)
            {
                break;
            }
            kLifted.Push(pkTop);
        }
        while (kLifted.GetQuantity() > 0)
        {
            pkStack->Push(kLifted.Top());
            kLifted.Pop();
        }
    }

    // Logs pcNoneMessage and throws CGUIException when the stack is empty.
    static T& Top(const char* pcNoneMessage)
    {
        Create();
        Stack_t* pkStack = Get();
        if (pkStack == nullptr || pkStack->GetQuantity() == 0)
        {
            GUIServices::LogError(pcNoneMessage);
            throw CGUIException();
        }
        return *pkStack->Top();
    }

private:
    static Stack_t* Get() { return (CGUIComponentManager::GetInstance().*GetStack)(); }
};
