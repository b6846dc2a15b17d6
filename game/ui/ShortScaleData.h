// A short-scale amount split in two: the number part and its scale word or symbol.
//
//   ShortScaleData d = ShortScale::ParseDoubleSplit(2500000, 3, 1000000, true);
//   d.value   // number part, "2.5"
//   d.symbol  // scale word or symbol, "M"; empty when the number is written in full
//   d == other  // both parts equal
#pragma once

#include <string>

namespace ty {

struct ShortScaleData {
    std::string value;
    std::string symbol;

    bool operator==(const ShortScaleData& other) const;
};

} // namespace ty
