/*
 * Checks the logic behind the preferences dialog. MakePreferencesForm turns settings into the
 * texts shown, ConvertDensityText rewrites a density when the unit is switched, and
 * ApplyPreferencesForm either writes the form to the settings or returns a problem with field, tab
 * and message and leaves them as they were. The last tests choose an airport file on a real
 * document over a temporary folder. There a file has to load before the path in use and the stored
 * setting change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "core/app/nimbrel_doc.h"
#include "core/app/preferences_form.h"
#include "core/base/number_text.h"
#include "core/base/settings_keys.h"
#include "nav_test_util.h"

namespace {

// Densities in the text the dialog shows them.
PreferencesForm Form(const char* avgas, const char* jet, bool kpl = false) {
  // The flag gives the unit both texts are in. Fields not set here keep their defaults, so tests
  // of the time zone set custom_zone and offset themselves.
  PreferencesForm form;
  form.avgas = avgas;
  form.jet = jet;
  form.kilos_per_litre = kpl;
  return form;
}

}  // namespace

TEST(PreferencesForm, OpeningShowsTheSettings) {
  AppSettings s;
  // Shown with two decimals and otherwise as stored: 6.014 gives 6.01 with no conversion, although
  // kilos_per_litre is set below.
  s.avgas_density = 6.014;
  s.jet_density = 6.7;
  s.seconds = true;
  s.kilos_per_litre = true;
  s.time_zone_offset = -300;
  const PreferencesForm form = MakePreferencesForm(s);
  EXPECT_EQ(form.avgas, "6.01");
  EXPECT_EQ(form.jet, "6.70");
  EXPECT_TRUE(form.kilos_per_litre);
  EXPECT_TRUE(form.seconds);
  EXPECT_FALSE(form.metric);
  EXPECT_TRUE(form.custom_zone);
  EXPECT_EQ(form.offset, "-300");

  // An offset of 0 stands for the system zone, so the custom choice is off and its field is empty
  // rather than 0.
  s.time_zone_offset = 0;
  EXPECT_FALSE(MakePreferencesForm(s).custom_zone);
  EXPECT_EQ(MakePreferencesForm(s).offset, "");
}

// 6.01 x 0.118136449 = 0.7100, 7.00 x 0.118136449 = 0.8270; back: 0.71 x 8.464788 = 6.0100,
// 0.83 x 8.464788 = 7.0258.
TEST(PreferencesForm, UnitSwitchConvertsTheShownTexts) {
  EXPECT_EQ(ConvertDensityText("6.01", true), "0.71");
  EXPECT_EQ(ConvertDensityText("7.00", true), "0.83");
  EXPECT_EQ(ConvertDensityText("0.71", false), "6.01");
  EXPECT_EQ(ConvertDensityText("0.83", false), "7.03");
  // Blanks around the number are accepted and do not appear in the result.
  EXPECT_EQ(ConvertDensityText(" 8.464788 ", true), "1.00");
}

TEST(PreferencesForm, UnitSwitchLeavesTextsThatAreNoNumberAsTyped) {
  // The texts include an overflow (1e400), hexadecimal, trailing letters and lone signs. None may
  // turn into a number, whichever way the unit is switched.
  for (const char* text : {"", "abc", "nan", "inf", "1e400", "0x10", "6.01abc", "-", "."}) {
    EXPECT_EQ(ConvertDensityText(text, true), text) << text;
    EXPECT_EQ(ConvertDensityText(text, false), text) << text;
  }
}

// Every two-decimal density from 1.00 to 20.00 pounds per gallon comes back from a round trip
// through kilos per litre within the rounding of the two texts: 0.005 kg/l is 0.0423 lb/gal, and
// the last text rounds by 0.005 more.
TEST(PreferencesForm, UnitRoundTripStaysWithinTheRoundingOfTheTexts) {
  // Counting in whole hundredths reaches both ends exactly, where adding 0.01 repeatedly would
  // gather rounding error.
  for (int hundredths = 100; hundredths <= 2000; ++hundredths) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", hundredths / 100.0);
    const std::string kpl = ConvertDensityText(text, true);
    const std::string back = ConvertDensityText(kpl, false);
    double there = 0;
    double again = 0;
    // Despite its name the function accepts decimals: it has to read texts such as 0.71 here.
    ASSERT_TRUE(ParseWholeNumber(kpl, &there)) << text;
    ASSERT_TRUE(ParseWholeNumber(back, &again)) << text;
    // For 7.00 the exact value is 0.8270 and the text 0.83, which is 0.003 off and within 0.005.
    // Back again it reads 7.03, which is 0.03 off and within 0.0473. The 1e-9 allows for
    // floating-point error at the limit.
    EXPECT_NEAR(there, hundredths / 100.0 / 8.464788, 0.005 + 1e-9) << text;
    EXPECT_NEAR(again, hundredths / 100.0, 0.005 * 8.464788 + 0.005 + 1e-9) << text;
  }
}

TEST(PreferencesForm, OkWritesEveryChoice) {
  AppSettings s;
  PreferencesForm form = Form("5.80", "6.70");
  form.seconds = true;
  form.metric = true;
  form.custom_zone = true;
  form.offset = "-300";
  EXPECT_EQ(ApplyPreferencesForm(form, s), std::nullopt);
  EXPECT_DOUBLE_EQ(s.avgas_density, 5.8);
  EXPECT_DOUBLE_EQ(s.jet_density, 6.7);
  EXPECT_TRUE(s.seconds);
  EXPECT_TRUE(s.metric);
  EXPECT_FALSE(s.kilos_per_litre);
  EXPECT_EQ(s.time_zone_offset, -300);
  EXPECT_EQ(PreferenceBits(s), 3);

  // The system zone stores 0 whatever the field holds.
  form.custom_zone = false;
  // This text is refused when custom_zone is on. With it off, the field is not checked at all.
  form.offset = "abc";
  EXPECT_EQ(ApplyPreferencesForm(form, s), std::nullopt);
  EXPECT_EQ(s.time_zone_offset, 0);
  // A custom zone of 0 minutes is the system zone: the next opening shows it so.
  form.custom_zone = true;
  // Typing 0 is accepted, yet it stores the same value as the system zone, so the custom choice
  // does not survive reopening.
  form.offset = "0";
  EXPECT_EQ(ApplyPreferencesForm(form, s), std::nullopt);
  EXPECT_EQ(s.time_zone_offset, 0);
  EXPECT_FALSE(MakePreferencesForm(s).custom_zone);
}

TEST(PreferencesForm, DensitiesOutsideTheBoundsOrNotNumbersAreRefused) {
  struct Case {
    const char* text;
    bool kpl;
    bool accepted;
  };
  // Both bounds are inclusive: 1 to 20 in pounds per gallon and 0.10 to 2.40 in kilos per litre.
  // So 0.71 passes in kilos and fails in pounds, and 6.01 does the reverse. Exponents are allowed:
  // 1e1 is 10 and passes, 1e308 is a number but far too large, and 1e400 does not fit a double.
  const Case cases[] = {
      {"6.01", false, true},   {"1", false, true},     {"20", false, true},
      {"20.00", false, true},  {" 7.5 ", false, true}, {"0.71", true, true},
      {"0.1", true, true},     {"2.4", true, true},    {"0.99", false, false},
      {"20.01", false, false}, {"0.09", true, false},  {"2.41", true, false},
      {"0.71", false, false},  {"6.01", true, false},  {"", false, false},
      {"   ", false, false},   {"0", false, false},    {"-5", false, false},
      {"-6.01", false, false}, {"nan", false, false},  {"NaN", true, false},
      {"inf", false, false},   {"-inf", false, false}, {"1e400", false, false},
      {"1e308", false, false}, {"abc", false, false},  {"6.01abc", false, false},
      {"0x10", false, false},  {"--5", false, false},  {"6..1", false, false},
      {".", false, false},     {"-", false, false},    {"1e1", false, true},
  };
  for (const Case& c : cases) {
    // Each text is tried as the AvGas density and then as the Jet density. The other field holds a
    // valid value, so a refusal must come from the text under test.
    for (int which = 0; which < 2; ++which) {
      AppSettings s;
      // These starting values differ from the valid partners 6.00 and 6.70 used below, so a write
      // made before a refusal would show.
      s.avgas_density = 5.5;
      s.jet_density = 6.5;
      const AppSettings before = s;
      PreferencesForm form = which == 0 ? Form(c.text, "6.70", c.kpl) : Form("6.00", c.text, c.kpl);
      // In kilos the partner needs a kilo value too. The 6.70 above would exceed 2.40 and be
      // refused itself.
      if (c.kpl) form = which == 0 ? Form(c.text, "0.80", true) : Form("0.72", c.text, true);
      const auto problem = ApplyPreferencesForm(form, s);
      EXPECT_EQ(!problem.has_value(), c.accepted) << c.text << " field " << which;
      if (problem) {
        // With a bad Jet text the AvGas text is valid, and still must not be stored. Both fields
        // have to pass before either is written.
        EXPECT_EQ(s, before) << c.text;
        EXPECT_EQ(problem->field, which == 0 ? PreferencesField::AvGas : PreferencesField::Jet);
        EXPECT_EQ(problem->tab, kFlightPlanningTab);
      } else {
        // Accepted texts are checked here for a usable value. The exact numbers stored are covered
        // by the test of OK above.
        const double stored = which == 0 ? s.avgas_density : s.jet_density;
        EXPECT_TRUE(std::isfinite(stored));
        EXPECT_GT(stored, 0.0);
      }
    }
  }
}

TEST(PreferencesForm, RefusalsNameTheFieldAndTheBounds) {
  AppSettings s;
  EXPECT_EQ(ApplyPreferencesForm(Form("nan", "7.00"), s)->message,
            "Please enter the AV Gas density as a number from 1.00 to 20.00 pounds per gallon.");
  // The chosen unit decides both the bounds and the wording. AvGas is valid at 0.71 kilos, so the
  // message is about Jet A.
  EXPECT_EQ(ApplyPreferencesForm(Form("0.71", "", true), s)->message,
            "Please enter the Jet A density as a number from 0.10 to 2.40 kilos per litre.");
  // The first failing field is reported.
  EXPECT_EQ(ApplyPreferencesForm(Form("", ""), s)->field, PreferencesField::AvGas);
}

TEST(PreferencesForm, CustomOffsetsMustBeWholeMinutesOfTheWorldsZones) {
  struct Case {
    const char* text;
    bool accepted;
    int32_t stored;
  };
  // The range runs from 12 hours behind zulu to 14 hours ahead, both ends included. A plus sign
  // and surrounding blanks are accepted, but 90.5 is not a whole minute, and 99999999999 would not
  // even fit the 32-bit setting. The stored value is compared for accepted rows alone.
  const Case cases[] = {
      {"-720", true, -720}, {"840", true, 840},  {"330", true, 330},        {"+60", true, 60},
      {" 45 ", true, 45},   {"0", true, 0},      {"-721", false, 0},        {"841", false, 0},
      {"1440", false, 0},   {"", false, 0},      {"90.5", false, 0},        {"abc", false, 0},
      {"nan", false, 0},    {"inf", false, 0},   {"1e400", false, 0},       {"0x10", false, 0},
      {"-", false, 0},      {"60abc", false, 0}, {"99999999999", false, 0},
  };
  for (const Case& c : cases) {
    AppSettings s;
    // A start value other than 0 tells a setting left alone from one reset to the system zone.
    s.time_zone_offset = 120;
    PreferencesForm form = Form("6.01", "7.00");
    form.custom_zone = true;
    form.offset = c.text;
    const auto problem = ApplyPreferencesForm(form, s);
    EXPECT_EQ(!problem.has_value(), c.accepted) << c.text;
    if (problem) {
      EXPECT_EQ(problem->field, PreferencesField::Offset);
      EXPECT_EQ(problem->tab, kTimeZoneTab);
      EXPECT_EQ(problem->message,
                "Please enter the offset of local time from zulu as whole minutes from -720 to "
                "840.");
      EXPECT_EQ(s.time_zone_offset, 120) << c.text;
    } else {
      EXPECT_EQ(s.time_zone_offset, c.stored) << c.text;
    }
  }
}

TEST(PreferencesForm, AirportFileLines) {
  // 2026-12-31: year << 16 | day << 8 | month.
  const uint32_t date = (2026u << 16) | (31u << 8) | 12u;
  EXPECT_EQ(MakeAirportFileLines(true, "USA 2026", "/c/usa.nav", date),
            (AirportFileLines{"Airport file: USA 2026", ValidUntil{2026, 12, 31}}));
  // A date of 0 gives no valid-until line.
  EXPECT_EQ(MakeAirportFileLines(true, "USA 2026", "/c/usa.nav", 0),
            (AirportFileLines{"Airport file: USA 2026", std::nullopt}));
  // With no description, the file name without its folder takes its place.
  EXPECT_EQ(MakeAirportFileLines(true, "", "/c/usa.nav", 0),
            (AirportFileLines{"Airport file: usa.nav", std::nullopt}));
  // When no file is loaded, the date and the path are both ignored.
  EXPECT_EQ(MakeAirportFileLines(false, "", "/c/usa.nav", date),
            (AirportFileLines{"Airport file: { no file loaded }", std::nullopt}));
}

namespace {

// A document over a temporary folder whose airport file is `first.nav`.
struct AirportDocFixture {
  // The document writes to store and uses files in root. Members are destroyed in reverse order,
  // so the document goes first and the folder last. Keep them declared in this order.
  TempFolder root;
  MemorySettingsStore store;
  DataPaths paths;
  std::unique_ptr<CNimbrelDoc> doc;

  AirportDocFixture() {
    paths.data_folder = root.File("data/");
    paths.program_folder = root.File("program/");
    // This file is not created, so an airport found in a test comes from the file named in the
    // settings or one chosen later.
    paths.default_airport_file = root.File("none.nav");
    WriteNav("first.nav", "First file", "KSEA");
    // The file and the setting must both be in place before the document is created and opened,
    // because the tests expect first.nav to be in use from the start.
    store.SetString(keys::kAirportFile, root.File("first.nav"));
    doc = std::make_unique<CNimbrelDoc>(store, AppSettings{}, paths);
    doc->OnNewDocument();
    doc->TakeMessages();
  }
  std::string WriteNav(const std::string& name, const std::string& description,
                       const std::string& ident) {
    NavFileContent content;
    content.description = description;
    // One airport per file lets a lookup show which file is in use: KSEA is found in first.nav and
    // KPDX in second.nav.
    content.airports = {MakeAirport(ident, "Field", "Town", 170000, 440000)};
    const std::string path = root.File(name);
    EXPECT_TRUE(WriteRaw(path, BuildOrDie(content)));
    return path;
  }
};

}  // namespace

TEST(PreferencesAirportFile, ChosenFileIsLoadedAndWritten) {
  AirportDocFixture f;
  // Besides finding KSEA, this makes it the current airport, so the check after the switch has
  // something to see cleared.
  ASSERT_NE(f.doc->nav_data().LoadAirport("KSEA"), 0u);
  const std::string second = f.WriteNav("second.nav", "Second file", "KPDX");
  ASSERT_TRUE(f.doc->SelectAirportFile(second).ok);
  EXPECT_EQ(f.doc->airport_path(), second);
  EXPECT_EQ(f.store.GetString(keys::kAirportFile, ""), second);
  EXPECT_EQ(f.doc->nav_data().file().description(), "Second file");
  // This must come before the next lookup, since loading KPDX makes an airport current again.
  EXPECT_FALSE(f.doc->nav_data().has_current_airport());
  EXPECT_NE(f.doc->nav_data().LoadAirport("KPDX"), 0u);
  // A result of 0 means the airport was not found, so nothing of the first file is left.
  EXPECT_EQ(f.doc->nav_data().LoadAirport("KSEA"), 0u);
}

TEST(PreferencesAirportFile, RelativeChoiceIsWrittenAsTheFullPath) {
  AirportDocFixture f;
  const std::string second = f.WriteNav("second.nav", "Second file", "KPDX");
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(f.root.path());
  const Status s = f.doc->SelectAirportFile("second.nav");
  // The working directory belongs to the whole process. It is put back before the assertion, which
  // leaves the test on failure and would otherwise strand later tests in the temporary folder.
  std::filesystem::current_path(here);
  ASSERT_TRUE(s.ok);
  EXPECT_EQ(f.store.GetString(keys::kAirportFile, ""), second);
}

// A file that fails to load keeps the file in use, its current airport, and the setting.
TEST(PreferencesAirportFile, FailedChoiceKeepsTheFileInUse) {
  AirportDocFixture f;
  const std::string first = f.root.File("first.nav");
  std::vector<uint8_t> bad = BuildOrDie(NavFileContent{"Bad", 0, {}, {}});
  PutU16(bad, 4, 3);  // version 3
  const std::string wrong_version = f.root.File("bad.nav");
  ASSERT_TRUE(WriteRaw(wrong_version, bad));
  std::vector<uint8_t> cut = BuildOrDie(NavFileContent{"Cut", 0, {}, {}});
  // What remains is the start of a well-formed file, so this case fails by its length alone.
  cut.resize(10);
  const std::string cut_short = f.root.File("cut.nav");
  ASSERT_TRUE(WriteRaw(cut_short, cut));
  struct Case {
    std::string path;
    std::string message;
  };
  // A file with the wrong version or cut short gives one short message. A file that cannot be
  // opened also gives the system's reason and the full path.
  const Case cases[] = {
      {wrong_version, "Unsupported Airport file."},
      {cut_short, "Unsupported Airport file."},
      {f.root.File("absent.nav"),
       "Error:\nUnable to open Airport file.\nNo such file or directory\n" +
           f.root.File("absent.nav")},
  };
  ASSERT_NE(f.doc->nav_data().LoadAirport("KSEA"), 0u);
  // All cases use the same document, so damage done by one failed choice would also show in the
  // next.
  for (const Case& c : cases) {
    const Status s = f.doc->SelectAirportFile(c.path);
    EXPECT_FALSE(s.ok) << c.path;
    EXPECT_EQ(s.message, c.message);
    EXPECT_EQ(f.doc->airport_path(), first);
    EXPECT_EQ(f.store.GetString(keys::kAirportFile, ""), first);
    EXPECT_TRUE(f.doc->nav_data().is_loaded());
    EXPECT_EQ(f.doc->nav_data().file().description(), "First file");
    // Checked before the lookup below, which would itself set a current airport and hide the loss
    // of the old one. That lookup then proves the first file can still be read.
    EXPECT_TRUE(f.doc->nav_data().has_current_airport());
    EXPECT_NE(f.doc->nav_data().LoadAirport("KSEA"), 0u);
  }
}
