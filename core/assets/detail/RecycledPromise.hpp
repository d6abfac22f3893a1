#pragma once
// Promises whose shared state is kept for reuse once its last handle is gone. A pool answers
// every spawn with a promise; recycling its state is what lets a warm spawn/despawn cycle run
// without touching the heap. The free blocks are per thread and per block size, bounded, and
// freed when the thread ends.
#include "engine/promise/Promise.hpp"

#include <cstddef>
#include <memory>
#include <new>

namespace zem::core::assets::detail {

template <std::size_t Size, std::size_t Align>
class FreeBlocks {
public:
    static void* Take() {
        List& list = Local();
        if (list.Head != nullptr) {
            Node* node = list.Head;
            list.Head = node->Next;
            --list.Count;
            return node;
        }
        return ::operator new(Size, std::align_val_t(Align));
    }

    static void Give(void* block) noexcept {
        if (ListGone()) {
            ::operator delete(block, std::align_val_t(Align));
            return;
        }
        List& list = Local();
        if (list.Count >= kMaxKept) {
            ::operator delete(block, std::align_val_t(Align));
            return;
        }
        auto* node = static_cast<Node*>(block);
        node->Next = list.Head;
        list.Head = node;
        ++list.Count;
    }

private:
    static_assert(Size >= sizeof(void*), "a recycled block must hold a link");
    static constexpr std::size_t kMaxKept = 1024;

    struct Node {
        Node* Next;
    };
    struct List {
        Node* Head = nullptr;
        std::size_t Count = 0;
        ~List() {
            while (Head != nullptr) {
                Node* next = Head->Next;
                ::operator delete(Head, std::align_val_t(Align));
                Head = next;
            }
            ListGone() = true;
        }
    };

    static List& Local() {
        thread_local List list;
        return list;
    }
    // Set once the thread's list is destroyed: states freed later at thread exit go to the heap.
    static bool& ListGone() noexcept {
        thread_local bool gone = false;
        return gone;
    }
};

template <typename T>
struct RecyclingAllocator {
    using value_type = T;

    RecyclingAllocator() noexcept = default;
    template <typename U>
    RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count == 1) return static_cast<T*>(FreeBlocks<sizeof(T), alignof(T)>::Take());
        return static_cast<T*>(::operator new(count * sizeof(T), std::align_val_t(alignof(T))));
    }
    void deallocate(T* block, std::size_t count) noexcept {
        if (count == 1) {
            FreeBlocks<sizeof(T), alignof(T)>::Give(block);
        } else {
            ::operator delete(block, std::align_val_t(alignof(T)));
        }
    }

    template <typename U>
    friend bool operator==(const RecyclingAllocator&, const RecyclingAllocator<U>&) noexcept {
        return true;
    }
};

// A new pending promise whose state comes from (and goes back to) the recycled blocks.
template <typename T>
engine::Promise<T> NewRecycledPromise() {
    return engine::Promise<T>::Allocate(RecyclingAllocator<T>{});
}

} // namespace zem::core::assets::detail
