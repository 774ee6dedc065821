#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "link/MessageFields.h"
#include "link/StatusFields.h"

namespace {

// The payload a command puts on the wire (its length taken from the record it is read back as),
// then the record the decoder makes of the same bytes received as the report.
template <std::uint8_t Command>
std::vector<std::uint8_t> EchoedRecord(const CMessageBody& body, std::size_t length) {
  const CMessageLayout* layout = FindCommandLayout(Command);
  std::vector<std::uint8_t> wire(length, 0);
  ConvertFields(wire.data(), body.bytes.data(), *layout, ESide::kCommand);
  std::vector<std::uint8_t> record(length, 0);
  ConvertFields(record.data(), wire.data(), *layout, ESide::kReport);
  return record;
}

}  // namespace

// The clock answers with what it was sent: every field the dialog reads back must be where the
// builder put it, and the fields only one side carries must stay out of the other.
TEST(MessageFieldsTest, ClockCharacteristicsComeBackFromTheirReport) {
  const std::array<std::uint8_t, 6> block = {1, 2, 3, 4, 5, 6};
  const CMessageBody body = ComposeBody<Cmd::kCharacteristics>(
      std::int32_t{0x0000CAFE}, std::int32_t{3600}, 1.5f, -2.25f, 3.0f, std::int32_t{-60}, 0.5f,
      1e-3f, std::uint8_t{99}, block);
  const std::vector<std::uint8_t> record = EchoedRecord<Cmd::kCharacteristics>(body, 51);

  std::uint32_t warmUp = 0, servo = 0;
  float pulling = 0, ageing = 0, excursion = 0, f1 = 0, f2 = 0;
  std::uint8_t reliability = 0;
  std::array<std::uint8_t, 6> ethernet{};
  std::array<std::uint8_t, 2> b24{9, 9}, b43{9, 9};
  std::array<float, 2> r26{9, 9};
  ASSERT_TRUE(ReadRecord<Report::kCharacteristics>(record, warmUp, pulling, ageing, excursion,
                                                   servo, b24, r26, f1, f2, reliability, b43,
                                                   ethernet));
  EXPECT_EQ(warmUp, 3600u);
  EXPECT_EQ(pulling, 1.5f);
  EXPECT_EQ(ageing, -2.25f);
  EXPECT_EQ(excursion, 3.0f);
  EXPECT_EQ(static_cast<std::int32_t>(servo), -60);
  EXPECT_EQ(f1, 0.5f);
  EXPECT_EQ(f2, 1e-3f);
  EXPECT_EQ(reliability, 99);
  EXPECT_EQ(ethernet, block);
  // Report-only fields the command never carries, and the command's mark the report does not
  // fill, arrive as zero.
  EXPECT_EQ(b24, (std::array<std::uint8_t, 2>{0, 0}));
  EXPECT_EQ(b43, (std::array<std::uint8_t, 2>{0, 0}));
  EXPECT_EQ(r26, (std::array<float, 2>{0, 0}));
  EXPECT_EQ((std::vector<std::uint8_t>(record.begin(), record.begin() + 4)),
            (std::vector<std::uint8_t>{0, 0, 0, 0}));
}

TEST(MessageFieldsTest, KalmanParametersComeBackFromTheirReport) {
  const std::array<double, 6> six = {1.0, -2.0, 0.1, 1e300, -0.0, 5e-324};
  const std::array<double, 3> three = {7, 8, 9};
  const std::array<std::int32_t, 3> i3 = {-1, 2, 0x7FFFFFFF};
  const std::array<std::int32_t, 2> i2 = {11, -12};
  const std::array<double, 4> d4 = {0.25, 0.5, 0.75, 1.0};
  const std::array<std::int32_t, 8> i8 = {1, 2, 3, 4, 5, 6, 7, 8};
  const CMessageBody body = ComposeBody<Cmd::kKalman>(std::int32_t{0x0000CAFE}, std::int32_t{4},
                                                      std::int32_t{-5}, six, six, three, i3, three,
                                                      i2, d4, i8, 42.5);
  const std::vector<std::uint8_t> record = EchoedRecord<Cmd::kKalman>(body, 248);

  std::int32_t a = 0, b = 0;
  std::array<double, 6> first{}, second{};
  std::array<double, 3> third{}, doubles1{};
  std::array<std::int32_t, 3> ints1{};
  std::array<std::int32_t, 2> ints2{};
  std::array<double, 4> doubles2{};
  std::array<std::int32_t, 8> ints3{};
  double last = 0;
  ASSERT_TRUE(ReadRecord<Report::kKalman>(record, a, b, first, second, third, ints1, doubles1,
                                          ints2, doubles2, ints3, last));
  EXPECT_EQ(a, 4);
  EXPECT_EQ(b, -5);
  for (std::size_t i = 0; i < six.size(); ++i) {
    EXPECT_EQ(std::memcmp(&first[i], &six[i], sizeof(double)), 0) << i;
    EXPECT_EQ(std::memcmp(&second[i], &six[i], sizeof(double)), 0) << i;
  }
  EXPECT_EQ(third, three);
  EXPECT_EQ(ints1, i3);
  EXPECT_EQ(doubles1, three);
  EXPECT_EQ(ints2, i2);
  EXPECT_EQ(doubles2, d4);
  EXPECT_EQ(ints3, i8);
  EXPECT_EQ(last, 42.5);
}

// A record shorter than its report's fields is refused whole: nothing half-read reaches a dialog.
TEST(MessageFieldsTest, ARecordTooShortLeavesTheValuesAsTheyWere) {
  struct CCase {
    const char* legend;
    std::size_t size;
    bool read;
  };
  const CCase cases[] = {{"empty", 0, false},
                         {"one byte short", 36, false},
                         {"whole", 37, true},
                         {"longer", 40, true}};
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.legend);
    std::vector<std::uint8_t> record(c.size, 0);
    if (c.size >= 27) {
      const std::int32_t latitude = -324000000;
      std::memcpy(record.data() + 23, &latitude, sizeof latitude);
    }
    CStatusFields s;
    s.latitude = 7;
    EXPECT_EQ(ReadStatus(record, s), c.read);
    EXPECT_EQ(s.latitude, c.read ? -324000000 : 7);
  }
}
