#pragma once

#include <QString>

#include <compare>
#include <cstdint>

// Money, rates and most quantities: a signed 64-bit count of ten-thousandths, so sums and
// differences are exact and a value has exactly four decimals.
class Currency {
public:
    static constexpr int64_t Scale = 10000;

    constexpr Currency() = default;

    static constexpr Currency fromRaw(int64_t raw) { return Currency(raw); }
    static constexpr Currency fromInt(int64_t units) { return Currency(units * Scale); }
    // Rounds to the nearest 0.0001, an exact half going to the even neighbour. Values beyond
    // the range saturate, and NaN gives 0, so no input can make the conversion undefined.
    static Currency fromDouble(long double value);

    constexpr int64_t raw() const { return raw_; }
    long double toExtended() const { return static_cast<long double>(raw_) / Scale; }
    double toDouble() const { return static_cast<double>(toExtended()); }

    // Exact decimal with "." and no trailing zeros: "1234.56", "0", "-0.5".
    QString toPlainString() const;

    constexpr Currency operator-() const { return Currency(-raw_); }
    constexpr Currency operator+(Currency o) const { return Currency(raw_ + o.raw_); }
    constexpr Currency operator-(Currency o) const { return Currency(raw_ - o.raw_); }
    constexpr Currency& operator+=(Currency o) { raw_ += o.raw_; return *this; }
    constexpr Currency& operator-=(Currency o) { raw_ -= o.raw_; return *this; }
    constexpr auto operator<=>(const Currency&) const = default;
    constexpr bool isZero() const { return raw_ == 0; }

private:
    constexpr explicit Currency(int64_t raw) : raw_(raw) {}
    int64_t raw_ = 0;
};
