#pragma once
// The one registered implementation of an interface: a window registers itself as the host of a part of
// the program, and the part asks for it; nullptr while none is registered.
template <typename T> T*& Registered() {
    static T* instance = nullptr;
    return instance;
}
