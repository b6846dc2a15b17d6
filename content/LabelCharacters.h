// Every character the game's labels can show: the letters and digits, and the few signs its
// texts and numbers use ("TAP FAST!", "1,250.5", "2.5 M", "1.5E+20", "×2", "JOUST • WIN").
// The web build's font atlas holds only these (about 12 KB less of the download); '?' is
// what a missing one shows as.
#pragma once

#include <string_view>

namespace ty::content {

inline constexpr std::u32string_view kLabelCharacters =
    U" !+,-.?0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz\u00D7\u2022";

} // namespace ty::content
