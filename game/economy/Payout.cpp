/*
 * Multiplies the found coins by the combo and bounce factors without rounding until the final
 * division. ReadDecimal turns each float into digits and a power of ten; ComboExact and
 * BounceExact combine these into integers, Coins multiplies the integers and adds the exponents,
 * and FloorDivide drops the fraction. Big holds the intermediate products, which can far outgrow
 * 64 bits. ComboMultiplier and BounceMultiplier compute the same factors in doubles, so they are
 * approximate and Coins does not use them.
 */
#include "game/economy/Payout.h"

#include "game/economy/BounceImprovement.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace payout {
namespace {

constexpr uint64_t Top = std::numeric_limits<uint64_t>::max();

// An unsigned integer of any size, 32-bit limbs lowest first, no leading zero limbs. Only what the
// payout needs: products with small numbers, powers and comparisons.
class Big {
public:
  // Zero becomes an empty limb list, the form IsZero and Compare rely on.
  explicit Big(uint64_t value = 0) {
    for (; value != 0; value >>= 32)
      _limbs.push_back(static_cast<uint32_t>(value));
  }

  bool IsZero() const { return _limbs.empty(); }

  Big& operator*=(uint64_t factor) {
    // Two passes of 32 bits keep every partial product inside 64 bits.
    MultiplySmall(static_cast<uint32_t>(factor >> 32), static_cast<uint32_t>(factor));
    return *this;
  }

  Big& operator*=(const Big& other) {
    std::vector<uint32_t> out(_limbs.size() + other._limbs.size(), 0);
    for (size_t i = 0; i < _limbs.size(); ++i) {
      uint64_t carry = 0;
      for (size_t j = 0; j < other._limbs.size(); ++j) {
        // Cannot overflow: (2^32 - 1)^2 + 2 x (2^32 - 1) is exactly 2^64 - 1.
        const uint64_t sum = static_cast<uint64_t>(_limbs[i]) * other._limbs[j] + out[i + j] + carry;
        out[i + j] = static_cast<uint32_t>(sum);
        carry = sum >> 32;
      }
      for (size_t k = i + other._limbs.size(); carry != 0; ++k) {
        const uint64_t sum = static_cast<uint64_t>(out[k]) + carry;
        out[k] = static_cast<uint32_t>(sum);
        carry = sum >> 32;
      }
    }
    _limbs = std::move(out);
    Trim();
    return *this;
  }

  // Squares repeatedly and multiplies in the squares whose exponent bit is set: exponent 5 (binary
  // 101) takes base^1 x base^4. An exponent of 0 or less gives 1.
  static Big Power(uint64_t base, int exponent) {
    Big result(1);
    Big square(base);
    for (int e = exponent; e > 0; e >>= 1) {
      if (e & 1)
        result *= square;
      if (e > 1)
        square *= Big(square);
    }
    return result;
  }

  friend int Compare(const Big& a, const Big& b) {
    // Without leading zero limbs the longer number is the larger, so results must be trimmed
    // before they are compared.
    if (a._limbs.size() != b._limbs.size())
      return a._limbs.size() < b._limbs.size() ? -1 : 1;
    for (size_t i = a._limbs.size(); i-- > 0;)
      if (a._limbs[i] != b._limbs[i])
        return a._limbs[i] < b._limbs[i] ? -1 : 1;
    return 0;
  }

private:
  void MultiplySmall(uint32_t high, uint32_t low) {
    // Scale(low) overwrites the limbs, so the high half needs this copy taken first.
    const std::vector<uint32_t> original = _limbs;
    Scale(low);
    if (high == 0)
      return;
    Big upper;
    upper._limbs = original;
    upper.Scale(high);
    // A zero limb at the bottom shifts the number up by 32 bits, the weight of the factor's high
    // half.
    upper._limbs.insert(upper._limbs.begin(), 0u);
    Add(upper);
  }

  void Scale(uint32_t factor) {
    uint64_t carry = 0;
    for (uint32_t& limb : _limbs) {
      const uint64_t product = static_cast<uint64_t>(limb) * factor + carry;
      limb = static_cast<uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0)
      _limbs.push_back(static_cast<uint32_t>(carry));
    Trim();
  }

  void Add(const Big& other) {
    // One spare limb takes the last carry; Trim removes it when unused.
    _limbs.resize(std::max(_limbs.size(), other._limbs.size()) + 1, 0u);
    uint64_t carry = 0;
    for (size_t i = 0; i < _limbs.size(); ++i) {
      const uint64_t sum =
          static_cast<uint64_t>(_limbs[i]) + (i < other._limbs.size() ? other._limbs[i] : 0) + carry;
      _limbs[i] = static_cast<uint32_t>(sum);
      carry = sum >> 32;
    }
    Trim();
  }

  void Trim() {
    while (!_limbs.empty() && _limbs.back() == 0)
      _limbs.pop_back();
  }

  std::vector<uint32_t> _limbs;
};

Big PowerOfTen(int exponent) { return Big::Power(10, exponent); }

// The largest r with r x denominator <= numerator, or Top when even Top fits.
uint64_t FloorDivide(const Big& numerator, const Big& denominator) {
  auto fits = [&](uint64_t r) {
    Big product = denominator;
    product *= r;
    return Compare(product, numerator) <= 0;
  };
  if (fits(Top))
    return Top;
  // Zero always fits, and the gap halves each round, so about 64 rounds leave low as the answer.
  uint64_t low = 0, high = Top; // fits(low), !fits(high)
  while (high - low > 1) {
    const uint64_t middle = low + (high - low) / 2;
    (fits(middle) ? low : high) = middle;
  }
  return low;
}

// A factor that is exactly digits x 10^exponent, built up from the parts of the payout.
struct Exact {
  Big digits{1};
  int exponent = 0;
};

Exact ComboExact(float comboFactor, int comboValue) {
  // Also keeps a negative comboValue - 1 from being cast to a huge unsigned number below.
  if (comboValue <= 1)
    return {};
  const Decimal factor = ReadDecimal(comboFactor);
  Big digits(factor.digits);
  digits *= static_cast<uint64_t>(comboValue - 1);
  // The larger of 1 and the product: compare digits x 10^e with 1.
  const bool aboveOne = factor.exponent >= 0
                            ? Compare(digits, Big(1)) > 0 || (factor.exponent > 0 && !digits.IsZero())
                            : Compare(digits, PowerOfTen(-factor.exponent)) > 0;
  if (!aboveOne)
    return {};
  return {digits, factor.exponent};
}

Exact BounceExact(float bounceFactor, int bounceStep) {
  if (bounceStep <= 1)
    return {};
  const int power = std::min(bounceStep, MaxBounceStep) - 1;
  const Decimal factor = ReadDecimal(bounceFactor);
  // For 1.2 at step 3: 12^2 = 144 with exponent -1 x 2 = -2, so 1.44.
  return {Big::Power(factor.digits, power), factor.exponent * power};
}

} // namespace

Decimal ReadDecimal(float value) {
  if (!std::isfinite(value) || value < 0.f)
    return {};
  std::array<char, 32> text{};
  const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
  // Starts from 0 digits, not the struct's default 1, as the text's digits are appended: "1.2"
  // becomes 12 with exponent -1.
  Decimal decimal{0, 0};
  bool afterPoint = false;
  for (const char* c = text.data(); c != written.ptr; ++c) {
    if (*c == '.') {
      afterPoint = true;
    } else if (*c == 'e' || *c == 'E') {
      int exponent = 0;
      // from_chars does not accept a leading plus, so it is stepped over.
      std::from_chars(c + 1 + (c[1] == '+'), written.ptr, exponent);
      decimal.exponent += exponent;
      break;
    } else if (decimal.digits < Top / 10) {
      decimal.digits = decimal.digits * 10 + static_cast<uint64_t>(*c - '0');
      decimal.exponent -= afterPoint ? 1 : 0;
    } else if (!afterPoint) {
      ++decimal.exponent; // a digit past what 64 bits hold (never for a float's shortest text)
    }
  }
  return decimal;
}

double ComboMultiplier(float comboFactor, int comboValue) {
  const Decimal factor = ReadDecimal(comboFactor);
  const double product =
      static_cast<double>(factor.digits) * std::pow(10.0, factor.exponent) * (comboValue - 1);
  return std::max(1.0, product);
}

double BounceMultiplier(float bounceFactor, int bounceStep) {
  if (bounceStep <= 1)
    return 1.0;
  const Decimal factor = ReadDecimal(bounceFactor);
  const double value = static_cast<double>(factor.digits) * std::pow(10.0, factor.exponent);
  return std::pow(value, std::min(bounceStep, MaxBounceStep) - 1);
}

uint64_t Coins(uint64_t found, float comboFactor, int comboValue, float bounceFactor, int bounceStep) {
  if (found == 0)
    return 0;
  const Exact combo = ComboExact(comboFactor, comboValue);
  const Exact bounce = BounceExact(bounceFactor, bounceStep);
  // 100 coins, combo factor 1.2 at value 3, bounce factor 1.1 at step 3: 100 x 24 x 121 = 290400
  // with exponent -3, paying 290.
  Big numerator(found);
  numerator *= combo.digits;
  numerator *= bounce.digits;
  // Must come before the exponent test, which would otherwise pay the maximum for a zero product
  // with a large exponent.
  if (numerator.IsZero())
    return 0;
  const int exponent = combo.exponent + bounce.exponent;
  if (exponent >= 0) {
    // 10^20 is past the largest balance: any larger power can only saturate.
    if (exponent > 20)
      return Top;
    numerator *= PowerOfTen(exponent);
    return FloorDivide(numerator, Big(1));
  }
  return FloorDivide(numerator, PowerOfTen(-exponent));
}

// Compares before multiplying, since coins x 3 could wrap.
uint64_t Tripled(uint64_t coins) { return coins > Top / 3 ? Top : coins * 3; }

std::string FactorText(double factor) {
  std::array<char, 32> text{};
  // Narrowing to float drops the double's extra digits, so a 1.2f widened to double still prints
  // as 1.2.
  const auto written = std::to_chars(text.data(), text.data() + text.size(), static_cast<float>(factor));
  return std::string(text.data(), written.ptr);
}

int BounceImprovementStep() { return ZK_BounceImprovement::CurrentStep(); }

} // namespace payout
