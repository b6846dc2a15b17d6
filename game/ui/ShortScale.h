// Money and counts as display text in the short scale: amounts below a start value are written
// in full with group separators, larger ones are divided by 1000 as often as needed and followed
// by a scale word ("million") or a symbol ("M"). Decimals are cut (floored) to `precision`, never
// rounded up. Separators are fixed: "," between groups, "." before decimals.
//
//   ShortScale::ParseDouble(2500000, 3, 1000000, true)        // "2.5 M"
//   ShortScale::ParseDouble(1234.5, 3, 1000000, true)         // "1,234.5 " (full: trailing space)
//   ShortScale::ParseDoubleSplit(v, precision, start, useSymbol)  // {"2.5", "M"}, no space
//   ShortScale::ParseDoubleSplit(v, data, precision, start, useSymbol)  // fills data instead
//   ShortScale::ParseFloat / ParseFloatSplit      // the same in single precision
//   ShortScale::ParseInt / ParseIntSplit          // 32-bit ints; drops all below the unit
//   ShortScale::ShortScaleReference[k]            // word for 1000^(k+1), 101 entries
//   ShortScale::ShortScaleSymbolReference[k]      // symbol for 1000^(k+1), 11 entries
#pragma once

#include "game/ui/ShortScaleData.h"

#include <array>
#include <string>
#include <string_view>

namespace ty {

class ShortScale {
  public:
    ShortScale() = delete;

    static const std::array<std::string_view, 101> ShortScaleReference;
    static const std::array<std::string_view, 11> ShortScaleSymbolReference;

    static std::string ParseDouble(double value, int precision, double startShortScale,
                                   bool useSymbol);
    static ShortScaleData ParseDoubleSplit(double value, int precision, double startShortScale,
                                           bool useSymbol);
    static void ParseDoubleSplit(double value, ShortScaleData& data, int precision,
                                 double startShortScale, bool useSymbol);

    static std::string ParseFloat(float value, int precision, float startShortScale,
                                  bool useSymbol);
    static ShortScaleData ParseFloatSplit(float value, int precision, float startShortScale,
                                          bool useSymbol);
    static void ParseFloatSplit(float value, ShortScaleData& data, int precision,
                                float startShortScale, bool useSymbol);

    static std::string ParseInt(int value, int precision, int startShortScale, bool useSymbol);
    static ShortScaleData ParseIntSplit(int value, int precision, int startShortScale,
                                        bool useSymbol);
    static void ParseIntSplit(int value, ShortScaleData& data, int precision, int startShortScale,
                              bool useSymbol);

  private:
    // Each core writes the number part and the scale part (empty when written in full).
    static void ParseDoubleInternal(double value, int precision, double startShortScale,
                                    bool useSymbol, std::string& number, std::string& scale);
    static void ParseFloatInternal(float value, int precision, float startShortScale,
                                   bool useSymbol, std::string& number, std::string& scale);
    static void ParseIntInternal(int value, int precision, int startShortScale, bool useSymbol,
                                 std::string& number, std::string& scale);
};

} // namespace ty
