#pragma once

#include <objbase.h>

namespace win32 {

// COM for the main thread, apartment-threaded, for as long as the program runs: the shell's
// file dialogs and share targets need it.
class ComApartment {
public:
    ComApartment() : initialized_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComApartment() {
        if (initialized_)
            CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

    bool initialized() const { return initialized_; }

private:
    bool initialized_;
};

} // namespace win32
