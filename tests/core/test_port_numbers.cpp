/*
 * Checks how serial ports get numbers that last between runs. AssignPortNumbers takes the
 * identities present now and the kept text of number=identity entries, and returns a number for
 * each port and the text to keep for the next call. Most tests feed that text back in and expect
 * the same numbers, first with exact tables, then with random texts and random plugging. The last
 * test covers the identity strings and display names made from what is known of a port.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/gps/port_identity.h"
#include "core/gps/port_numbers.h"

namespace {

using Ids = std::vector<std::string>;

// The entries of numbers run parallel to present, so numbers[i] belongs to present[i]. The member
// kept is the text passed in and text is the one expected back.
struct NumberingCase {
  const char* what;
  std::string kept;
  Ids present;
  std::vector<int> numbers;
  std::string text;
};

// A set drops repeats, so the sizes agree just when no number occurs twice.
bool AllDifferent(const std::vector<int>& numbers) {
  return std::set<int>(numbers.begin(), numbers.end()).size() == numbers.size();
}

}  // namespace

TEST(PortNumbers, TableOfKeptTexts) {
  // The order of entries records how recently a port was seen: absent ones come first and present
  // ones last, in the order given. For 1=a;3=c with x present, x takes the free 2 and the text
  // ends in 2=x. Numbers from 1 to 9999 are accepted, so 10000=b is dropped and b is numbered
  // afresh. An entry splits at its first equals sign, while semicolon and percent inside an
  // identity are written as %3B and %25. A second copy of an identity gets its own number but no
  // entry.
  const NumberingCase cases[] = {
      {"first run",
       "",
       {"usb:1546:01a8:A1", "dev:/dev/ttyS0"},
       {1, 2},
       "1=usb:1546:01a8:A1;2=dev:/dev/ttyS0"},
      {"known keep their numbers", "3=b;1=a", {"a", "b"}, {1, 3}, "1=a;3=b"},
      {"a new port takes the lowest free number", "1=a;3=c", {"x"}, {2}, "1=a;3=c;2=x"},
      {"absent ones keep theirs, present go last", "1=a;2=b", {"a"}, {1}, "2=b;1=a"},
      {"nothing present", "1=a", {}, {}, "1=a"},
      {"entry without =", "abc;2=b", {"abc", "b"}, {1, 2}, "1=abc;2=b"},
      {"zero, negative, decimal, exponent, hex, nan",
       "0=a;-1=b;1.5=c;1e2=d;0x10=e;nan=f",
       {"a", "b", "c", "d", "e", "f"},
       {1, 2, 3, 4, 5, 6},
       "1=a;2=b;3=c;4=d;5=e;6=f"},
      {"huge numbers",
       "99999999999999=a;10000=b;9999=c",
       {"a", "b", "c"},
       {1, 2, 9999},
       "1=a;2=b;9999=c"},
      {"a repeated number: the first entry keeps it", "1=a;1=b", {"b", "a"}, {2, 1}, "2=b;1=a"},
      {"a repeated identity: the first entry counts", "4=a;5=a", {"a", "x"}, {4, 1}, "4=a;1=x"},
      {"empty identity and empty entries", ";;1=;=;2=b;;", {"b"}, {2}, "2=b"},
      {"= and ; inside identities",
       "1=k=v;2=x%3By",
       {"x;y", "k=v", "p%q"},
       {2, 1, 3},
       "2=x%3By;1=k=v;3=p%25q"},
      {"blanks around the number", " 7 =a", {"a"}, {7}, "7=a"},
      {"the same identity present twice", "", {"a", "a", "b"}, {1, 2, 3}, "1=a;3=b"},
  };
  for (const NumberingCase& c : cases) {
    const PortNumbering n = AssignPortNumbers(c.present, c.kept);
    EXPECT_EQ(n.numbers, c.numbers) << c.what;
    EXPECT_EQ(n.text, c.text) << c.what;
    // The text written is read back to the same numbers.
    EXPECT_EQ(AssignPortNumbers(c.present, n.text).numbers, n.numbers) << c.what;
  }
}

TEST(PortNumbers, ForgetsTheLeastRecentlySeenBeyondItsRoom) {
  std::string kept;
  for (int i = 1; i <= 150; ++i) kept += std::to_string(i) + "=old" + std::to_string(i) + ";";
  // The text has room for 100 entries. With two ports present, 98 of the 149 absent ones stay,
  // old52 to old149. The new port gets 151 rather than a low number because the entries about to
  // be dropped still hold theirs while numbers are given out.
  const PortNumbering n = AssignPortNumbers({"old150", "new"}, kept);
  EXPECT_EQ(n.numbers, (std::vector<int>{150, 151}));
  // 98 absent ones stay (the last seen), then the two present.
  EXPECT_EQ(n.text.find("=old51;"), std::string::npos);
  // A search backwards from position 0 can match just there, so this tests that the text begins
  // with old52.
  EXPECT_EQ(n.text.rfind("52=old52;", 0), 0u);
  EXPECT_NE(n.text.find(";150=old150;151=new"), std::string::npos);
  EXPECT_EQ(AssignPortNumbers({"old150", "new"}, n.text).numbers, n.numbers);
}

TEST(PortNumbers, HostileTextsNeverGiveTwoPortsOneNumber) {
  std::mt19937 rng(20261216);
  // The characters are those that matter to the format, such as digits, separators, escapes, signs
  // and exponents, so that random texts often come close to valid entries.
  const std::string alphabet = "0123456789=;%3Bab-+.e x";
  // Some identities look like parts of the format themselves: a bare number, an equals sign and an
  // escape sequence.
  const Ids present = {"a", "b", "1", "=", "%3B", "ab"};
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const int length = std::uniform_int_distribution<int>(0, 40)(rng);
    // The upper bound of the distribution is inclusive, hence size minus one. A length of 0 tests
    // the empty text.
    for (int i = 0; i < length; ++i)
      text += alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(rng)];
    const PortNumbering n = AssignPortNumbers(present, text);
    ASSERT_EQ(n.numbers.size(), present.size()) << text;
    EXPECT_TRUE(AllDifferent(n.numbers)) << text;
    for (int number : n.numbers) EXPECT_GE(number, 1) << text;
    EXPECT_EQ(AssignPortNumbers(present, n.text).numbers, n.numbers) << text;
  }
}

// Receivers plugged and unplugged at random: an identity seen again has the number it had;
// the ports present at once have different numbers.
TEST(PortNumbers, RandomPlugAndUnplugKeepsNumbers) {
  std::mt19937 rng(1234);
  for (int run = 0; run < 20; ++run) {
    std::string kept;
    std::map<std::string, int> first_number;
    std::set<std::string> plugged;
    for (int step = 0; step < 150; ++step) {
      const std::string id = "usb:1546:01a8:" + std::to_string(rng() % 12);
      // Toggles the receiver: erase returns 0 when it was not plugged in, and then it is inserted.
      if (!plugged.erase(id)) plugged.insert(id);
      Ids present(plugged.begin(), plugged.end());
      // The set yields sorted identities. Shuffling shows that a known port keeps its number
      // wherever it stands in the list.
      std::shuffle(present.begin(), present.end(), rng);
      const PortNumbering n = AssignPortNumbers(present, kept);
      ASSERT_EQ(n.numbers.size(), present.size());
      EXPECT_TRUE(AllDifferent(n.numbers));
      for (size_t i = 0; i < present.size(); ++i) {
        // emplace leaves an existing entry alone, so the map holds the first number each identity
        // was given. Twelve identities fit in the room for 100 entries, so none is forgotten along
        // the way.
        auto [it, fresh] = first_number.emplace(present[i], n.numbers[i]);
        EXPECT_EQ(n.numbers[i], it->second) << present[i];
        EXPECT_LE(n.numbers[i], 12);  // at most 12 receivers: numbers stay low
      }
      kept = n.text;
    }
  }
}

TEST(PortIdentity, IdentitiesAndNames) {
  SerialPortFacts ublox;
  ublox.port_name = "ttyACM0";
  ublox.system_location = "/dev/ttyACM0";
  ublox.description = "u-blox GNSS receiver";
  ublox.manufacturer = "u-blox AG";
  ublox.vendor_id = 0x1546;
  ublox.product_id = 0x01a8;
  ublox.serial_number = "A9C3";
  ublox.usb_location = "pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0";
  // The vendor and product ids are written as four lowercase hex digits with leading zeros, and
  // the serial number is preferred as the last part.
  EXPECT_EQ(SerialPortIdentity(ublox), "usb:1546:01a8:A9C3");
  EXPECT_EQ(SerialPortDisplayName(ublox), "u-blox GNSS receiver (ttyACM0)");

  // Without a serial number the USB location follows an @ sign, and without that the system
  // location does. The name falls back from description to manufacturer, and for the bare port
  // below to the port name alone.
  SerialPortFacts no_serial = ublox;
  no_serial.serial_number.clear();
  no_serial.description.clear();
  EXPECT_EQ(SerialPortIdentity(no_serial),
            "usb:1546:01a8@pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0");
  EXPECT_EQ(SerialPortDisplayName(no_serial), "u-blox AG (ttyACM0)");
  no_serial.usb_location.clear();
  EXPECT_EQ(SerialPortIdentity(no_serial), "usb:1546:01a8@/dev/ttyACM0");

  SerialPortFacts bare;
  bare.port_name = "ttyS0";
  bare.system_location = "/dev/ttyS0";
  EXPECT_EQ(SerialPortIdentity(bare), "dev:/dev/ttyS0");
  EXPECT_EQ(SerialPortDisplayName(bare), "ttyS0");

  EXPECT_EQ(NamedDeviceIdentity("/dev/rfcomm0"), "dev:/dev/rfcomm0");
  EXPECT_EQ(NamedDeviceDisplayName("/dev/rfcomm0"), "rfcomm0");
  // The /dev/ prefix is dropped from a name just when something follows it. Other paths are shown
  // whole.
  EXPECT_EQ(NamedDeviceDisplayName("/tmp/gps/sim0"), "/tmp/gps/sim0");
  EXPECT_EQ(NamedDeviceDisplayName("/dev/"), "/dev/");
}
