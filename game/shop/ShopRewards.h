#pragma once

#include "game/services/PurchaseService.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

class ZK_Shop;

// What the shop's products are worth now. One place for the slots' shown rewards and the grants,
// so a receipt granted without its slot (after a kill) gives what the slot showed.
namespace shop_rewards {

// The coins of a pack of `steps` power upgrade steps: the cost of the next `steps` steps from the
// power upgrade's current step. 0 while the scene has no power upgrade.
uint64_t CoinsForSteps(uint64_t steps);

// Today's day of the week by the calendar clock, in UTC.
std::chrono::weekday Today();

// The grant of a base product identifier against the wallets and save as they are now; nothing
// for an identifier the data does not list, and nothing for a coin pack while the scene has no
// power upgrade to price it.
std::optional<PurchaseGrant> Plan(const ZK_Shop& shop, const std::string& productId);

} // namespace shop_rewards
