// Borrowing the progress dialog's second meter for one directory or one large file; it is given
// back on every way out.
#pragma once

#include <cstdint>
#include <string>

#include "fileops/engine/operation_ui.h"

namespace orvantex {

class DetailMeterUse {
  public:
    DetailMeterUse(OperationUi& ui, bool use, const std::string& label, std::uint64_t range)
        : ui_(ui), used_(use) {
        if (used_) ui_.BeginDetail(label, range);
    }
    ~DetailMeterUse() {
        if (used_) ui_.EndDetail();
    }
    DetailMeterUse(const DetailMeterUse&) = delete;
    DetailMeterUse& operator=(const DetailMeterUse&) = delete;

    void Position(std::uint64_t position) {
        if (used_ && ui_.ProgressShown()) ui_.DetailPosition(position);
    }

  private:
    OperationUi& ui_;
    bool used_;
};

} // namespace orvantex
