// The search dialog's file name test. Name and pattern are split at their last "." into a base
// and an extension, each laid over a filler ("12345678" and "123") with its terminating zero, and
// compared position by position over 8 and 3 characters: "?" takes any character, "*" takes the
// rest of its part. So "*.*" matches every name, "*" only names without an extension, and names
// of other lengths than the pattern match only where a "*" covers the difference.
#pragma once

#include <string_view>

namespace orvantex {

// Both texts already lower-cased by the caller (the test itself is case-sensitive); the pattern
// is at most 15 characters long, as the dialog cuts it.
bool MatchesSearchPattern(std::string_view name, std::string_view pattern);

} // namespace orvantex
