#pragma once
// Running out of memory on purpose. A test program that links the
// memory_limit library counts every block it takes through operator new,
// and can make operator new refuse to hold more; and it runs what may run
// out of memory in a child process, so that an abort shows as the child's
// end rather than ending the test program.
//
//   const int code = memorylimit::inChild([&] {
//       ...set up...
//       memorylimit::limitTo(450 * memorylimit::kMB);
//       ...what may run out...
//       memorylimit::lift();
//       ...look at what happened; return it as 0 to 100...
//   });
//   // code: what the body returned, or memorylimit::crashed

#include <cstddef>
#include <functional>

namespace memorylimit {

inline constexpr std::size_t kMB = 1024 * 1024;

// What inChild returns for a child that did not return from its body.
inline constexpr int crashed = -1;

// Bytes held through operator new now.
std::size_t liveBytes();
// The most bytes held through operator new since the last resetPeak.
std::size_t peakBytes();
void resetPeak();

// From now on operator new throws std::bad_alloc rather than hold more
// than `bytes` beyond what it holds now.
void capLiveHeap(std::size_t bytes);
// Lifts the cap.
void uncapLiveHeap();

// True where the address sanitizer runs: it reserves terabytes of address
// space for its shadow memory, so limitTo caps the live heap instead.
bool underAddressSanitizer();

// Limits this process the way a machine with little memory would: its
// address space to `bytes` in all (RLIMIT_AS); under the address sanitizer,
// its live heap to `bytes` beyond what it holds now. For a child of inChild.
void limitTo(std::size_t bytes);
// Lifts the limit of limitTo, so that a child can look at what it did.
void lift();

// Runs body in a child process, with standard output going nowhere (a large
// file's dump would flood the test's log), and returns what body returned
// (0 to 100), or crashed when the child ended any other way: a signal, an
// abort, an exception out of body.
int inChild(const std::function<int()>& body);

}  // namespace memorylimit
