/*
 * Replaces the global operator new and delete so that each block is counted, by its usable size,
 * in a shared live total, with a high-water mark and a cap past which new throws. limitTo uses
 * that cap under the address sanitizer and an address-space limit otherwise. inChild forks, so
 * running out of memory ends only the child, whose exit code is read back.
 */
#include "memory_limit.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Counted with malloc_usable_size rather than the requested size; delete subtracts the same
// measure, which keeps the total balanced.
std::atomic<std::size_t> live{0};
std::atomic<std::size_t> peak{0};
std::atomic<std::size_t> cap{SIZE_MAX};  // new throws std::bad_alloc rather than hold more

}  // namespace

// Every allocation of the program through operator new goes through here
// (over-aligned ones aside). Not inlined: the compiler would see new's
// blocks go to free.
[[gnu::noinline]] void* operator new(std::size_t size) {
    // A zero-size request still takes a block, so delete always has a real block to measure.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block) throw std::bad_alloc();
    const std::size_t held = ::malloc_usable_size(block);
    const std::size_t now = live.fetch_add(held) + held;
    // The bytes are added before the check, so a refused block is taken back out of live before it
    // is freed.
    if (now > cap.load()) {
        live.fetch_sub(held);
        std::free(block);
        throw std::bad_alloc();
    }
    // Raises peak to now unless another thread has already raised it higher; a failed exchange
    // reloads most and tries again.
    for (std::size_t most = peak.load(); now > most && !peak.compare_exchange_weak(most, now);) {
    }
    return block;
}

[[gnu::noinline]] void operator delete(void* block) noexcept {
    if (!block) return;
    live.fetch_sub(::malloc_usable_size(block));
    std::free(block);
}

[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept { operator delete(block); }

// The other forms go through the two above, so that a block always goes back
// the way it came (the address sanitizer checks that, and counts its own).
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept { return operator new(size, nothrow); }
void operator delete[](void* block) noexcept { operator delete(block); }
void operator delete[](void* block, std::size_t) noexcept { operator delete(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { operator delete(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { operator delete(block); }

namespace memorylimit {

std::size_t liveBytes() { return live; }
std::size_t peakBytes() { return peak; }
void resetPeak() { peak = live.load(); }

// The cap counts from live at the moment of the call: with 10 MB live, capLiveHeap(450 * kMB) lets
// live reach 460 MB.
void capLiveHeap(std::size_t bytes) { cap = live + bytes; }
void uncapLiveHeap() { cap = SIZE_MAX; }

bool underAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

void limitTo(std::size_t bytes) {
    if (underAddressSanitizer()) {
        capLiveHeap(bytes);
        return;
    }
    rlimit bound{};
    ::getrlimit(RLIMIT_AS, &bound);
    bound.rlim_cur = bytes;
    // Exit code 125 is above 100, so inChild reports it as crashed.
    if (::setrlimit(RLIMIT_AS, &bound) != 0) ::_exit(125);
}

void lift() {
    uncapLiveHeap();
    rlimit bound{};
    ::getrlimit(RLIMIT_AS, &bound);
    // Only the soft limit was lowered, so raising it back to the hard limit gives the address
    // space back.
    bound.rlim_cur = bound.rlim_max;
    ::setrlimit(RLIMIT_AS, &bound);
}

int inChild(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        const int nowhere = ::open("/dev/null", O_WRONLY);
        if (nowhere >= 0) ::dup2(nowhere, STDOUT_FILENO);
        int code = 255;
        try {
            code = body();
        } catch (...) {
            ::_exit(255);
        }
        ::_exit(code & 0xFF);
    }
    int status = 0;
    // A failed fork, a failed wait, or a child ended by a signal all count as crashed.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return crashed;
    const int code = WEXITSTATUS(status);
    // Codes above 100 count as crashed too, which covers the 255 of an escaped exception and the
    // 125 of limitTo.
    return code <= 100 ? code : crashed;
}

}  // namespace memorylimit
