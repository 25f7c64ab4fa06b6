// The Win32 host's side of a form (internal/FormHost.h): a window per form, made from the
// form resource at the first need of its handle; the window procedure hands every message
// to the form's virtual WndProc, whose base leaves what it does not handle to
// DefWindowProcW.
#include "FormWindow.h"

#include "../internal/FormHost.h"

#include "Text.h"

#include <string>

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
    DispatchToForm(owner->form, message);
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
    return NewestFormHandle();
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

void RequireFormHost() {} // Win32 makes windows at any time.

TFormPrivate* NewFormPrivate(TForm& form) {
    return new TFormPrivate(form);
}

void DeleteFormPrivate(TFormPrivate* form) {
    if (form->window) {
        // What the system still sends while the window goes needs no form.
        SetWindowLongPtrW(form->window, GWLP_USERDATA, 0);
        DestroyWindow(form->window);
    }
    delete form;
}

void PlaceDesigned(TFormPrivate& form, const TFormResource& resource) {
    form.designed = RECT{resource.Left, resource.Top, resource.Left + resource.Width,
                         resource.Top + resource.Height};
}

// EnsureCreated makes the window at CW_USEDEFAULT and the resource's default size.
void PlaceBySystem(TFormPrivate&) {}

HWND FormHandle(TFormPrivate& form) {
    form.EnsureCreated();
    return form.window;
}

bool FormHandleAllocated(const TFormPrivate& form) {
    return form.window != nullptr;
}

ClientSize FormClientSize(const TFormPrivate& form) {
    RECT client{};
    if (form.window)
        GetClientRect(form.window, &client);
    return {client.right, client.bottom};
}

void SetFormTitle(TFormPrivate& form, const AnsiString& title) {
    if (form.window)
        SetWindowTextW(form.window, ToWide(title).c_str());
}

void ShowForm(TFormPrivate& form) {
    const HWND window = FormHandle(form);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
}

bool FormVisible(const TFormPrivate& form) {
    return form.window && IsWindowVisible(form.window);
}

void HideForm(TFormPrivate& form) {
    if (form.window)
        ShowWindow(form.window, SW_HIDE);
}

TShiftState FormKeyShift(const TFormPrivate& form) {
    if (form.sentKeyShift)
        return *form.sentKeyShift;
    TShiftState shift;
    if (KeyHeld(VK_SHIFT))
        shift << ssShift;
    if (KeyHeld(VK_CONTROL))
        shift << ssCtrl;
    if (KeyHeld(VK_MENU))
        shift << ssAlt;
    return shift;
}

void DefaultFormMessage(TFormPrivate& form, TMessage& message) {
    if (form.window)
        message.Result = DefWindowProcW(form.window, message.Msg, message.WParam, message.LParam);
}

} // namespace scenik::host
