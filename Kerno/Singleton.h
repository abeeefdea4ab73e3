#pragma once

namespace Ombrix::Kerno {

// A plain object created on first use by its parameterless constructor. Creation is thread-safe
// and happens at most once per T; the object lives until the program ends.
template <class T>
class Singleton {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }

protected:
    Singleton() = default;
};

}  // namespace Ombrix::Kerno
