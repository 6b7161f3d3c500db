// A value or a DOS error code, for the internal calls of the DOS layer. The API edge turns it into
// the target's return values.
#pragma once

#include <utility>
#include <variant>

#include "win16/types.h"

namespace orv::dos {

struct DosError {
    WORD code;
};

template <class T> class Result {
  public:
    Result(T value) : v_(std::move(value)) {}
    Result(DosError e) : v_(e) {}
    bool ok() const { return std::holds_alternative<T>(v_); }
    explicit operator bool() const { return ok(); }
    WORD error() const { return ok() ? 0 : std::get<DosError>(v_).code; }
    T& operator*() { return std::get<T>(v_); }
    const T& operator*() const { return std::get<T>(v_); }
    T* operator->() { return &std::get<T>(v_); }
    const T* operator->() const { return &std::get<T>(v_); }

  private:
    std::variant<T, DosError> v_;
};

} // namespace orv::dos
