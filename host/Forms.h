// Forms and the application object: windows with an overridable window procedure,
// a form resource applied at construction, the message loop and the screen.
#pragma once

#include "Classes.h"
#include "FormResource.h"
#include "Graphics.h"

namespace scenik::host {

struct TFormPrivate;

class TForm : public TComponent {
public:
    // Applies the resource of the form class being created (see TApplication::CreateForm).
    explicit TForm(TComponent* Owner);
    ~TForm() override;

    // The window handle; reading it creates the window if it does not exist yet.
    HWND Handle();
    bool HandleAllocated() const;

    int ClientWidth() const;
    int ClientHeight() const;
    AnsiString Caption() const { return FCaption; }
    void SetCaption(const AnsiString& value);
    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool value) { FKeyPreview = value; }
    TKeyEvent OnKeyDown;

    void Show();
    bool Visible() const;
    // Closes the form; closing the main form ends Application->Run.
    void Close();

    // Sends a message straight to the window procedure and returns its result.
    LRESULT Perform(UINT Msg, WPARAM WParam, LPARAM LParam);

    // Called by the host once the whole constructor chain has run; only from then on do
    // the resource's event bindings reach the derived form.
    void AfterConstruction();

protected:
    // The default handling: key-downs to OnKeyDown, close, system commands, painting.
    virtual void WndProc(TMessage& Message);

private:
    friend void DispatchToForm(TForm& form, TMessage& message);
    void ApplyResource(const TFormResource& resource);
    // Raises OnKeyDown for a key-down message and leaves the key the handler chose in it.
    void RaiseKeyDown(TMessage& Message, TShiftState shift);

    AnsiString FCaption;
    bool FKeyPreview = false;
    bool FConstructed = false;
    TFormPrivate* FPrivate;
};

// The form resource of a class, if it declares one as `static const TFormResource&
// FormResource()`; nullptr otherwise.
template <class FormClass> const TFormResource* FormResourceOf() {
    if constexpr (requires { FormClass::FormResource(); })
        return &FormClass::FormResource();
    else
        return nullptr;
}

// Makes the next TForm constructor on this thread apply `resource`.
class TFormResourceScope {
public:
    explicit TFormResourceScope(const TFormResource* resource);
    ~TFormResourceScope();
    TFormResourceScope(const TFormResourceScope&) = delete;
    TFormResourceScope& operator=(const TFormResourceScope&) = delete;

private:
    const TFormResource* FPrevious;
};

// Constructs a form of a class with its resource applied, as CreateForm does.
template <class FormClass> FormClass* ConstructForm(TComponent* Owner) {
    FormClass* form;
    {
        TFormResourceScope scope(FormResourceOf<FormClass>());
        form = new FormClass(Owner);
    }
    form->AfterConstruction();
    return form;
}

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // Opens the connection to the display; raises Exception when there is none.
    void Initialize();
    template <class FormClass> void CreateForm(FormClass** reference) {
        *reference = ConstructForm<FormClass>(this);
        AddForm(*reference);
    }
    // Shows the main form and processes messages until it closes.
    void Run();
    void Terminate();
    void ShowException(const Exception* E);
    // Destroys the forms it owns and closes the connection to the display.
    void Finalize();

    // The program's name: the title of its message boxes, and the name the desktop knows
    // its windows by (their window class; on X11 WM_CLASS and the desktop file name, so
    // that a desktop entry NAME.desktop with StartupWMClass=NAME groups them). By default
    // the executable's file name without its extension. Set it before Initialize or after:
    // windows shown and boxes opened from then on carry it.
    AnsiString Title() const;
    void SetTitle(const AnsiString& value);

    TForm* MainForm() const { return FMainForm; }
    bool Running() const { return FRunning; }
    void PostQuit(int exitCode);

private:
    friend class TForm;
    void AddForm(TForm* form);
    void FormDestroyed(TForm* form);

    TForm* FMainForm = nullptr;
    AnsiString FTitle; // empty until the program sets one
    bool FRunning = false;
    bool FQuitPosted = false;
};

class TScreen {
public:
    int Width() const;
    int Height() const;
};

extern TApplication* Application;
extern TScreen* Screen;

} // namespace scenik::host

#include "Namespace.h"
