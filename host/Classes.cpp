// TComponent's ownership: a component destroys the components it owns.
#include "Classes.h"

#include <algorithm>

namespace scenik::host {

TComponent::TComponent(TComponent* Owner) : FOwner(Owner) {
    if (FOwner)
        FOwner->FComponents.push_back(this);
}

TComponent::~TComponent() {
    DestroyComponents();
    // A component deleted directly leaves its owner's list here, so the owner does not delete it
    // again.
    if (FOwner)
        std::erase(FOwner->FComponents, this);
}

void TComponent::DestroyComponents() {
    while (!FComponents.empty()) {
        TComponent* last = FComponents.back();
        FComponents.pop_back();
        // Already off the list, the component must not search it again from its destructor. The
        // loop rereads the list's end each time, since a destructor may change the list.
        last->FOwner = nullptr;
        delete last;
    }
}

TComponent* TComponent::FindComponent(const AnsiString& name) const {
    const auto found = std::find_if(FComponents.begin(), FComponents.end(),
                                    [&](const TComponent* c) { return c->FName == name; });
    return found == FComponents.end() ? nullptr : *found;
}

} // namespace scenik::host
