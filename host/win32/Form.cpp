// Forms on Win32: a window per form, made from the form resource at the first need of its
// handle; the window procedure hands every message to the form's virtual WndProc, whose
// base does the key events and closing and leaves the rest to DefWindowProcW.
#include "FormWindow.h"

#include "../internal/FormHost.h"

#include "../Timers.h"
#include "../internal/Faults.h"
#include "Text.h"

#include <iterator>
#include <string>
#include <vector>

namespace scenik::host {

namespace {

// The forms' window class is named after the program (Application->Title) when the first
// window is made with that name.
std::wstring gFormClass;
constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
// The program's icon in its resources (app/windows).
constexpr WORD kProgramIcon = 1;

LRESULT CALLBACK FormWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto* owner = static_cast<TFormPrivate*>(
            reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        owner->window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    }
    TFormPrivate* owner = PrivateOf(window);
    if (!owner)
        return DefWindowProcW(window, msg, wParam, lParam);
    TMessage message{msg, wParam, lParam, 0};
    owner->Dispatch(message);
    return message.Result;
}

bool KeyHeld(int key) {
    return (GetKeyState(key) & 0x8000) != 0;
}

} // namespace

const wchar_t* FormClassName() {
    return gFormClass.c_str();
}

void RegisterFormClass() {
    const std::wstring name = ToWide(Application->Title());
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExW(instance, name.c_str(), &existing)) {
        gFormClass = name;
        return;
    }
    HICON icon = LoadIconW(instance, MAKEINTRESOURCEW(kProgramIcon));
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // An own device context, as OpenGL wants it; double-clicks as messages of their own.
    windowClass.style = CS_OWNDC | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = FormWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon =
        icon ? icon : LoadIconW(nullptr, MAKEINTRESOURCEW(32512));       // IDI_APPLICATION
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClass.lpszClassName = name.c_str();
    if (!RegisterClassExW(&windowClass))
        throw Exception("Nie mo\xBFna zarejestrowa\xE6 klasy okna");
    gFormClass = name;
}

TFormPrivate* PrivateOf(HWND window) {
    return window ? reinterpret_cast<TFormPrivate*>(GetWindowLongPtrW(window, GWLP_USERDATA))
                  : nullptr;
}

// A form's window, whatever the program was called when its class was registered.
bool IsFormWindow(HWND window) {
    return window &&
           reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC)) == FormWindowProc;
}

HWND DefaultBoxOwner() {
    const HWND active = GetActiveWindow();
    for (TForm* form : LiveForms())
        if (form->HandleAllocated() && form->Handle() == active)
            return active;
    for (auto form = LiveForms().rbegin(); form != LiveForms().rend(); ++form)
        if ((*form)->HandleAllocated())
            return (*form)->Handle();
    return nullptr;
}

void TFormPrivate::EnsureCreated() {
    if (window)
        return;
    // Without a form resource the system places the window, at the resource's default size.
    const TFormResource defaults;
    int left = CW_USEDEFAULT, top = CW_USEDEFAULT, width = defaults.Width, height = defaults.Height;
    if (designed) {
        left = designed->left;
        top = designed->top;
        width = designed->right - designed->left;
        height = designed->bottom - designed->top;
    }
    RegisterFormClass(); // under the program's name of this moment
    CreateWindowExW(0, FormClassName(), ToWide(form.Caption()).c_str(), kFormStyle, left, top,
                    width, height, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!window)
        throw Exception("Nie mo\xBFna utworzy\xE6 okna formularza");
}

TShiftState TFormPrivate::KeyShift() const {
    if (sentKeyShift)
        return *sentKeyShift;
    TShiftState shift;
    if (KeyHeld(VK_SHIFT))
        shift << ssShift;
    if (KeyHeld(VK_CONTROL))
        shift << ssCtrl;
    if (KeyHeld(VK_MENU))
        shift << ssAlt;
    return shift;
}

static TFormPrivate* NewFormPrivate(TForm& form) {
    RaiseArmedFormFault();
    return new TFormPrivate(form);
}

TForm::TForm(TComponent* Owner) : TComponent(Owner), FPrivate(NewFormPrivate(*this)) {
    AddLiveForm(this);
    if (const TFormResource* resource = TakePendingResource()) {
        ApplyResource(*resource);
    }
}

void PlaceDesigned(TFormPrivate& form, const TFormResource& resource) {
    form.designed = RECT{resource.Left, resource.Top, resource.Left + resource.Width,
                         resource.Top + resource.Height};
}

TForm::~TForm() {
    RemoveLiveForm(this);
    if (Application)
        Application->FormDestroyed(this);
    if (FPrivate->window) {
        // What the system still sends while the window goes needs no form.
        SetWindowLongPtrW(FPrivate->window, GWLP_USERDATA, 0);
        DestroyWindow(FPrivate->window);
    }
    delete FPrivate;
}

HWND TForm::Handle() {
    FPrivate->EnsureCreated();
    return FPrivate->window;
}

bool TForm::HandleAllocated() const {
    return FPrivate->window != nullptr;
}

static RECT ClientRectOf(HWND window) {
    RECT client{};
    if (window)
        GetClientRect(window, &client);
    return client;
}
int TForm::ClientWidth() const {
    return ClientRectOf(FPrivate->window).right;
}
int TForm::ClientHeight() const {
    return ClientRectOf(FPrivate->window).bottom;
}

void TForm::SetCaption(const AnsiString& value) {
    if (value == FCaption)
        return;
    FCaption = value;
    if (FPrivate->window)
        SetWindowTextW(FPrivate->window, ToWide(value).c_str());
}

void TForm::Show() {
    ShowWindow(Handle(), SW_SHOW);
    UpdateWindow(Handle());
}

bool TForm::Visible() const {
    return FPrivate->window && IsWindowVisible(FPrivate->window);
}

void TForm::Close() {
    if (FPrivate->window)
        ShowWindow(FPrivate->window, SW_HIDE);
    if (Application && Application->MainForm() == this)
        Application->Terminate();
}

void TForm::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        RaiseKeyDown(Message, FPrivate->KeyShift());
        break;
    case WM_CLOSE:
        // Closing hides the form; the system does not destroy the window under it.
        Close();
        return;
    default:
        break;
    }
    if (FPrivate->window)
        Message.Result =
            DefWindowProcW(FPrivate->window, Message.Msg, Message.WParam, Message.LParam);
}

} // namespace scenik::host
