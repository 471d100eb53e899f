#pragma once
// A global object of the model, created on first use; reset() drops it so that the next use creates a new
// one. Tag tells apart several globals of one class.
#include <memory>

template <class T, int Tag = 0> struct LazyGlobal {
    static T& get() {
        auto& p = slot();
        if (!p)
            p = std::make_unique<T>();
        return *p;
    }
    static void reset() { slot().reset(); }

private:
    static std::unique_ptr<T>& slot() {
        static std::unique_ptr<T> p;
        return p;
    }
};
