#include "gdi/pixel_buffer.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace orv::gdi {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t round_up(std::size_t n, std::size_t step) {
    return (n + step - 1) / step * step;
}

// A zero-filled anonymous mapping of `bytes` (a multiple of kHugePage) starting on a huge-page
// bound: a larger mapping is made and the ends outside the bound are given back.
void* map_aligned(std::size_t bytes) {
    const std::size_t span = bytes + kHugePage;
    void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = round_up(start, kHugePage);
    if (aligned > start) munmap(raw, aligned - start);
    const std::uintptr_t tail = aligned + bytes;
    if (start + span > tail) munmap(reinterpret_cast<void*>(tail), start + span - tail);
    void* p = reinterpret_cast<void*>(aligned);
    // Only a request: without transparent huge pages the mapping works with small pages.
    madvise(p, bytes, MADV_HUGEPAGE);
    return p;
}

} // namespace

PixelBuffer::~PixelBuffer() {
    release();
}

PixelBuffer::PixelBuffer(const PixelBuffer& other) {
    *this = other;
}

PixelBuffer& PixelBuffer::operator=(const PixelBuffer& other) {
    if (this == &other) return *this;
    assign_zero(other.size_);
    if (size_) std::memcpy(data_, other.data_, size_ * sizeof(std::uint32_t));
    fresh_ = false;
    return *this;
}

PixelBuffer::PixelBuffer(PixelBuffer&& other) noexcept {
    *this = std::move(other);
}

PixelBuffer& PixelBuffer::operator=(PixelBuffer&& other) noexcept {
    if (this == &other) return *this;
    release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_bytes_ = std::exchange(other.capacity_bytes_, 0);
    mapped_ = std::exchange(other.mapped_, false);
    fresh_ = std::exchange(other.fresh_, false);
    return *this;
}

void PixelBuffer::release() {
    if (!data_) return;
    if (mapped_)
        munmap(data_, capacity_bytes_);
    else
        std::free(data_);
    data_ = nullptr;
    size_ = capacity_bytes_ = 0;
    mapped_ = fresh_ = false;
}

bool PixelBuffer::obtain(std::size_t bytes) {
    release();
    if (bytes >= kMapThreshold) {
        const std::size_t mapped_bytes = round_up(bytes, kHugePage);
        if (void* p = map_aligned(mapped_bytes)) {
            data_ = static_cast<std::uint32_t*>(p);
            capacity_bytes_ = mapped_bytes;
            mapped_ = true;
            fresh_ = true;
            return true;
        }
    }
    // calloc of a large block may itself map zero pages without touching them.
    data_ = static_cast<std::uint32_t*>(std::calloc(bytes ? bytes : 1, 1));
    if (!data_) return false;
    capacity_bytes_ = bytes;
    fresh_ = true;
    return true;
}

void PixelBuffer::assign_zero(std::size_t count) {
    const std::size_t bytes = count * sizeof(std::uint32_t);
    // A much smaller bitmap gives large memory back rather than keep it.
    const bool keep = data_ && bytes <= capacity_bytes_ && (!mapped_ || bytes >= kMapThreshold);
    if (!keep && !obtain(bytes)) throw std::bad_alloc();
    if (!fresh_) std::memset(data_, 0, bytes);
    fresh_ = false;
    size_ = count;
}

} // namespace orv::gdi
