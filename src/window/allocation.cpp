// The program's own global operator new and delete, which the language lets a program replace.
// The library's throw std::bad_alloc when memory runs out, and bring the whole exception runtime
// into the program with it. This program cannot go on without the memory it asks for: it lets
// the mouse go, so that an exclusive hold ends with it, and ends at once. Exiting normally would
// run the runtime's exit handlers, which may ask for memory again.
#include <cstddef>
#include <cstdlib>
#include <new>

#include "window/mouse_device.h"

namespace {

[[noreturn]] void OutOfMemory() {
  velmo::ReleaseMouse();
  std::_Exit(EXIT_FAILURE);
}

void* Allocate(std::size_t size) {
  // Every allocation is distinct, the empty ones included.
  if (void* memory = std::malloc(size != 0 ? size : 1)) return memory;
  OutOfMemory();
}

}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete[](void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
  std::free(memory);
}
