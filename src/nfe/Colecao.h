#pragma once

#include <memory>
#include <vector>

#include "util/Errors.h"

// An owning collection of model items: Add appends a new default item and returns it (the
// reference stays valid while the collection lives), Items is 0-based, copies are deep.
template <class T>
class TColecao {
public:
    TColecao() = default;
    TColecao(const TColecao& other) { *this = other; }
    TColecao& operator=(const TColecao& other)
    {
        if (this != &other) {
            std::vector<std::unique_ptr<T>> copy;
            copy.reserve(other.items_.size());
            for (const auto& item : other.items_)
                copy.push_back(std::make_unique<T>(*item));
            items_ = std::move(copy);
        }
        return *this;
    }
    TColecao(TColecao&&) noexcept = default;
    TColecao& operator=(TColecao&&) noexcept = default;

    T& Add()
    {
        items_.push_back(std::make_unique<T>());
        return *items_.back();
    }
    int Count() const { return static_cast<int>(items_.size()); }
    void Clear() { items_.clear(); }

    // Raises "Argument out of range" for an index outside 0..Count-1.
    T& Items(int i) { return *items_.at(checked(i)); }
    const T& Items(int i) const { return *items_.at(checked(i)); }
    T& operator[](int i) { return Items(i); }
    const T& operator[](int i) const { return Items(i); }

    void Assign(const TColecao& other) { *this = other; }

    // Range-for over the items themselves.
    template <class It, class V>
    struct Iter {
        It it;
        V& operator*() const { return **it; }
        Iter& operator++() { ++it; return *this; }
        bool operator!=(const Iter& o) const { return it != o.it; }
    };
    auto begin() { return Iter<typename std::vector<std::unique_ptr<T>>::iterator, T>{items_.begin()}; }
    auto end() { return Iter<typename std::vector<std::unique_ptr<T>>::iterator, T>{items_.end()}; }
    auto begin() const { return Iter<typename std::vector<std::unique_ptr<T>>::const_iterator, const T>{items_.begin()}; }
    auto end() const { return Iter<typename std::vector<std::unique_ptr<T>>::const_iterator, const T>{items_.end()}; }

private:
    std::size_t checked(int i) const
    {
        if (i < 0 || i >= Count())
            throw util::EArgumentOutOfRange();
        return static_cast<std::size_t>(i);
    }
    std::vector<std::unique_ptr<T>> items_;
};
