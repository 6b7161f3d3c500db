/*
 * Keeps the test fault rules in dos_state().faults and answers the file calls' questions about
 * them. Refusals are lookups: take_refusal uses the first matching rule of the kind in insertion
 * order, spending skip first and then times. Short-read and disk-full rules instead cap byte
 * counts; every matching rule applies, so the tightest limit wins.
 */
#include "dos/faults.h"

#include <algorithm>

#include "dos/names.h"
#include "dos/state.h"
#include "win16/dos.h"

namespace orv::dos {

namespace {

bool applies(const FaultRule& rule, std::string_view dos_path) {
    if (rule.path_prefix.empty()) return true;
    // Both sides are upper-cased, so the prefix "c:\data" matches "C:\DATA\X.TXT".
    return oem_upper(dos_path).starts_with(oem_upper(rule.path_prefix));
}

// OpenRefused, DeleteRefused and RenameRefused fall to the default, access denied.
WORD usual_error(FaultKind kind) {
    switch (kind) {
        case FaultKind::SharingViolation: return ERROR_SHARING_VIOLATION;
        case FaultKind::ShortRead: return ERROR_READ_FAULT;
        case FaultKind::DiskFull: return ERROR_HANDLE_DISK_FULL;
        default: return ERROR_ACCESS_DENIED;
    }
}

} // namespace

void inject_fault(const FaultRule& rule) {
    dos_state().faults.rules.push_back({rule, 0});
}

void clear_faults() {
    dos_state().faults.rules.clear();
}

void set_extended_attributes_disabled(bool disabled) {
    dos_state().faults.xattr_disabled = disabled;
}

WORD take_refusal(FaultKind kind, std::string_view dos_path) {
    auto& rules = dos_state().faults.rules;
    for (auto it = rules.begin(); it != rules.end(); ++it) {
        if (it->rule.kind != kind || !applies(it->rule, dos_path)) continue;
        if (it->rule.skip > 0) {
            --it->rule.skip;
            continue;
        }
        WORD code = it->rule.error ? it->rule.error : usual_error(kind);
        // times -1, or any value of 0 or less, never counts down, so the rule lasts until
        // clear_faults. With times 2 the rule fires twice and is then erased. The return follows
        // the erase at once.
        if (it->rule.times > 0 && --it->rule.times == 0) rules.erase(it);
        return code;
    }
    return 0;
}

std::uint64_t allowed_read(std::string_view dos_path, std::uint64_t already, std::uint64_t wanted) {
    for (auto& f : dos_state().faults.rules) {
        if (f.rule.kind != FaultKind::ShortRead || !applies(f.rule, dos_path)) continue;
        // For example, with after_bytes 100, already 60 and wanted 50, the handle may read 40.
        std::uint64_t left = already >= f.rule.after_bytes ? 0 : f.rule.after_bytes - already;
        wanted = std::min(wanted, left);
    }
    return wanted;
}

std::uint64_t allowed_write(std::string_view dos_path, std::uint64_t wanted) {
    std::uint64_t allowed = wanted;
    for (auto& f : dos_state().faults.rules) {
        if (f.rule.kind != FaultKind::DiskFull || !applies(f.rule, dos_path)) continue;
        std::uint64_t left = f.bytes_written >= f.rule.after_bytes ? 0 : f.rule.after_bytes - f.bytes_written;
        allowed = std::min(allowed, left);
    }
    // The granted amount is charged to every matching DiskFull rule, so budgets count over all
    // handles. For example, with after_bytes 1000 and 900 already written, a 200-byte write gets
    // 100 and the budget is used up.
    for (auto& f : dos_state().faults.rules) {
        if (f.rule.kind == FaultKind::DiskFull && applies(f.rule, dos_path)) f.bytes_written += allowed;
    }
    return allowed;
}

} // namespace orv::dos
