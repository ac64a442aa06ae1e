/*
 * Turns floats into fixed-decimal text and reads the number of decimals out of a format string.
 * Rounding works on the decimal digits rather than on the binary value, so halves go by what the
 * seven digits show. Quaternion::ToString shows the usual path: DecimalsFromFormat picks the count
 * and Fixed prints each component.
 */
#include "engine/math/MathText.h"

#include <cmath>
#include <cstdlib>

namespace engine {

std::string MathText::Fixed(float value, int decimals) {
    decimals = std::clamp(decimals, 0, 99);
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";

    // Seven significant digits first, as a float's own text carries no more.
    std::string sci = fmt::format("{:.6e}", static_cast<double>(value));  // "-1.234568e+02"
    bool negative = sci[0] == '-';
    size_t p = negative ? 1 : 0;
    std::string digits;
    digits += sci[p];
    digits += sci.substr(p + 2, 6);
    int exponent = std::atoi(sci.c_str() + sci.find('e') + 1);

    // Digits kept down to the last decimal; the first digit's place is 10^exponent.
    int keep = exponent + 1 + decimals;
    std::string scaled;  // the value times 10^decimals, as an integer
    if (keep >= static_cast<int>(digits.size())) {
        scaled = digits + std::string(keep - digits.size(), '0');
    } else if (keep >= 0) {
        // keep is 0 when the value starts one place below the last decimal: 0.06 with one decimal
        // has first digit 6, so the empty scaled carries to "1" and prints 0.1.
        bool up = digits[keep] >= '5';
        scaled = digits.substr(0, keep);
        if (up) {
            // 9.96 with one decimal: "99" turns to "00", then gains a leading 1, so "100" prints
            // as 10.0.
            int i = static_cast<int>(scaled.size()) - 1;
            while (i >= 0 && scaled[i] == '9') scaled[i--] = '0';
            if (i >= 0) ++scaled[i];
            else scaled.insert(scaled.begin(), '1');
        }
    }
    size_t nonZero = scaled.find_first_not_of('0');
    scaled = nonZero == std::string::npos ? "" : scaled.substr(nonZero);
    bool isZero = scaled.empty();
    // Leaves at least one digit before the point: "5" with one decimal becomes "05", printed as
    // 0.5.
    if (scaled.size() < static_cast<size_t>(decimals) + 1) scaled.insert(0, decimals + 1 - scaled.size(), '0');

    std::string out;
    if (negative && !isZero) out += '-';
    out += scaled.substr(0, scaled.size() - decimals);
    if (decimals > 0) {
        out += '.';
        out += scaled.substr(scaled.size() - decimals);
    }
    return out;
}

int MathText::DecimalsFromFormat(std::string_view format, int fallback) {
    if (format.empty() || (format[0] != 'F' && format[0] != 'f')) return fallback;
    if (format.size() == 1) return 2;  // plain "F" means two decimals
    int n = 0;
    for (char c : format.substr(1)) {
        if (c < '0' || c > '9') return fallback;
        // Capped at each step, so a long run of digits cannot overflow n.
        n = std::min(n * 10 + (c - '0'), 99);
    }
    return n;
}

}  // namespace engine
