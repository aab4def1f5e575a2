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
    static constexpr Currency fromInt(int64_t units)
    {
        int64_t r = 0;
        return __builtin_mul_overflow(units, Scale, &r) ? saturated(units < 0) : Currency(r);
    }
    // Rounds to the nearest 0.0001, an exact half going to the even neighbour. Values beyond
    // the range saturate, and NaN gives 0, so no input can make the conversion undefined.
    static Currency fromDouble(long double value);

    constexpr int64_t raw() const { return raw_; }
    long double toExtended() const { return static_cast<long double>(raw_) / Scale; }
    double toDouble() const { return static_cast<double>(toExtended()); }

    // Exact decimal with "." and no trailing zeros: "1234.56", "0", "-0.5".
    QString toPlainString() const;

    // Arithmetic follows fromDouble's rule: a result beyond the range saturates at its end
    // (largest value, or its negation), never wrapping round to the other sign.
    constexpr Currency operator-() const { return raw_ < -Max ? Currency(Max) : Currency(-raw_); }
    constexpr Currency operator+(Currency o) const
    {
        int64_t r = 0;
        return __builtin_add_overflow(raw_, o.raw_, &r) ? saturated(o.raw_ < 0) : limited(r);
    }
    constexpr Currency operator-(Currency o) const
    {
        int64_t r = 0;
        return __builtin_sub_overflow(raw_, o.raw_, &r) ? saturated(o.raw_ > 0) : limited(r);
    }
    constexpr Currency& operator+=(Currency o) { return *this = *this + o; }
    constexpr Currency& operator-=(Currency o) { return *this = *this - o; }
    constexpr auto operator<=>(const Currency&) const = default;
    constexpr bool isZero() const { return raw_ == 0; }

private:
    static constexpr int64_t Max = INT64_MAX;
    constexpr explicit Currency(int64_t raw) : raw_(raw) {}
    static constexpr Currency saturated(bool negative) { return Currency(negative ? -Max : Max); }
    static constexpr Currency limited(int64_t raw) { return raw < -Max ? Currency(-Max) : Currency(raw); }
    int64_t raw_ = 0;
};
