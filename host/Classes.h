// Objects, components with ownership and names, shift states and event closures.
#pragma once

#include "SysUtils.h"
#include "Windows.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace scenik::host {

class TObject {
public:
    virtual ~TObject() = default;
};

// A component belongs to its owner, which destroys it (last created first) when it goes.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* Owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return FOwner; }
    const AnsiString& Name() const { return FName; }
    void SetName(const AnsiString& name) { FName = name; }
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* FindComponent(const AnsiString& name) const;

protected:
    void DestroyComponents();

private:
    TComponent* FOwner;
    AnsiString FName;
    std::vector<TComponent*> FComponents;
};

enum TShiftStateEnum { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };

class TShiftState {
public:
    constexpr TShiftState() = default;
    constexpr TShiftState(std::initializer_list<TShiftStateEnum> members) {
        for (auto member : members)
            FBits |= Bit(member);
    }
    constexpr bool Contains(TShiftStateEnum member) const { return (FBits & Bit(member)) != 0; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr TShiftState& operator<<(TShiftStateEnum member) {
        FBits |= Bit(member);
        return *this;
    }
    friend constexpr bool operator==(TShiftState, TShiftState) = default;

private:
    static constexpr unsigned Bit(TShiftStateEnum member) { return 1u << member; }
    unsigned FBits = 0;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TKeyEvent = std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)>;

// The component of class T named `name` among those `owner` owns; raises Exception when
// the form resource did not create it.
template <class T> T& ComponentByName(const TComponent& owner, const AnsiString& name) {
    if (auto* component = dynamic_cast<T*>(owner.FindComponent(name)))
        return *component;
    throw Exception("Zas\xF3"
                    "b formularza nie zawiera sk\xB3"
                    "adnika " +
                    name);
}

// A closure for an event, bound to a member function of an object.
template <class Object, class... Args>
std::function<void(Args...)> Closure(Object* object, void (Object::*method)(Args...)) {
    return [object, method](Args... args) { (object->*method)(args...); };
}

} // namespace scenik::host

#include "Namespace.h"
