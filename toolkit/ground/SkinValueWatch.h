#pragma once

namespace SkinKit {

// Told, on the thread that applies a skin, what the toolkit notices about the values it is given:
// the skin builder listens while it applies an element's attributes, so that each finding can
// name the element's file and line. Nobody listens when a program sets attributes itself.
class ISkinValueWatchUI {
public:
    // No class of the control's chain has a rule for the attribute.
    virtual void OnUnknownAttribute(const wchar_t* name) = 0;
    // An image descriptor was given to a control; the listener may check that its image exists.
    virtual void OnImageDescriptor(const wchar_t* descriptor) = 0;
    // A value read as well as it could be, though it is not written as expected says ("a colour",
    // "a number", ...): what was read from it is not what the author meant.
    virtual void OnBadValue(const wchar_t* value, const wchar_t* expected) = 0;
    // A control was given a font by number; the listener may check that the window has it.
    virtual void OnFontNumber(int id) = 0;

protected:
    ~ISkinValueWatchUI() = default;
};

// Makes a listener the thread's own for its lifetime, and gives the one before back afterwards.
class CSkinValueWatchScope {
public:
    explicit CSkinValueWatchScope(ISkinValueWatchUI* watch);
    ~CSkinValueWatchScope();
    CSkinValueWatchScope(const CSkinValueWatchScope&) = delete;
    CSkinValueWatchScope& operator=(const CSkinValueWatchScope&) = delete;

    // The thread's listener, or null.
    static ISkinValueWatchUI* Current();
    // Tell the thread's listener, if any.
    static void BadValue(const wchar_t* value, const wchar_t* expected);

private:
    ISkinValueWatchUI* previous_;
};

}  // namespace SkinKit
