// A list that source files add to at start-up, so each family's sample dumps
// or fuzz seeds live in a file of their own and need no central list.
#pragma once

#include <vector>

namespace vzt {

template <class T, class Tag = void>
struct Registry {
    static std::vector<T>& items() {
        static std::vector<T> list;
        return list;
    }
    struct Add {
        explicit Add(T item) { items().push_back(item); }
    };
};

}  // namespace vzt

#define VZT_CONCAT2(a, b) a##b
#define VZT_CONCAT(a, b) VZT_CONCAT2(a, b)
// Adds item to the registry type at start-up.
#define VZT_REGISTER(registry, item) static const registry::Add VZT_CONCAT(vzt_registered_, __LINE__)(item)
