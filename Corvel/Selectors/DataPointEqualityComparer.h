#pragma once
#include <cstddef>

namespace Ombrix::Corvel::UI {

// Hash and equality for data points as map keys: both defer to the data point's own
// `Hash()` and `operator==`.
template <class TData>
struct DataPointEqualityComparer {
    std::size_t operator()(const TData& data) const { return data.Hash(); }
    bool operator()(const TData& a, const TData& b) const { return a == b; }
};

}  // namespace Ombrix::Corvel::UI
