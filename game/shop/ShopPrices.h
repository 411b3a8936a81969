#pragma once

#include <string>

// The price texts of a shop slot, from the store's price and currency code of its product.
namespace shop_prices {

// "{price} {currency}": 4.99 and "USD" read "4.99 USD".
std::string Current(double price, const std::string& currency);

// The price before the discount, as the crossed-out text shows it: price / (1 - sale), with the
// factor 1 / (1 - sale) worked out in single precision (as the data's fraction is a float) and
// carried to seven significant digits, the product taken exactly in decimal and rounded to a
// whole number, ties to even. A sale of 0 or less, or of 1 or more (nothing could cost nothing
// before), keeps the price itself. 4.99 at a sale of 0.5 reads 10.
long long LastPriceValue(double price, float sale);
std::string Last(double price, float sale, const std::string& currency);

// The discount as a percentage: "50%" for 0.5 (with "SALE " before it on the membership).
std::string SalePercent(float sale);

} // namespace shop_prices
