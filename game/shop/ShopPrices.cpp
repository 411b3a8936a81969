#include "game/shop/ShopPrices.h"

#include <cmath>
#include <cstdint>
#include <fmt/format.h>

namespace shop_prices {

namespace {

// A decimal number as digits and a power of ten: value = digits * 10^exponent.
struct Decimal {
  __int128 digits = 0;
  int exponent = 0;
};

// A price as it is written: up to six decimals, which covers every currency's smallest unit.
Decimal PriceDecimal(double price) { return {static_cast<__int128>(std::llround(price * 1e6)), -6}; }

// A float carried into decimal keeps seven significant digits.
Decimal FactorDecimal(float factor) {
  const std::string text = fmt::format("{:.6e}", factor); // d.dddddde±XX
  const std::size_t e = text.find('e');
  std::string mantissa = text.substr(0, e);
  mantissa.erase(1, 1); // the decimal point
  return {static_cast<__int128>(std::stoll(mantissa)), std::stoi(text.substr(e + 1)) - 6};
}

__int128 PowerOfTen(int n) {
  __int128 value = 1;
  for (int i = 0; i < n; ++i)
    value *= 10;
  return value;
}

// Rounds digits * 10^exponent to a whole number, ties to even.
long long RoundHalfEven(const Decimal& value) {
  if (value.exponent >= 0)
    return static_cast<long long>(value.digits * PowerOfTen(value.exponent));
  const __int128 scale = PowerOfTen(-value.exponent);
  __int128 whole = value.digits / scale;
  const __int128 rest = value.digits % scale; // the same sign as digits
  const __int128 twice = 2 * (rest < 0 ? -rest : rest);
  if (twice > scale || (twice == scale && whole % 2 != 0))
    whole += value.digits < 0 ? -1 : 1;
  return static_cast<long long>(whole);
}

} // namespace

std::string Current(double price, const std::string& currency) {
  return fmt::format("{} {}", price, currency);
}

long long LastPriceValue(double price, float sale) {
  const float factor = sale > 0.f && sale < 1.f ? 1.f / (1.f - sale) : 1.f;
  const Decimal p = PriceDecimal(price);
  const Decimal f = FactorDecimal(factor);
  return RoundHalfEven({p.digits * f.digits, p.exponent + f.exponent});
}

std::string Last(double price, float sale, const std::string& currency) {
  return fmt::format("{} {}", LastPriceValue(price, sale), currency);
}

std::string SalePercent(float sale) {
  // Seven significant digits, trailing zeros dropped: a float's 0.15 shows 15, not 15.000001.
  return fmt::format("{:.7g}%", sale * 100.f);
}

} // namespace shop_prices
