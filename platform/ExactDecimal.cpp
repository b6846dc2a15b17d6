/*
 * Converts doubles and floats to and from decimal text through Decimal, a digit array that is
 * shifted by powers of two. The writers load the value's bits with FromDouble, round the digits
 * and print them; General does a trial rounding first to choose between Fixed and Scientific. The
 * readers go the other way: Parse fills a Decimal, and ToBinary shifts it until its integer part
 * is the mantissa, then packs the bits. No state is kept between calls.
 */
#include "platform/ExactDecimal.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace ty::exact {
namespace {

// A decimal 0.d[0]d[1]...d[count-1] x 10^point, digits as values 0-9, no trailing zeros.
// Multiplying and dividing it by powers of two is exact while the digits fit; a double's
// exact value never needs more than 767 of them. Longer input keeps a sticky `dropped`.
struct Decimal {
    static constexpr int kDigits = 800;
    uint8_t d[kDigits];
    int count = 0;
    int point = 0;
    bool dropped = false; // nonzero digits past the last kept one

    // Digits come out lowest first, hence the reversal. 1200 ends as digits 1, 2 with point 4.
    void Assign(uint64_t v) {
        uint8_t rev[20];
        int n = 0;
        for (; v > 0; v /= 10)
            rev[n++] = static_cast<uint8_t>(v % 10);
        count = 0;
        while (n > 0)
            d[count++] = rev[--n];
        point = count;
        Trim();
    }

    // Gives zero a single form, count 0 and point 0, which the tests on count rely on.
    void Trim() {
        while (count > 0 && d[count - 1] == 0)
            --count;
        if (count == 0) point = 0;
    }

    // Times 2^k, k <= 60: from the last digit up, then the carry's digits in front.
    void LeftShift(unsigned k) {
        uint8_t carryDigits[24];
        int carried = 0;
        uint64_t carry = 0;
        for (int i = count - 1; i >= 0; --i) {
            // The carry stays below 2^k, so n stays below 10 * 2^60 and fits 64 bits; a larger k
            // could overflow. 0.75 times 4 leaves digits 0, 0 and carry 3, so point becomes 1 and
            // the value 3.
            const uint64_t n = (static_cast<uint64_t>(d[i]) << k) + carry;
            d[i] = static_cast<uint8_t>(n % 10);
            carry = n / 10;
        }
        for (; carry > 0; carry /= 10)
            carryDigits[carried++] = static_cast<uint8_t>(carry % 10);
        if (carried > 0) {
            int keep = count;
            // The carry's digits push the tail out of the array. A nonzero digit lost there sets
            // dropped, so rounding still knows the value was larger.
            if (keep + carried > kDigits) {
                keep = kDigits - carried;
                for (int i = keep; i < count; ++i)
                    if (d[i] != 0) dropped = true;
            }
            std::memmove(d + carried, d, static_cast<size_t>(keep));
            for (int i = 0; i < carried; ++i)
                d[i] = carryDigits[carried - 1 - i];
            count = keep + carried;
            point += carried;
        }
        Trim();
    }

    // Divided by 2^k, k <= 60: long division from the first digit.
    void RightShift(unsigned k) {
        int r = 0, w = 0;
        uint64_t n = 0;
        for (; (n >> k) == 0; ++r) {
            if (r >= count) {
                // Zero has no digits to read, and the loop below would never end for it.
                if (n == 0) {
                    count = 0;
                    point = 0;
                    return;
                }
                while ((n >> k) == 0) {
                    n *= 10;
                    ++r;
                }
                break;
            }
            n = n * 10 + d[r];
        }
        // r counts the digits taken in before the first quotient digit, zeros past the end
        // included. For 1 / 4, n reaches 10 at r = 2, so point goes from 1 to 0 and the digits are
        // 10 >> 2 = 2 and 20 >> 2 = 5: 0.25.
        point -= r - 1;
        const uint64_t mask = (uint64_t(1) << k) - 1;
        // The quotient overwrites digits already read; w stays behind r.
        for (; r < count; ++r) {
            const uint8_t next = d[r];
            d[w++] = static_cast<uint8_t>(n >> k);
            n = (n & mask) * 10 + next;
        }
        // Each multiplication by 10 adds a factor of two to the remainder, so this ends after a
        // bounded number of digits.
        while (n > 0) {
            const uint8_t digit = static_cast<uint8_t>(n >> k);
            if (w < kDigits)
                d[w++] = digit;
            else if (digit > 0)
                dropped = true;
            n = (n & mask) * 10;
        }
        count = w;
        Trim();
    }

    void Shift(int k) {
        for (; k > 60; k -= 60)
            LeftShift(60);
        for (; k < -60; k += 60)
            RightShift(60);
        if (k > 0) LeftShift(static_cast<unsigned>(k));
        if (k < 0) RightShift(static_cast<unsigned>(-k));
    }

    // Whether keeping `n` digits rounds up: past half, or exactly half and the kept odd.
    bool RoundsUp(int n) const {
        if (n < 0 || n >= count) return false;
        // With nothing kept, the digit before counts as an even 0, so 0.5 goes to 0. 2.5 goes to 2
        // and 3.5 to 4; a dropped tail makes the 5 more than half.
        if (d[n] == 5 && n + 1 == count && !dropped) return n > 0 && (d[n - 1] & 1);
        return d[n] >= 5;
    }

    // Keeps `n` digits (n >= 0), rounded half to even.
    void Round(int n) {
        if (n >= count) return;
        if (RoundsUp(n)) {
            // Nines that take the carry become trailing zeros, which are cut instead of stored:
            // 1996 kept to 3 digits is the single digit 2 with point 4.
            int i = n - 1;
            while (i >= 0 && d[i] == 9)
                --i;
            // No digit could take the carry, so the value becomes the next power of ten: 9.96 kept
            // to 2 digits is 10, and 0.7 kept to 0 digits is 1.
            if (i < 0) {
                d[0] = 1;
                count = 1;
                ++point;
                return;
            }
            ++d[i];
            count = i + 1;
        } else {
            count = n;
            Trim();
        }
    }

    // Places outside the stored digits read as 0, so Fixed can print the zeros of 0.05, whose
    // point is -1.
    uint8_t DigitAt(int i) const { return i >= 0 && i < count ? d[i] : 0; }

    // The integer part, rounded half to even (point <= 20).
    uint64_t RoundedInteger() const {
        uint64_t n = 0;
        int i = 0;
        for (; i < point && i < count; ++i)
            n = n * 10 + d[i];
        // Trimmed zeros of the integer part are put back here: 1200 is stored as two digits.
        for (; i < point; ++i)
            n *= 10;
        if (RoundsUp(point)) ++n;
        return n;
    }
};

// Digits of the exact value of a finite |value|.
void FromDouble(double value, Decimal& dec) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    int exponent = static_cast<int>((bits >> 52) & 0x7FF);
    uint64_t mantissa = bits & ((uint64_t(1) << 52) - 1);
    // Subnormals have no implied top bit and share the exponent of the smallest normals.
    if (exponent == 0)
        exponent = 1;
    else
        mantissa |= uint64_t(1) << 52;
    dec.dropped = false;
    dec.Assign(mantissa);
    // The mantissa was taken as an integer, so its 52 places come off along with the bias of 1023.
    // For 1.0 that is 2^52 shifted by 1023 - 1075 = -52.
    dec.Shift(exponent - 1075);
}

// The bits carry no sign, so the readers apply it. On overflow they are those of infinity.
struct Binary {
    uint64_t bits = 0;
    bool overflow = false, underflow = false;
};

// The nearest binary number of `mantissaBits` + `exponentBits` (IEEE layout, no sign),
// rounded half to even. The decimal is consumed.
Binary ToBinary(Decimal& dec, int mantissaBits, int exponentBits) {
    const int bias = -(1 << (exponentBits - 1)) + 1;
    const int maxExponent = (1 << exponentBits) - 1;
    // Entry p is the largest n with 2^n below 10^p (8192 = 2^13 for 10^4), except the first, which
    // is 1 so that a step always moves. Scaling up therefore never reaches 1, while scaling down
    // may land below 0.5 and is corrected by the second loop: 1 becomes 0.125, then 0.25, then
    // 0.5.
    static constexpr int kPowers[] = {1, 3, 6, 9, 13, 16, 19, 23, 26};
    auto step = [](int point) { return point >= 9 ? 27 : kPowers[point]; };
    Binary out;
    if (dec.count == 0) return out;
    // Beyond these bounds even a double is sure to overflow or vanish, so a huge exponent in the
    // text costs no long run of shifts.
    if (dec.point > 310) {
        out.overflow = true;
    } else if (dec.point < -330) {
        out.underflow = true;
        return out;
    }
    int exponent = 0;
    if (!out.overflow) {
        // Scale into [0.5, 1), then to [1, 2).
        while (dec.point > 0) {
            const int n = step(dec.point);
            dec.Shift(-n);
            exponent += n;
        }
        while (dec.point < 0 || (dec.point == 0 && dec.d[0] < 5)) {
            const int n = step(-dec.point);
            dec.Shift(n);
            exponent -= n;
        }
        --exponent;
        if (exponent < bias + 1) { // subnormal: shift the rest into the mantissa
            const int n = bias + 1 - exponent;
            dec.Shift(-n);
            exponent += n;
        }
        if (exponent - bias >= maxExponent) out.overflow = true;
    }
    if (!out.overflow) {
        // A normal value is in [0.5, 1) here, so the extra bit puts its leading 1 just above the
        // stored mantissa: 1.0 arrives as 0.5 and gives 2^52 for a double.
        dec.Shift(mantissaBits + 1);
        const bool inexact = dec.dropped || dec.count > dec.point;
        uint64_t mantissa = dec.RoundedInteger();
        // Rounding up can carry into a new top bit. The mantissa is then 1.0 at the next exponent,
        // which may be infinity's.
        if (mantissa == uint64_t(2) << mantissaBits) {
            mantissa >>= 1;
            ++exponent;
            if (exponent - bias >= maxExponent) out.overflow = true;
        }
        if (!out.overflow) {
            // A subnormal that rounds up to the top bit keeps exponent field 1 and becomes the
            // smallest normal; the rest get field 0.
            const bool subnormal = (mantissa & (uint64_t(1) << mantissaBits)) == 0;
            if (subnormal) exponent = bias;
            out.underflow = mantissa == 0 || (subnormal && inexact);
            out.bits = (mantissa & ((uint64_t(1) << mantissaBits) - 1)) |
                       (static_cast<uint64_t>(exponent - bias) << mantissaBits);
            return out;
        }
    }
    out.bits = static_cast<uint64_t>(maxExponent) << mantissaBits; // infinity
    return out;
}

// Reads "[-]digits[.digits][e[+-]digits]"; false for a minus sign.
bool Parse(std::string_view text, Decimal& dec) {
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) ++i;
    dec.count = 0;
    dec.point = 0;
    dec.dropped = false;
    bool sawPoint = false, leading = true;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            sawPoint = true;
            continue;
        }
        if (c < '0' || c > '9') break;
        // Leading zeros are not stored, but those after the point move it: 0.05 becomes digit 5
        // with point -1.
        if (leading && c == '0') {
            if (sawPoint) --dec.point;
            continue;
        }
        leading = false;
        if (!sawPoint) ++dec.point;
        if (dec.count < Decimal::kDigits)
            dec.d[dec.count++] = static_cast<uint8_t>(c - '0');
        else if (c != '0')
            dec.dropped = true;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool minus = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) minus = text[i++] == '-';
        int e = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            if (e < 100000) e = e * 10 + (text[i] - '0');
        dec.point += minus ? -e : e;
    }
    // Also resets the point of a zero, which its zeros or exponent may have moved.
    dec.Trim();
    return negative;
}

// The sign, or printf's "inf" / "nan"; false when there is no more to write.
bool Start(double value, char*& at, char* end) {
    // signbit also sees the minus of -0.0, which a comparison with 0 would miss.
    if (std::signbit(value) && at < end) *at++ = '-';
    if (std::isfinite(value)) return true;
    const char* word = std::isnan(value) ? "nan" : "inf";
    for (int i = 0; i < 3 && at < end; ++i)
        *at++ = word[i];
    return false;
}

} // namespace

size_t Scientific(double value, int decimals, char* out, size_t size) {
    char* at = out;
    char* end = out + size;
    if (!Start(value, at, end)) return at < end ? static_cast<size_t>(at - out) : 0;
    Decimal dec;
    FromDouble(std::fabs(value), dec);
    int exponent = 0;
    // Zero has no first digit, so its exponent stays 0 instead of point - 1. Otherwise it is read
    // after rounding: 9.96 with one decimal is 1.0e+01.
    if (dec.count > 0) {
        dec.Round(decimals + 1);
        exponent = dec.point - 1;
    }
    const int needed = 1 + (decimals > 0 ? decimals + 1 : 0) + 2 + (exponent >= 100 ? 3 : 2);
    // One byte must stay spare although no terminator is written: the 9 characters of 1.234e+03
    // need a size of 10.
    if (end - at <= needed) return 0;
    *at++ = static_cast<char>('0' + dec.DigitAt(0));
    if (decimals > 0) *at++ = '.';
    for (int i = 1; i <= decimals; ++i)
        *at++ = static_cast<char>('0' + dec.DigitAt(i));
    *at++ = 'e';
    *at++ = exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude >= 100) *at++ = static_cast<char>('0' + magnitude / 100);
    *at++ = static_cast<char>('0' + magnitude / 10 % 10);
    *at++ = static_cast<char>('0' + magnitude % 10);
    return static_cast<size_t>(at - out);
}

size_t Fixed(double value, int decimals, char* out, size_t size) {
    char* at = out;
    char* end = out + size;
    if (!Start(value, at, end)) return at < end ? static_cast<size_t>(at - out) : 0;
    Decimal dec;
    FromDouble(std::fabs(value), dec);
    // Digits to keep, counted from the first nonzero one. Below 0 the value is under a tenth of
    // the last place and prints as zero; at exactly 0 it can still round up, as 0.07 does to 0.1.
    const int keep = dec.point + decimals;
    if (keep < 0) {
        dec.count = 0;
        dec.point = 0;
    } else {
        dec.Round(keep);
    }
    const int whole = dec.point > 0 ? dec.point : 1;
    if (end - at <= whole + (decimals > 0 ? decimals + 1 : 0)) return 0;
    if (dec.point <= 0)
        *at++ = '0';
    else
        for (int i = 0; i < dec.point; ++i)
            *at++ = static_cast<char>('0' + dec.DigitAt(i));
    if (decimals > 0) *at++ = '.';
    for (int i = 0; i < decimals; ++i)
        *at++ = static_cast<char>('0' + dec.DigitAt(dec.point + i));
    return static_cast<size_t>(at - out);
}

size_t General(double value, int precision, char* out, size_t size) {
    if (precision == 0) precision = 1;
    int exponent = 0;
    if (std::isfinite(value) && value != 0) {
        Decimal dec;
        FromDouble(std::fabs(value), dec);
        // Rounding can change the exponent and with it the notation: 999.9 at precision 3 becomes
        // 1000, exponent 3, and is written as 1e+03.
        dec.Round(precision);
        exponent = dec.point - 1;
    }
    const bool fixed = std::isfinite(value) && precision > exponent && exponent >= -4;
    size_t n = fixed ? Fixed(value, precision - 1 - exponent, out, size)
                     : Scientific(value, precision - 1, out, size);
    if (n == 0 || !std::isfinite(value)) return n;
    // No trailing zeros after the point, nor a bare point.
    size_t mantissaEnd = n;
    for (size_t i = 0; i < n; ++i)
        if (out[i] == 'e') mantissaEnd = i;
    // Without a point the trailing zeros are part of the integer, as in 100, and must stay.
    if (std::memchr(out, '.', mantissaEnd) == nullptr) return n;
    size_t cut = mantissaEnd;
    while (out[cut - 1] == '0')
        --cut;
    if (out[cut - 1] == '.') --cut;
    std::memmove(out + cut, out + mantissaEnd, n - mantissaEnd);
    return n - (mantissaEnd - cut);
}

Read ReadDouble(std::string_view text) {
    Decimal dec;
    const bool negative = Parse(text, dec);
    // Read before ToBinary, which changes dec.
    const bool digits = dec.count > 0 || dec.dropped;
    const Binary b = ToBinary(dec, 52, 11);
    double value;
    std::memcpy(&value, &b.bits, sizeof value);
    return {negative ? -value : value, !(b.overflow || (digits && b.underflow))};
}

float ReadFloat(std::string_view text) {
    Decimal dec;
    const bool negative = Parse(text, dec);
    // Going through a double would round twice and could end on a neighbouring float.
    const Binary b = ToBinary(dec, 23, 8);
    const uint32_t bits = static_cast<uint32_t>(b.bits);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return negative ? -value : value;
}

int CompareMagnitudes(std::string_view a, std::string_view b) {
    Decimal x, y;
    Parse(a, x);
    Parse(b, y);
    const bool xZero = x.count == 0 && !x.dropped, yZero = y.count == 0 && !y.dropped;
    // Zeros are settled first, since their point of 0 would outrank 0.05 with point -1.
    if (xZero || yZero) return int(!xZero) - int(!yZero);
    // The first stored digit is never 0, so the larger point wins: 12.5 (point 2) beats 9.75
    // (point 1).
    if (x.point != y.point) return x.point < y.point ? -1 : 1;
    for (int i = 0; i < x.count || i < y.count; ++i)
        if (x.DigitAt(i) != y.DigitAt(i)) return x.DigitAt(i) < y.DigitAt(i) ? -1 : 1;
    return int(x.dropped) - int(y.dropped);
}

} // namespace ty::exact
