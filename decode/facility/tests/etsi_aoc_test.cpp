#include "decode/facility/etsi_aoc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <algorithm>
#include <vector>

#include "base/textbuf.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Sized before it is filled, so GCC 12 at -O3 gives no false bounds warning.
Bytes tlv(uint8_t tag, const Bytes& content) {
  Bytes b(2 + content.size());
  b[0] = tag;
  b[1] = static_cast<uint8_t>(content.size());
  std::copy(content.begin(), content.end(), b.begin() + 2);
  return b;
}
Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes b;
  for (const Bytes& p : parts) b.insert(b.end(), p.begin(), p.end());
  return b;
}
// Facility contents: profile, one invoke with id 1, local operation op.
Bytes facility(uint8_t op, const Bytes& arg, uint8_t profile = 0x91) {
  return cat({{profile}, tlv(0xa1, cat({{0x02, 1, 1, 0x02, 1, op}, arg}))});
}
Bytes recordedCurrency(uint8_t amount, uint8_t multiplier) {
  return tlv(0xa1, cat({{0x81, 3, 'E', 'U', 'R'}, tlv(0xa2, {0x81, 1, amount, 0x82, 1, multiplier})}));
}
Bytes unitsList(std::initializer_list<int> units) {
  Bytes list;
  for (int u : units) list = cat({list, u < 0 ? tlv(0x30, {0x05, 0}) : tlv(0x30, {0x02, 1, static_cast<uint8_t>(u)})});
  return tlv(0xa1, list);
}

bool find(const Bytes& f, AocCharge& c) { return aocFindCharge(ByteView(f.data(), f.size()), c); }

TEST(EtsiAoc, ChargesOfTheDAndEArgumentsAsTheStandardEncodesThem) {
  AocCharge c;
  // AOC-E currency: info SEQUENCE { specificCurrency SEQUENCE { recordedCurrency [1] } }
  ASSERT_TRUE(find(facility(35, tlv(0x30, tlv(0x30, recordedCurrency(30, 1)))), c));
  EXPECT_EQ(c.kind, AocCharge::kCurrency);
  EXPECT_TRUE(c.final);
  EXPECT_STREQ(c.currency, "EUR");
  EXPECT_EQ(c.amount, 30u);
  EXPECT_EQ(c.multiplier, 1);
  // AOC-D units: the recorded units added up, a "not available" entry adds none.
  ASSERT_TRUE(find(facility(34, tlv(0x30, cat({unitsList({4, -1, 3}), {0x82, 1, 1}}))), c));
  EXPECT_EQ(c.kind, AocCharge::kUnits);
  EXPECT_FALSE(c.final);
  EXPECT_EQ(c.units, 7u);
  EXPECT_EQ(c.typeOfCharging, 1);
  // AOC-E units with billing id and charge identifier.
  ASSERT_TRUE(find(facility(36, tlv(0x30, cat({tlv(0x30, cat({unitsList({5}), {0x82, 1, 3}})), {0x02, 1, 7}}))), c));
  EXPECT_EQ(c.units, 5u);
  EXPECT_EQ(c.billingId, 3);
  EXPECT_TRUE(c.hasChargeIdentifier);
  EXPECT_EQ(c.chargeIdentifier, 7);
  // Free of charge and charge not available.
  ASSERT_TRUE(find(facility(33, {0x81, 0}), c));
  EXPECT_EQ(c.kind, AocCharge::kFree);
  ASSERT_TRUE(find(facility(35, {0x05, 0}), c));
  EXPECT_EQ(c.kind, AocCharge::kNotAvailable);
}

TEST(EtsiAoc, ArgumentsNotInTheStandardsFormGiveNoCharge) {
  AocCharge c;
  const Bytes wrong[] = {
      // specificCurrency's recordedCurrency as a SEQUENCE instead of [1]
      facility(35, tlv(0x30, tlv(0x30, tlv(0x30, cat({{0x81, 3, 'E', 'U', 'R'}, tlv(0xa2, {0x81, 1, 30, 0x82, 1, 1})}))))),
      facility(35, tlv(0x30, tlv(0x30, recordedCurrency(30, 7)))),  // multiplier beyond thousand
      facility(33, tlv(0x30, recordedCurrency(30, 1))),              // AOC-D without typeOfChargingInfo
      facility(34, tlv(0x30, cat({tlv(0xa1, {}), {0x82, 1, 0}}))),  // empty units list
      facility(35, tlv(0x30, tlv(0x30, recordedCurrency(30, 1))), 0x9f),  // ETSI operation, QSIG profile
      facility(30, {0x0a, 1, 0}),                                     // charging request: no charge
  };
  for (const Bytes& f : wrong) EXPECT_FALSE(find(f, c));
}

TEST(EtsiAoc, TheLastChargeOfAFacilityCounts) {
  Bytes two = facility(34, tlv(0x30, cat({unitsList({2}), {0x82, 1, 0}})));
  Bytes second = facility(36, tlv(0x30, tlv(0x30, unitsList({9}))));
  two.insert(two.end(), second.begin() + 1, second.end());  // a second component
  AocCharge c;
  ASSERT_TRUE(find(two, c));
  EXPECT_EQ(c.units, 9u);
  EXPECT_TRUE(c.final);
}

TEST(EtsiAoc, EveryPrefixOfAnArgumentDecodesOrSaysSo) {
  const Bytes whole = facility(35, tlv(0x30, cat({tlv(0x30, cat({recordedCurrency(30, 1), {0x82, 1, 0}})), {0x02, 1, 7}})));
  for (size_t n = 0; n <= whole.size(); ++n) {
    Bytes cut(whole.begin(), whole.begin() + static_cast<long>(n));
    AocCharge c;
    find(cut, c);
    FixedText<1024> t;
    aocAddFacilityDetail(t, ByteView(cut.data(), cut.size()));
    if (n == whole.size()) {
      EXPECT_EQ(std::string(t.buf, t.len).substr(31),
                "AOC-E currency: 'EUR' 30 x oneHundredth, billing id normalCharging, charge identifier 7");
    }
  }
}

}  // namespace
