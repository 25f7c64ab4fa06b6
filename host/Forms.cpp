// The register of live forms and the form resource a TForm constructor being run applies.
#include "internal/FormHost.h"

#include <utility>

namespace scenik::host {

namespace {
// Lists live forms in creation order and passes a form resource to the next TForm constructor on
// the same thread. TFormResourceScope sets the pending pointer and restores the previous one when
// it ends.
thread_local const TFormResource* tPendingResource = nullptr;
std::vector<TForm*> gLiveForms;
} // namespace

const std::vector<TForm*>& LiveForms() {
    return gLiveForms;
}
void AddLiveForm(TForm* form) {
    gLiveForms.push_back(form);
}
void RemoveLiveForm(TForm* form) {
    std::erase(gLiveForms, form);
}

TFormResourceScope::TFormResourceScope(const TFormResource* resource)
    : FPrevious(tPendingResource) {
    tPendingResource = resource;
}
TFormResourceScope::~TFormResourceScope() {
    tPendingResource = FPrevious;
}

const TFormResource* TakePendingResource() {
    // Emptied on taking, so a form constructed inside another's constructor does not apply the
    // same resource.
    return std::exchange(tPendingResource, nullptr);
}

HWND NewestFormHandle() {
    // HandleAllocated is asked first because Handle would create the window.
    for (auto form = gLiveForms.rbegin(); form != gLiveForms.rend(); ++form)
        if ((*form)->HandleAllocated())
            return (*form)->Handle();
    return nullptr;
}

} // namespace scenik::host
