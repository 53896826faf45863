// The string list of a control that tells the control of every change. Inside the class library
// only.
#pragma once

#include "Classes.h"

namespace vcl {

// Calls Notify on the owner after each change once no update is pending, as OnChange would fire.
template <class Owner, void (Owner::*Notify)()>
class OwnerStrings : public TStringList {
public:
    explicit OwnerStrings(Owner& owner) : owner_(owner) {}

protected:
    void Changed() override {
        TStringList::Changed();
        if (updating_ == 0) (owner_.*Notify)();
    }

    Owner& owner_;
};

}  // namespace vcl
