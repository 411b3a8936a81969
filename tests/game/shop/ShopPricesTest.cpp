// The price texts of a slot: the price, the crossed-out price before the discount (rounded to a
// whole number, ties to even) and the discount's percentage.

#include "game/shop/ShopPrices.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs the three text functions of shop_prices over a table of prices and sale fractions. The
// expected price before the discount is the price divided by one minus the sale, then rounded:
// 4.99 / 0.5 is 9.98, shown as 10.
struct PriceCase {
  const char* name;
  double price;
  float sale;
  const char* current;
  const char* last;
  const char* percent;
};

// Ties go to the even number: 1.25 / 0.5 = 2.5 gives 2, while 1.75 / 0.5 = 3.5 gives 4. Sales of
// zero or below, or of a full 1, leave the price undivided, since a full sale would divide by
// zero, but rounding still applies.
const PriceCase PriceCases[] = {
    {"HalfOff", 4.99, 0.5f, "4.99 USD", "10 USD", "50%"},
    {"HalfOffOfAVariant", 2.49, 0.5f, "2.49 USD", "5 USD", "50%"},
    {"ATieRoundsDownToEven", 1.25, 0.5f, "1.25 USD", "2 USD", "50%"},
    {"ATieRoundsUpToEven", 1.75, 0.5f, "1.75 USD", "4 USD", "50%"},
    {"NoSaleKeepsThePrice", 2.5, 0.f, "2.5 USD", "2 USD", "0%"},
    {"ANegativeSaleKeepsThePrice", 4.99, -0.2f, "4.99 USD", "5 USD", "-20%"},
    {"AFullSaleKeepsThePrice", 3.5, 1.f, "3.5 USD", "4 USD", "100%"},
    {"AThirdOff", 0.99, 0.3f, "0.99 USD", "1 USD", "30%"},
    {"SeventyOff", 9.99, 0.7f, "9.99 USD", "33 USD", "70%"},
    {"AFloatFractionShowsItsDecimalPercent", 19.99, 0.15f, "19.99 USD", "24 USD", "15%"},
    {"AWholePrice", 500.0, 0.6f, "500 USD", "1250 USD", "60%"},
};

class ShopPricesTest : public ::testing::TestWithParam<PriceCase> {};

} // namespace

TEST_P(ShopPricesTest, TheTextsOfAPriceAndItsDiscount) {
  const PriceCase& c = GetParam();
  EXPECT_EQ(shop_prices::Current(c.price, "USD"), c.current);
  EXPECT_EQ(shop_prices::Last(c.price, c.sale, "USD"), c.last);
  EXPECT_EQ(shop_prices::SalePercent(c.sale), c.percent);
}

INSTANTIATE_TEST_SUITE_P(Prices, ShopPricesTest, ::testing::ValuesIn(PriceCases),
                         [](const auto& info) { return std::string(info.param.name); });
