#include "Vireo/ZeroedBlock.h"

#include <sys/mman.h>  // Required for: mmap(), munmap(), madvise()

#include <cstdint>
#include <new>  // Required for: std::bad_alloc
#include <utility>

namespace Vireo {

namespace {

constexpr std::size_t PAGE = 4096;
constexpr std::size_t LARGE_PAGE = 2 * 1024 * 1024;

std::size_t RoundUp(std::size_t value, std::size_t step) {
    return (value + step - 1) / step * step;
}

}  // namespace

ZeroedBlock::ZeroedBlock(std::size_t wanted) {
    if (wanted == 0) {
        return;
    }
    // Large blocks get room to start on a large-page boundary; the kernel only lays out
    // whole, aligned large pages.
    const bool large = wanted >= LARGE_PAGE;
    const std::size_t alignment = large ? LARGE_PAGE : PAGE;
    if (wanted > static_cast<std::size_t>(-1) - 2 * alignment) {
        throw std::bad_alloc();
    }
    mappedSize = RoundUp(wanted, PAGE) + (large ? LARGE_PAGE : 0);
    mapped = mmap(nullptr, mappedSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        mapped = nullptr;
        mappedSize = 0;
        throw std::bad_alloc();
    }
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    data = reinterpret_cast<unsigned char*>(RoundUp(start, alignment));
    size = wanted;
    if (large) {
        // Only advice: without large pages the block works the same, a little slower. The
        // untouched space before the block costs address space only.
        const std::size_t offset =
            static_cast<std::size_t>(data - static_cast<unsigned char*>(mapped));
        madvise(data, mappedSize - offset, MADV_HUGEPAGE);
    }
}

ZeroedBlock::~ZeroedBlock() {
    Release();
}

ZeroedBlock::ZeroedBlock(ZeroedBlock&& other) noexcept
    : data(std::exchange(other.data, nullptr)),
      size(std::exchange(other.size, 0)),
      mapped(std::exchange(other.mapped, nullptr)),
      mappedSize(std::exchange(other.mappedSize, 0)) {}

ZeroedBlock& ZeroedBlock::operator=(ZeroedBlock&& other) noexcept {
    if (this != &other) {
        Release();
        data = std::exchange(other.data, nullptr);
        size = std::exchange(other.size, 0);
        mapped = std::exchange(other.mapped, nullptr);
        mappedSize = std::exchange(other.mappedSize, 0);
    }
    return *this;
}

void ZeroedBlock::Release() noexcept {
    if (mapped != nullptr) {
        munmap(mapped, mappedSize);
    }
    data = nullptr;
    size = 0;
    mapped = nullptr;
    mappedSize = 0;
}

}  // namespace Vireo
