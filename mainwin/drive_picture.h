// What a drive entry of the lists shows: the picture of its kind and its volume label.
#pragma once

#include <string>

#include "win16/types.h"

namespace orvantex {

namespace mw {

struct DrivePicture {
    POINT tile;
    std::string label; // lower case, without the dot; empty when none or not shown
};

// The picture and label of drive `letter` ('a' to 'z'). The current drive is switched to the
// drive for the queries and put back before it returns.
DrivePicture DescribeDrive(char letter);

} // namespace mw

} // namespace orvantex
