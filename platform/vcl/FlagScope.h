// A flag set for the length of a scope. Inside the class library only.
#pragma once

namespace vcl {

// Sets the flag, and clears it when the scope ends, also by an exception.
struct FlagScope {
    bool& flag;
    explicit FlagScope(bool& f) : flag(f) { flag = true; }
    ~FlagScope() { flag = false; }
};

}  // namespace vcl
