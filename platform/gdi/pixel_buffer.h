// The memory behind a bitmap's pixels: one 32-bit value per pixel, all zero when sized.
//
// Small buffers live on the heap. A buffer the size of a screen is mapped from the kernel
// instead, on huge-page bounds with huge pages asked for: its zero pages come from the kernel
// only when first drawn into, and a 2 MiB huge page takes one page fault where 4 KiB pages take
// hundreds. Fresh small pages are costly on virtual machines, and the screen is the largest
// block a session allocates before its first idle.
#pragma once

#include <cstddef>
#include <cstdint>

namespace orv::gdi {

class PixelBuffer {
  public:
    // Buffers of at least this many bytes are mapped.
    static constexpr std::size_t kMapThreshold = std::size_t{512} << 10;

    PixelBuffer() = default;
    ~PixelBuffer();
    PixelBuffer(const PixelBuffer& other);
    PixelBuffer& operator=(const PixelBuffer& other);
    PixelBuffer(PixelBuffer&& other) noexcept;
    PixelBuffer& operator=(PixelBuffer&& other) noexcept;

    // `count` pixels, every one 0. Reuses the memory it has when that is large enough.
    void assign_zero(std::size_t count);

    std::uint32_t* data() { return data_; }
    const std::uint32_t* data() const { return data_; }
    std::size_t size() const { return size_; }
    std::uint32_t* begin() { return data_; }
    std::uint32_t* end() { return data_ + size_; }

  private:
    void release();
    // Memory for `bytes`; false when neither the kernel nor the heap gave it.
    bool obtain(std::size_t bytes);

    std::uint32_t* data_ = nullptr;
    std::size_t size_ = 0;           // pixels in use
    std::size_t capacity_bytes_ = 0; // bytes the memory holds
    bool mapped_ = false;
    bool fresh_ = false; // just obtained and untouched by us: known to be zero
};

} // namespace orv::gdi
