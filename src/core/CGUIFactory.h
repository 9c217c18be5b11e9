#pragma once

#include "core/NSmartPtr.h"
#include "zt/Zt_TArray.h"

class CGUIObject;
class CGUILayouter;
class CGUIBehaviourDecorator;
class CGUICommand;
class CGUIText;
class CGUIAnimation;

// Class IDs as streamed: negative for the built-in classes, 0 for none, any other
// value for application classes.
enum ControlClassID_t : int
{
};

enum LayouterClassID_t : int
{
};

enum BehaviourClassID_t : int
{
};

enum CommandClassID_t : int
{
};

enum TextTypeID_t : int
{
};

enum AnimationType_t : int
{
};

// Registration record of an application class: its ID, a static name and the
// function that makes a new default-initialised object.
template <class ID_t, class Object_t> struct CGUIClassDescriptor
{
    ID_t m_eClassID;
    const char* m_pcName;
    Object_t* (*m_pfnCreate)();
};

typedef CGUIClassDescriptor<ControlClassID_t, CGUIObject> ControlDescriptor;
typedef CGUIClassDescriptor<BehaviourClassID_t, CGUIBehaviourDecorator> BehaviourDescriptor;
typedef CGUIClassDescriptor<CommandClassID_t, CGUICommand> CommandDescriptor;
typedef CGUIClassDescriptor<LayouterClassID_t, CGUILayouter> LayouterDescriptor;
typedef CGUIClassDescriptor<TextTypeID_t, CGUIText> TextTypeDescriptor;
typedef CGUIClassDescriptor<AnimationType_t, CGUIAnimation> AnimationDescriptor;

// Turns a class ID read from a stream into a new, default-initialised object that
// then reads itself. The object belongs to the caller; an unknown ID gives null.
// The base class also stores registration records, but its create operations do
// not consult them: a subclass that holds records looks them up itself.
class CGUIFactory : public NSmartPtr::RefCounted
{
public:
    CGUIFactory();
    virtual ~CGUIFactory();

    virtual CGUIObject* CreateControl(const ControlClassID_t& eID);
    virtual CGUILayouter* CreateLayouter(const LayouterClassID_t& eID);
    virtual CGUIBehaviourDecorator* CreateBehaviour(const BehaviourClassID_t& eID);
    virtual CGUICommand* CreateCommand(const CommandClassID_t& eID);
    virtual CGUIText* CreateText(const TextTypeID_t& eID);
    virtual CGUIAnimation* CreateAnimation(const AnimationType_t& eID);

    // Append a copy of the record; duplicates are kept. False only when the table
    // could not grow.
    bool RegisterControl(ControlDescriptor kDescriptor);
    bool RegisterBehaviour(BehaviourDescriptor kDescriptor);
    bool RegisterCommand(CommandDescriptor kDescriptor);
    bool RegisterLayouter(LayouterDescriptor kDescriptor);
    bool RegisterText(TextTypeDescriptor kDescriptor);
    bool RegisterAnimation(AnimationDescriptor kDescriptor);

    // Remove the first record with the ID; the last record takes its place.
    void UnregisterControl(const int& iID);
    void UnregisterBehaviour(const int& iID);
    void UnregisterCommand(const int& iID);
    void UnregisterLayouter(const int& iID);
    void UnregisterText(const int& iID);
    void UnregisterAnimation(const int& iID);

    // Append every record, in table order, to what kOut already holds.
    void GetControls(Zt_TArray<ControlDescriptor>& kOut) const;
    void GetBehaviours(Zt_TArray<BehaviourDescriptor>& kOut) const;
    void GetCommands(Zt_TArray<CommandDescriptor>& kOut) const;
    void GetLayouters(Zt_TArray<LayouterDescriptor>& kOut) const;
    void GetTextTypes(Zt_TArray<TextTypeDescriptor>& kOut) const;
    void GetAnimations(Zt_TArray<AnimationDescriptor>& kOut) const;

    void Clear();

protected:
    Zt_TArray<ControlDescriptor> m_kControls;
    Zt_TArray<BehaviourDescriptor> m_kBehaviours;
    Zt_TArray<CommandDescriptor> m_kCommands;
    Zt_TArray<LayouterDescriptor> m_kLayouters;
    Zt_TArray<TextTypeDescriptor> m_kTextTypes;
    Zt_TArray<AnimationDescriptor> m_kAnimations;

private:
    CGUIFactory(const CGUIFactory&) = delete;
    CGUIFactory& operator=(const CGUIFactory&) = delete;
};
